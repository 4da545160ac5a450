#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/automation/TZNAO.h"
#include "model/common/Cp1250.h"
#include "scripting/js/JsEngine.h"
#include "scripting/js/JsErrors.h"
#include "scripting/js/JsForeignObject.h"
#include "scripting/js/JsObjects.h"
#include "scripting/js/JsText.h"
#include "scripting/js/duktape/DuktapeHooks.h"

// Program objects in scripts: a Proxy per object, whose target the engine maps to the object's slot. Its traps
// look names up through the object's dispatch: a property answers its value, a function or
// procedure a native function that calls it.
namespace zentaro::js {

namespace {

// A dead object raises "Object no longer exists".
void CheckAlive(duk_context* ctx, const DispatchHandle& handle) {
    if (!handle.IsAlive()) {
        ThrowObjectGone(ctx);
    }
}

// Asked after a call, which may have freed the object.
std::string InterfaceNameOf(const DispatchHandle& handle) {
    TZNAO* object = handle.Get();
    return object != nullptr ? object->GetInterfaceName() : std::string("Object");
}

const DispatchHandle& SlotHandle(duk_context* ctx, int slot) {
    JsEngine& engine = JsEngine::Of(ctx);
    if (!engine.IsObjectSlot(slot)) {
        ThrowObjectGone(ctx);
    }
    return engine.ObjectInSlot(slot);
}

// The arguments of one call from the script, in a list the engine lends (a list per nesting level,
// kept between calls).
class ArgumentList {
public:
    explicit ArgumentList(JsEngine& engine) : engine_(engine), args_(engine.BorrowArguments()) {}
    ~ArgumentList() { engine_.ReturnArguments(std::move(args_)); }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    // The values at first.. of the value stack.
    void Read(duk_idx_t first, duk_idx_t count) {
        args_.reserve(static_cast<size_t>(count));
        for (duk_idx_t i = 0; i < count; ++i) {
            args_.push_back(engine_.ToVariant(first + i));
        }
    }
    std::vector<Variant>* operator->() { return &args_; }
    const std::vector<Variant>& operator*() const { return args_; }

private:
    JsEngine& engine_;
    std::vector<Variant> args_;
};

// The call of a member function or procedure, or the read or write of a property of the object
// in a slot; pushes the result (nothing for a procedure or a write). nameOf() gives the member's
// name for an error.
template <class NameOf>
void Dispatch(duk_context* ctx, const DispatchHandle& handle, DispId id, MemberShape shape, uint16_t flags,
              const std::vector<Variant>& args, NameOf&& nameOf) {
    JsEngine& engine = JsEngine::Of(ctx);
    CheckAlive(ctx, handle);
    const bool resultWanted = flags != kDispatchPropertyPut && shape != MemberShape::Procedure;
    const DispResult result = engine.CallProgram([&] { return handle.Invoke(id, flags, args, resultWanted); });
    if (!result.Succeeded()) {
        ThrowCallFailure(ctx, result, InterfaceNameOf(handle), nameOf());
    }
    if (resultWanted) {
        engine.PushVariant(result.value);
    }
}

// A native function bound to one member of one object, which the engine notes by the function
// and which keeps the member's name on itself: a method's call, or the getter or setter of a
// global-members property (the engine passes accessors the property's name as a further argument).
duk_ret_t CallBoundMember(duk_context* ctx) {
    duk_idx_t count = duk_get_top(ctx);
    duk_push_current_function(ctx);
    void* function = duk_get_heapptr(ctx, -1);
    duk_pop(ctx);
    JsEngine& engine = JsEngine::Of(ctx);
    const JsEngine::BoundCall* found = engine.BoundCallOf(function);
    if (found == nullptr) {
        ThrowObjectGone(ctx);
    }
    const JsEngine::BoundCall& call = *found;
    const int slot = call.slot;
    const DispId id = call.id;
    const MemberShape shape = call.shape;
    const uint16_t flags = call.flags;
    if (flags != kDispatchMethod) {
        count = flags == kDispatchPropertyPut ? 1 : 0;
    }
    // The name is read only for an error message, after the call (which may have added entries).
    const auto nameOf = [&engine, function] {
        const JsEngine::BoundCall* named = engine.BoundCallOf(function);
        return named != nullptr ? named->name : std::string();
    };
    ArgumentList args(engine);
    args.Read(0, count);
    Dispatch(ctx, SlotHandle(ctx, slot), id, shape, flags, *args, nameOf);
    return flags == kDispatchPropertyPut || shape == MemberShape::Procedure ? 0 : 1;
}

void PushBoundMember(duk_context* ctx, int slot, DispId id, MemberShape shape, const std::string& name,
                     uint16_t flags = kDispatchMethod) {
    duk_push_c_function(ctx, CallBoundMember, DUK_VARARGS);
    JsEngine::Of(ctx).NoteBoundCall(duk_get_heapptr(ctx, -1), {slot, id, shape, flags, name});
}

// toString of a program object: "[object <InterfaceName>]".
duk_ret_t ObjectToString(duk_context* ctx) {
    duk_push_this(ctx);
    DispatchHandle handle;
    JsEngine::Of(ctx).ProgramObjectAt(-1, handle);
    PushProgramText(ctx, "[object " + InterfaceNameOf(handle) + "]");
    return 1;
}

duk_ret_t ObjectValueOf(duk_context* ctx) {
    duk_push_this(ctx);
    return 1;
}

// The language's own probes that every object answers: they never raise.
bool PushProbe(duk_context* ctx, const std::string& name) {
    if (name == "toString") {
        duk_push_c_function(ctx, ObjectToString, 0);
    } else if (name == "valueOf") {
        duk_push_c_function(ctx, ObjectValueOf, 0);
    } else if (name == "toJSON") {
        duk_push_undefined(ctx);
    } else {
        return false;
    }
    return true;
}

struct Lookup {
    DispResult result;
    DispId id = kDispIdUnknown;
};

Lookup LookUp(duk_context* ctx, const DispatchHandle& handle, const std::string& name) {
    Lookup lookup;
    lookup.result = JsEngine::Of(ctx).CallProgram([&] { return handle.GetIDsOfNames({name}, lookup.id); });
    return lookup;
}

// Proxy trap arguments: target at 0, key at 1.
int TargetSlot(duk_context* ctx) {
    return JsEngine::Of(ctx).SlotOfTarget(duk_get_heapptr(ctx, 0));
}

// The read of a member found by name: a property's value, or the function made for a method.
// nameOf() gives the name, asked only for an error or a new function.
template <class NameOf>
duk_ret_t PushMember(duk_context* ctx, int slot, const DispatchHandle& handle, JsNameCache::Member member,
                     NameOf&& nameOf) {
    if (member.shape != MemberShape::Function && member.shape != MemberShape::Procedure) {
        Dispatch(ctx, handle, member.id, member.shape, kDispatchPropertyGet, {}, nameOf);
        return 1;
    }
    // One function per member and object, kept alive on the target and found through the engine.
    JsEngine& engine = JsEngine::Of(ctx);
    if (void* bound = engine.BoundMember(slot, member.id)) {
        duk_push_heapptr(ctx, bound);
        return 1;
    }
    PushBoundMember(ctx, slot, member.id, member.shape, nameOf());
    duk_dup_top(ctx);
    const std::string keepKey = std::string(DUK_HIDDEN_SYMBOL("m")) + std::to_string(member.id);
    duk_put_prop_string(ctx, 0, keepKey.c_str());
    engine.RememberBoundMember(slot, member.id, duk_get_heapptr(ctx, -1));
    return 1;
}

// Keys are interned: a name used before on an object of the same class needs no look-up. The
// trap's key (at 1) as the engine's string; nullptr for any other key.
void* InternedKey(duk_context* ctx) {
    return duk_is_string(ctx, 1) ? duk_get_heapptr(ctx, 1) : nullptr;
}

const JsNameCache::Member* KnownMember(JsEngine& engine, const DispatchHandle& handle, void* key) {
    const TZNAO* object = handle.Get();
    return object != nullptr && key != nullptr ? engine.Names().Find(*object, key) : nullptr;
}

// The member a name found by the object's look-up means, kept for the class where it may be.
JsNameCache::Member RememberedMember(duk_context* ctx, const DispatchHandle& handle, void* key, const std::string& name,
                                     DispId id) {
    CheckAlive(ctx, handle);
    const JsNameCache::Member member{id, handle.Get()->ShapeOfId(id)};
    if (key != nullptr) {
        JsEngine::Of(ctx).Names().Remember(ctx, *handle.Get(), key, name, member);
    }
    return member;
}

// The key's text, asked only for an error or a new function.
std::string KeyText(duk_context* ctx) {
    return ProgramTextAt(ctx, 1);
}

duk_ret_t TrapGet(duk_context* ctx) {
    if (duk_is_symbol(ctx, 1)) {
        return 0;
    }
    JsEngine& engine = JsEngine::Of(ctx);
    const int slot = TargetSlot(ctx);
    const DispatchHandle handle = SlotHandle(ctx, slot);
    void* key = InternedKey(ctx);
    if (const JsNameCache::Member* known = KnownMember(engine, handle, key)) {
        return PushMember(ctx, slot, handle, *known, [ctx] { return KeyText(ctx); });
    }
    const std::string name = ProgramTextAt(ctx, 1);
    if (!handle.IsAlive() && PushProbe(ctx, name)) {
        return 1;
    }
    CheckAlive(ctx, handle);
    const Lookup lookup = LookUp(ctx, handle, name);
    if (lookup.result.status == DispStatus::MemberNotFound && PushProbe(ctx, name)) {
        return 1;
    }
    if (!lookup.result.Succeeded()) {
        ThrowCallFailure(ctx, lookup.result, InterfaceNameOf(handle), name);
    }
    const JsNameCache::Member member = RememberedMember(ctx, handle, key, name, lookup.id);
    return PushMember(ctx, slot, handle, member, [&name] { return name; });
}

duk_ret_t TrapSet(duk_context* ctx) {
    if (duk_is_symbol(ctx, 1)) {
        duk_push_false(ctx);
        return 1;
    }
    JsEngine& engine = JsEngine::Of(ctx);
    const DispatchHandle handle = SlotHandle(ctx, TargetSlot(ctx));
    void* key = InternedKey(ctx);
    DispId id = kDispIdUnknown;
    if (const JsNameCache::Member* known = KnownMember(engine, handle, key)) {
        id = known->id;
    } else {
        const std::string name = KeyText(ctx);
        CheckAlive(ctx, handle);
        const Lookup lookup = LookUp(ctx, handle, name);
        if (!lookup.result.Succeeded()) {
            ThrowCallFailure(ctx, lookup.result, InterfaceNameOf(handle), name);
        }
        id = RememberedMember(ctx, handle, key, name, lookup.id).id;
    }
    ArgumentList args(engine);
    args->push_back(engine.ToVariant(2));
    Dispatch(ctx, handle, id, MemberShape::Property, kDispatchPropertyPut, *args, [ctx] { return KeyText(ctx); });
    duk_push_true(ctx);
    return 1;
}

duk_ret_t TrapHas(duk_context* ctx) {
    if (duk_is_symbol(ctx, 1)) {
        duk_push_false(ctx);
        return 1;
    }
    const std::string name = ProgramTextAt(ctx, 1);
    const DispatchHandle handle = SlotHandle(ctx, TargetSlot(ctx));
    CheckAlive(ctx, handle);
    const Lookup lookup = LookUp(ctx, handle, name);
    if (lookup.result.status == DispStatus::Exception) {
        ThrowCallFailure(ctx, lookup.result, InterfaceNameOf(handle), name);
    }
    duk_push_boolean(ctx, lookup.result.Succeeded());
    return 1;
}

duk_ret_t TrapRefuse(duk_context* ctx) {
    duk_push_false(ctx);
    return 1;
}

// A foreign function of another engine called directly: (target, this, arguments).
duk_ret_t TrapApply(duk_context* ctx) {
    JsEngine& engine = JsEngine::Of(ctx);
    const int slot = TargetSlot(ctx);
    const auto count = static_cast<duk_idx_t>(duk_get_length(ctx, 2));
    for (duk_idx_t i = 0; i < count; ++i) {
        duk_get_prop_index(ctx, 2, static_cast<duk_uarridx_t>(i));
    }
    ArgumentList args(engine);
    args.Read(3, count);
    duk_pop_n(ctx, count);
    Dispatch(ctx, SlotHandle(ctx, slot), kDispIdDefault, MemberShape::Function, kDispatchMethod, *args,
             [] { return std::string(); });
    return 1;
}

}  // namespace

void PushProxyHandler(duk_context* ctx) {
    static constexpr duk_function_list_entry kTraps[] = {
        {"get", TrapGet, 3},
        {"set", TrapSet, 4},
        {"has", TrapHas, 2},
        {"deleteProperty", TrapRefuse, 2},
        {"defineProperty", TrapRefuse, 3},
        {"apply", TrapApply, 3},
        {nullptr, nullptr, 0},
    };
    duk_push_bare_object(ctx);
    duk_put_function_list(ctx, -1, kTraps);
}

namespace {
// Proxies made before the first release is considered.
constexpr size_t kReleaseFloor = 4096;
}  // namespace

void* JsEngine::BoundMember(int slot, DispId id) const {
    for (const ProgramObjectRefs::Bound& bound : objects_[static_cast<size_t>(slot)].refs.bound) {
        if (bound.id == id) {
            return bound.function;
        }
    }
    return nullptr;
}

int JsEngine::SlotOfTarget(void* target) const {
    const int* found = targetSlots_.Find(target);
    return found != nullptr ? *found : -1;
}

void JsEngine::RememberBoundMember(int slot, DispId id, void* function) {
    if (BoundMember(slot, id) == nullptr) {
        objects_[static_cast<size_t>(slot)].refs.bound.push_back({id, function});
    }
}

void JsEngine::PushObject(const DispatchHandle& handle) {
    if (handle.IsNull()) {
        duk_push_null(ctx_);
        return;
    }
    // This engine's own foreign objects never get a Proxy: they are their script values.
    if (const int* found = objectSlots_.Find(handle.Identity())) {
        duk_push_heapptr(ctx_, objects_[static_cast<size_t>(*found)].proxy);
        return;
    }
    const auto* foreign = dynamic_cast<const JsForeignObject*>(handle.Get());
    if (foreign != nullptr && &foreign->Engine() == this) {
        PushForeignValue(foreign->Slot());
        return;
    }
    if (madeSinceRelease_ >= std::max(kReleaseFloor, keptAtRelease_)) {
        ReleaseUnreachedObjects();
    }
    ++madeSinceRelease_;
    int slot = static_cast<int>(objects_.size());
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        objects_.emplace_back();
    }
    if (foreign != nullptr && foreign->Callable()) {
        duk_push_c_function(ctx_, TrapRefuse, 0);  // a callable target; the apply trap runs instead
    } else {
        duk_push_bare_object(ctx_);
    }
    void* target = duk_get_heapptr(ctx_, -1);
    targetSlots_.Assign(target, slot);
    duk_push_heapptr(ctx_, handler_);
    duk_push_proxy(ctx_, 0);
    objects_[static_cast<size_t>(slot)] = {handle, duk_get_heapptr(ctx_, -1), {}, target};
    objectSlots_.Assign(handle.Identity(), slot);
    KeepAlive(objectsArray_, slot);
}

