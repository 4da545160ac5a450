/*
 * Edits an entity with its attributes, indexes and alternate keys on copies and replaces the
 * model's parts together when OK is accepted. Load copies the parts and records their saved form;
 * the row actions change the copied lists, and Store brings the form's texts into the working
 * entity. Ok compares the saved form with the recorded one, asks about validation messages, and
 * then WriteBack removes the model's parts and hands over the working ones. After that the working
 * lists are empty, so the dialog has to close or load again. Index and key items refer to their
 * attributes by ID, so reordering the lists does not disturb them.
 */
#include "editors/logic/entity/EntityLogic.h"

#include <algorithm>

#include "editors/logic/alterkey/AlterKeyLogic.h"
#include "editors/logic/common/ConfirmSave.h"
#include "model/base/StoredForm.h"
#include "model/lists/ListScan.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTyp.h"
#include "project/definitions/ttyp_sady.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

namespace {

// Stable, so parts with the same Ordinal keep the order in which they were copied.
template <class T>
void SortByOrdinal(WorkingList<T>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Ordinal < b->Ordinal; });
}

// Closes gaps and follows moves: after the second of four parts is deleted, the Ordinals 0, 2, 3
// become 0, 1, 2.
template <class T>
void Renumber(WorkingList<T>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->Ordinal = static_cast<int32_t>(i);
    }
}

// Ownership passes to the model's list object by object; the clear then drops the null pointers
// that release leaves.
template <class T, class List>
void HandOver(WorkingList<T>& from, List& to) {
    for (std::unique_ptr<T>& object : from) {
        to.Add(object.release());
    }
    from.clear();
}

// Gives the row's new place, or the old one when nothing moved, which is how the callers detect a
// change.
template <class T>
int MoveInList(WorkingList<T>& list, int row, int to) {
    const int count = static_cast<int>(list.size());
    if (row < 0 || row >= count || to < 0 || to >= count || row == to) {
        return row;
    }
    std::unique_ptr<T> moved = std::move(list[static_cast<size_t>(row)]);
    list.erase(list.begin() + row);
    // The place counts in the list without the moved part, so it is also the final index. In A B C
    // D, moving row 0 to 2 gives B C A D, and moving row 3 to 1 gives A D B C.
    list.insert(list.begin() + to, std::move(moved));
    return to;
}

void ShowEntityError(TProjekt& project, const std::string& text) {
    project.GetPrompt().Ask(text, PromptIcon::Error, PromptButtons::Ok);
}

}  // namespace

// Goes by relationships, not entities: a parent joined by two relationships is listed twice, and
// an end that is not found is left out.
EntityRelatives RelativesOf(const TProjekt& project, int32_t entityId) {
    EntityRelatives relatives;
    for (const TRelace* relation : project.Relations.Items()) {
        if (relation->CHILDENTITYID == entityId) {
            if (const TEntita* parent = project.Entities.FindById(relation->PARENTENTITYID)) {
                relatives.parents.push_back(parent);
            }
        }
        // Not an else branch, because a relationship of the entity with itself makes it both
        // parent and child.
        if (relation->PARENTENTITYID == entityId) {
            if (const TEntita* child = project.Entities.FindById(relation->CHILDENTITYID)) {
                relatives.children.push_back(child);
            }
        }
    }
    return relatives;
}

// Copies the entity only; its parts come with Load. The entity is held by reference and must
// outlive this object.
EntityLogic::EntityLogic(TProjekt& project, TEntita& entity, EntityOptions options)
    : project_(project), edited_(entity), options_(options), working_(CopyOf(entity, &project)) {}

EntityLogic::~EntityLogic() = default;

// Asks the model, not the working lists, so parts added in the dialog make no difference before
// OK. An existing entity without any parts counts as new too.
bool EntityLogic::IsNew() const {
    const auto of = [id = edited_.ID](const auto& item) { return item.ENTITYID == id; };
    return CountWhere(&project_.Attributes, of) == 0 && CountWhere(&project_.Indexes, of) == 0 &&
           CountWhere(&project_.AlterKeys, of) == 0;
}

