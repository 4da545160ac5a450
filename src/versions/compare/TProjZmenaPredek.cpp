#include "versions/compare/TProjZmenaPredek.h"

#include <algorithm>
#include <span>

#include "model/automation/CallContext.h"
#include "model/objects/TAtribut.h"
#include "versions/compare/Prefetch.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro {

TProjZmenaPredek::TProjZmenaPredek(TProjZmeny& owner, TBase* newObject, TBase* oldObject)
    : owner_(owner),
      newObject_(newObject != nullptr ? newObject->GetDispatch() : DispatchHandle()),
      oldObject_(oldObject != nullptr ? oldObject->GetDispatch() : DispatchHandle()) {}

const MemberTable& TProjZmenaPredek::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TProjZmenaPredek>(nullptr, [](MemberTableBuilder<TProjZmenaPredek>& b) {
            b.AddReadOnlyProperty("Name", ZNST_STRING,
                                  [](TProjZmenaPredek& o, CallContext& ctx) { ctx.ReturnString(o.GetName()); });
            b.AddReadOnlyProperty("Changed", ZNST_BOOL,
                                  [](TProjZmenaPredek& o, CallContext& ctx) { ctx.ReturnBool(o.IsChanged()); });
            b.AddReadOnlyProperty("ChangeType", ZNST_INT,
                                  [](TProjZmenaPredek& o, CallContext& ctx) { ctx.ReturnInt(o.GetChangeType()); });
            b.AddReadOnlyProperty("NewObject", ZNST_DISP,
                                  [](TProjZmenaPredek& o, CallContext& ctx) { ctx.ReturnObject(o.NewObject()); });
            b.AddReadOnlyProperty("OldObject", ZNST_DISP,
                                  [](TProjZmenaPredek& o, CallContext& ctx) { ctx.ReturnObject(o.OldObject()); });
            b.AddReadOnlyProperty("Selected", ZNST_BOOL,
                                  [](TProjZmenaPredek& o, CallContext& ctx) { ctx.ReturnBool(o.Selected); });
        });
    return table;
}

bool TProjZmenaPredek::IsChanged() const {
    return NameTestDiffers();
}

bool TProjZmenaPredek::NameTestDiffers() const {
    if (!BothPresent()) {
        return true;
    }
    switch (owner_.CompareMode) {
        case TProjZmeny::kByName:
            return PhysicalNamesDiffer();  // the names were the key
        case TProjZmeny::kByPhysicalName:
            return NamesDiffer();
        default:
            return NamesDiffer() || PhysicalNamesDiffer();
    }
}

int32_t TProjZmenaPredek::GetChangeType() const {
    if (!IsChanged()) {
        return 0;
    }
    if (NewObject() == nullptr) {
        return 2;
    }
    return OldObject() == nullptr ? 1 : 3;
}

std::string TProjZmenaPredek::GetName() const {
    if (const TBase* object = NewObject()) {
        return object->NAME;
    }
    if (const TBase* object = OldObject()) {
        return object->NAME;
    }
    return "Error";
}

bool TProjZmenaPredek::NamesDiffer() const {
    // Paired by physical names, a model whose object is named by its physical name (as a model read
    // from a database names its tables) has no name of its own apart from the one the database
    // stores: the other's name counts no more than its physical name.
    const TBase& n = *NewObject();
    const TBase& o = *OldObject();
    if (owner_.CompareMode == TProjZmeny::kByPhysicalName &&
        (n.NAME == n.GetPhysicalName() || o.NAME == o.GetPhysicalName())) {
        return PhysicalNamesDiffer();
    }
    return n.NAME != o.NAME;
}

bool TProjZmenaPredek::PhysicalNamesDiffer() const {
    // Code objects have pairs of their own.
    return !owner_.Stored().SameNamedPhysically(*NewObject(), *OldObject());
}

TProjZmenaPredek& ScriptItemAt(const TCompareList& list, int32_t index, const char* pattern) {
    if (!list.IsValidIndex(index)) {
        throw ZNAO_Exception(Format(pattern, index, 0, list.Count() - 1));
    }
    return *list.GetItem(index);
}

void TProjZmenaPredek::PrefetchAnchors() const {
    PrefetchBytes(newObject_.Identity(), sizeof(ObjectAnchor));
    PrefetchBytes(oldObject_.Identity(), sizeof(ObjectAnchor));
}

void TProjZmenaPredek::PrefetchObjects() const {
    // As much as an attribute holds, the most numerous kind; a question reads most of it.
    PrefetchBytes(NewObject(), sizeof(TAtribut));
    PrefetchBytes(OldObject(), sizeof(TAtribut));
}

bool AnyChanged(const TCompareList& list) {
    // The objects lie scattered in two models' heaps: asking for them a few pairs ahead overlaps
    // their cache misses.
    constexpr size_t kAnchorsAhead = 8;
    constexpr size_t kObjectsAhead = 4;
    const std::span<TProjZmenaPredek* const> items(list.begin(), list.end());
    for (size_t i = 0; i < std::min(items.size(), kAnchorsAhead); ++i) {
        items[i]->PrefetchAnchors();
    }
    for (size_t i = 0; i < std::min(items.size(), kObjectsAhead); ++i) {
        items[i]->PrefetchObjects();
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (i + kAnchorsAhead < items.size()) {
            items[i + kAnchorsAhead]->PrefetchAnchors();
        }
        if (i + kObjectsAhead < items.size()) {
            items[i + kObjectsAhead]->PrefetchObjects();
        }
        if (items[i]->IsChanged()) {
            return true;
        }
    }
    return false;
}

}  // namespace zentaro
