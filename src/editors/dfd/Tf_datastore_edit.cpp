/*
 * Edits a data store's name, its assigned entity, the entity check and the texts. The combo box
 * carries entity ids as item data, which StoreObject and EditEntity read back from the current
 * item. Most of the dialog works on the store's working copy, but "Edit Entity" opens a second
 * dialog on the project's entity and updates the project's attributes straight after it.
 */
#include "editors/dfd/Tf_datastore_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "diagram/qt/QtConversions.h"
#include "editors/entity/Tf_entita_view.h"
#include "editors/logic/dfd/DfdEditors.h"
#include "model/objects/TEntita.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

Tf_datastore_edit::Tf_datastore_edit(TGlobal& program, TProjekt& project, TDataStore& store, QWidget* owner)
    : DfdObjectDialog(program, "Data Store", "f_datastore_edit", owner) {
    entity_ = new QComboBox(this);
    entity_->setObjectName("cb_entity");
    checkEntity_ = new QCheckBox("Verify entity assignment", this);
    checkEntity_->setObjectName("ch_CheckEntity");
    auto* edit = new QPushButton("&Edit Entity", this);
    edit->setObjectName("b_EntitaEdit");
    // Push buttons in a QDialog are auto-default, so without this the button would take Enter from
    // OK while it has the focus.
    edit->setAutoDefault(false);
    Fields().addRow("Entity", entity_);
    Fields().addRow("", checkEntity_);
    Fields().addRow("", edit);
    // Sent on the user's choice alone, not by setCurrentIndex, so ShowObject does not trigger the
    // naming in EntityChosen.
    connect(entity_, &QComboBox::activated, this, &Tf_datastore_edit::EntityChosen);
    connect(edit, &QPushButton::clicked, this, &Tf_datastore_edit::EditEntity);
    CreateEdit(&store, &project.DataStores, &project.DataStores, &project);
}

void Tf_datastore_edit::ShowObject() {
    const auto& working = static_cast<const TDataStore&>(*WorkingCopy());
    Name().setText(ToQString(working.NAME));
    const std::vector<EntityChoice> choices = DataStoreEntityChoices(*Project());
    // Emptied first, so that a repeated ShowObject does not double the choices.
    entity_->clear();
    for (const EntityChoice& choice : choices) {
        entity_->addItem(ToQString(choice.name), choice.entityId);
    }
    entity_->setCurrentIndex(ChoiceOfEntity(choices, working.ENTITYID));
    // The box is worded the other way round from the field: ticked means SkipEntityCheck is false.
    // StoreObject inverts it again.
    checkEntity_->setChecked(!working.SkipEntityCheck);
    ShowTexts(working.DESCRIPTION, working.NOTES);
}

void Tf_datastore_edit::StoreObject() {
    auto& working = static_cast<TDataStore&>(*WorkingCopy());
    Typed() = TypedText();
    working.NAME = Typed()(Name().text());
    // With no current item currentData is invalid and toInt gives 0, the id that EditEntity treats
    // as no entity.
    working.ENTITYID = entity_->currentData().toInt();
    working.SkipEntityCheck = !checkEntity_->isChecked();
    StoreTexts(working.DESCRIPTION, working.NOTES);
    Typed().WarnIfLost(Project()->GetPrompt());
}

// Offers the entity's name for a store that has none. With a blank name, choosing "Customer" names
// the store "Customer"; choosing "Order" afterwards leaves that name alone.
void Tf_datastore_edit::EntityChosen(int index) {
    if (IsBlank(FromQString(Name().text()))) {
        Name().setText(entity_->itemText(index));
    }
}

// Does nothing when no entity is chosen or its id is not found in the project. The steps after the
// editor run at once, before this dialog's own OK or Cancel.
void Tf_datastore_edit::EditEntity() {
    TProjekt& project = *Project();
    const int32_t entityId = entity_->currentData().toInt();
    TEntita* entity = entityId != 0 ? project.Entities.FindById(entityId) : nullptr;
    if (entity == nullptr) {
        return;
    }
    Tf_entita_view editor(Program(), project, *entity, this);
    editor.exec();
    if (!editor.Changed()) {
        return;
    }
    // The choices are not loaded again, so a renamed entity needs its item text replaced here.
    entity_->setItemText(entity_->currentIndex(), ToQString(entity->NAME));
    // The children's foreign keys follow the entity's keys.
    CheckAttributes(project, entityId, true, false);
    RemoveOrphanAttributes(project);
    UpdateChildPartiality(project, entityId);
}

}  // namespace zentaro
