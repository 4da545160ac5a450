#include "editors/ObjectEditors.h"

#include "editors/entity/Tf_entita_view.h"
#include "editors/relationship/Tf_RelationMap.h"
#include "editors/relationship/Tf_relace_edit.h"

namespace zentaro {

bool ObjectEditors::EditEntity(TProjekt& project, TEntita& entity) {
    Tf_entita_view editor(program_, project, entity, owner_);
    editor.exec();
    return editor.Changed();
}

bool ObjectEditors::EditRelationship(TProjekt& project, TRelace& relation) {
    Tf_relace_edit editor(program_, project, relation, owner_);
    editor.exec();
    return editor.Changed();
}

bool ObjectEditors::EditRelationshipKeys(TProjekt& project, TRelace& relation) {
    Tf_RelationMap editor(program_, project, relation, owner_);
    editor.exec();
    return editor.Accepted();
}

}  // namespace zentaro
