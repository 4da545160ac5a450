/*
 * Maps an object's two member tables and a name's heap address to a member, so Find compares
 * pointers and no text. Remember fills the map after a full look-up, first anchoring the string in
 * the global stash.
 */
#include "scripting/js/JsNameCache.h"

#include <functional>

#include "model/automation/TZNAO.h"

namespace zentaro::js {

namespace {

// Names kept before the cache starts again; scripts use a few hundred.
constexpr size_t kMaxNames = 4096;
constexpr char kStashKey[] = "names";

}  // namespace

size_t JsNameCache::KeyHash::operator()(const Key& key) const {
    const std::hash<const void*> hash;
    return hash(key.name) ^ (hash(key.members) * 31) ^ (hash(key.typeLib) * 131);
}

JsNameCache::Key JsNameCache::KeyOf(const TZNAO& object, void* name) {
    return {&object.GetMemberTable(), object.GetTypeLibTable(), name};
}

const JsNameCache::Member* JsNameCache::Find(const TZNAO& object, void* name) const {
    if (!object.TableNamesFirst()) {
        return nullptr;
    }
    const auto found = members_.find(KeyOf(object, name));
    return found != members_.end() ? &found->second : nullptr;
}

void JsNameCache::Remember(duk_context* ctx, const TZNAO& object, void* name, std::string_view text, Member member) {
    // An id that the tables don't give may hold for this object alone, so it is not shared with
    // its class.
    if (!object.TableNamesFirst() || object.TableMemberId(text) != member.id) {
        return;
    }
    duk_push_global_stash(ctx);
    // The limit counts entries, so one name on two classes counts twice. All three stores go
    // together: a name left in held_ would not be anchored again.
    if (members_.size() >= kMaxNames) {
        members_.clear();
        held_.clear();
        duk_del_prop_string(ctx, -1, kStashKey);
    }
    if (held_.insert(name).second) {
        // A failed get still pushes undefined, which is popped before the new object takes its
        // place.
        if (!duk_get_prop_string(ctx, -1, kStashKey)) {
            duk_pop(ctx);
            duk_push_bare_object(ctx);
            duk_dup_top(ctx);
            duk_put_prop_string(ctx, -3, kStashKey);
        }
        // The string itself is the key, so the stash object's reference keeps it alive.
        duk_push_heapptr(ctx, name);
        duk_push_true(ctx);
        duk_put_prop(ctx, -3);
        duk_pop(ctx);
    }
    duk_pop(ctx);
    members_.emplace(KeyOf(object, name), member);
}

}  // namespace zentaro::js
