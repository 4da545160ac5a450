#pragma once

#include <cstdint>

#include "shell/logic/explorer/ExplorerGrids.h"

namespace zentaro {

class TBase;
class TProjekt;
class UiPrompt;

// "Delete line" on a table's object: asks (warning, Yes, No and Cancel; only Yes deletes) and
// deletes it with what belongs to it, marking the model modified. A foreign-key attribute is
// refused with an error box. True when the object was deleted: the tree and the tables are then
// to be built again and the object is gone.
bool DeleteExplorerObject(TProjekt& model, ExplorerGrid grid, TBase& object, UiPrompt& prompt);

// What an object editor opened from the explorer works on, taken before it opens: the editor may
// delete the object (the dictionary editor deletes its type).
struct ExplorerEdit {
    enum class Kind { None, Entity, Attribute, Relation, DictType };
    Kind kind = Kind::None;
    int32_t entityId = 0;       // the entity, the attribute's entity, the relationship's parent
    int32_t childEntityId = 0;  // the relationship's child
};

// Entities, attributes, relationships and dictionary types have editors; anything else gets the
// kind None.
ExplorerEdit BeginObjectEdit(const TBase& object);

// The steps after the editor closed: when it changed the object, the keys of the entities it
// touched are migrated again, the orphans removed and the model marked modified (the entity
// editor marks it itself); an editor that changed nothing leaves the model as it is. False for
// the kind None: nothing to show again; else the tree and the tables are to be built again.
bool EndObjectEdit(TProjekt& model, const ExplorerEdit& edit, bool changed);

}  // namespace zentaro
