/*
 * Tries a model object's runtime class against four types in turn, runs the matching dialog until
 * it closes and returns that dialog's own answer. The result of exec is ignored, because a dialog
 * left with OK may still have changed nothing.
 */
#include "editors/ModelObjectEditor.h"

#include "editors/attribute/Tf_atribut_edit.h"
#include "editors/dictionary/Tf_slov_edit.h"
#include "editors/entity/Tf_entita_view.h"
#include "editors/relationship/Tf_relace_edit.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

std::optional<bool> EditModelObject(TGlobal& program, QWidget* owner, TProjekt& project, TBase& object) {
    if (auto* dictType = dynamic_cast<TDict_item*>(&object)) {
        Tf_slov_edit editor(program, project, *dictType, owner);
        editor.exec();
        return editor.Changed();
    }
    if (auto* entity = dynamic_cast<TEntita*>(&object)) {
        Tf_entita_view editor(program, project, *entity, owner);
        editor.exec();
        return editor.Changed();
    }
    if (auto* attribute = dynamic_cast<TAtribut*>(&object)) {
        // This dialog takes the entity's name as text, so it is looked up here through ENTITYID.
        Tf_atribut_edit editor(program, project, *attribute, project.GetEntityName(attribute->ENTITYID), owner);
        editor.exec();
        return editor.Changed();
    }
    if (auto* relation = dynamic_cast<TRelace*>(&object)) {
        Tf_relace_edit editor(program, project, *relation, owner);
        editor.exec();
        return editor.Changed();
    }
    // Empty is not the same as false, which means an editor ran and changed nothing.
    return std::nullopt;
}

}  // namespace zentaro
