/*
 * Finds what would stop a script for the model's database: repeated column names, listed-value
 * types without values, and names that are too long or become equal once shortened. The
 * constructor groups the model's columns, indexes, keys and relationships by table ID, and the
 * checks of a table read these groups. They hold pointers into the model, so the model must stay
 * alive and unchanged while the object is used. Names are measured by NameLengthRule and, where
 * needed, collected in a Scope that compares their shortened forms. Table covers a single table;
 * clashes between tables, indexes or domains need a separate call of ShortenedAlike.
 */
#include "project/verify/ScriptObstacles.h"

#include <algorithm>
#include <string_view>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/convert/ValueListType.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/AttributeTypeDetails.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

using Kind = NameLengthRule::Kind;
using Level = NameLengthRule::Verdict::Level;

// The names of one kind and scope as a database that shortens long names keeps them: a name
// shortened to another's is an error, as the database would take the second for the first.
class ScriptObstacles::Scope {
public:
    // A scope that does not keep its names only tells whether one is shortened.
    Scope(const NameLengthRule& rule, Kind kind, bool keep = true) : rule_(rule), kind_(kind), keep_(keep) {}

    // Runs pass(findings, scope) with a scope that keeps no names; only where a name is shortened
    // once more, its findings dropped, with one that keeps them to compare. Most models shorten
    // none, and their names are not copied.
    template <typename Pass>
    static void Check(const NameLengthRule& rule, Kind kind, ScriptFindings& out, const Pass& pass) {
        // The pass may run twice, so it must add its findings to the argument it is given and not
        // to out directly, or they would appear double. From the second run only the clashes found
        // by Report reach out.
        Scope first(rule, kind, false);
        pass(out, first);
        if (first.anyShortened_) {
            Scope scope(rule, kind);
            ScriptFindings again;
            pass(again, scope);
            scope.Report(out.errors);
        }
    }

    template <typename What>
    void Add(const std::string& name, const std::string& shortened, const What& what) {
        if (!rule_.Shortens() || IsBlank(name)) {
            return;
        }
        // Recorded even when no names are kept, since Check reads this flag to decide on the
        // second pass.
        anyShortened_ = anyShortened_ || !shortened.empty();
        if (keep_) {
            // The description is stored and called only in Report, so whatever it captures by
            // reference must live until then.
            names_.push_back({shortened, name, Describe(what)});
        }
    }

    void Report(std::vector<std::string>& errors) {
        // Names kept as they are cannot meet another they are not.
        if (!anyShortened_) {
            return;
        }
        for (Name& name : names_) {
            // The conversion waits until here so that it is spared when nothing was shortened. A
            // name that fits keeps its stored form, which lets it clash with another that is cut
            // down to it.
            name.stored = rule_.Stored(name.stored);
            if (name.kept.empty()) {
                name.kept = name.stored;
            }
        }
        // Each kept name with the first that has it: a model's tables are one scope.
        std::unordered_map<std::string_view, const Name*> firsts;
        // The keys are views into the kept strings and the values point into names_, so neither
        // may change from here on. That is why the loop above fills in every kept name first.
        firsts.reserve(names_.size());
        for (const Name& name : names_) {
            // The first name with a kept form stays in the map, and later ones are compared with
            // it. At a limit of 5, "ABCDEF" enters as "ABCDE"; "ABCDEG" then finds it and is
            // reported, while a second "ABCDEF" is skipped because its stored form is equal.
            const auto [first, alone] = firsts.try_emplace(name.kept, &name);
            if (alone || first->second->stored == name.stored) {
                continue;  // alone, or the same name: not the shortening's doing
            }
            std::string second = name.what();
            // The second description lands in mid-sentence, so "Table name" becomes "table name".
            // This needs a description that is not empty; those built here all begin with a fixed
            // word.
            second[0] = static_cast<char>(cp1250::ToLower(static_cast<unsigned char>(second[0])));
            errors.push_back(Format("%s and %s are both \"%s\" once %s shortens them to %d %s.",
                                    first->second->what().c_str(), second.c_str(), name.kept.c_str(),
                                    rule_.Database().c_str(), rule_.Limit(kind_), rule_.Unit()));
        }
    }

private:
    struct Name {
        std::string kept;    // the shortened name until Report, empty for one kept as it is
        std::string stored;  // the name as written until Report
        Describe what;
    };
    // Not owned: the rule must outlive the scope.
    const NameLengthRule& rule_;
    Kind kind_;
    bool keep_;
    bool anyShortened_ = false;
    std::vector<Name> names_;
};

