#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "duktape.h"
#include "model/automation/DispTypes.h"

namespace zentaro {
class TZNAO;
class MemberTable;
}  // namespace zentaro

namespace zentaro::js {

// The member that a property name means on every object of a class whose member tables hold the
// name (TZNAO::TableNamesFirst), by the class's tables and the engine's interned name: a read
// through a Proxy then skips the object's look-up. Each name kept is held in the heap's stash, so
// its address cannot come back as another name.
class JsNameCache {
public:
    struct Member {
        DispId id;
        MemberShape shape;
    };

    // nullptr when the name is not known for the object's class.
    const Member* Find(const TZNAO& object, void* name) const;
    // Keeps the member when the object's tables give the id; the name is the string's heap pointer.
    void Remember(duk_context* ctx, const TZNAO& object, void* name, std::string_view text, Member member);

private:
    struct Key {
        const MemberTable* members;
        const MemberTable* typeLib;
        void* name;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    static Key KeyOf(const TZNAO& object, void* name);

    std::unordered_map<Key, Member, KeyHash> members_;
    std::unordered_set<void*> held_;
};

}  // namespace zentaro::js
