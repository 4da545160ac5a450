#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

class QScrollArea;
class QWidget;

namespace zentaro {

class IDesignWindow;
class IObjectEditors;
class IVariableEditor;
class TGalerPolozka;
class TProjekt;
class TSubmodel;
class TTemplateVariableList;
class tgraphcontext;

// Where the dialogs that a model window opens plug in: each part of the program that brings one
// fills its slot once at start-up. While a slot is empty the window cannot run its action
// (IDesignWindow::CanRun answers false) and the main window keeps the command disabled, so a part
// that arrives only fills its slot.
struct DesignEntries {
    // A dialog for the window's model, owned by the window; the window draws the diagram again
    // afterwards where the dialog changes what it shows.
    using Dialog = std::function<void(IDesignWindow& window)>;

    // The editors the diagram opens on a double click; every window makes its own set.
    std::function<std::unique_ptr<IObjectEditors>(QWidget* owner)> objectEditors;
    // The to-do list of an object, modal: kind 1 the whole model, 2 an entity ...
    std::function<void(QWidget* owner, TProjekt& project, int32_t objectKind, int32_t objectId)> showToDoList;

    // The input rows of a script's variables on a scroll area (the template dialogs' variables
    // pages); empty: those pages stay empty.
    std::function<std::unique_ptr<IVariableEditor>(QScrollArea& area, TTemplateVariableList& variables)> variableEditor;

    Dialog modelProperties;
    Dialog dictionary;
    Dialog textObjects;
    Dialog users;
    Dialog userRoles;
    Dialog patterns;
    Dialog entityOrder;
    Dialog dataFlowTable;
    Dialog processOrder;
    Dialog databaseConversion;
    Dialog scriptGeneration;
    Dialog templatesEditor;
    Dialog templatesEditorModeless;
    Dialog verification;
    Dialog rtfReport;
    Dialog htmlReport;
    Dialog scriptConsole;
    Dialog versionComparison;
    Dialog createVersionedProject;

    // Dialogs that answer whether they were confirmed; the window takes the steps that follow.
    using Confirmed = std::function<bool(IDesignWindow& window)>;
    // The submodel list, the shown submodel's editor and the relationships it shows.
    Confirmed submodels;
    std::function<bool(IDesignWindow& window, TSubmodel& submodel)> editSubmodel;
    std::function<bool(IDesignWindow& window, TSubmodel& submodel)> visibleRelationships;
    // A new submodel in the submodel editor, with the entities it starts with.
    std::function<bool(IDesignWindow& window, TSubmodel& submodel, const std::vector<int32_t>& entityIds)> newSubmodel;
    // Prints the diagram of a window's context, titled with the model file's name: the preview, or
    // every page at once (direct). False when a direct print printed nothing (the user was told why).
    std::function<bool(QWidget* owner, tgraphcontext& context, const std::filesystem::path& file, bool direct)> print;
    // The gallery window, shown (the main window fills this slot).
    std::function<void(QWidget* owner)> showGallery;
    // The gallery item's dialog for an item not yet in the gallery.
    std::function<bool(QWidget* owner, TGalerPolozka& item)> galleryItem;
};

// A window made a child of the diagram window with this property set to true works on its model:
// the diagram window frees it before the model.
inline constexpr const char* kUsesWindowModel = "usesWindowModel";

// The program's one set of model-window entries.
DesignEntries& DesignDialogs();

}  // namespace zentaro