void EntityLogic::Load() {
    loading_ = true;
    const TEntita& w = *working_;
    form_.name = w.NAME;
    form_.tableName = w.TABLENAME;
    form_.pkConstraint = w.PKCONSTRAINT;
    form_.generate = w.GENERATE;
    form_.userTrigger = w.USERTRIGGER;
    form_.storage = w.STORAGE;
    form_.description = w.DESCRIPTION;
    form_.notes = w.NOTES;
    lastName_ = w.NAME;
    // One list serves the five kinds in turn, so each copying call must be followed by its
    // TakeCopies before the next one.
    TNewList<TBase> copies;
    project_.Attributes.CopyEntityAttributes(w.ID, copies);
    TakeCopies(copies, attributes_);
    project_.Indexes.CopyEntityIndexes(w.ID, copies);
    TakeCopies(copies, indexes_);
    project_.CopyEntityIndexItems(w.ID, copies);
    TakeCopies(copies, indexItems_);
    project_.AlterKeys.CopyEntityKeys(w.ID, copies);
    TakeCopies(copies, keys_);
    project_.CopyEntityAlterKeyItems(w.ID, copies);
    TakeCopies(copies, keyItems_);
    SortByOrdinal(attributes_);
    SortByOrdinal(indexes_);
    // Needs the attributes and both item lists, so it comes after all copying.
    NameItems();
    // Recorded last, after sorting and naming, so that these steps do not look like changes of the
    // user when Ok compares.
    loadedForm_ = WorkingForm();
    loading_ = false;
}

// Reads the working entity, not the form, so Store has to run first where typed texts should
// count.
std::string EntityLogic::WorkingForm() const {
    return StoredForm(*working_) + StoredForm(attributes_) + StoredForm(indexes_) + StoredForm(indexItems_) +
           StoredForm(keys_) + StoredForm(keyItems_);
}

TEntita& EntityLogic::WorkingCopy() {
    // Stores first, so the caller sees what is typed now and not what was loaded.
    Store();
    return *working_;
}

void EntityLogic::Store() {
    TEntita& w = *working_;
    w.NAME = form_.name;
    w.TABLENAME = form_.tableName;
    w.PKCONSTRAINT = form_.pkConstraint;
    w.GENERATE = form_.generate;
    w.USERTRIGGER = form_.userTrigger;
    w.STORAGE = form_.storage;
    w.DESCRIPTION = form_.description;
    w.NOTES = form_.notes;
}

std::string EntityLogic::TypeText(const TAtribut& attribute) const {
    // A dictionary type takes precedence and is shown by its name without sizes. A type that is
    // not found, in either branch, gives an empty text.
    if (attribute.DICTTYPEID != 0) {
        const TDict_item* type = project_.DictTypes.FindById(attribute.DICTTYPEID);
        return type != nullptr ? type->NAME : "";
    }
    const TList_typ* types = project_.DataTypes();
    const TTyp* type = types != nullptr ? types->FindById(attribute.DATATYPEID) : nullptr;
    return type != nullptr ? type->FormatName(attribute.LENGTH, attribute.DECIMAL) : "";
}

std::string EntityLogic::IndexColumnsText(const TIndex& index) const {
    // An index without STAND is described by its expression; the item list is not looked at.
    if (!index.STAND) {
        return index.EXPRESSION;
    }
    std::string text;
    for (const std::unique_ptr<TIndex_item>& item : indexItems_) {
        if (item->INDEXID == index.ID) {
            // The comma goes before each name but the first, so two columns give "A,B". The item's
            // NAME is as current as the last NameItems.
            text += (text.empty() ? "" : ",") + item->NAME;
        }
    }
    return text;
}

std::string EntityLogic::AlterKeyColumnsText(const TAlterKey& key) const {
    std::string text;
    for (const std::unique_ptr<TAlterKeyItem>& item : keyItems_) {
        if (item->ALTERKEYID != key.ID) {
            continue;
        }
        // Takes the column name from the attribute itself, so it is right without NameItems. An
        // item whose attribute is not in the list adds nothing.
        for (const std::unique_ptr<TAtribut>& attribute : attributes_) {
            if (attribute->ID == item->ATTRIBUTEID) {
                text += (text.empty() ? "" : ",") + attribute->COLNAME;
            }
        }
    }
    return text;
}

