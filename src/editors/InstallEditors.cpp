#include "editors/InstallEditors.h"

#include "editors/ModelObjectEditor.h"
#include "editors/ObjectEditors.h"
#include "editors/dictionary/Tf_dict.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/explorer/Tf_tree.h"

namespace zentaro {

void InstallEditors(TGlobal& program) {
    DesignEntries& design = DesignDialogs();
    design.objectEditors = [&program](QWidget* owner) -> std::unique_ptr<IObjectEditors> {
        return std::make_unique<ObjectEditors>(program, owner);
    };
    design.dictionary = [&program](IDesignWindow& window) {
        ShowDictionary(program, window.Widget(), window.Project(), false, 0);
    };
    Tf_tree::SetObjectEditor([&program](QWidget* owner, TProjekt& model, TBase& object) {
        return EditModelObject(program, owner, model, object);
    });
}

void RemoveEditors() {
    DesignEntries& design = DesignDialogs();
    design.objectEditors = nullptr;
    design.dictionary = nullptr;
    Tf_tree::SetObjectEditor(nullptr);
}

}  // namespace zentaro
