#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/automation/CallContext.h"
#include "model/automation/MemberTable.h"
#include "model/automation/TZNAO.h"
#include "model/base/FieldIo.h"
#include "model/common/Text.h"

namespace zentaro {

class TReTable;

// What a property assignment does with a Null: store the type's empty value ("", 0, false), or
// refuse it with the automation base's type error.
enum class NullRule : uint8_t { Empty, Refused };
inline constexpr NullRule kEmpty = NullRule::Empty;
inline constexpr NullRule kRefused = NullRule::Refused;

struct RecordNames {
    std::string className;      // "TSchemaTables"
    std::string elementName;    // "TABLE"; empty for a base never created by itself
    std::string interfaceName;  // "ISchemaTable"
};

template <class T>
class RecordTableBuilder;

// One schema record class stated once: its names, its properties in registration order (script
// name, member, Null rule, dump element and form) and the order of its dump elements. The class's
// member table, its interface name and its dump lines all come from here:
//
//     const RecordTable& TSchemaViews::Table() {
//         static const RecordTable table = RecordTable::Build<TSchemaViews>(
//             &TReTable::BaseTable(), {"TSchemaViews", "VIEW", "ISchemaView"}, [](auto& t) {
//                 t.Field("ViewName", &TSchemaViews::ViewName, NullRule::Empty, "VIEWNAME");
//                 t.Field("Text", &TSchemaViews::Text, NullRule::Empty, "TEXT", XmlForm::CData);
//             });
//         return table;
//     }
//
// Members are std::string (ZNST_STRING), int32_t (ZNST_INT) or bool (ZNST_BOOL); a field without
// dump element is not dumped. The dump is the base's elements, then the class's in field order
// unless DumpOrder names them (a base's undumped fields, such as DESCRIPTION, may be named
// there). Registration mistakes throw std::logic_error when the table is built.
class RecordTable {
public:
    using DumpWriter = std::function<void(const TReTable&, StringList&)>;
    struct DumpField {
        std::string element;
        DumpWriter write;
    };

    template <class T, class Fill>
    static RecordTable Build(const RecordTable* base, RecordNames names, Fill&& fill) {
        RecordTableBuilder<T> builder;
        fill(builder);
        MemberTable members =
            MemberTable::Build<T>(base != nullptr ? &base->Members() : &TZNAO::ClassMembers(),
                                  [&builder](MemberTableBuilder<T>& b) { builder.RegisterMembers(b); });
        return RecordTable(base, std::move(names), std::move(members), builder.TakeFields(), builder.TakeDumpOrder());
    }

    const std::string& ClassName() const { return names_.className; }
    const std::string& ElementName() const { return names_.elementName; }
    const std::string& InterfaceName() const { return names_.interfaceName; }
    const MemberTable& Members() const { return members_; }
    // The dump elements in order.
    const std::vector<DumpField>& Dump() const { return dump_; }

    // One line per dump element.
    void WriteFields(const TReTable& record, StringList& lines) const;

private:
    RecordTable(const RecordTable* base, RecordNames names, MemberTable members, std::vector<DumpField> fields,
                std::optional<std::vector<std::string>> dumpOrder);

    RecordNames names_;
    MemberTable members_;
    std::vector<DumpField> dumpable_;  // the base's and the class's, in field order
    std::vector<DumpField> dump_;
};

namespace recordfield {

template <class M>
constexpr ZnstType TypeCode() {
    if constexpr (std::is_same_v<M, std::string>) {
        return ZNST_STRING;
    } else if constexpr (std::is_same_v<M, int32_t>) {
        return ZNST_INT;
    } else {
        static_assert(std::is_same_v<M, bool>, "record fields are strings, 32-bit integers or Booleans");
        return ZNST_BOOL;
    }
}

template <class M>
constexpr XmlForm DefaultForm() {
    if constexpr (std::is_same_v<M, std::string>) {
        return XmlForm::Text;
    } else if constexpr (std::is_same_v<M, int32_t>) {
        return XmlForm::Int;
    } else {
        return XmlForm::Bool;
    }
}

template <class M>
M ReadArgument(const CallContext& ctx, NullRule nullRule) {
    const bool empty = nullRule == NullRule::Empty;
    if constexpr (std::is_same_v<M, std::string>) {
        return empty ? ctx.ArgAsStringOrNull(1) : ctx.ArgAsString(1);
    } else if constexpr (std::is_same_v<M, int32_t>) {
        return empty ? ctx.ArgAsIntOrNull(1) : ctx.ArgAsInt(1);
    } else {
        return empty ? ctx.ArgAsBoolOrNull(1) : ctx.ArgAsBool(1);
    }
}

template <class M>
void ReturnValue(CallContext& ctx, const M& value) {
    if constexpr (std::is_same_v<M, std::string>) {
        ctx.ReturnString(value);
    } else if constexpr (std::is_same_v<M, int32_t>) {
        ctx.ReturnInt(value);
    } else {
        ctx.ReturnBool(value);
    }
}

}  // namespace recordfield

// Registration of the fields of record class T (see RecordTable). Members may belong to T or to
// one of its bases.
template <class T>
class RecordTableBuilder {
public:
    template <class M, class C>
    void Field(std::string_view scriptName, M C::*member, NullRule nullRule, std::string element = {},
               std::optional<XmlForm> form = std::nullopt) {
        static_assert(std::is_base_of_v<C, T>);
        registrations_.push_back([name = std::string(scriptName), member, nullRule](MemberTableBuilder<T>& b) {
            b.AddProperty(
                name, recordfield::TypeCode<M>(),
                [member, nullRule](T& o, CallContext& ctx) { o.*member = recordfield::ReadArgument<M>(ctx, nullRule); },
                [member](T& o, CallContext& ctx) { recordfield::ReturnValue(ctx, o.*member); });
        });
        if (element.empty()) {
            return;
        }
        const XmlForm chosen = form.value_or(recordfield::DefaultForm<M>());
        if (!fieldio::FormSuits<M>(chosen)) {
            throw std::logic_error("XML form does not suit the member of " + element);
        }
        fields_.push_back({element, [member, element, chosen](const TReTable& record, StringList& lines) {
                               fieldio::WriteXmlValue(lines, element, chosen, static_cast<const T&>(record).*member);
                           }});
    }

    // Members that are no field (registered at this point of the table).
    void Members(std::function<void(MemberTableBuilder<T>&)> registration) {
        registrations_.push_back(std::move(registration));
    }

    // The dump elements in the order written, when it is not the order of the fields.
    void DumpOrder(std::vector<std::string> elements) { dumpOrder_ = std::move(elements); }

    void RegisterMembers(MemberTableBuilder<T>& b) const {
        for (const auto& registration : registrations_) {
            registration(b);
        }
    }
    std::vector<RecordTable::DumpField> TakeFields() { return std::move(fields_); }
    std::optional<std::vector<std::string>> TakeDumpOrder() { return std::move(dumpOrder_); }

private:
    std::vector<std::function<void(MemberTableBuilder<T>&)>> registrations_;
    std::vector<RecordTable::DumpField> fields_;
    std::optional<std::vector<std::string>> dumpOrder_;
};

}  // namespace zentaro
