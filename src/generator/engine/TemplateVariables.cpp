#include "generator/engine/TemplateVariables.h"

#include <algorithm>

#include "generator/calc/TZasobnik.h"
#include "generator/engine/FixedVariables.h"
#include "model/automation/DispTypes.h"
#include "model/common/CalcError.h"
#include "model/common/SqlTextParts.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/WrittenCodeText.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// The objects an OBJECT.PROPERTY name may start with.
TZNAO* NamedObject(const std::string& objectName, TemplateVariables& v, bool& known) {
    const GenerationContext& c = v.context;
    known = true;
    if (objectName == "TABLE" || objectName == "ITABLE") {
        return c.table.Get();
    }
    if (objectName == "PARENTTABLE") {
        return c.parentTable.Get();
    }
    if (objectName == "CHILDTABLE") {
        return c.childTable.Get();
    }
    if (objectName == "MODEL" || objectName == "IMODEL") {
        return &v.Model();
    }
    if (objectName == "COLUMN" || objectName == "ICOLUMN") {
        return c.column.Get();
    }
    if (objectName == "DICTTYPE" || objectName == "IDICTTYPE") {
        return c.dictType.Get();
    }
    if (objectName == "ALTERKEY" || objectName == "IALTERKEY") {
        return c.alterKey.Get();
    }
    if (objectName == "ALTERKEYCOL" || objectName == "IALTERKEYCOL") {
        return c.alterKeyColumn.Get();
    }
    if (objectName == "INDEX" || objectName == "IINDEX") {
        return c.index.Get();
    }
    if (objectName == "INDEXCOL" || objectName == "IINDEXCOL") {
        return c.indexColumn.Get();
    }
    if (objectName == "RELATION" || objectName == "IRELATION") {
        return c.relation.Get();
    }
    if (objectName == "ITRIGGER") {
        return c.trigger.Get();
    }
    if (objectName == "IPROCEDURE") {
        return c.procedure.Get();
    }
    if (objectName == "IVIEW") {
        return c.view.Get();
    }
    known = false;
    return nullptr;
}

}  // namespace

const ModelIndex& TemplateVariables::Index() {
    if (!index_) {
        index_ = std::make_unique<ModelIndex>(model_);
    }
    return *index_;
}

const SqlNames& TemplateVariables::SqlNameRules() {
    if (!sqlNames_) {
        ttyp_sady* definition = model_.TypeSet();
        sqlNames_ = definition != nullptr ? definition->SqlNameRules()
                                          : std::make_shared<const SqlNames>(SqlNames::Style::None, StringList(), "",
                                                                             "the model's database");
    }
    return *sqlNames_;
}

std::string TemplateVariables::SqlNameInText(const std::string& name) {
    return CodeNameInText(SqlNameRules(), name, false);
}

std::string TemplateVariables::SqlObjectNameInText(const std::string& name) {
    return CodeNameInText(SqlNameRules(), name, true);
}

std::string TemplateVariables::SqlClause(const std::string& text) {
    // Most texts hold no comment at all.
    if (text.find_first_of("-#") == std::string::npos) {
        return text;
    }
    return WithCommentEnded(text, SqlNames::LexiconOf(SqlNameRules().GetStyle()));
}

std::string TemplateVariables::MakeConstraintName(const std::string& text) {
    ttyp_sady* definition = model_.TypeSet();
    // Most columns have no constraint names: nothing to make, and the definition is not asked.
    if (definition == nullptr || text.empty()) {
        return text;
    }
    std::string result;
    definition->MakeConstraintName(text, result, SqlNameRules());
    return result;
}

void TemplateVariables::KeepText(const std::string& name, std::string text) {
    for (auto& [kept, value] : keptTexts_) {
        if (kept == name) {
            value = std::move(text);
            return;
        }
    }
    keptTexts_.emplace_back(name, std::move(text));
}

const std::string* TemplateVariables::KeptText(std::string_view name) const {
    for (const auto& [kept, value] : keptTexts_) {
        if (kept == name) {
            return &value;
        }
    }
    return nullptr;
}

