/*
 * Keeps script-defined records in order, together with the property definitions that new records
 * are built from. DefineProperty has to come before New, because a record copies the definitions
 * when it is made and later ones do not reach it. Find and Sort read values through the FindItem
 * of each record, so they match property names as it does. Delete moves a record to a second store
 * instead of destroying it, so pointers to it stay valid.
 */
#include "scripting/objects/TCustomList.h"

#include <algorithm>

#include "model/automation/CallContext.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

const MemberTable& TCustomList::ClassMembers() {
    using Self = TCustomList;
    static const MemberTable table = MemberTable::Build<Self>(&TZNAO::ClassMembers(), [](MemberTableBuilder<Self>& b) {
        b.AddProperty(
            "Name", ZNST_STRING, [](Self& l, CallContext& ctx) { l.Name = ctx.ArgAsString(1); },
            [](Self& l, CallContext& ctx) { ctx.ReturnString(l.Name); });
        b.AddFunctionAnyArgs("New", [](Self& l, CallContext& ctx) { ctx.ReturnObject(&l.New()); });
        b.AddReadOnlyProperty("Count", ZNST_INT, [](Self& l, CallContext& ctx) { ctx.ReturnInt(l.Count()); });
        b.AddFunction("Objects", {ZNST_INT},
                      [](Self& l, CallContext& ctx) { ctx.ReturnObject(&l.Object(ctx.ArgAsInt(1))); });
        b.AddProcedure("DefineProperty", {ZNST_STRING, ZNST_INT}, [](Self& l, CallContext& ctx) {
            l.DefineProperty(ctx.ArgAsString(1), static_cast<uint8_t>(ctx.ArgAsInt(2)));
        });
        b.AddFunction("Find", {ZNST_STRING, ZNST_STRING},
                      [](Self& l, CallContext& ctx) { ctx.ReturnInt(l.Find(ctx.ArgAsString(1), ctx.ArgAsString(2))); });
        b.AddFunction("Find", {ZNST_STRING, ZNST_INT},
                      [](Self& l, CallContext& ctx) { ctx.ReturnInt(l.Find(ctx.ArgAsString(1), ctx.ArgAsInt(2))); });
        b.AddProcedure("Sort", {ZNST_STRING}, [](Self& l, CallContext& ctx) { l.Sort(ctx.ArgAsString(1)); });
        b.AddProcedureAnyArgs("Clear", [](Self& l, CallContext&) { l.Clear(); });
        b.AddProcedure("Delete", {ZNST_INT}, [](Self& l, CallContext& ctx) { l.Delete(ctx.ArgAsInt(1)); });
        b.AddProperty(
            "CaseSensitive", ZNST_BOOL, [](Self& l, CallContext& ctx) { l.CaseSensitive = ctx.ArgAsBool(1); },
            [](Self& l, CallContext& ctx) { ctx.ReturnBool(l.CaseSensitive); });
        b.AddProperty(
            "Descending", ZNST_BOOL, [](Self& l, CallContext& ctx) { l.Descending = ctx.ArgAsBool(1); },
            [](Self& l, CallContext& ctx) { ctx.ReturnBool(l.Descending); });
    });
    return table;
}

TCustomObject& TCustomList::New() {
    // The record keeps a reference to this list, so the list must outlive it. Each record has its
    // own heap block, so the returned reference survives growth of the vector and a Sort.
    records_.push_back(std::make_unique<TCustomObject>(*this));
    return *records_.back();
}

TCustomObject& TCustomList::Object(int32_t index) const {
    // Indexes start at 0. The check must come before the cast, which would turn -1 into a huge
    // index.
    CheckIndex(index, Count());
    return *records_[static_cast<size_t>(index)];
}

void TCustomList::DefineProperty(const std::string& name, uint8_t type) {
    // The key is raised before use. Duplicate names are accepted, and a lookup by name then
    // reaches the first of them.
    definitions_.push_back({++lastKey_, name, type});
}

int32_t TCustomList::Find(const std::string& property, const std::string& text) const {
    // With CaseSensitive off both sides are upper-cased, so "abc" finds "ABC". The wanted text is
    // converted once, ahead of the loop.
    const std::string wanted = CaseSensitive ? text : cp1250::UpperCase(text);
    for (size_t i = 0; i < records_.size(); ++i) {
        const TCOItem* item = records_[i]->FindItem(property);
        if (item != nullptr && (CaseSensitive ? item->Text : cp1250::UpperCase(item->Text)) == wanted) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t TCustomList::Find(const std::string& property, int32_t value) const {
    for (size_t i = 0; i < records_.size(); ++i) {
        const TCOItem* item = records_[i]->FindItem(property);
        // Int starts at 0 in a new record, so a search for 0 also finds records whose value was
        // not set yet.
        if (item != nullptr && item->Int == value) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void TCustomList::Sort(const std::string& field) {
    sortField_ = field;
    // This pass is what lets the comparator below use the result of FindItem without a null test.
    // An empty list passes with any field name.
    for (const auto& record : records_) {
        const TCOItem* item = record->FindItem(field);
        if (item == nullptr) {
            throw ZNAO_Exception(kSortFieldMissingMessage);
        }
        if (item->Type != kCustomText && item->Type != kCustomInt) {
            throw ZNAO_Exception(Format("The type of the field %s is incorrect for sorting.", field.c_str()));
        }
    }
    const bool descending = Descending;
    std::stable_sort(records_.begin(), records_.end(), [&](const auto& a, const auto& b) {
        const TCOItem& x = *a->FindItem(field);
        const TCOItem& y = *b->FindItem(field);
        // Text is compared by byte value, whatever CaseSensitive says, so "Z" comes before "a".
        const int order =
            x.Type == kCustomInt ? (x.Int < y.Int ? -1 : (x.Int > y.Int ? 1 : 0)) : x.Text.compare(y.Text);
        // Equal records fail both tests and so keep their order: descending, 1, 2, 2 becomes 2, 2,
        // 1 with the two 2s as they were.
        return descending ? order > 0 : order < 0;
    });
}

void TCustomList::Clear() {
    // The definitions go too, so properties must be defined again before New gives records that
    // have any. lastKey_ stays, which keeps old keys from being given out again.
    records_.clear();
    definitions_.clear();
}

void TCustomList::Delete(int32_t index) {
    CheckIndex(index, Count());
    // The move has to come before the erase, which would otherwise destroy the record. Later
    // records then move down by one index.
    deleted_.push_back(std::move(records_[static_cast<size_t>(index)]));
    records_.erase(records_.begin() + index);
}

}  // namespace zentaro
