#pragma once

#include <cstdint>

#include "model/common/Guid.h"
#include "model/common/Services.h"

namespace zentaro {

class TBase;
class TListCleared;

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

// What a model object reaches of the model it belongs to. The project implements it; objects
// outside a model (the data types of a database definition, free-standing copies) have none.
// Later needs (type texts, placeholders, settings ...) are added here as their classes arrive.
class ModelContext {
public:
    virtual ~ModelContext() = default;

    // While set, script setters of identifying and referencing values refuse to change anything.
    virtual bool IsReadOnly() const = 0;
    virtual void SetModified(bool modified) = 0;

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

    virtual GuidGenerator& GetGuidGenerator() = 0;
    virtual Clock& GetClock() = 0;
    virtual DateFormatter& GetDateFormatter() = 0;
    virtual Rng& GetRng() = 0;
    virtual UiPrompt& GetPrompt() = 0;

    // TList_Proces: the "lowest level" flag of a new DFD process (the user's setting).
    virtual bool GetDfdDefaultMinispec() const = 0;
};

}  // namespace zentaro