// The stash's reference is the Proxy's only one, and each function made for a method is held by
// the target alone: no script value can reach the object through this slot.
bool JsEngine::OnlyTheEngineHolds(int slot) const {
    const ProgramObject& object = objects_[static_cast<size_t>(slot)];
    if (object.refs.pinned || ZentaroDukRefCount(object.proxy) != 1) {
        return false;
    }
    return std::all_of(object.refs.bound.begin(), object.refs.bound.end(),
                       [](const ProgramObjectRefs::Bound& bound) { return ZentaroDukRefCount(bound.function) == 1; });
}

void JsEngine::ReleaseUnreachedObjects() {
    duk_push_heapptr(ctx_, objectsArray_);
    size_t kept = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        ProgramObject& object = objects_[i];
        if (object.proxy == nullptr) {
            continue;
        }
        const int slot = static_cast<int>(i);
        if (!OnlyTheEngineHolds(slot)) {
            ++kept;
            continue;
        }
        for (const ProgramObjectRefs::Bound& bound : object.refs.bound) {
            boundCalls_.Erase(bound.function);
        }
        targetSlots_.Erase(object.target);
        objectSlots_.Erase(object.handle.Identity());
        object = {};
        freeSlots_.push_back(slot);
        // Undefined keeps the array dense; the Proxy, its target and their functions go now.
        duk_push_undefined(ctx_);
        duk_put_prop_index(ctx_, -2, static_cast<duk_uarridx_t>(slot));
    }
    duk_pop(ctx_);
    madeSinceRelease_ = 0;
    keptAtRelease_ = kept;
}