bool TemplateVariables::Resolve(const std::string& name, TZasobnik& stack) {
    if (std::count(name.begin(), name.end(), '.') == 1 && ResolveObjectProperty(name, stack)) {
        return true;
    }
    return PushFixedVariable(name, *this, stack) || ResolveUserVariable(name, stack);
}

// OBJECT.PROPERTY: a member read through the object's automation interface, pushed by its type.
bool TemplateVariables::ResolveObjectProperty(const std::string& name, TZasobnik& stack) {
    const size_t dot = name.find('.');
    const std::string objectName = name.substr(0, dot);
    const std::string property = name.substr(dot + 1);
    bool known = false;
    TZNAO* object = NamedObject(objectName, *this, known);
    if (!known) {
        return false;
    }
    if (object == nullptr) {
        throw ECalcError("Calling of an uninitializate COM object " + objectName + ".");
    }
    DispId id = kDispIdUnknown;
    if (!object->GetIDsOfNames({property}, id).Succeeded()) {
        throw ECalcError("Unknown method " + property + " of COM object " + objectName + ".");
    }
    const DispResult result = object->Invoke(id, kDispatchMethod | kDispatchPropertyGet, {}, true);
    if (result.status == DispStatus::Exception) {
        throw ECalcError(result.excepInfo.description);
    }
    if (!result.Succeeded()) {
        throw ECalcError("Unknown method " + property + " of COM object " + objectName + ".");
    }
    const Variant& value = result.value;
    switch (value.Type()) {
        case VariantType::I2:
        case VariantType::I4:
            stack.PushReal(value.AsInt());
            break;
        case VariantType::R4:
        case VariantType::R8:
            stack.PushReal(value.AsDouble());
            break;
        case VariantType::BStr:
            stack.PushString(value.AsString());
            break;
        case VariantType::Dispatch:
            stack.PushObject(value.AsDispatch());
            break;
        case VariantType::Bool:
            stack.PushBool(value.AsBool());
            break;
        default:
            throw ECalcError(Format("Variable %s.%s in an unsupported type %d.", objectName.c_str(), property.c_str(),
                                    static_cast<int>(value.Type())));
    }
    return true;
}

// The user-defined variables of the current objects, the model, the customisation and the
// definition, in that order; a variable of another type than integer, Boolean or text does not
// count.
bool TemplateVariables::ResolveUserVariable(const std::string& name, TZasobnik& stack) {
    if (const std::string* kept = KeptText(name)) {
        stack.PushString(*kept);
        return true;
    }
    // An object that never had variables has no list, and none is made for a read.
    auto owner = [](auto& slot) -> TListVars* {
        auto* object = slot.Get();
        return object != nullptr && object->HasUserVariables() ? &object->UserVariables() : nullptr;
    };
    TCustom_Typ_Sady* custom = model_.CustomTypeSet();
    ttyp_sady* definition = model_.TypeSet();
    TListVars* const lists[] = {
        owner(context.column),
        owner(context.index),
        owner(context.alterKey),
        owner(context.relation),
        owner(context.dictType),
        owner(context.table),
        &model_.VARIABLES,
        custom != nullptr ? &custom->UserVariables() : nullptr,
        definition != nullptr ? &definition->UserVariables() : nullptr,
    };
    for (TListVars* list : lists) {
        if (list == nullptr) {
            continue;
        }
        list->EnsureParsed();
        const TVariable* variable = list->FindVar(name);
        if (variable == nullptr) {
            continue;
        }
        switch (variable->VarType()) {
            case VariableType::Integer:
                stack.PushReal(variable->GetAsInteger());
                return true;
            case VariableType::Boolean:
                stack.PushBoolVar(variable->GetAsBoolean());
                return true;
            case VariableType::String:
                stack.PushStringVar(variable->Value());
                return true;
        }
    }
    return false;
}

}  // namespace zentaro
