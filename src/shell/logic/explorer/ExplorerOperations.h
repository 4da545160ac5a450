#pragma once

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

// What the explorer shows again after an object editor has closed.
struct ExplorerRefresh {
    bool tree = false;
    bool grids = false;
};

// Whether a double click on that object opens an editor: entities, attributes, relationships and
// dictionary types.
bool HasObjectEditor(const TBase& object);

// The steps after an object's editor closed, accepted or not: the keys of the entities it touches
// are migrated again and the orphans removed; only an accepted edit marks the model modified.
ExplorerRefresh AfterObjectEdit(TProjekt& model, TBase& object, bool accepted);

}  // namespace zentaro
