/*
 * Makes script-defined lists and finds them by position or name. Each list is held twice: owned_
 * keeps it alive, and visible_ is the view that Count, List and GetList work on. Emptying the view
 * leaves the lists themselves valid, and the next new list gets index 0 again.
 */
#include "scripting/objects/TCustomListFactory.h"

#include "model/automation/CallContext.h"

namespace zentaro {

const MemberTable& TCustomListFactory::ClassMembers() {
    using Self = TCustomListFactory;
    static const MemberTable table = MemberTable::Build<Self>(&TZNAO::ClassMembers(), [](MemberTableBuilder<Self>& b) {
        b.AddProcedureAnyArgs("Clear", [](Self& f, CallContext&) { f.Clear(); });
        b.AddFunctionAnyArgs("New", [](Self& f, CallContext& ctx) { ctx.ReturnObject(&f.New()); });
        b.AddFunction("Lists", {ZNST_INT},
                      [](Self& f, CallContext& ctx) { ctx.ReturnObject(&f.List(ctx.ArgAsInt(1))); });
        b.AddReadOnlyProperty("Count", ZNST_INT, [](Self& f, CallContext& ctx) { ctx.ReturnInt(f.Count()); });
        b.AddFunction("GetList", {ZNST_STRING},
                      [](Self& f, CallContext& ctx) { ctx.ReturnObject(f.GetList(ctx.ArgAsString(1))); });
    });
    return table;
}

TCustomList& TCustomListFactory::New() {
    // The list gets its owner first; its address stays the same when owned_ grows, so the plain
    // pointer in visible_ remains good.
    owned_.push_back(std::make_unique<TCustomList>(prompt_));
    visible_.push_back(owned_.back().get());
    return *owned_.back();
}

TCustomList& TCustomListFactory::List(int32_t index) const {
    CheckIndex(index, Count());
    return *visible_[static_cast<size_t>(index)];
}

TCustomList* TCustomListFactory::GetList(const std::string& name) const {
    for (TCustomList* list : visible_) {
        // Case and blanks count here. The name is read at each call, so a renamed list is found
        // under its new name at once.
        if (list->Name == name) {
            return list;
        }
    }
    return nullptr;
}

}  // namespace zentaro
