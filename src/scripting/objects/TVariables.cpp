/*
 * Gives scripts a list of named variables that they define by method calls and then read and write
 * like ordinary properties. A property access takes two steps: LookupName turns the name into a
 * dispatch id, the list index plus kFirstVariableDispId, and InvokeId turns that id back into the
 * list entry. An id therefore stands for a position in variables_, not for a name. The registered
 * methods go by name instead, through Existing, and the two combo getters add SelectedItem, which
 * reads the variable's Value as an index into its Items.
 */
#include "scripting/objects/TVariables.h"

#include <charconv>

#include "model/common/Text.h"
#include "scripting/objects/TCustomObject.h"

namespace zentaro {

namespace {

// The item index a list variable's value holds: whole numbers, Booleans (-1 and 0), whole-number
// texts, and an empty value as 0.
bool ItemIndexOf(const Variant& value, int32_t& index) {
    // The index counts only when the answer is true: a text such as "12a" sets it to 12 and is
    // still refused. True becomes -1, which SelectedItem takes as no selection, while False picks
    // item 0.
    switch (value.Type()) {
        case VariantType::Empty:
            index = 0;
            return true;
        case VariantType::I2:
        case VariantType::I4:
            index = value.AsInt();
            return true;
        case VariantType::Bool:
            index = value.AsBool() ? -1 : 0;
            return true;
        case VariantType::BStr: {
            const std::string text = TrimBlanks(value.AsString());
            const char* end = text.data() + text.size();
            const auto [rest, error] = std::from_chars(text.data(), end, index);
            // The number must use up the whole trimmed text, so " 2 " gives 2, while "2.5", "+2"
            // and a number beyond 32 bits are refused.
            return !text.empty() && error == std::errc() && rest == end;
        }
        default:
            return false;
    }
}

}  // namespace

const MemberTable& TVariables::ClassMembers() {
    // Built once, on the first call. The lambdas capture nothing and get their object as self, so
    // one table serves every instance.
    static const MemberTable table =
        MemberTable::Build<TVariables>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TVariables>& b) {
            b.AddProcedure("DefineVariable", {ZNST_STRING, ZNST_STRING, ZNST_INT},
                           [](TVariables& self, CallContext& ctx) {
                               self.variables_.AddVariable(ctx.ArgAsString(1), ctx.ArgAsString(2),
                                                           static_cast<uint8_t>(ctx.ArgAsInt(3)));
                           });
            b.AddProcedure("AddItemToCombo", {ZNST_STRING, ZNST_STRING, ZNST_INT},
                           [](TVariables& self, CallContext& ctx) {
                               // Existing throws for an unknown name, so DefineVariable has to run
                               // first. Items keep the order of the calls: the first one added is
                               // index 0.
                               self.Existing(ctx.ArgAsString(1)).Items.push_back({ctx.ArgAsString(2), ctx.ArgAsInt(3)});
                           });
            b.AddFunction("GetNameFromCombo", {ZNST_STRING}, [](TVariables& self, CallContext& ctx) {
                const TTemplateVariable::Item* item = self.SelectedItem(ctx.ArgAsString(1));
                ctx.ReturnString(item != nullptr ? item->text : std::string());
            });
            b.AddFunction("GetValueFromCombo", {ZNST_STRING}, [](TVariables& self, CallContext& ctx) {
                // A 0 can mean that nothing is selected or that the selected item's data is 0. An
                // unknown variable or an unusable index throws instead of answering.
                const TTemplateVariable::Item* item = self.SelectedItem(ctx.ArgAsString(1));
                ctx.ReturnInt(item != nullptr ? item->data : 0);
            });
        });
    return table;
}

// The reference allows changes even though the method is const; AddItemToCombo adds its items
// through it.
TTemplateVariable& TVariables::Existing(std::string_view name) const {
    TTemplateVariable* variable = variables_.FindByName(name);
    if (variable == nullptr) {
        throw ZNAO_Exception(Format("Variable \"%s\" doesn't exist.", std::string(name).c_str()));
    }
    return *variable;
}

const TTemplateVariable::Item* TVariables::SelectedItem(std::string_view name) const {
    const TTemplateVariable& variable = Existing(name);
    int32_t index = 0;
    if (!ItemIndexOf(variable.Value, index)) {
        throw ZNAO_Exception(Format("The value of variable \"%s\" is not an item index.", std::string(name).c_str()));
    }
    // -1 has to leave before the range check, which would refuse it. With three items, 0 to 2
    // pass. The pointer returned below points into Items, so adding another item to the variable
    // can invalidate it.
    if (index == -1) {
        return nullptr;
    }
    CheckIndex(index, static_cast<int32_t>(variable.Items.size()));
    return &variable.Items[static_cast<size_t>(index)];
}

void TVariables::Put(TTemplateVariable& variable, const Variant& value) {
    // The variable's Kind plays no part here, so a text can end up in an integer variable and the
    // readers have to convert it. A floating-point, empty or object value is dropped without an
    // error, and InvokeId still answers Ok.
    switch (value.Type()) {
        case VariantType::I2:
        case VariantType::I4:
        case VariantType::BStr:
        case VariantType::Bool:
        case VariantType::Date:
            variable.Value = value;
            break;
        default:
            break;
    }
}

TTemplateVariable* TVariables::ByDispId(DispId id) const {
    if (id < kFirstVariableDispId || id > kLastVariableDispId) {
        return nullptr;
    }
    return variables_.GetItem(id - kFirstVariableDispId);
}

MemberShape TVariables::ShapeOfId(DispId id) {
    // The whole id range counts as properties, even where no variable stands behind an id;
    // InvokeId settles that with MemberNotFound.
    if (id >= kFirstVariableDispId && id <= kLastVariableDispId) {
        return MemberShape::Property;
    }
    return TZNAO2::ShapeOfId(id);
}

DispId TVariables::LookupName(std::string_view name) {
    // The registered members are asked first, which is what lets them win over a variable of the
    // same name.
    const DispId id = TZNAO2::LookupName(name);
    if (id != kDispIdUnknown) {
        return id;
    }
    const int index = variables_.IndexOfName(name);
    // Index 1000 is the last to get an id. A variable after it is unknown as a property, but the
    // methods that go by name still find it.
    return index < 0 || kFirstVariableDispId + index > kLastVariableDispId ? kDispIdUnknown
                                                                           : kFirstVariableDispId + index;
}

DispStatus TVariables::InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    if (id < kFirstVariableDispId || id > kLastVariableDispId) {
        return TZNAO2::InvokeId(id, flags, args, result);
    }
    TTemplateVariable* variable = ByDispId(id);
    if (variable == nullptr) {
        return DispStatus::MemberNotFound;
    }
    // Both kinds of put store the value in the same way. Any other flags count as a read, which
    // ignores the arguments and does nothing when the caller wants no result.
    if ((flags & (kDispatchPropertyPut | kDispatchPropertyPutRef)) != 0) {
        if (args.size() != 1) {
            throw ZNAO_Exception(kInvalidParameterCountMessage);
        }
        Put(*variable, args.front());
    } else if (result != nullptr) {
        *result = variable->Value;
    }
    return DispStatus::Ok;
}

}  // namespace zentaro
