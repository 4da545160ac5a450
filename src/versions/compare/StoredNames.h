#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "model/common/SqlTextParts.h"
#include "project/definitions/SqlNames.h"
#include "versions/compare/SequenceText.h"

namespace zentaro {

class TBase;
class TDict_item;
class TEntita;
class TProjekt;
class TTrigger;
class ttyp_sady;

// The physical names of a comparison as its database stores them: a name written bare and folded by
// the database is the name it folds to, a delimited one its inside (SqlQualifiedNames'
// StoredNameKey), so that a model designed in capitals pairs with the same database read back. A
// view, procedure or trigger is named by what its text makes (SqlCreatedName).
class StoredNames {
public:
    // Without a definition names compare as written, without letter case.
    StoredNames() = default;
    explicit StoredNames(TProjekt& model);

    // Equal keys name one object of the database. A key is made once per name and kind and kept
    // for the life of this object (the rules do not change): a comparison asks for the keys of
    // every pair's names again and again.
    const std::string& Key(std::string_view name, SqlNames::Kind kind = SqlNames::Kind::Object) const;
    // The key of an object's physical name (a dictionary type's is a type's name).
    const std::string& PhysicalKey(const TBase& object) const;
    // The same by the object's class as the caller knows it, without asking the object.
    template <class T>
    const std::string& PhysicalKeyOf(const T& object) const {
        if constexpr (std::is_same_v<T, TTrigger>) {
            return CodeKey(object);
        } else {
            return Key(object.GetPhysicalName(),
                       std::is_same_v<T, TDict_item> ? SqlNames::Kind::Type : SqlNames::Kind::Object);
        }
    }
    // One text is one key: most names of a pair are equal and need no key.
    bool Same(std::string_view a, std::string_view b, SqlNames::Kind kind = SqlNames::Kind::Object) const {
        return a == b || Key(a, kind) == Key(b, kind);
    }
    // PhysicalKey(a) == PhysicalKey(b) for objects other than triggers, procedures and views (whose
    // key their text makes).
    bool SameNamedPhysically(const TBase& a, const TBase& b) const;
    // SQL texts (column lists) with their names as the database stores them (SameSqlText).
    bool SameText(std::string_view a, std::string_view b) const;
    // SQL texts (a check, a default) alike once trimmed, letter case not counting outside literals
    // (SameSqlButLetterCase), nor in delimited names without a definition: a first test, before
    // SameText or SameDefault.
    bool SameButLetterCase(std::string_view a, std::string_view b) const;
    // What a column holds, as a default of it is read: a number's value, or text.
    enum class ColumnHolds { Numbers, Text, Other };
    // Column defaults as SameText; on PostgreSQL, which gives a sequence function's name back cast to
    // regclass (nextval('s'::regclass)), that cast left out of both; on MariaDB, whose reader gives an
    // expression in brackets and the server a decimal at its column's scale (0.00), without the
    // brackets, and numbers by their value where the column holds numbers. On both, a number written
    // bare as a text column's default is the text the server makes of it (007 as '7'), and a column of
    // numbers holds a number however it is written: quoted, in brackets, or on PostgreSQL quoted and
    // cast to a number type ('-1'::integer).
    bool SameDefault(std::string_view a, std::string_view b, ColumnHolds holds) const;
    // Code texts (lines of a view, a procedure, a trigger, a text object) as the database keeps
    // them: a closing ";" and what follows it (WithoutClosingSemicolon) are no part of the object,
    // and texts that differ only in blanks between their parts and in the spelling of a name
    // (SameText) say the same.
    bool SameCode(const std::vector<std::string>& a, const std::vector<std::string>& b) const;
    // Text objects' texts as SameCode, and two sequences (SequenceText) of one name whose options
    // are the same once filled in by the definition's defaults and whose other statements are, the
    // newer text (a) setting no value beyond the older's (b; RaisesValue).
    bool SameTextObjectCode(const std::vector<std::string>& a, const std::vector<std::string>& b) const;
    // Code objects' texts, each of its model, as SameCode once written as the scripts write them
    // (WrittenCodeText: the placeholders of the object's own name and its table's name filled), so
    // that a designed text naming itself by placeholder is the text its database read back holds.
    bool SameWrittenCode(const TTrigger& a, const TProjekt& aModel, const TTrigger& b, const TProjekt& bModel) const;
    // Whether a trigger's text (bundled) holds the statements of a routine (a procedure's text, the
    // routine's making first, as RoutineKey reads it) and besides them what another trigger's text
    // (own) says, each written as the scripts write it: a database read back gives a trigger's
    // function inside its trigger's text, where a designed model may keep it as a procedure.
    bool HoldsRoutine(const TTrigger& bundled, const TProjekt& bundledModel, const TTrigger& own,
                      const TProjekt& ownModel, const TTrigger& routine, const TProjekt& routineModel) const;
    // Expressions (a default, a check's condition) that read the same once rebuilt as the server
    // rebuilds them (ExpressionKey, PostgreSQL and MariaDB); false elsewhere.
    bool SameExpression(std::string_view a, std::string_view b) const;
    // Tables' Others as the scripts write them (the table's placeholders filled) and the database
    // gives them back: the same statements, in any order, each as SameText or alike but for letter
    // case outside literals (a check the reader writes for a designed one: its names delimited or
    // folded, its keywords in another case), a check's condition as SameExpression, an ALTER SEQUENCE
    // (a serial column's sequence set apart) by the options it sets, its type where not named the one
    // serial gives it (SerialSequenceType).
    bool SameTableOthers(const TEntita& a, const TEntita& b) const;
    // The RoutineKey of each routine a code object's text makes, in order, written as the scripts
    // write it; none without a definition.
    std::vector<std::string> RoutinesMade(const TTrigger& code, const TProjekt& model) const;
    // Primary keys' constraint names as the scripts give them to the database: the name the model's
    // rule makes (filled in with the table's names, shortened to the definition's length) where the
    // script writes it, the database's own name (DefaultPkName) for a key without a name. Of a model
    // whose scripts do not write key names by default (written false) the database may hold either.
    // All alike where the database names every key itself (the definition does not support them,
    // as MariaDB's PRIMARY). Whether each model writes its key's name (PkNameWritten, which looks up
    // the key columns' types) is asked only where one rule filled in alike does not decide it.
    bool SamePkName(TProjekt& aModel, const TEntita& a, TProjekt& bModel, const TEntita& b) const;
    // A column's check or unique constraint names, each of its own table; a blank one is the name the
    // database gives the constraint itself, or that name numbered where it was taken.
    enum class ColumnConstraint { Check, Unique };
    bool SameColumnConstraint(ColumnConstraint kind, std::string_view a, const TBase& aTable, const TBase& aColumn,
                              std::string_view b, const TBase& bTable, const TBase& bColumn) const;
    // Whether the database keeps an index's comment: not where the definition's variable
    // IndexComments is 0 (SQLite has none).
    bool IndexCommentsKept() const { return indexCommentsKept_; }
    // Whether the database keeps a table's or a column's comment: not where the definition's
    // variable TableComments or ColumnComments is 0 (SQLite has none).
    bool TableCommentsKept() const { return tableCommentsKept_; }
    bool ColumnCommentsKept() const { return columnCommentsKept_; }
    // Whether the database keeps a unique index and a unique constraint as one: where the
    // definition's variable UniqueIndexIsConstraint is 1 (MariaDB).
    bool UniqueIndexIsConstraint() const { return uniqueIndexIsConstraint_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using KeyMap = std::unordered_map<std::string, std::string, NameHash, std::equal_to<>>;

    std::string MadeKey(std::string_view name, SqlNames::Kind kind) const;
    // Texts of the same statements where each CREATE FUNCTION or PROCEDURE says the same
    // (RoutineKey), in whatever layout.
    bool SameStatements(std::string_view a, std::string_view b) const;
    // Two statements that say the same: routines by RoutineKey, others as SameText; routine tells
    // whether a is a routine's.
    bool SameStatement(std::string_view a, std::string_view b, bool& routine) const;
    // Lists of statements, one by one as SameStatement; routines is set where one is a routine's.
    bool SameStatementLists(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                            bool& routines) const;
    // The key of the name a code object's text creates.
    const std::string& CodeKey(const TTrigger& code) const;
    std::string MadePkName(const TEntita& table) const;
    // The key of the name the database gives an unnamed constraint: the definition's pattern
    // ("%tablename%_pkey") filled in with the names as stored; blank without a pattern (the reader
    // then drops the database's names, or there are none).
    std::string DefaultKey(const std::string& pattern, const TBase& table, const TBase* column) const;
    // The type of the sequence `sequence` (schema perhaps first) where serial made it for a column of
    // `table`: the definition's SerialTypes pairs a serial type with its sequence's type, and
    // SerialSequenceName is the name serial gives it ("%tablename%_%colname%_seq"); empty for none.
    std::string SerialSequenceType(const TEntita& table, std::string_view sequence) const;

    mutable std::array<KeyMap, 2> keys_;  // by kind, the name as written

    std::shared_ptr<const SqlNames> rules_;
    ttyp_sady* definition_ = nullptr;
    bool pkNamesKept_ = true;
    bool indexCommentsKept_ = true;
    bool tableCommentsKept_ = true;
    bool columnCommentsKept_ = true;
    bool uniqueIndexIsConstraint_ = false;
    // The definition's DefaultPkName, DefaultCheckName and DefaultUniqueName.
    std::string defaultPkName_;
    std::string defaultCheckName_;
    std::string defaultUniqueName_;
    // The bytes a name the database makes of a table's and a column's name is shortened to; 0 where
    // it is not (lLongNamesShortened, lNameLengthInBytes, ConstraintLength).
    size_t defaultNameBytes_ = 0;
    std::optional<SequenceDefaults> sequenceDefaults_;
    std::map<std::string, std::string> serialTypes_;  // by the upper-cased serial type
    std::string serialSequenceName_;
    std::vector<std::vector<std::string>> triggerDefaults_;  // the definition's TriggerDefaults
    SqlLexicon lexicon_ = SqlNames::LexiconOf(SqlNames::Style::None);
};

}  // namespace zentaro