// False means that the row does not exist or the flag may not be changed; the attribute and
// changed_ are then as before.
bool EntityLogic::ToggleAttribute(int row, Toggle what) {
    if (row < 0 || row >= static_cast<int>(attributes_.size())) {
        return false;
    }
    TAtribut& attribute = *attributes_[static_cast<size_t>(row)];
    switch (what) {
        case Toggle::Key:
            // The key flag of a foreign key column cannot be switched here.
            if (attribute.IsForeignKey()) {
                return false;
            }
            // The switch sets the forced flag first, and PK then follows whatever FORCEDPK holds
            // after that call.
            attribute.SetForcedPK(!attribute.PK);
            attribute.SetPK(attribute.FORCEDPK);
            break;
        case Toggle::NotNull:
            if (!project_.GetAtrNotNullSupp()) {
                return false;
            }
            attribute.NOTNULL = !attribute.NOTNULL;
            break;
        case Toggle::Unique:
            if (!project_.GetAtrUniqueSupp()) {
                return false;
            }
            attribute.UNIQUE = !attribute.UNIQUE;
            break;
    }
    changed_ = true;
    // Runs after each of the three switches: where the database wants key columns NOT NULL,
    // turning NotNull off on a key column is undone at once, and making a column a key turns it
    // on.
    if (attribute.PK && project_.GetPkNotNull()) {
        attribute.NOTNULL = true;
    }
    return true;
}

// Looks at the working items, so once an index is deleted in the dialog its attributes are free to
// go. UsedByAlterKey does the same for keys.
bool EntityLogic::UsedByIndex(int32_t attributeId) const {
    return std::any_of(indexItems_.begin(), indexItems_.end(),
                       [attributeId](const auto& item) { return item->ATTRIBUTEID == attributeId; });
}

bool EntityLogic::UsedByAlterKey(int32_t attributeId) const {
    return std::any_of(keyItems_.begin(), keyItems_.end(),
                       [attributeId](const auto& item) { return item->ATTRIBUTEID == attributeId; });
}

bool EntityLogic::DeleteAttribute(int row) {
    if (row < 0 || row >= static_cast<int>(attributes_.size())) {
        return false;
    }
    changed_ = true;
    const TAtribut& attribute = *attributes_[static_cast<size_t>(row)];
    // The first reason that applies is the one shown. The tests for use in an index or key keep
    // items from referring to an attribute that is gone.
    if (attribute.IsForeignKey()) {
        ShowEntityError(project_, "Foreign key cannot be deleted");
    } else if (attribute.InheritedFromId > 0) {
        ShowEntityError(project_, "Inherited attribut cannot be deleted");
    } else if (UsedByIndex(attribute.ID)) {
        ShowEntityError(project_, "Attribute " + attribute.NAME + " is used in index\rIt cannot be deleted.");
    } else if (UsedByAlterKey(attribute.ID)) {
        ShowEntityError(project_,
                        Format(" Attribut %s is used in index.%s Unable to delete it.", attribute.NAME.c_str(), "\r"));
    } else {
        // This destroys the object behind the reference attribute, so it must not be used after
        // this line.
        attributes_.erase(attributes_.begin() + row);
        return true;
    }
    return false;
}

int EntityLogic::MoveAttribute(int row, int to) {
    const int moved = MoveInList(attributes_, row, to);
    // Keeps an earlier change: a move that was refused or led nowhere does not reset the flag.
    changed_ = changed_ || moved != row;
    return moved;
}

int EntityLogic::MoveIndex(int row, int to) {
    const int moved = MoveInList(indexes_, row, to);
    changed_ = changed_ || moved != row;
    return moved;
}

void EntityLogic::QuickAdd(const std::string& text) {
    if (!QuickAddEnabled(text)) {
        return;
    }
    std::unique_ptr<TAtribut> attribute = project_.Attributes.NewTypedItem();
    attribute->ENTITYID = working_->ID;
    attribute->NAME = TrimBlanks(text);
    // Uses the table name in the form, as the working entity may still hold the one from before
    // the last Store.
    attribute->COLNAME = project_.MakeColumnName(attribute->NAME, form_.tableName);
    attribute->LastPropagated.COLNAME = attribute->COLNAME;
    attribute->DATATYPEID = project_.GetDefaultTypeId();
    const TList_typ* types = project_.DataTypes();
    if (const TTyp* type = types != nullptr ? types->FindById(attribute->DATATYPEID) : nullptr) {
        // Sizes are set only where the data type has them; otherwise the new attribute keeps its
        // initial values.
        if (type->LLENGTH) {
            attribute->LENGTH = type->DEFAULTLENGTH;
        }
        if (type->LDECIMAL) {
            attribute->DECIMAL = type->DEFAULTDECIMAL;
        }
    }
    attribute->GetVariablesWithDefaults();
    AddAttribute(std::move(attribute));
}

