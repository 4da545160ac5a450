#include <optional>

#include "generator/engine/TemplateVariables.h"
#include "project/projekt/AttributeTypeDetails.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

void TemplateVariables::SetColumnVariables(TAtribut& attribute) {
    context.column.Set(&attribute);
    values.ATRNAME = attribute.NAME;
    values.COLNAME = attribute.COLNAME;
    values.UNIQUEATR = attribute.UNIQUE;
    values.OVERRIDECHECK = attribute.OVERRIDECHECK;
    values.OVERRIDEDEFAULT = attribute.OVERRIDEDEFAULT;
    values.ATRDESCRIPTION = attribute.DESCRIPTION;
    values.NOTNULL = attribute.NOTNULL;

    TDict_item* dictType = attribute.DICTTYPEID > 0 ? Index().DictType(attribute.DICTTYPEID) : nullptr;
    context.dictType.Set(dictType);
    values.ATRISDICT = dictType != nullptr && options.LDICTASDOMAINS;
    values.DICTNAME = dictType != nullptr ? dictType->DICTNAME : std::string();
    values.USERDATATYPE = dictType != nullptr ? dictType->USERDATATYPE : attribute.USERDATATYPE;

    columnValuesWaiting_ = true;
    columnTableName_ = values.TABLENAME;
    columnName_ = values.COLNAME;
}

void TemplateVariables::CompleteColumnValues() {
    if (!columnValuesWaiting_) {
        return;
    }
    columnValuesWaiting_ = false;
    // Scripts, which may delete the column, complete the values before they run.
    const TAtribut* column = context.column.Get();
    if (column == nullptr) {
        return;
    }
    const TAtribut& attribute = *column;

    const AttributeTypeDetails details = GetAttributeTypeDetails(model_, attribute);
    values.TYPE = details.typeName;
    values.TYPSQL = details.physicalType;
    values.DEF = details.def;
    values.DEF2 = details.def2;

    // Most texts hold neither name: they are taken as they are.
    std::optional<StringList> names;
    const auto withNames = [&](const std::string& text) {
        if (text.find('%') == std::string::npos) {
            return text;
        }
        if (!names) {
            names = StringList{"%tablename%", columnTableName_, "%colname%", columnName_};
        }
        return ReplaceTextPairs(text, *names);
    };
    const std::string checkName = withNames(details.checkConstraint);
    values.DEFAULTVALUE = withNames(details.defaultValue);
    values.CHECK = withNames(details.check);
    values.CONSTRAINT = IsBlank(checkName) ? std::string() : MakeConstraintName(checkName);
    values.CONSTRAINTDEFAULT = MakeConstraintName(withNames(attribute.DEFAULTCONSTRAINT));
    values.CONSTRAINTATRUNIQUE = MakeConstraintName(withNames(attribute.UNIQUECONSTRAINT));

    values.LENGTH = std::to_string(details.length);
    values.DECIMAL = std::to_string(details.decimal);
    values.CONSTRAINTEXIST = !IsBlank(values.CONSTRAINT);
    values.CHECKEXIST = !IsBlank(values.CHECK);
    values.DEFAULTEXIST = !IsBlank(values.DEFAULTVALUE);
    values.DEFEXIST = !IsBlank(values.DEF);
    values.DEF2EXIST = !IsBlank(values.DEF2);
}

void TemplateVariables::SetKeyPairVariables(TAtribut& parentColumn, const TAtribut& childColumn) {
    SetColumnVariables(parentColumn);
    values.PKPARENTNAME = parentColumn.COLNAME;
    values.PKCHILDNAME = childColumn.COLNAME;
    const TDict_item* dictType = parentColumn.DICTTYPEID > 0 ? Index().DictType(parentColumn.DICTTYPEID) : nullptr;
    values.PKCHILDDEFAULTVALUE = dictType != nullptr ? dictType->DEFAULT : parentColumn.DEFAULT;
}

void TemplateVariables::SetDictTypeVariables(TDict_item& dictType) {
    // The column's values it shares are the dictionary type's from here on.
    CompleteColumnValues();
    context.dictType.Set(&dictType);
    values.DICTNAME = dictType.DICTNAME;
    values.DEFAULTVALUE = dictType.DEFAULT;
    values.CHECK = dictType.CHECK;
    values.USERDATATYPE = dictType.USERDATATYPE;
    values.DEFAULTEXIST = !IsBlank(dictType.DEFAULT);
    values.CHECKEXIST = !IsBlank(dictType.CHECK);
    values.DICTDESCRIPTION = dictType.DESCRIPTION;
    values.DEFDICT = dictType.DEF;
    values.DEF2DICT = dictType.DEF2;
    values.TYPSQL = model_.FormatDictTypePhysical(dictType, false);
}

}  // namespace zentaro
