#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editors/logic/columns/WorkingLists.h"
#include "model/common/Text.h"

namespace zentaro {

class TEntita;
class TProjekt;

// What the entity dialog's name and text controls hold.
struct EntityForm {
    std::string name;
    std::string tableName;
    std::string pkConstraint;
    bool generate = true;
    StringList userTrigger;
    StringList storage;
    StringList description;
    StringList notes;
};

struct EntityOptions {
    bool confirmDiscard = true;
    // The table name does not follow the name ("IntellisenseEntityEditDisabled").
    bool nameAutomationDisabled = false;
};

// The entities related to one: the parents of the relationships it is the child of and the
// children of those it is the parent of, in relationship order (a self relationship in both).
struct EntityRelatives {
    std::vector<const TEntita*> parents;
    std::vector<const TEntita*> children;
};
EntityRelatives RelativesOf(const TProjekt& project, int32_t entityId);

// The decisions of the entity dialog: a working copy of the entity and of its attributes,
// indexes, alternate keys and their items, edited until OK puts them into the model in one step.
class EntityLogic {
public:
    enum class Toggle { Key, NotNull, Unique };

    EntityLogic(TProjekt& project, TEntita& entity, EntityOptions options = {});
    ~EntityLogic();
    EntityLogic(const EntityLogic&) = delete;
    EntityLogic& operator=(const EntityLogic&) = delete;

    // The working copy and lists from the model: attributes and indexes by their order
    // numbers, alternate keys in model order, index items named by their attribute's COLNAME.
    void Load();
    EntityForm& Form() { return form_; }
    // The working copy with the form's names: what the attribute dialog sees of the entity.
    TEntita& WorkingCopy();

    WorkingAttributes& Attributes() { return attributes_; }
    WorkingIndexes& Indexes() { return indexes_; }
    WorkingIndexItems& IndexItems() { return indexItems_; }
    WorkingAlterKeys& AlterKeys() { return keys_; }
    WorkingAlterKeyItems& AlterKeyItems() { return keyItems_; }

    // The grids' texts.
    std::string TypeText(const TAtribut& attribute) const;
    std::string IndexColumnsText(const TIndex& index) const;
    std::string AlterKeyColumnsText(const TAlterKey& key) const;

    // Attributes. A toggle on a foreign key's key, or on what the database cannot express, does
    // nothing and answers false; a key keeps NOT NULL where keys must be.
    bool ToggleAttribute(int row, Toggle what);
    // Refused (error box, nothing deleted) for a foreign key, an inherited attribute and one
    // that an index or alternate key uses; the dialog counts as changed either way.
    bool DeleteAttribute(int row);
    // Moves the row to another place; answers where it went.
    int MoveAttribute(int row, int to);
    bool QuickAddEnabled(const std::string& text) const { return !IsBlank(text); }
    void QuickAdd(const std::string& text);
    // An attribute from the attribute dialog.
    void AddAttribute(std::unique_ptr<TAtribut> attribute);
    // After an attribute was edited: the index and key items take their attributes' COLNAME.
    void NameItems();

    // Indexes and alternate keys: new ones (not yet listed), accepted ones, deletion with their
    // items, moves. An accepted index or key dialog marks the dialog changed.
    std::unique_ptr<TIndex> NewIndex();
    std::unique_ptr<TAlterKey> NewAlterKey();
    void AddIndex(std::unique_ptr<TIndex> index);
    void AddAlterKey(std::unique_ptr<TAlterKey> key);
    void PartEdited() { changed_ = true; }
    void DeleteIndex(int row);
    void DeleteAlterKey(int row);
    int MoveIndex(int row, int to);

    // The table name follows the name while it is the rule's name of the last name.
    void NameChanged();
    void ApplyTableRule();
    // The longest table name the field takes: what a version of the database takes (0: any).
    int32_t TableNameLimit() const;

    // Validates (the messages are asked about), then puts the working objects into the model,
    // the entity takes the working copy and the model is marked modified; false keeps the
    // dialog open. Working objects that still save as they were loaded change nothing: the
    // dialog closes unchanged, the model untouched.
    bool Ok();
    // Closing without OK: asks "Discard all the changes ?" when something changed; No keeps
    // the dialog open.
    bool MayClose();
    bool Accepted() const { return accepted_; }
    // A new entity: the model holds no attribute, index or alternate key of it yet.
    bool IsNew() const;
    bool Changed() const { return changed_; }
    void SetChanged() { changed_ = true; }
    TProjekt& Project() const { return project_; }

private:
    void Store();
    // The working entity and its parts as a model file would hold them.
    std::string WorkingForm() const;
    bool ValidateAsked();
    void WriteBack();
    bool UsedByIndex(int32_t attributeId) const;
    bool UsedByAlterKey(int32_t attributeId) const;

    TProjekt& project_;
    TEntita& edited_;
    EntityOptions options_;
    std::unique_ptr<TEntita> working_;
    WorkingAttributes attributes_;
    WorkingIndexes indexes_;
    WorkingIndexItems indexItems_;
    WorkingAlterKeys keys_;
    WorkingAlterKeyItems keyItems_;
    std::vector<int32_t> deletedKeys_;
    EntityForm form_;
    std::string lastName_;
    std::string loadedForm_;
    bool loading_ = false;
    bool accepted_ = false;
    bool changed_ = false;
};

}  // namespace zentaro