bool JsEngine::ProgramObjectAt(duk_idx_t idx, DispatchHandle& handle) const {
    if (!duk_is_object(ctx_, idx)) {
        return false;
    }
    void* proxy = duk_get_heapptr(ctx_, idx);
    const int slot = SlotOfTarget(ZentaroDukProxyTarget(proxy));
    if (!IsObjectSlot(slot) || objects_[slot].proxy != proxy) {
        return false;
    }
    handle = objects_[slot].handle;
    return true;
}

void JsEngine::DefineGlobalMembers(const DispatchHandle& object) {
    PushObject(object);
    const int slot = SlotOfTarget(ZentaroDukProxyTarget(duk_get_heapptr(ctx_, -1)));
    duk_pop(ctx_);
    // The global functions name the slot without holding the Proxy.
    objects_[static_cast<size_t>(slot)].refs.pinned = true;
    duk_push_global_object(ctx_);
    std::unordered_set<std::string> done;
    for (const MemberRecord& record : object.Get()->GetMemberTable().Records()) {
        const std::string spelling = cp1250::ToUtf8(record.spelling);
        if (!done.insert(record.name).second || duk_has_prop_string(ctx_, -1, spelling.c_str())) {
            continue;  // an overload, or a name the language (or an earlier item) defines
        }
        const MemberShape shape = object.Get()->ShapeOfId(record.dispId);
        duk_push_string(ctx_, spelling.c_str());
        if (shape == MemberShape::Property) {
            PushBoundMember(ctx_, slot, record.dispId, shape, record.spelling, kDispatchPropertyGet);
            PushBoundMember(ctx_, slot, record.dispId, shape, record.spelling, kDispatchPropertyPut);
            duk_def_prop(ctx_, -4, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_CONFIGURABLE);
        } else {
            PushBoundMember(ctx_, slot, record.dispId, shape, record.spelling);
            duk_def_prop(ctx_, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE);
        }
    }
    duk_pop(ctx_);
}

}  // namespace zentaro::js