template <typename What>
void ScriptObstacles::CheckLength(Kind kind, const std::string& name, const What& what, ScriptFindings& out,
                                  Scope* scope) const {
    // One measurement serves both uses: the scope gets the shortened form, empty if there is none,
    // and the level picks the list for the finding. The text of what() is built only for an error
    // or a warning.
    const NameLengthRule::Verdict verdict = rule_.Measure(kind, name);
    if (scope != nullptr) {
        scope->Add(name, verdict.shortened, what);
    }
    if (verdict.level == Level::Error) {
        out.errors.push_back(what() + verdict.text);
    } else if (verdict.level == Level::Warning) {
        out.warnings.push_back(what() + verdict.text);
    }
}

ScriptObstacles::ScriptObstacles(const TProjekt& model, const WrittenNames& written)
    : model_(model), written_(written), rule_(model.TypeSet()) {
    columns_.reserve(model.Entities.Count());
    // Without a definition names_ stays null, and Constraint returns before using it.
    if (ttyp_sady* definition = model.TypeSet()) {
        names_ = definition->SqlNameRules();
    }
    for (const TAtribut* attribute : model.Attributes.Items()) {
        // Columns keep the model's order within their table, so findings come out in that order
        // too.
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
    if (const TList_typ* types = model.DataTypes()) {
        for (const TTyp* type : types->Items()) {
            // Columns refer to types by ID, so only the type that a lookup of the ID returns
            // counts. Of two types sharing an ID, the one the lookup passes over is ignored.
            if (types->FindById(type->ID) == type && ValueListKindOf(*type) != ValueListKind::kNone) {
                listTypes_.insert(type->ID);
            }
        }
    }
}

const std::vector<const TAtribut*>& ScriptObstacles::ColumnsOf(const TEntita& table) const {
    // One shared empty list lets a table without columns return a reference as well, so callers
    // need no test of their own.
    static const std::vector<const TAtribut*> none;
    const auto found = columns_.find(table.ID);
    return found != columns_.end() ? found->second : none;
}

void ScriptObstacles::DuplicateColumns(const TEntita& table, std::vector<std::string>& errors) const {
    const std::vector<const TAtribut*>& columns = ColumnsOf(table);
    std::unordered_map<std::string, int> seen;
    seen.reserve(columns.size());
    for (const TAtribut* column : columns) {
        // Names are compared with blanks trimmed and case ignored, so "Id" and "ID" are the same
        // column. The count passes 2 once per name, so three equal columns still give one error,
        // worded with the second one's spelling.
        if (++seen[cp1250::UpperCase(TrimBlanksView(column->COLNAME))] == 2) {
            errors.push_back(Format("Table \"%s\" has more than one column named \"%s\".", table.TABLENAME.c_str(),
                                    column->COLNAME.c_str()));
        }
    }
}

void ScriptObstacles::ValuelessColumns(const TEntita& table, std::vector<std::string>& errors) const {
    const TList_typ* types = model_.DataTypes();
    if (types == nullptr) {
        return;
    }
    for (const TAtribut* column : ColumnsOf(table)) {
        // A dictionary type that is found overrides the column's own data type. An ID of 0 or
        // less, or one that finds nothing, falls back to the column.
        const TDict_item* dictType = column->DICTTYPEID > 0 ? model_.DictTypes.FindById(column->DICTTYPEID) : nullptr;
        const int32_t typeId = dictType != nullptr ? dictType->DATATYPEID : column->DATATYPEID;
        if (listTypes_.contains(typeId) && IsBlank(column->GetEffectiveUserDataType())) {
            // Not null: the constructor put only IDs into listTypes_ that this same lookup
            // resolved.
            const TTyp* type = types->FindById(typeId);
            const std::string where =
                dictType != nullptr ? Format("the \"User type\" of its dictionary type \"%s\"", dictType->NAME.c_str())
                                    : std::string("the column's \"User type\"");
            errors.push_back(
                Format("Column \"%s\" of table \"%s\" is of type %s but lists no values: give them in "
                       "%s, for example 'a','b'.",
                       column->COLNAME.c_str(), table.TABLENAME.c_str(), type->PHNAME.c_str(), where.c_str()));
        }
    }
}

void ScriptObstacles::LongNames(const TEntita& table, ScriptFindings& out) const {
    const std::string& name = table.TABLENAME;
    // Measured without a scope, as table names can clash only across the model; the index names
    // below are handled alike, and ShortenedAlike compares both.
    CheckLength(
        Kind::Table, name, [&name] { return Format("Table name \"%s\"", name.c_str()); }, out);
    // The descriptions below capture this by reference, which holds because each scope reports
    // before this method returns.
    const std::string of = Format(" of table \"%s\"", name.c_str());
    Scope::Check(rule_, Kind::Column, out, [&](ScriptFindings& found, Scope& columns) {
        for (const TAtribut* column : ColumnsOf(table)) {
            CheckLength(
                Kind::Column, column->COLNAME,
                [column, &of] { return Format("Column name \"%s\"", column->COLNAME.c_str()) + of; }, found, &columns);
        }
    });
    Scope::Check(rule_, Kind::Constraint, out,
                 [&](ScriptFindings& found, Scope& constraints) { ConstraintNames(table, of, found, constraints); });
    if (const auto found = indexes_.find(table.ID); written_.indexes && found != indexes_.end()) {
        for (const TIndex* index : found->second) {
            CheckLength(
                Kind::Index, index->NAME,
                [index, &of] { return Format("Index name \"%s\"", index->NAME.c_str()) + of; }, out);
        }
    }
}

void ScriptObstacles::ConstraintNames(const TEntita& table, const std::string& of, ScriptFindings& out,
                                      Scope& scope) const {
    // Scope::Check can run this method twice for a table, so it touches nothing but out and scope.
    const std::vector<const TAtribut*>& columns = ColumnsOf(table);
    // Without a key column no primary key constraint is written, so its name is not measured
    // either.
    const bool hasKey = std::any_of(columns.begin(), columns.end(), [](const TAtribut* column) { return column->PK; });
    if (written_.primaryKeys && hasKey) {
        const std::string made = Constraint(table.ApplyNameRule(table.PKCONSTRAINT));
        CheckLength(
            Kind::Constraint, made,
            [made, &of] { return Format("Primary key constraint name \"%s\"", made.c_str()) + of; }, out, &scope);
    }
    for (const TAtribut* column : columns) {
        const AttributeRuleTexts rules = GetAttributeRuleTexts(model_, *column);
        // A row counts only if the script writes that kind and the column really has the rule: a
        // check or default text that is not blank, or the unique flag. A long name pattern on a
        // column without the rule is no finding.
        const struct {
            bool written;
            const char* what;
            const std::string* pattern;
        } constraints[] = {
            {written_.checks && !IsBlank(*rules.check), "Check constraint name \"%s\"", &column->CHECKCONSTRAINT.str()},
            {written_.uniques && column->UNIQUE, "Unique constraint name \"%s\"", &column->UNIQUECONSTRAINT.str()},
            {written_.defaults && !IsBlank(*rules.defaultValue), "Default constraint name \"%s\"",
             &column->DEFAULTCONSTRAINT.str()},
        };
        for (const auto& constraint : constraints) {
            if (constraint.written) {
                // The expanded name is measured, not the pattern, as macros can change its length.
                // A blank pattern gives an empty name, which Measure lets pass and the scope
                // ignores.
                const std::string made = Constraint(column->ExpandMacros(*constraint.pattern));
                // The made name is copied into the description because it ends with this
                // iteration, while the scope may call the description later.
                const auto what = [what = constraint.what, made, column, &of] {
                    return Format(what, made.c_str()) + Format(" of column \"%s\"", column->COLNAME.c_str()) + of;
                };
                CheckLength(Kind::Constraint, made, what, out, &scope);
            }
        }
    }
    if (const auto found = keys_.find(table.ID); written_.alternateKeys && found != keys_.end()) {
        for (const TAlterKey* key : found->second) {
            const std::string made = Constraint(key->ALTERKEYNAME);
            CheckLength(
                Kind::Constraint, made, [made, &of] { return Format("Alternate key name \"%s\"", made.c_str()) + of; },
                out, &scope);
        }
    }
    // A relationship is filed under its child table, so its foreign key name shares a scope with
    // that table's other constraints.
    if (const auto found = childRelations_.find(table.ID); written_.foreignKeys && found != childRelations_.end()) {
        for (const TRelace* relation : found->second) {
            const std::string made = Constraint(relation->ExpandRelationMacros(relation->FKCONSTRAINT));
            CheckLength(
                Kind::Constraint, made,
                [made, &of] { return Format("Foreign key constraint name \"%s\"", made.c_str()) + of; }, out, &scope);
        }
    }
}

void ScriptObstacles::LongName(const TDict_item& domain, ScriptFindings& out) const {
    if (written_.domains) {
        CheckLength(
            Kind::Domain, domain.DICTNAME, [&domain] { return Format("Domain name \"%s\"", domain.DICTNAME.c_str()); },
            out);
    }
}

void ScriptObstacles::Table(const TEntita& table, ScriptFindings& out) const {
    // Duplicates and missing values are errors only; just the name check can add warnings.
    DuplicateColumns(table, out.errors);
    ValuelessColumns(table, out.errors);
    LongNames(table, out);
}

void ScriptObstacles::ShortenedAlike(const std::vector<const TEntita*>& tables, ScriptFindings& out) const {
    // Where nothing is shortened, an overlong name is already a finding of its own and cannot
    // become equal to another.
    if (!rule_.Shortens()) {
        return;
    }
    Scope tableNames(rule_, Kind::Table);
    // One scope spans the indexes of all the given tables, so two indexes of different tables can
    // clash; their descriptions therefore name the table.
    Scope indexNames(rule_, Kind::Index);
    // Only the shortened form is used here. The verdict's warning is dropped, since LongNames and
    // LongName report lengths, and this method adds nothing but clashes.
    const auto add = [this](Scope& scope, Kind kind, const std::string& name, const Describe& what) {
        scope.Add(name, rule_.Measure(kind, name).shortened, what);
    };
    for (const TEntita* table : tables) {
        add(tableNames, Kind::Table, table->TABLENAME,
            [table] { return Format("Table name \"%s\"", table->TABLENAME.c_str()); });
        if (const auto found = indexes_.find(table->ID); written_.indexes && found != indexes_.end()) {
            for (const TIndex* index : found->second) {
                add(indexNames, Kind::Index, index->NAME, [index, table] {
                    return Format("Index name \"%s\" of table \"%s\"", index->NAME.c_str(), table->TABLENAME.c_str());
                });
            }
        }
    }
    tableNames.Report(out.errors);
    indexNames.Report(out.errors);
    if (written_.domains) {
        Scope domains(rule_, Kind::Domain);
        // Domains come from the whole model, whichever tables were passed in.
        for (const TDict_item* domain : model_.DictTypes.Items()) {
            add(domains, Kind::Domain, domain->DICTNAME,
                [domain] { return Format("Domain name \"%s\"", domain->DICTNAME.c_str()); });
        }
        domains.Report(out.errors);
    }
}

void ScriptObstacles::ShortenedAlike(ScriptFindings& out) const {
    std::vector<const TEntita*> tables;
    for (const TEntita* table : model_.Entities.Items()) {
        tables.push_back(table);
    }
    ShortenedAlike(tables, out);
}

std::string ScriptObstacles::Constraint(const std::string& pattern) const {
    ttyp_sady* definition = model_.TypeSet();
    // The empty result stands for no name and produces no finding.
    if (definition == nullptr || IsBlank(pattern)) {
        return {};
    }
    std::string made;
    // The definition builds the name by its own name rules, so the checks measure the constraint
    // name as generated.
    definition->MakeConstraintName(pattern, made, *names_);
    return made;
}

}  // namespace zentaro
