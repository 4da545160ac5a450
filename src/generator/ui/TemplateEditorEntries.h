#pragma once

#include <functional>

class QWidget;

namespace zentaro {

class TProjekt;

// The dialogs the templates editor opens that other parts of the program bring: each fills its
// slot once at start-up; while a slot is empty its command stays disabled.
struct TemplateEditorEntries {
    // Modal, owned by the editor, for the editor's model.
    using Dialog = std::function<void(QWidget* owner, TProjekt& model)>;

    Dialog htmlReport;          // "Generate HTML report"
    Dialog rtfReport;           // "Generate RTF report"
    Dialog verification;        // "Model verification"
    Dialog scriptConsole;       // "Script console"
    Dialog reverseEngineering;  // "Reverse Engineering"
};

// The program's one set of entries.
TemplateEditorEntries& TemplateEditorDialogs();

}  // namespace zentaro