void EntityLogic::AddAttribute(std::unique_ptr<TAtribut> attribute) {
    // The Ordinal is not set here: the place in the list decides it when WriteBack renumbers.
    attributes_.push_back(std::move(attribute));
    changed_ = true;
}

// Copies column names into the items by attribute ID. It has to run again after a column is
// renamed, or the items keep the old name; items whose attribute is not in the list are left
// alone.
void EntityLogic::NameItems() {
    for (const std::unique_ptr<TAtribut>& attribute : attributes_) {
        for (const std::unique_ptr<TIndex_item>& item : indexItems_) {
            if (item->ATTRIBUTEID == attribute->ID) {
                item->NAME = attribute->COLNAME;
            }
        }
        for (const std::unique_ptr<TAlterKeyItem>& item : keyItems_) {
            if (item->ATTRIBUTEID == attribute->ID) {
                item->NAME = attribute->COLNAME;
            }
        }
    }
}

std::unique_ptr<TIndex> EntityLogic::NewIndex() {
    std::unique_ptr<TIndex> index = project_.Indexes.NewTypedItem();
    index->ENTITYID = working_->ID;
    // Makes the index one of listed columns rather than of an expression. It is in no list until
    // AddIndex takes it.
    index->STAND = true;
    return index;
}

std::unique_ptr<TAlterKey> EntityLogic::NewAlterKey() {
    // The qualification reaches the free function; the plain name would find this member, which
    // takes no arguments.
    return zentaro::NewAlterKey(project_, working_->ID);
}

void EntityLogic::AddIndex(std::unique_ptr<TIndex> index) {
    indexes_.push_back(std::move(index));
    changed_ = true;
}

void EntityLogic::AddAlterKey(std::unique_ptr<TAlterKey> key) {
    keys_.push_back(std::move(key));
    changed_ = true;
}

void EntityLogic::DeleteIndex(int row) {
    if (row < 0 || row >= static_cast<int>(indexes_.size())) {
        return;
    }
    // The ID is copied first because the items are found by it, and they go before the index so
    // that none is left without one.
    const int32_t id = indexes_[static_cast<size_t>(row)]->ID;
    std::erase_if(indexItems_, [id](const auto& item) { return item->INDEXID == id; });
    indexes_.erase(indexes_.begin() + row);
    changed_ = true;
}

void EntityLogic::DeleteAlterKey(int row) {
    if (row < 0 || row >= static_cast<int>(keys_.size())) {
        return;
    }
    const int32_t id = keys_[static_cast<size_t>(row)]->ID;
    std::erase_if(keyItems_, [id](const auto& item) { return item->ALTERKEYID == id; });
    keys_.erase(keys_.begin() + row);
    // The ID outlives the key: it makes Ok write back, and WriteBack uses it to detach
    // relationships.
    deletedKeys_.push_back(id);
    changed_ = true;
}

void EntityLogic::NameChanged() {
    if (loading_ || options_.nameAutomationDisabled) {
        return;
    }
    // The table name follows only while it equals the name made from the previous entity name; one
    // typed by hand stays.
    if (form_.tableName == project_.MakeTableName(lastName_)) {
        form_.tableName = project_.MakeTableName(form_.name);
    }
    lastName_ = form_.name;
}

// Replaces the table name whatever it holds, also when the automation is disabled.
void EntityLogic::ApplyTableRule() {
    form_.tableName = project_.MakeTableName(form_.name);
    lastName_ = form_.name;
}

int32_t EntityLogic::TableNameLimit() const {
    ttyp_sady* definition = project_.TypeSet();
    // Without a type set there is no known limit, and the result is 0.
    return definition != nullptr ? definition->LongestNameTaken(definition->MAXLENGTHTABLENAME) : 0;
}

