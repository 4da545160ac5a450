#pragma once

#include <functional>
#include <string>

class QWidget;

namespace zentaro {

// Where parts of the program that are built apart from the main window plug into its commands:
// each part sets its entries once at start-up. A command whose entry is empty stays disabled (a
// ".dp2" file says that the version manager is missing), so the main window needs no change when
// a part arrives.
struct SubsystemEntries {
    using Dialog = std::function<void(QWidget* owner)>;

    // Reverse engineering: each dialog is modal, owned by the main window, and makes its model's
    // window itself.
    Dialog universalReverseEngineering;  // "Universal Reverse Engineering"
    Dialog unsupportedDatabases;         // "Unsupported databases"
    Dialog interbaseNative;              // "Older databases" ...
    Dialog interbaseBde;
    Dialog mssqlNative;
    Dialog mssqlAdo;
    Dialog mssqlOdbc;
    Dialog paradox;
    // "Conversion Between Databases...": the conversion maps' dialog.
    Dialog conversionBetweenDatabases;
    // "Print Setup...": the printer setup, stored when confirmed.
    Dialog printSetup;
    // The gallery window: shown, or brought to the front when open ("Display Gallery", start-up).
    Dialog showGallery;
    // The version manager: a new window of the frame for the ".dp2" project, or nullptr when it
    // could not be opened (the version manager has said why).
    std::function<QWidget*(QWidget* owner, const std::string& fileName)> openVersionProject;
    // A new, empty version-manager window for a new project (the caller fills it).
    std::function<QWidget*(QWidget* owner)> createVersionWindow;
    // The ".dp2" project file a window of the frame manages; empty for any other window.
    std::function<std::string(QWidget* window)> versionProjectOf;
    // The start-up scripts ("StartEventEnabled").
    std::function<void()> runStartScripts;
};

// The program's one set of entries.
SubsystemEntries& Subsystems();

}  // namespace zentaro
