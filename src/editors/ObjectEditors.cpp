/*
 * Opens the modal dialog for an object double-clicked in a diagram and tells the controller
 * whether something came of it. Each dialog is a local object that lives for one call and gets the
 * program, project and owner window this class holds. The data-flow kinds share one template,
 * since their dialogs are built and asked alike.
 */
#include "editors/ObjectEditors.h"

#include "editors/dfd/Tf_DataFlow_Edit.h"
#include "editors/dfd/Tf_Proces_edit.h"
#include "editors/dfd/Tf_datastore_edit.h"
#include "editors/dfd/Tf_terminator_edit.h"
#include "editors/entity/Tf_entita_view.h"
#include "editors/modelprops/Tf_razitko.h"
#include "editors/note/Tf_freetext_edit.h"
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

// Edits the key mapping of the same relationship EditRelationship opens. The answer here is
// Accepted, not Changed, so it tells how the dialog was closed.
bool ObjectEditors::EditRelationshipKeys(TProjekt& project, TRelace& relation) {
    Tf_RelationMap editor(program_, project, relation, owner_);
    editor.exec();
    return editor.Accepted();
}

namespace {

// A data-flow object's dialog on its master; whether OK changed it.
template <class Dialog, class Object>
bool EditDfdMaster(TGlobal& program, TProjekt& project, Object& object, QWidget* owner) {
    // Dialog is named by the caller and Object is deduced, so a new kind needs a dialog with this
    // constructor order and a Changed method.
    Dialog editor(program, project, object, owner);
    editor.exec();
    return editor.Changed();
}

}  // namespace

bool ObjectEditors::EditProcess(TProjekt& project, TProces& process) {
    return EditDfdMaster<Tf_Proces_edit>(program_, project, process, owner_);
}

bool ObjectEditors::EditDataStore(TProjekt& project, TDataStore& store) {
    return EditDfdMaster<Tf_datastore_edit>(program_, project, store, owner_);
}

bool ObjectEditors::EditTerminator(TProjekt& project, TTerminator& terminator) {
    return EditDfdMaster<Tf_terminator_edit>(program_, project, terminator, owner_);
}

bool ObjectEditors::EditDataFlow(TProjekt& project, TDataFlow& flow) {
    return EditDfdMaster<Tf_DataFlow_Edit>(program_, project, flow, owner_);
}

bool ObjectEditors::EditNote(TProjekt& project, TFreetext& note) {
    Tf_freetext_edit editor(program_, project, note, owner_);
    editor.exec();
    return editor.Changed();
}

// Takes no object, because what is edited is the project's own model properties. Note the argument
// order: the owner comes before the project.
bool ObjectEditors::EditStamp(TProjekt& project) {
    return EditModelProperties(program_, owner_, project);
}

}  // namespace zentaro
