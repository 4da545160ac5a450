/*
 * Holds script objects under names, in the order they were added or, with Sorted on, in name
 * order. AddInterface and Find share Search, a binary search that needs entries ordered by
 * CompareText. Turning Sorted on therefore sorts what is there, and later additions go in at their
 * place. Turning it off leaves the order as it stands and makes new entries go to the end.
 */
#include "scripting/objects/TObjectList.h"

#include <algorithm>

#include "model/automation/CallContext.h"
#include "model/common/Cp1250.h"

namespace zentaro {

const MemberTable& TObjectList::ClassMembers() {
    using Self = TObjectList;
    static const MemberTable table = MemberTable::Build<Self>(&TZNAO::ClassMembers(), [](MemberTableBuilder<Self>& b) {
        b.AddReadOnlyProperty("Count", ZNST_INT, [](Self& l, CallContext& ctx) { ctx.ReturnInt(l.Count()); });
        b.AddFunction("AddInterface", {ZNST_STRING, ZNST_DISP}, [](Self& l, CallContext& ctx) {
            ctx.ReturnInt(l.AddInterface(ctx.ArgAsString(1), ctx.ArgAsDispatch(2)));
        });
        b.AddProperty(
            "Sorted", ZNST_BOOL, [](Self& l, CallContext& ctx) { l.SetSorted(ctx.ArgAsBool(1)); },
            [](Self& l, CallContext& ctx) { ctx.ReturnBool(l.Sorted()); });
        b.AddProperty(
            "CaseSensitive", ZNST_BOOL, [](Self& l, CallContext& ctx) { l.SetCaseSensitive(ctx.ArgAsBool(1)); },
            [](Self& l, CallContext& ctx) { ctx.ReturnBool(l.CaseSensitive()); });
        b.AddFunction("GetInterface", {ZNST_INT}, [](Self& l, CallContext& ctx) {
            ctx.SetResult(Variant::FromDispatch(l.GetInterface(ctx.ArgAsInt(1))));
        });
        b.AddProcedureAnyArgs("Clear", [](Self& l, CallContext&) { l.Clear(); });
        b.AddFunction("Find", {ZNST_STRING},
                      [](Self& l, CallContext& ctx) { ctx.ReturnInt(l.Find(ctx.ArgAsString(1))); });
        b.AddProcedureAnyArgs("Close", [](Self& l, CallContext&) { l.Clear(); });
        b.AddFunction("GetInterfaceId", {ZNST_INT},
                      [](Self& l, CallContext& ctx) { ctx.ReturnString(l.GetInterfaceId(ctx.ArgAsInt(1))); });
    });
    return table;
}

// Gives the place of the name, or the place where it belongs when found is false. Looking for d in
// a, c, e: middle 1 is c, so low becomes 2; middle 2 is e, so high becomes 1, and the result is 2.
// In an empty list high starts at -1 and the result is 0.
int32_t TObjectList::Search(std::string_view name, bool& found) const {
    found = false;
    int32_t low = 0;
    int32_t high = Count() - 1;
    while (low <= high) {
        // Written this way so that the sum of two large indexes cannot overflow.
        const int32_t middle = low + (high - low) / 2;
        const int order = cp1250::CompareText(entries_[static_cast<size_t>(middle)].name, name);
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (order == 0) {
                found = true;
                low = middle;  // the first of equal names
            }
        }
    }
    return low;
}

int32_t TObjectList::Find(std::string_view name) const {
    bool found = false;
    // The found flag is dropped, so a missing name gives its insertion place, which is Count()
    // when it belongs after the last entry.
    return Search(name, found);
}

int32_t TObjectList::AddInterface(const std::string& name, DispatchHandle object) {
    // Without sorting, an entry of the same name is no obstacle and both are kept.
    if (!sorted_) {
        entries_.push_back({name, std::move(object)});
        return Count() - 1;
    }
    bool found = false;
    const int32_t index = Search(name, found);
    // When the name is already there, its entry keeps the old object, the new one is dropped, and
    // the caller gets the index of the existing entry.
    if (!found) {
        entries_.insert(entries_.begin() + index, {name, std::move(object)});
    }
    return index;
}

void TObjectList::SetSorted(bool sorted) {
    // Entries of a list that is already sorted went in at their place, so only the change from off
    // to on sorts. Equal names keep the order they were added in.
    if (sorted && !sorted_) {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return cp1250::CompareText(a.name, b.name) < 0; });
    }
    sorted_ = sorted;
}

void TObjectList::SetCaseSensitive(bool caseSensitive) {
    caseSensitive_ = caseSensitive;
    // Turning the flag on also reorders an unsorted list by byte value, so "B" comes before "a"
    // and earlier indexes may change. A sorted list is left alone, because Search relies on its
    // CompareText order. Turning the flag off moves nothing.
    if (caseSensitive && !sorted_ && entries_.size() >= 2) {
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return std::string_view(a.name) < std::string_view(b.name);
        });
    }
}

const DispatchHandle& TObjectList::GetInterface(int32_t index) const {
    CheckIndex(index, Count());
    // The reference points into entries_, so it is good only until the list next changes.
    return entries_[static_cast<size_t>(index)].object;
}

const std::string& TObjectList::GetInterfaceId(int32_t index) const {
    // Valid indexes run from 0 to Count() - 1, so an empty list refuses every index.
    if (index < 0 || index >= Count()) {
        throw ZNAO_Exception(kIndexOutOfRangeMessage);
    }
    return entries_[static_cast<size_t>(index)].name;
}

}  // namespace zentaro
