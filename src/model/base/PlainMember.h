#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "model/base/TBase.h"
#include "model/common/CompactText.h"

namespace zentaro {

// A field's member of a plain type, which a field table reads in place instead of through the
// field's stored call (same value). Empty for a member of any other type.
class PlainMember {
public:
    enum class Kind : uint8_t { None, Int32, UInt32, Int16, UInt16, Byte, Bool, Double, Text, SharedText };

    // The one place that pairs each kind with its member type: visit gets std::type_identity<M>
    // for the kind's type M; false, with nothing called, for None.
    template <class Visit>
    [[gnu::always_inline]] static constexpr bool VisitType(Kind kind, Visit&& visit) {
        switch (kind) {
            case Kind::Int32:
                visit(std::type_identity<int32_t>{});
                return true;
            case Kind::UInt32:
                visit(std::type_identity<uint32_t>{});
                return true;
            case Kind::Int16:
                visit(std::type_identity<int16_t>{});
                return true;
            case Kind::UInt16:
                visit(std::type_identity<uint16_t>{});
                return true;
            case Kind::Byte:
                visit(std::type_identity<uint8_t>{});
                return true;
            case Kind::Bool:
                visit(std::type_identity<bool>{});
                return true;
            case Kind::Double:
                visit(std::type_identity<double>{});
                return true;
            case Kind::Text:
                visit(std::type_identity<std::string>{});
                return true;
            case Kind::SharedText:
                visit(std::type_identity<CompactText>{});
                return true;
            case Kind::None:
                break;
        }
        return false;
    }
    // The kind whose type is M; None when M is of no plain kind.
    template <class M>
    static constexpr Kind KindOf() {
        Kind found = Kind::None;
        for (auto k = static_cast<uint8_t>(Kind::Int32); k <= static_cast<uint8_t>(Kind::SharedText); ++k) {
            VisitType(static_cast<Kind>(k), [&]<class T>(std::type_identity<T>) {
                if (std::is_same_v<T, M>) {
                    found = static_cast<Kind>(k);
                }
            });
        }
        return found;
    }

    PlainMember() = default;
    template <class M>
    explicit PlainMember(M TBase::*member) {
        if constexpr (KindOf<M>() != Kind::None) {
            kind_ = KindOf<M>();
            member_ = reinterpret_cast<Erased>(member);
        }
    }

    Kind kind() const { return kind_; }
    // Calls visit with the object's member (as its own type) and returns true when the member is
    // of a plain kind; false, with nothing called, when empty.
    template <class Visit>
    [[gnu::always_inline]] bool Apply(TBase& object, Visit&& visit) const {
        return VisitType(kind_, [&]<class M>(std::type_identity<M>) [[gnu::always_inline]] {
            visit(object.*reinterpret_cast<M TBase::*>(member_));  // back to the type it was made from
        });
    }

private:
    using Erased = char TBase::*;

    Kind kind_ = Kind::None;
    Erased member_ = nullptr;
};

// Each kind's type names that kind alone.
static_assert([] {
    bool unique = true;
    for (auto k = static_cast<uint8_t>(PlainMember::Kind::Int32);
         k <= static_cast<uint8_t>(PlainMember::Kind::SharedText); ++k) {
        PlainMember::VisitType(static_cast<PlainMember::Kind>(k), [&]<class T>(std::type_identity<T>) {
            unique = unique && PlainMember::KindOf<T>() == static_cast<PlainMember::Kind>(k);
        });
    }
    return unique;
}());

}  // namespace zentaro
