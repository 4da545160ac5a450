#include <functional>
#include <optional>

#include "generator/engine/TemplateVariables.h"
#include "model/common/SqlTextParts.h"
#include "project/definitions/WrittenConstraintName.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/AttributeTypeDetails.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

bool TypeKnown(const TProjekt& model, int32_t dataTypeId) {
    const TList_typ* types = model.DataTypes();
    return types != nullptr && types->FindById(dataTypeId) != nullptr;
}

std::string DefinitionName(const TProjekt& model) {
    const ttyp_sady* definition = model.TypeSet();
    return definition != nullptr ? definition->NAME : std::to_string(model.DATABASEID);
}

// Why the attribute has no data type in its model's definition; empty when it has one. The type
// is found as GetAttributeTypeDetails finds it.
std::string MissingTypeOf(const TProjekt& model, const TAtribut& attribute) {
    // The message is made only for a type that is missing.
    const auto owner = [&model, &attribute] {
        const TEntita* entity = model.Entities.FindById(attribute.ENTITYID);
        return Format("Entity \"%s\", attribute \"%s\": ", entity != nullptr ? entity->NAME.c_str() : "",
                      attribute.NAME.c_str());
    };
    const TDict_item* dictType = attribute.DICTTYPEID > 0 ? model.DictTypes.FindById(attribute.DICTTYPEID) : nullptr;
    if (dictType != nullptr) {
        return TypeKnown(model, dictType->DATATYPEID)
                   ? std::string()
                   : owner() + Format(
                                   "its dictionary type \"%s\" has the data type %d, which the definition \"%s\" "
                                   "does not have.",
                                   dictType->NAME.c_str(), dictType->DATATYPEID, DefinitionName(model).c_str());
    }
    if (TypeKnown(model, attribute.DATATYPEID)) {
        return {};
    }
    const std::string dangling =
        attribute.DICTTYPEID > 0 ? Format("its dictionary type %d does not exist and ", attribute.DICTTYPEID) : "";
    return owner() + dangling +
           Format("the data type %d is not in the definition \"%s\".", attribute.DATATYPEID,
                  DefinitionName(model).c_str());
}

}  // namespace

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
    values.USERDATATYPE = SqlClause(dictType != nullptr ? dictType->USERDATATYPE : attribute.USERDATATYPE);

    columnValuesWaiting_ = true;
    columnCheckWaiting_ = true;
    columnTableName_ = values.TABLENAME;
    columnName_ = values.COLNAME;
}

namespace {

// Most texts hold neither name: they are taken as they are. Constraint names are made of the names as
// they stand; the check and the default are SQL and get the names as SQL writes them (pairs made
// when first needed).
std::string WithNames(const std::string& text, std::optional<StringList>& pairs,
                      const std::function<StringList()>& makePairs) {
    if (text.find('%') == std::string::npos) {
        return text;
    }
    if (!pairs) {
        pairs = makePairs();
    }
    return ReplaceTextPairs(text, *pairs);
}

}  // namespace

void TemplateVariables::CompleteColumnCheck() {
    if (!columnCheckWaiting_) {
        return;
    }
    columnCheckWaiting_ = false;
    const TAtribut* column = context.column.Get();
    if (column == nullptr) {
        return;
    }
    std::optional<StringList> sqlNames;
    values.CHECK = SqlClause(WithNames(ColumnCheckSource(*column, *GetAttributeRuleTexts(model_, *column).check),
                                       sqlNames, [this] { return ColumnSqlNamePairs(); }));
    values.CHECKEXIST = !IsBlank(values.CHECK);
}

StringList TemplateVariables::ColumnSqlNamePairs() {
    return {"%tablename%", SqlObjectNameInText(columnTableName_), "%colname%", SqlNameInText(columnName_)};
}

void TemplateVariables::CompleteColumnValues() {
    if (!columnValuesWaiting_) {
        return;
    }
    CompleteColumnCheck();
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
    typeProblem_ = MissingTypeOf(model_, attribute);
    sqlTypeProblem_ = typeProblem_;
    values.DEF = SqlClause(details.def);
    values.DEF2 = SqlClause(details.def2);

    std::optional<StringList> sqlNames;
    values.DEFAULTVALUE = SqlClause(WithNames(details.defaultValue, sqlNames, [this] { return ColumnSqlNamePairs(); }));
    const auto constraintName = [&](const std::string& pattern) {
        return pattern.empty() ? pattern
                               : WrittenColumnConstraintName(model_.TypeSet(), SqlNameRules(), pattern,
                                                             columnTableName_, columnName_);
    };
    values.CONSTRAINT = IsBlank(details.checkConstraint) ? std::string() : constraintName(details.checkConstraint);
    values.CONSTRAINTDEFAULT = constraintName(attribute.DEFAULTCONSTRAINT);
    values.CONSTRAINTATRUNIQUE = constraintName(attribute.UNIQUECONSTRAINT);

    values.LENGTH = std::to_string(details.length);
    values.DECIMAL = std::to_string(details.decimal);
    values.CONSTRAINTEXIST = !IsBlank(values.CONSTRAINT);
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
    values.DEFAULTVALUE = SqlClause(dictType.DEFAULT);
    values.CHECK = SqlClause(dictType.CHECK);
    values.USERDATATYPE = SqlClause(dictType.USERDATATYPE);
    values.DEFAULTEXIST = !IsBlank(dictType.DEFAULT);
    values.CHECKEXIST = !IsBlank(dictType.CHECK);
    values.DICTDESCRIPTION = dictType.DESCRIPTION;
    values.DEFDICT = SqlClause(dictType.DEF);
    values.DEF2DICT = SqlClause(dictType.DEF2);
    values.TYPSQL = model_.FormatDictTypePhysical(dictType, false);
    sqlTypeProblem_ = TypeKnown(model_, dictType.DATATYPEID)
                          ? std::string()
                          : Format("Dictionary type \"%s\": the data type %d is not in the definition \"%s\".",
                                   dictType.NAME.c_str(), dictType.DATATYPEID, DefinitionName(model_).c_str());
}

void TemplateVariables::NoteTypeRead(bool sqlType) {
    const std::string& problem = sqlType ? sqlTypeProblem_ : typeProblem_;
    if (!problem.empty() && typeProblemsNoted_.insert(problem).second) {
        typeProblems_.push_back(problem);
    }
}

void TemplateVariables::ClearTypeProblems() {
    typeProblems_.clear();
    typeProblemsNoted_.clear();
}

}  // namespace zentaro
