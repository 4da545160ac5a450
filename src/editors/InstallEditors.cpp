/*
 * Connects the design windows, the explorer tree and the subsystem commands to the editor dialogs
 * through callbacks. InstallEditors fills the shared entries and RemoveEditors empties the same
 * ones, so an entry added to one belongs in the other too. Control runs from a window through its
 * entry to the dialog function, which gets the program object along with the window's widget and
 * model or whatever else the entry was called with.
 */
#include "editors/InstallEditors.h"

#include "editors/ModelObjectEditor.h"
#include "editors/ObjectEditors.h"
#include "editors/conversion/Tf_prevod_sady.h"
#include "editors/conversion/Tf_prevod_sady_map.h"
#include "editors/dfd/Tf_DFDMatrice.h"
#include "editors/dfd/Tf_DfdOrd.h"
#include "editors/dictionary/Tf_dict.h"
#include "editors/entityorder/Tf_EntOrd.h"
#include "editors/gallery/Tf_galer.h"
#include "editors/gallery/Tf_galer_polozka.h"
#include "editors/modelprops/Tf_razitko.h"
#include "editors/submodels/SubmodelEntries.h"
#include "editors/textobjects/Tf_Vzory_edit.h"
#include "editors/textobjects/Tf_triggery_edit.h"
#include "editors/todo/Tf_ToDo.h"
#include "editors/users/AccessListDialog.h"
#include "model/objects/TUserPermiss.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/DesignWindow.h"
#include "shell/design/IDesignWindow.h"
#include "shell/explorer/Tf_tree.h"
#include "shell/mainwindow/SubsystemEntries.h"

namespace zentaro {

// Each callback keeps a reference to the program, not a copy, so the program must outlive the
// entries or RemoveEditors must run before it goes. A second call simply replaces the callbacks.
void InstallEditors(TGlobal& program) {
    DesignEntries& design = DesignDialogs();
    // Each call makes a new set of object editors, which belongs to the caller through the
    // returned pointer.
    design.objectEditors = [&program](QWidget* owner) -> std::unique_ptr<IObjectEditors> {
        return std::make_unique<ObjectEditors>(program, owner);
    };
    // The window arrives with the call and is not captured, so one callback serves every design
    // window.
    design.modelProperties = [&program](IDesignWindow& window) {
        EditModelProperties(program, window.Widget(), window.Project());
    };
    design.patterns = [&program](IDesignWindow& window) { ShowPatterns(program, window.Widget(), window.Project()); };
    design.textObjects = [&program](IDesignWindow& window) {
        ShowTextObjects(program, window.Widget(), window.Project());
    };
    // The submodel entries pass on the window itself, not just its widget and model, and hand the
    // dialog's result back to the caller.
    design.submodels = [&program](IDesignWindow& window) { return ShowSubmodelList(program, window); };
    design.editSubmodel = [&program](IDesignWindow& window, TSubmodel& submodel) {
        return EditShownSubmodel(program, window, submodel);
    };
    design.newSubmodel = [&program](IDesignWindow& window, TSubmodel& submodel, const std::vector<int32_t>& ids) {
        return EditNewSubmodel(program, window, submodel, ids);
    };
    design.visibleRelationships = [&program](IDesignWindow& window, TSubmodel& submodel) {
        return EditVisibleRelationships(program, window, submodel);
    };
    design.dictionary = [&program](IDesignWindow& window) {
        ShowDictionary(program, window.Widget(), window.Project(), false, 0);
    };
    // This entry takes the owner and the model separately, so its caller needs no design window.
    // The kind and ID of the object travel on as one argument.
    design.showToDoList = [&program](QWidget* owner, TProjekt& project, int32_t objectKind, int32_t objectId) {
        ShowToDoList(program, owner, project, {objectKind, objectId});
    };
    // Users and roles share one dialog function; the owner constant alone decides which list is
    // shown.
    design.users = [&program](IDesignWindow& window) {
        ShowAccessList(program, window.Widget(), window.Project(), TUserPermiss::kOwnerUser);
    };
    design.userRoles = [&program](IDesignWindow& window) {
        ShowAccessList(program, window.Widget(), window.Project(), TUserPermiss::kOwnerRole);
    };
    design.entityOrder = [&program](IDesignWindow& window) {
        ShowEntityOrder(program, window.Widget(), window.Project());
    };
    design.databaseConversion = [&program](IDesignWindow& window) {
        ShowDatabaseConversion(program, window.Widget(), window.Project());
    };
    // These two belong to the subsystem entries and receive only an owner widget, so no model is
    // passed to them.
    Subsystems().conversionBetweenDatabases = [&program](QWidget* owner) { ShowConversionSetup(program, owner); };
    Subsystems().showGallery = [&program](QWidget* owner) { ShowGalleryWindow(program, owner); };
    design.galleryItem = [&program](QWidget* owner, TGalerPolozka& item) {
        return EditGalleryItem(program, owner, item);
    };
    design.dataFlowTable = [&program](IDesignWindow& window) {
        ShowDataFlowTable(program, window.Widget(), window.Project());
    };
    design.processOrder = [&program](IDesignWindow& window) {
        // The current level is read from DesignWindow's document, so the interface has to be cast
        // down first. Another implementation of IDesignWindow makes the cast yield null, and the
        // dialog then gets level 0, the top one.
        const auto* shown = dynamic_cast<const DesignWindow*>(&window);
        ShowProcessOrder(program, window.Widget(), window.Project(),
                         shown != nullptr ? shown->Document().CurrentDfdLevel() : 0);
    };
    // The tree's editor is set through a static function, so it is not tied to one tree window.
    // The object comes as a plain TBase, and the result of the edit goes back to the tree.
    Tf_tree::SetObjectEditor([&program](QWidget* owner, TProjekt& model, TBase& object) {
        return EditModelObject(program, owner, model, object);
    });
}

// Afterwards the entries are empty, so code that may run this late has to test an entry before
// calling it. Clearing them also drops the references to the program that the callbacks held.
void RemoveEditors() {
    DesignEntries& design = DesignDialogs();
    design.objectEditors = nullptr;
    design.modelProperties = nullptr;
    design.submodels = nullptr;
    design.patterns = nullptr;
    design.textObjects = nullptr;
    design.editSubmodel = nullptr;
    design.newSubmodel = nullptr;
    design.visibleRelationships = nullptr;
    design.dictionary = nullptr;
    design.showToDoList = nullptr;
    design.users = nullptr;
    design.userRoles = nullptr;
    design.entityOrder = nullptr;
    design.databaseConversion = nullptr;
    // The subsystem entries and the tree's editor lie outside the design entries and have to be
    // cleared separately.
    Subsystems().conversionBetweenDatabases = nullptr;
    Subsystems().showGallery = nullptr;
    design.galleryItem = nullptr;
    design.dataFlowTable = nullptr;
    design.processOrder = nullptr;
    Tf_tree::SetObjectEditor(nullptr);
}

}  // namespace zentaro
