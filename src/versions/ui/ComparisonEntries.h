#pragma once

#include <functional>

class QWidget;

namespace zentaro {

class TProjekt;
class TProjZmeny;

// Where the dialogs that run on a finished comparison plug into the comparison dialog: the
// difference reports and the alter-script run fill their slot once at start-up. While a slot is
// empty its button stays disabled.
struct ComparisonEntries {
    // Modal, owned by the comparison dialog; given the old model, the new model and the changes.
    using Dialog = std::function<void(QWidget* owner, TProjekt& oldModel, TProjekt& newModel, TProjZmeny& changes)>;

    Dialog htmlReport;   // "HTML Report"
    Dialog rtfReport;    // "RTF report"
    Dialog alterScript;  // "Altering scripts"
};

// The program's one set of comparison entries.
ComparisonEntries& ComparisonDialogs();

}  // namespace zentaro
