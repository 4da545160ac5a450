#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/common/Guid.h"
#include "model/common/Services.h"
#include "model/common/SubmodelView.h"

namespace zentaro {

class TBase;
class TListCleared;
class TextPool;
class TSubmodel;

// The owning lists of a model, named after the project's list members.
enum class ListKind : uint8_t {
    DictTypes,
    Entities,
    Attributes,
    Indexes,
    IndexItems,
    Submodels,
    SubmodelItems,
    Relations,
    Stamps,
    FreeTexts,
    Triggers,
    TextObjects,
    ModelTemplates,
    CheckDicts,
    DefaultDicts,
    NoteList,
    DataStores,
    Terminators,
    Processes,
    DataFlows,
    UserEditors,
    AlterKeys,
    AlterKeyItems,
    UserRoles,
    UserPermiss,
    Users,
    UserRoleUsers,
    ToDoItems,
    DataTypes,  // the target database definition's types; the model reaches them but does not own them
};

// The kinds of object a user editor can belong to; queries take a mask with bit n for kind n.
enum class UserEditLevel : uint8_t {
    Model = 0,
    Generator = 1,
    Entity = 2,
    Attribute = 3,
    Index = 4,
    Relationship = 5,
    Dictionary = 6,
    AlterKey = 7,
    ToDoItem = 8,
};

constexpr uint16_t UserEditMask(UserEditLevel level) {
    return static_cast<uint16_t>(1u << static_cast<unsigned>(level));
}

// How a user editor fills a new object's field: its kind (0 text, 1 check box, 2 list) and its
// default, as text and as the check box's initial state.
struct UserFieldDefault {
    uint8_t type = 0;
    std::string text;
    bool asBool = false;
};

// What a model object reaches of the model it belongs to. The project implements it; objects
// outside a model (the data types of a database definition, free-standing copies) have none.
// Later needs (type texts, placeholders, settings ...) are added here as their classes arrive.
class ModelContext {
public:
    virtual ~ModelContext() = default;

    // While set, script setters of identifying and referencing values refuse to change anything.
    virtual bool IsReadOnly() const = 0;
    virtual void SetModified(bool modified) = 0;
    // Raised by every SetModified(true), also on a model modified already: indexes over the model's
    // lists compare it, since content changes (an attribute moved to another entity) leave the
    // lists' own revisions alone.
    virtual uint64_t ChangeCount() const = 0;
    // Raises ChangeCount alone: script setters change content without marking the model modified.
    virtual void NoteChanged() = 0;

    // The model's list of that kind; nullptr when this model keeps none.
    virtual TListCleared* List(ListKind kind) = 0;
    // The same list as its typed class; nullptr when absent or of another class.
    template <class TList>
    TList* ListAs(ListKind kind) {
        return dynamic_cast<TList*>(List(kind));
    }

    // Enabled user editors whose level is in the mask: the model's own first, then those of its
    // database definitions. GetUserEdit gives nullptr for an index outside 0 .. count - 1.
    virtual int32_t CountUserEdits(uint16_t levelMask) const = 0;
    virtual TBase* GetUserEdit(int32_t index, uint16_t levelMask) const = 0;

    // Used by TAtribut and TDict_item; the to-do pair suits every object kind that to-do items
    // name (parent type 2 entity, 4 dictionary type, 5 relationship ...).
    //
    // TABLENAME of the entity with that ID, for "%tablename%"; nullopt when there is none.
    virtual std::optional<std::string> EntityTableName(int32_t entityId) const = 0;
    // The to-do items whose parent is that object: their number, and the index-th of them in list
    // order (nullptr outside 0 .. count - 1).
    virtual int32_t CountToDoItems(int32_t parentType, int32_t parentId) const = 0;
    virtual TBase* GetToDoItem(int32_t parentType, int32_t parentId, int32_t index) const = 0;
    // Kind and default of an editor that GetUserEdit answered.
    virtual UserFieldDefault GetUserFieldDefault(const TBase& editor) const = 0;

    // Entities (TEntita): while the generation dialog is open its ticks stand for GENERATE; new
    // attributes get the database definition's default data type (the customisation's when set).
    virtual bool IsGenerSelectionActive() const = 0;
    virtual int32_t GetDefaultTypeId() const = 0;

    virtual GuidGenerator& GetGuidGenerator() = 0;
    virtual Clock& GetClock() = 0;
    virtual DateFormatter& GetDateFormatter() = 0;
    virtual Rng& GetRng() = 0;
    virtual UiPrompt& GetPrompt() = 0;

    // TList_Proces: the "lowest level" flag of a new DFD process (the user's setting).
    virtual bool GetDfdDefaultMinispec() const = 0;

    // Used by TSubmodel: a script stored a new value of one of its view settings; the window
    // showing the model, when there is one, decides what to draw again.
    virtual void SubmodelViewChanged(const TSubmodel& submodel, ViewChange change) = 0;

    // While a load sets one, the model's objects take their read texts from it (ReadingTexts).
    TextPool* ReadingPool() const { return readingPool_; }

private:
    friend class ReadingTexts;
    TextPool* readingPool_ = nullptr;
};

// For its lifetime, equal texts read into the model's objects share their room.
class ReadingTexts {
public:
    ReadingTexts(ModelContext& model, TextPool& pool) : model_(model), previous_(model.readingPool_) {
        model.readingPool_ = &pool;
    }
    ~ReadingTexts() { model_.readingPool_ = previous_; }
    ReadingTexts(const ReadingTexts&) = delete;
    ReadingTexts& operator=(const ReadingTexts&) = delete;

private:
    ModelContext& model_;
    TextPool* previous_;
};

}  // namespace zentaro
