/*
 * Keeps the result of comparing two models and answers questions about it: what each list holds,
 * whether two objects match under the current mode, and which type an ID names. Scripts reach the
 * six lists through one member table built on first use. Clear empties the lists, the pairs and
 * the type maps together, so type lookups find nothing until the maps are filled again.
 */
#include "versions/compare/TProjZmeny.h"

#include "model/automation/CallContext.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TTyp.h"

namespace zentaro {

namespace {

template <class T>
const T* Lookup(const std::unordered_map<int32_t, DispatchHandle>& map, int32_t id) {
    // An unknown ID gives nullptr, and so does a known one whose object has since been freed,
    // because the handle is weak.
    const auto it = map.find(id);
    return it != map.end() ? static_cast<const T*>(static_cast<const TBase*>(it->second.Get())) : nullptr;
}

// "CountChanged<what>" and "Changed<what>" over one of the lists.
void AddListMembers(MemberTableBuilder<TProjZmeny>& b, const std::string& what, TCompareList TProjZmeny::*list,
                    const char* pattern) {
    b.AddReadOnlyProperty("CountChanged" + what, ZNST_INT,
                          [list](TProjZmeny& o, CallContext& ctx) { ctx.ReturnInt((o.*list).Count()); });
    b.AddFunction("Changed" + what, {ZNST_INT}, [list, pattern](TProjZmeny& o, CallContext& ctx) {
        ctx.ReturnObject(&ScriptItemAt(o.*list, ctx.ArgAsInt(1), pattern));
    });
}

}  // namespace

TProjZmeny::TProjZmeny(UiPrompt& prompt) : prompt_(prompt) {}

TProjZmeny::~TProjZmeny() {
    // Members are destroyed in reverse order, so pairs_ would go before the lists that point into
    // it; Clear empties the lists first.
    Clear();
}

const MemberTable& TProjZmeny::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TProjZmeny>(nullptr, [](MemberTableBuilder<TProjZmeny>& b) {
        AddListMembers(b, "Entities", &TProjZmeny::Entities, kIndexOutOfRangeOld);
        AddListMembers(b, "Procedures", &TProjZmeny::Procedures, kIndexOutOfRangeOld);
        AddListMembers(b, "Triggers", &TProjZmeny::Triggers, kIndexOutOfRange);
        AddListMembers(b, "TextObjects", &TProjZmeny::TextObjects, kIndexOutOfRange);
        AddListMembers(b, "Views", &TProjZmeny::Views, kIndexOutOfRange);
        AddListMembers(b, "DictTypes", &TProjZmeny::DictTypes, kIndexOutOfRange);
    });
    return table;
}

void TProjZmeny::Clear() {
    for (TCompareList* list : {&DictTypes, &Triggers, &TextObjects, &Procedures, &Views, &Entities}) {
        list->Clear();
    }
    pairs_.Clear();
    newDictTypes_.clear();
    oldDictTypes_.clear();
    newDataTypes_.clear();
}

bool TProjZmeny::SameObject(const TBase* a, const TBase* b) const {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    switch (CompareMode) {
        case kByGuid:
            return SameGuid(a->GUID, b->GUID);
        case kByName:
            return a->SameName(*a, *b);
        case kByPhysicalName:
            return stored_.PhysicalKey(*a) == stored_.PhysicalKey(*b);
        // CompareMode is a plain uint8_t and can hold a value outside Mode, which pairs nothing.
        default:
            return false;
    }
}

const TDict_item* TProjZmeny::DictType(ModelSide side, int32_t id) const {
    return Lookup<TDict_item>(side == ModelSide::New ? newDictTypes_ : oldDictTypes_, id);
}

const TTyp* TProjZmeny::NewDataType(int32_t dataTypeId, int32_t dictTypeId) const {
    // A positive data type ID wins over the dictionary type. With dataTypeId 0 and a dictionary
    // type whose DATATYPEID is 3, data type 3 is looked up; without that dictionary type, ID 0 is.
    if (dataTypeId <= 0) {
        const TDict_item* dictType = DictType(ModelSide::New, dictTypeId);
        dataTypeId = dictType != nullptr ? dictType->DATATYPEID : 0;
    }
    return Lookup<TTyp>(newDataTypes_, dataTypeId);
}

}  // namespace zentaro
