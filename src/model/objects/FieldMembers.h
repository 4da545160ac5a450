#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/automation/CallContext.h"
#include "model/automation/MemberTable.h"
#include "model/base/ModelContext.h"
#include "model/base/TBase.h"
#include "model/common/CompactText.h"

// Script and type-library properties that read and write one field as it is stored:
//     AddField(b, "MaxLength", &TTyp::MAXLENGTH);                          // registered member
//     AddField(b, 7, "LengthMax", &TTyp::MAXLENGTH, FieldAccess::ReadOnly);  // type-library member
// The value code follows from the field's type: int32_t ZNST_INT, bool ZNST_BOOL, std::string
// ZNST_STRING.
namespace zentaro {

enum class FieldAccess : uint8_t {
    ReadWrite,
    ReadOnly,
    Checked,      // the setter makes the read-only check first
    Name,         // a name: a text with a control character is refused (CallContext::ArgAsModelName)
    CheckedName,  // both
};

namespace fieldmembers {

template <class M>
constexpr ZnstType CodeOf() {
    if constexpr (std::is_same_v<M, int32_t>) {
        return ZNST_INT;
    } else if constexpr (std::is_same_v<M, bool>) {
        return ZNST_BOOL;
    } else {
        static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, CompactText>,
                      "no script value code for this field type");
        return ZNST_STRING;
    }
}

template <class T, class M, class C>
auto Getter(M C::*member) {
    return [member](T& o, CallContext& ctx) {
        if constexpr (std::is_same_v<M, int32_t>) {
            ctx.ReturnInt(o.*member);
        } else if constexpr (std::is_same_v<M, bool>) {
            ctx.ReturnBool(o.*member);
        } else {
            ctx.ReturnString(static_cast<const std::string&>(o.*member));
        }
    };
}

template <class T, class M, class C>
auto Setter(M C::*member, FieldAccess access) {
    const bool checked = access == FieldAccess::Checked || access == FieldAccess::CheckedName;
    const bool name = access == FieldAccess::Name || access == FieldAccess::CheckedName;
    return [member, checked, name](T& o, CallContext& ctx) {
        if (checked) {
            o.CheckWritable();
        }
        if constexpr (std::is_same_v<M, int32_t>) {
            (void)name;  // only texts take a model name
            o.*member = ctx.ArgAsInt(1);
        } else if constexpr (std::is_same_v<M, bool>) {
            (void)name;
            o.*member = ctx.ArgAsBool(1);
        } else {
            o.*member = name ? ctx.ArgAsModelName(1) : ctx.ArgAsModelText(1);
        }
        // Lookups grouped by these values compare the model's change count.
        if (ModelContext* model = o.Owner()) {
            model->NoteChanged();
        }
    };
}

}  // namespace fieldmembers

template <class T, class M, class C>
void AddField(MemberTableBuilder<T>& b, std::string_view name, M C::*member,
              FieldAccess access = FieldAccess::ReadWrite) {
    static_assert(std::is_base_of_v<C, T>);
    if (access == FieldAccess::ReadOnly) {
        b.AddReadOnlyProperty(name, fieldmembers::CodeOf<M>(), fieldmembers::Getter<T>(member));
    } else {
        b.AddProperty(name, fieldmembers::CodeOf<M>(), fieldmembers::Setter<T>(member, access),
                      fieldmembers::Getter<T>(member));
    }
}

template <class T, class M, class C>
void AddField(TypeLibBuilder<T>& b, DispId id, std::string_view name, M C::*member,
              FieldAccess access = FieldAccess::ReadWrite) {
    static_assert(std::is_base_of_v<C, T>);
    if (access == FieldAccess::ReadOnly) {
        b.AddReadOnlyProperty(id, name, fieldmembers::CodeOf<M>(), fieldmembers::Getter<T>(member));
    } else {
        b.AddProperty(id, name, fieldmembers::CodeOf<M>(), fieldmembers::Setter<T>(member, access),
                      fieldmembers::Getter<T>(member));
    }
}

}  // namespace zentaro
