#pragma once

#include <cstdint>

namespace zentaro::reveng {

// What the wizard's control states depend on.
struct WizardFlags {
    bool busy = false;
    bool connected = false;
    bool loginAllowed = true;
    bool hasTemplates = false;
    bool hasConnectionTypes = false;
    bool hasTables = false;
    int32_t databaseId = 0;
};

// Which of the wizard's controls are usable.
struct WizardControls {
    bool alias = false;  // alias box and the template box
    bool connectionType = false;
    bool login = false;  // user and password boxes
    bool setup = false;
    bool connect = false;
    bool execute = false;  // "&Execute" and "&Disconnect"
    bool help = false;
    bool tables = false;  // the table list, its buttons and both filters
};

// The database id whose connection needs no setup.
inline constexpr int32_t kOtherConnectionDatabaseId = 110;

WizardControls ControlStates(const WizardFlags& flags);

}  // namespace zentaro::reveng