bool EntityLogic::ValidateAsked() {
    // Limits the lines from comparing attributes, as 50 attributes already make 50 * 49 / 2 = 1225
    // pairs with up to two messages each. The entity messages further down are added beyond the
    // limit.
    constexpr size_t kMaxPairLines = 20;
    StringList messages;
    for (size_t i = 0; i < attributes_.size(); ++i) {
        for (size_t j = i + 1; j < attributes_.size(); ++j) {
            const TAtribut& a = *attributes_[i];
            const TAtribut& b = *attributes_[j];
            if (messages.size() < kMaxPairLines && SameTextTrim(a.GetRoleNameOrName(), b.GetRoleNameOrName())) {
                messages.push_back("Duplicate attribut name \"" + a.NAME + "\"");
            }
            if (messages.size() < kMaxPairLines && SameTextTrim(a.COLNAME, b.COLNAME)) {
                messages.push_back("Duplicate column name \"" + a.COLNAME + "\" in attribut \"" + a.NAME + "\"");
            }
        }
    }
    for (const TEntita* other : project_.Entities.Items()) {
        // The model still holds the edited entity under the same ID, which would otherwise be
        // reported as its own duplicate.
        if (other->ID == working_->ID) {
            continue;
        }
        // Compares the texts of the form, while the attributes above come from the working lists.
        if (SameTextTrim(other->NAME, form_.name)) {
            messages.push_back("Duplicate entity name");
        }
        if (SameTextTrim(other->TABLENAME, form_.tableName)) {
            messages.push_back("Duplicate table name");
        }
    }
    if (IsBlank(form_.name)) {
        messages.push_back("Entity name is empty");
    }
    if (IsBlank(form_.tableName)) {
        messages.push_back("Table name is empty");
    }
    std::string message;
    if (const ttyp_sady* definition = project_.TypeSet();
        definition != nullptr && !definition->CheckTableName(form_.tableName, message)) {
        messages.push_back(message);
    }
    return ConfirmSaveDespite(project_.GetPrompt(), std::move(messages), "Are you sure you want to save it?");
}

// The order matters: number the parts, clear the model's old ones, detach relationships from
// deleted keys, then hand over.
void EntityLogic::WriteBack() {
    Renumber(attributes_);
    Renumber(indexes_);
    Renumber(keys_);
    // The working copies have the IDs of the parts they replace, so the old ones have to be out of
    // the model before the new ones go in.
    DeleteEntityParts(project_, working_->ID, false);
    // Relationships that migrated a deleted key migrate the parent's primary key instead.
    for (const int32_t key : deletedKeys_) {
        DetachRelationsFromAlterKey(project_, key);
    }
    HandOver(attributes_, project_.Attributes);
    HandOver(indexes_, project_.Indexes);
    HandOver(indexItems_, project_.IndexItems);
    HandOver(keys_, project_.AlterKeys);
    HandOver(keyItems_, project_.AlterKeyItems);
}

bool EntityLogic::Ok() {
    Store();
    // Deleted keys are tested separately, so that a deletion goes through WriteBack even if the
    // saved form looks the same.
    if (deletedKeys_.empty() && WorkingForm() == loadedForm_) {
        accepted_ = true;
        changed_ = false;
        return true;
    }
    if (!ValidateAsked()) {
        // Nothing in the model has been touched yet, so the user can go on editing.
        return false;
    }
    accepted_ = true;
    WriteBack();
    // The entity object stays and takes the new values, so pointers to it remain valid; its
    // attributes, indexes and keys are new objects, and pointers to the old ones do not.
    edited_.Assign(*working_);
    changed_ = true;
    project_.SetModified(true);
    return true;
}

bool EntityLogic::MayClose() {
    // After OK the model is already written, so there is nothing left to compare or to ask.
    if (accepted_) {
        return true;
    }
    Store();
    // changed_ stands for the actions on the lists, IsEqual for the texts typed into the form. The
    // question comes last, so it appears only when there is something to lose.
    if (options_.confirmDiscard && (changed_ || !working_->IsEqual(edited_)) && !ConfirmDiscard(project_.GetPrompt())) {
        return false;
    }
    changed_ = false;
    return true;
}

}  // namespace zentaro
