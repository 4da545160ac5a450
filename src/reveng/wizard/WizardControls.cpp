/*
 * Pure function from a snapshot of flags to control states; it stores nothing, so callers ask
 * again after a flag changes.
 */
#include "reveng/wizard/WizardControls.h"

namespace zentaro::reveng {

WizardControls ControlStates(const WizardFlags& f) {
    // A running or connected wizard closes the fields that describe the connection.
    const bool idle = !f.busy && !f.connected;
    WizardControls c;
    c.alias = idle && f.hasTemplates;
    c.connectionType = c.alias && f.hasConnectionTypes;
    c.login = c.connectionType && f.loginAllowed;
    c.setup = c.connectionType && f.databaseId != kOtherConnectionDatabaseId;
    c.connect = idle && f.hasTemplates && f.hasConnectionTypes;
    c.execute = f.connected && !f.busy;
    c.help = !f.busy;
    c.tables = f.hasTables && !f.busy;
    return c;
}

}  // namespace zentaro::reveng
