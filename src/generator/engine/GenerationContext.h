#pragma once

#include <cstdint>

#include "generator/engine/ContextSlot.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserRole.h"

namespace zentaro {

// The objects a generation has made current: one slot per kind, no stack. The FOR macros fill
// them; the variables read them.
struct GenerationContext {
    ContextSlot<TEntita> table;
    ContextSlot<TAtribut> column;
    ContextSlot<TIndex> index;
    ContextSlot<TIndex_item> indexColumn;
    ContextSlot<TAlterKey> alterKey;
    ContextSlot<TAlterKeyItem> alterKeyColumn;
    ContextSlot<TRelace> relation;
    ContextSlot<TEntita> parentTable;
    ContextSlot<TEntita> childTable;
    ContextSlot<TDict_item> dictType;
    ContextSlot<TTrigger> trigger;
    ContextSlot<TTrigger> procedure;
    ContextSlot<TTrigger> view;
    ContextSlot<TTextObject> textObject;
    ContextSlot<TUserRole> role;
    ContextSlot<TUser> user;
    int32_t textItemId = 0;  // of the trigger, procedure or view made current last
    bool isParent = false;
    bool isChild = false;
};

}  // namespace zentaro
