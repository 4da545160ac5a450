#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "generator/engine/GenerationContext.h"
#include "generator/engine/GenerationOptions.h"
#include "generator/engine/GenerationValues.h"
#include "generator/engine/ModelIndex.h"
#include "model/common/Text.h"
#include "project/projekt/ModelObjectNames.h"

namespace zentaro {

class SqlNames;
class TProjekt;
class TUserPermiss;
class TZasobnik;

// The variables of the template language: the current objects of a generation, the values the
// FOR macros set when an item becomes current (the setters), the job's options, and the
// resolution of a name to a value: a name with one "." reads a member of a current object, then
// come the fixed names, then the user-defined variables of the current objects, the model and its
// database definition.
class TemplateVariables {
public:
    explicit TemplateVariables(TProjekt& model) : model_(model) {}

    TProjekt& Model() const { return model_; }

    // Pushes the value of the upper-cased name and answers true, or answers false.
    bool Resolve(const std::string& name, TZasobnik& stack);
    // The same for a name that is neither fixed nor an object's member: a kept text (KEEPTEXT),
    // then the user-defined variables of the current objects, the model and its database definition.
    bool ResolveUserVariable(const std::string& name, TZasobnik& stack);

    // The model's objects as the walks and setters look them up; built when first needed after
    // RefreshIndex (at the start of a generation and after anything that may change the model).
    const ModelIndex& Index();
    void RefreshIndex() {
        index_.reset();
        sqlNames_.reset();
        objectNames_.reset();
        defaultNames_.reset();
    }
    // Whether the current column's check (CHECKLATE) or the current table's own statements
    // (OTHERSLATE) name a table, view, routine or text object of the model other than the table:
    // a script writes them after those (ModelObjectNames).
    bool CheckLate();
    bool OthersLate();
    // Whether a column's or a dictionary type's default names the current procedure (by the name
    // its text makes), PROCEDUREINDEFAULT: a script makes it before the tables and domains.
    bool ProcedureInDefault();

    // How the model's database writes names and texts (SqlNames.h); a model without a definition
    // has no delimited names. Taken again after RefreshIndex.
    const SqlNames& SqlNameRules();
    // A name put into an SQL text of the model (a check, a default, a code object's source, a
    // storage clause) in place of its placeholder: as the database writes it, or as it stands where
    // the database cannot write it (the template that writes the name itself then refuses it).
    std::string SqlNameInText(const std::string& name);
    // The same for the name of a table, view or procedure, which may name its owner first.
    std::string SqlObjectNameInText(const std::string& name);
    // An SQL text of the model that a template goes on after (a check, a default, an expression):
    // with a line break after it where it ends in a line comment, which would take in what follows.
    std::string SqlClause(const std::string& text);

    // Setters: each makes its object current and sets the values of its kind.
    // The table's texts, EXISTPK and (SetTableContext) its referential flags wait for
    // CompleteTableValues; TABLENAME and ENTNAME are set at once.
    void SetTableContext(TEntita& entity);
    void SetTableVariables(TEntita& entity);
    // Makes the table values the last setters left waiting, if any: most walks over tables read
    // few of them.
    void CompleteTableValues();
    // The column's type, default, check and constraint values wait for CompleteColumnValues.
    void SetColumnVariables(TAtribut& attribute);
    // Makes the values the last SetColumnVariables left waiting, if any: a walk over columns reads
    // most of them for few of its passes.
    void CompleteColumnValues();
    // Makes only CHECK and CHECKEXIST, which a walk may read alone, if they wait.
    void CompleteColumnCheck();
    void SetDictTypeVariables(TDict_item& dictType);
    void SetIndexVariables(TIndex& index);
    void SetIndexColumnVariables(TIndex_item& item);
    void SetAlterKeyVariables(TAlterKey& key);
    void SetAlterKeyColumnVariables(TAlterKeyItem& item);
    void SetRelationshipIntegrityFlags(TRelace& relation);
    void SetRelationshipVariables(TRelace& relation);
    // A key pair of FORRELPK: the parent column becomes current.
    void SetKeyPairVariables(TAtribut& parentColumn, const TAtribut& childColumn);
    void SetPermissionFlags(const TUserPermiss& permission);
    // The placeholders of a code object's source become its name (and, withTableName, "%tablename%"
    // the table's, for the table's own triggers), as the database writes them.
    void SetTriggerVariables(TTrigger& trigger, bool withTableName);
    void SetProcedureVariables(TTrigger& procedure);
    void SetViewVariables(TTrigger& view);
    void SetTextObjectVariables(TTextObject& textObject);
    void SetRoleVariables(TUserRole& role);
    void SetUserVariables(TUser& user);

    // The constraint name the model's database definition makes of a text (the text itself
    // without a definition).
    std::string MakeConstraintName(const std::string& text);

    // TYPE or TYPSQL was read: when the current column's (or, for TYPSQL, the dictionary type's)
    // data type is not in the model's definition, the read goes on the list of type problems.
    void NoteTypeRead(bool sqlType);
    // One line for each column and dictionary type whose missing type a template read, in the
    // order met: a script that holds them is no valid SQL.
    const StringList& TypeProblems() const { return typeProblems_; }
    void ClearTypeProblems();

    // KEEPTEXT: a text kept under a name (upper case), which then reads as that text before the
    // user-defined variables; nullptr for a name none is kept under.
    void KeepText(const std::string& name, std::string text);
    const std::string* KeptText(std::string_view name) const;
    // Forgets every kept text, as a new generation starts.
    void ClearKeptTexts() { keptTexts_.clear(); }

    GenerationOptions options;
    GenerationContext context;
    GenerationValues values;
    std::array<bool, 10> UserFlags{};  // SETFLAG 1 .. 10
    std::string OutputFileName;        // of the one-shot generation
    std::string OutputFolder;          // its folder, with the trailing separator
    // The output is an SQL script: the lone line breaks of a code object's text are marked as its
    // own (MarkHeldLineBreaks), so that the script keeps them.
    bool markHeldLineBreaks = false;

private:
    bool ResolveObjectProperty(const std::string& name, TZasobnik& stack);
    // The current column's table and column placeholders with the names as SQL writes them.
    StringList ColumnSqlNamePairs();

    TProjekt& model_;
    std::unique_ptr<ModelIndex> index_;
    std::shared_ptr<const SqlNames> sqlNames_;
    std::unique_ptr<ModelObjectNames> objectNames_;
    std::unique_ptr<std::unordered_set<std::string>> defaultNames_;  // the names the defaults name
    ContextSlot<TEntita> tableValuesOf_;
    ContextSlot<TEntita> tableCasesOf_;
    bool columnValuesWaiting_ = false;
    bool columnCheckWaiting_ = false;
    // TABLENAME and COLNAME when the column became current (other items may set them meanwhile).
    std::string columnTableName_;
    std::string columnName_;
    // Why the current TYPE and TYPSQL are empty; empty while their type is known.
    std::string typeProblem_;
    std::string sqlTypeProblem_;
    StringList typeProblems_;
    // Few names: a size compare passes over most on the path of every user-defined variable.
    std::vector<std::pair<std::string, std::string>> keptTexts_;
    std::set<std::string> typeProblemsNoted_;
};

}  // namespace zentaro
