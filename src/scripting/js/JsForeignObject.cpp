/*
 * Lets the program use a script object or function as one of its own objects. JsForeignObject
 * turns names into ids and passes calls on to the engine by slot; the engine finds the script
 * value for that slot and works on it inside Run. A slot indexes both foreign_ and the stash array
 * that keeps the value alive. Script errors come back as a false result with LastError, which
 * InvokeId throws on as a program exception.
 */
#include "scripting/js/JsForeignObject.h"

#include <algorithm>

#include "scripting/js/JsEngine.h"
#include "scripting/js/JsErrors.h"

namespace zentaro::js {

// An id is the name's position plus a base, so the third new name gets base + 2. Names are only
// appended here, which keeps ids already given out valid. A name gets an id even if the object has
// no such property.
DispId JsForeignObject::LookupName(std::string_view name) {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found != names_.end()) {
        return kFirstDynamicDispId + static_cast<DispId>(found - names_.begin());
    }
    names_.emplace_back(name);
    return kFirstDynamicDispId + static_cast<DispId>(names_.size() - 1);
}

const std::string* JsForeignObject::NameOf(DispId id) const {
    // Widened to 64 bits so that the subtraction cannot overflow, whatever id comes in.
    const int64_t index = int64_t{id} - kFirstDynamicDispId;
    return index >= 0 && index < static_cast<int64_t>(names_.size()) ? &names_[index] : nullptr;
}

MemberShape JsForeignObject::ShapeOfId(DispId id) {
    const std::string* name = NameOf(id);
    if (name == nullptr) {
        return id == kDispIdDefault && callable_ ? MemberShape::Function : MemberShape::Unknown;
    }
    // Asked anew each time, because a script can replace a property's value.
    return engine_.ForeignIsFunction(slot_, *name) ? MemberShape::Function : MemberShape::Property;
}

DispStatus JsForeignObject::InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    const std::string* name = NameOf(id);
    if (name == nullptr && id != kDispIdDefault) {
        return DispStatus::MemberNotFound;
    }
    // The conditional makes a copy of the name that lasts for the whole call, so names added while
    // the script runs do not disturb it. An empty name calls the value itself.
    if (!engine_.InvokeForeign(slot_, name != nullptr ? *name : std::string(), flags, args, result)) {
        const ScriptErrorInfo& error = engine_.LastError();
        ZNAO_Exception failure(error.description);
        failure.SetSource(error.source);
        failure.SetReported(error.reported);
        throw failure;
    }
    return DispStatus::Ok;
}

DispatchHandle JsEngine::ForeignObjectFor(duk_idx_t idx) {
    void* value = duk_get_heapptr(ctx_, idx);
    // One object per script value, so identity holds. The heap pointer can serve as key because
    // the stash keeps the value alive and its address cannot pass to another.
    const auto found = foreignSlots_.find(value);
    if (found != foreignSlots_.end()) {
        return foreign_[found->second].object->GetDispatch();
    }
    const int slot = static_cast<int>(foreign_.size());
    foreign_.push_back({std::make_unique<JsForeignObject>(*this, slot, duk_is_callable(ctx_, idx)), value});
    foreignSlots_.emplace(value, slot);
    duk_dup(ctx_, idx);
    KeepAlive(foreignArray_, slot);
    duk_pop(ctx_);
    return foreign_.back().object->GetDispatch();
}

void JsEngine::PushForeignValue(int slot) {
    duk_push_heapptr(ctx_, foreign_.at(slot).value);
}

bool JsEngine::InvokeForeign(int slot, const std::string& name, uint16_t flags, std::span<const Variant> args,
                             Variant* result) {
    return Run([&](duk_context* ctx) {
        PushForeignValue(slot);
        if (name.empty()) {
            if ((flags & kDispatchMethod) == 0 || !duk_is_callable(ctx, -1)) {
                ThrowText(ctx, DUK_ERR_TYPE_ERROR, "not a function");
            }
            // A function called by itself gets undefined as its this value.
            duk_push_undefined(ctx);
        } else if ((flags & (kDispatchPropertyPut | kDispatchPropertyPutRef)) != 0) {
            if (args.size() != 1) {
                ThrowText(ctx, DUK_ERR_TYPE_ERROR, "Invalid syntax");
            }
            PushVariant(args.front());
            duk_put_prop_lstring(ctx, -2, name.data(), name.size());
            return;
        } else {
            duk_get_prop_lstring(ctx, -1, name.data(), name.size());
            // A property that is not called is read: a method call without arguments on a property
            // holding 5 returns 5, while arguments make it an error.
            if ((flags & kDispatchMethod) == 0 || !duk_is_callable(ctx, -1)) {
                if (!args.empty()) {
                    ThrowText(ctx, DUK_ERR_TYPE_ERROR, name + " is not a function");
                }
                if (result != nullptr) {
                    *result = ToVariant(-1);
                }
                return;
            }
            duk_swap_top(ctx, -2);  // [function this]
        }
        for (const Variant& arg : args) {
            PushVariant(arg);
        }
        duk_call_method(ctx, static_cast<duk_idx_t>(args.size()));
        if (result != nullptr) {
            *result = ToVariant(-1);
        }
    });
}

bool JsEngine::ForeignIsFunction(int slot, const std::string& name) {
    // Stays false when a getter throws or the entry is stopped.
    bool function = false;
    Run([&](duk_context* ctx) {
        PushForeignValue(slot);
        duk_get_prop_lstring(ctx, -1, name.data(), name.size());
        function = duk_is_callable(ctx, -1);
    });
    return function;
}

}  // namespace zentaro::js
