#include "project/verify/ScriptObstacles.h"

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/convert/ValueListType.h"
#include "project/definitions/SqlNames.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

ScriptObstacles::ScriptObstacles(const TProjekt& model) : model_(model), definition_(model.TypeSet()) {
    bytes_ = definition_ != nullptr && definition_->GetNameLengthInBytes();
    for (const TAtribut* attribute : model.Attributes.Items()) {
        columns_[attribute->ENTITYID].push_back(attribute);
    }
    for (const TIndex* index : model.Indexes.Items()) {
        indexes_[index->ENTITYID].push_back(index);
    }
    for (const TAlterKey* key : model.AlterKeys.Items()) {
        keys_[key->ENTITYID].push_back(key);
    }
    for (const TRelace* relation : model.Relations.Items()) {
        childRelations_[relation->CHILDENTITYID].push_back(relation);
    }
}

const std::vector<const TAtribut*>& ScriptObstacles::ColumnsOf(const TEntita& table) const {
    static const std::vector<const TAtribut*> none;
    const auto found = columns_.find(table.ID);
    return found != columns_.end() ? found->second : none;
}

void ScriptObstacles::DuplicateColumns(const TEntita& table, std::vector<std::string>& out) const {
    std::unordered_map<std::string, int> seen;
    for (const TAtribut* column : ColumnsOf(table)) {
        const std::string key = cp1250::UpperCase(TrimBlanks(column->COLNAME));
        if (++seen[key] == 2) {
            out.push_back(Format("Table \"%s\" has more than one column named \"%s\".", table.TABLENAME.c_str(),
                                 column->COLNAME.c_str()));
        }
    }
}

void ScriptObstacles::ValuelessColumns(const TEntita& table, std::vector<std::string>& out) const {
    const TList_typ* types = model_.DataTypes();
    if (types == nullptr) {
        return;
    }
    for (const TAtribut* column : ColumnsOf(table)) {
        const TDict_item* dictType = column->DICTTYPEID > 0 ? model_.DictTypes.FindById(column->DICTTYPEID) : nullptr;
        const TTyp* type = types->FindById(dictType != nullptr ? dictType->DATATYPEID : column->DATATYPEID);
        if (type != nullptr && ValueListKindOf(*type) != ValueListKind::kNone &&
            IsBlank(column->GetEffectiveUserDataType())) {
            out.push_back(
                Format("Column \"%s\" of table \"%s\" is of type %s but lists no values (its user data "
                       "type holds them: 'a','b').",
                       column->COLNAME.c_str(), table.TABLENAME.c_str(), type->PHNAME.c_str()));
        }
    }
}

void ScriptObstacles::LongNames(const TEntita& table, std::vector<std::string>& out) const {
    const std::string& name = table.TABLENAME;
    CheckLength(Kind::Table, name, Format("Table name \"%s\"", name.c_str()), out);
    const std::string of = Format(" of table \"%s\"", name.c_str());
    const std::string primaryKey = Constraint(table.ApplyNameRule(table.PKCONSTRAINT));
    CheckLength(Kind::Constraint, primaryKey, Format("Primary key constraint name \"%s\"", primaryKey.c_str()) + of,
                out);
    for (const TAtribut* column : ColumnsOf(table)) {
        CheckLength(Kind::Column, column->COLNAME, Format("Column name \"%s\"", column->COLNAME.c_str()) + of, out);
        const std::string own = Format(" of column \"%s\"", column->COLNAME.c_str()) + of;
        const std::pair<const char*, const std::string*> constraints[] = {
            {"Check constraint name \"%s\"", &column->CHECKCONSTRAINT.str()},
            {"Unique constraint name \"%s\"", &column->UNIQUECONSTRAINT.str()},
            {"Default constraint name \"%s\"", &column->DEFAULTCONSTRAINT.str()},
        };
        for (const auto& [what, pattern] : constraints) {
            const std::string made = Constraint(column->ExpandMacros(*pattern));
            CheckLength(Kind::Constraint, made, Format(what, made.c_str()) + own, out);
        }
    }
    if (const auto found = indexes_.find(table.ID); found != indexes_.end()) {
        for (const TIndex* index : found->second) {
            CheckLength(Kind::Index, index->NAME, Format("Index name \"%s\"", index->NAME.c_str()) + of, out);
        }
    }
    if (const auto found = keys_.find(table.ID); found != keys_.end()) {
        for (const TAlterKey* key : found->second) {
            const std::string made = Constraint(key->ALTERKEYNAME);
            CheckLength(Kind::Constraint, made, Format("Alternate key name \"%s\"", made.c_str()) + of, out);
        }
    }
    if (const auto found = childRelations_.find(table.ID); found != childRelations_.end()) {
        for (const TRelace* relation : found->second) {
            const std::string made = Constraint(relation->ExpandRelationMacros(relation->FKCONSTRAINT));
            CheckLength(Kind::Constraint, made, Format("Foreign key constraint name \"%s\"", made.c_str()) + of, out);
        }
    }
}

void ScriptObstacles::LongName(const TDict_item& domain, std::vector<std::string>& out) const {
    CheckLength(Kind::Domain, domain.DICTNAME, Format("Domain name \"%s\"", domain.DICTNAME.c_str()), out);
}

void ScriptObstacles::Table(const TEntita& table, std::vector<std::string>& out) const {
    DuplicateColumns(table, out);
    ValuelessColumns(table, out);
    LongNames(table, out);
}

int32_t ScriptObstacles::Limit(Kind kind) const {
    if (definition_ == nullptr) {
        return 0;
    }
    switch (kind) {
        case Kind::Table:
            return definition_->MAXLENGTHTABLENAME;
        case Kind::Index:
            return definition_->MAXLENGTHINDEXNAME;
        case Kind::Constraint:
            return definition_->GetConstraintLength();
        case Kind::Column:
        case Kind::Domain:
            return definition_->MAXLENGTHCOLNAME;
    }
    return 0;
}

size_t ScriptObstacles::Length(const std::string& name) const {
    std::string stored = name;
    if (definition_ != nullptr) {
        try {
            stored = definition_->SqlNameRules()->StoredName(name);
        } catch (const ESqlName&) {
            // Measured as it stands: the generation says what is wrong with it.
        }
    }
    return bytes_ ? cp1250::ToUtf8(stored).size() : stored.size();
}

void ScriptObstacles::CheckLength(Kind kind, const std::string& name, const std::string& what,
                                  std::vector<std::string>& out) const {
    const int32_t limit = Limit(kind);
    if (limit <= 0 || IsBlank(name) || name.size() <= static_cast<size_t>(limit) / (bytes_ ? 3 : 1)) {
        return;
    }
    const size_t length = Length(name);
    if (length > static_cast<size_t>(limit)) {
        out.push_back(Format("%s is %d %s long; %s takes at most %d.", what.c_str(), static_cast<int>(length),
                             bytes_ ? "bytes" : "characters", definition_->NAME.c_str(), static_cast<int>(limit)));
    }
}

std::string ScriptObstacles::Constraint(const std::string& pattern) const {
    if (definition_ == nullptr || IsBlank(pattern)) {
        return {};
    }
    std::string made;
    definition_->MakeConstraintName(pattern, made);
    return made;
}

}  // namespace zentaro
