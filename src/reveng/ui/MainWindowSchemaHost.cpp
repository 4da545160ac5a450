/*
 * Puts a finished model into a design window of the main window, spreads boxes that overlap there
 * and asks for the dump's file name.
 */
#include "reveng/ui/MainWindowSchemaHost.h"

#include <exception>
#include <utility>

#include "diagram/layout/SpreadBoxes.h"
#include "diagram/layout/TAutoLayout.h"
#include "diagram/qt/window/SaveFileDialog.h"
#include "project/projekt/TProjekt.h"
#include "shell/design/IDesignWindow.h"
#include "shell/logic/design/ModelDocument.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro {

bool MainWindowSchemaHost::OpenModelWindow(std::unique_ptr<TProjekt>& model, bool autoLayout) {
    IDesignWindow* window = nullptr;
    try {
        // Must come before the window is made: the next statement moves the model away. A
        // std::exception from either, or a null window, is answered with false.
        ModelDocument::AdoptBuiltModel(*model, main_.Environment());
        window = main_.AddDesignWindow(CreateDesignWindow(&main_, main_.Environment(), std::move(model)));
    } catch (const std::exception&) {
        return false;
    }
    if (window == nullptr) {
        return false;
    }
    if (autoLayout) {
        // From here the project is reached through its window, since model has been moved from.
        TProjekt& project = window->Project();
        TAutoLayout layout;
        layout.LoadModel(project, project.Submodels.FindById(window->CurrentSubmodelId()));
        layout.SetBoxSizes(window->EntityBoxSizes());
        layout.Execute();
        layout.RefreshDesign(project);
        window->SpreadRelationshipLabels();
    }
    return true;
}

void MainWindowSchemaHost::SpreadOverlappingEntities(TProjekt& model) {
    // The qualified call picks the free function; unqualified, the name would find this method.
    // Redrawing follows only when it answers true.
    for (IDesignWindow* window : main_.DesignWindows()) {
        // The engines' fixed grids assumed boxes smaller than the diagram draws them.
        if (&window->Project() == &model && zentaro::SpreadOverlappingEntities(model, window->EntityBoxSizes())) {
            model.RedrawDesignWindow();
            window->SpreadRelationshipLabels();
        }
    }
}

std::optional<std::filesystem::path> MainWindowSchemaHost::ChooseDumpFile() {
    const std::filesystem::path file =
        ShowSaveFileDialog(&main_, {"", "XML files (*.xml)", "xml", main_.Environment().FilesFolder() / "error.xml"});
    // An empty path means that no file was chosen.
    if (file.empty()) {
        return std::nullopt;
    }
    return file;
}

}  // namespace zentaro
