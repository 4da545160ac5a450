#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/common/SqlTextParts.h"
#include "model/common/Text.h"

namespace zentaro {

// A name that a database cannot take: no plain name where the database has no delimited names, or
// a character its delimited names cannot hold. The message names the name and the database.
class ESqlName : public std::runtime_error {
public:
    ESqlName(const std::string& message, std::string name) : std::runtime_error(message), name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// How one database writes model text into SQL. Every name a script writes goes through Name, every
// text that becomes a string literal through Text; catalogue look-ups compare with StoredName.
//
// A plain name is written as it stands: letters the database takes in names it reads unquoted,
// digits and "_", not starting with a digit (nor with "_" where the database wants a letter first),
// no character of the definition's INVALIDCHARACTERS and no reserved word of its KEYWORDS. The
// letters are those of Windows-1250, accented ones included (cp1250::IsLetter), for PostgreSQL,
// MariaDB/MySQL, SQLite, SQL Server, Oracle, standard SQL and definitions that name no style (as
// Paradox); ASCII letters only for Firebird and InterBase. Any other name is delimited in the
// database's own form, the closing delimiter doubled inside: "a b" (PostgreSQL, SQLite, Firebird,
// Oracle, standard SQL), `a b` (MariaDB/MySQL), [a b] (SQL Server). A name that already is a
// well-formed delimited name (the case a database keeps only when quoted, as a model read from it
// may hold it) is written as it stands. A database without delimited names (InterBase dialect 1,
// Paradox, and every definition that names no style) refuses any other name with ESqlName; so does
// Oracle a name holding a double quote, and every database a name holding a control character (a
// zero byte, a line break, a tab: written as it stands it would end the line or come out changed).
// An empty name stays empty.
//
// KEYWORDS entries in upper case are reserved words: a name equal to one in any letter case is
// delimited. Entries in lower case are words the database keeps for type names only (PostgreSQL's
// built-in types and the words of its column-name category): the name of a type (a domain) equal to
// one in any letter case is delimited, so that a domain "Money" stays apart from the type money;
// tables, columns and the rest take them as they stand.
class SqlNames {
public:
    enum class Style { None, InterBase, PostgreSQL, MySQL, SQLite, Firebird, SQLServer, Oracle, Standard };
    // What a name names: a type's (a domain's) name meets the words kept for types as well.
    enum class Kind { Object, Type };

    // database: the definition's name, for messages.
    SqlNames(Style style, const StringList& keywords, std::string_view invalidCharacters, std::string database);

    // Whether an entry of a definition's KEYWORDS is a word kept for type names (lower case letters)
    // rather than a reserved word.
    static bool IsTypeWord(std::string_view keyword);

    // How a script of that dialect quotes and comments: MariaDB/MySQL's backslash escapes, "#"
    // comments and "-- "; PostgreSQL's E'...', dollar quotes and nested comments; brackets for SQL
    // Server and SQLite, nested comments for SQL Server; q'[...]' for Oracle and Firebird; the
    // forms of all of them that cannot mislead for None.
    static SqlLexicon LexiconOf(Style style);

    // The style a definition's variable "SqlDialect" names (letter case does not count): postgresql,
    // mysql, sqlite, firebird, sqlserver, oracle, interbase or standard; None for anything else.
    static Style StyleNamed(std::string_view name);

    Style GetStyle() const { return style_; }
    bool HasDelimitedNames() const { return open_ != '\0'; }
    // The delimiters of a delimited name; '\0' without delimited names.
    char OpenDelimiter() const { return open_; }
    char CloseDelimiter() const { return close_; }
    bool IsPlain(std::string_view name, Kind kind = Kind::Object) const;

    // The name as a script writes it.
    std::string Name(std::string_view name, Kind kind = Kind::Object) const;
    // The name as the catalogue holds it once a script made it: a plain name folded as the database
    // folds it (PostgreSQL ASCII letters to lower case, as it does in a UTF-8 database; Firebird,
    // InterBase, Oracle and standard SQL to upper case), a delimited one as it is inside its
    // delimiters.
    std::string StoredName(std::string_view name, Kind kind = Kind::Object) const;
    // A word the database reads as a name whatever it spells (a key word after a dot, as t.user):
    // folded as StoredName folds a plain name.
    std::string FoldedWord(std::string_view word) const;
    // Whether the database folds plain names to one letter case: it then tells stored names apart
    // by their case; one that keeps them as written matches names without it.
    bool FoldsNames() const { return fold_ != Fold::Keep; }
    // The text as a complete string literal: apostrophes doubled; MariaDB/MySQL also doubles
    // backslashes; PostgreSQL writes a text holding a backslash as E'...' with backslashes doubled,
    // which reads the same whatever standard_conforming_strings says; SQL Server writes N'...'. A
    // text holding a zero byte is refused with ESqlName (its Name is the text).
    std::string Text(std::string_view text) const;
    // The text for a line comment ("-- ..."): every line break and zero byte becomes a blank, so
    // that nothing of it leaves the comment.
    static std::string Comment(std::string_view text);

private:
    enum class Fold { Keep, Lower, Upper };

    bool IsReserved(std::string_view name, Kind kind) const;
    bool IsNameLetter(char c) const;
    bool IsDelimited(std::string_view name) const;
    char FoldChar(char c) const;
    [[noreturn]] void Refuse(std::string_view name, const char* why) const;

    Style style_;
    char open_ = '\0';  // none: no delimited names
    char close_ = '\0';
    Fold fold_ = Fold::Keep;
    bool letterFirst_ = true;
    bool accentedLetters_ = true;  // Windows-1250 letters outside ASCII are plain
    bool closeInside_ = true;      // the closing delimiter may stand (doubled) inside a delimited name
    // Looked up by a view of the name's upper-case form.
    struct WordHash {
        using is_transparent = void;
        size_t operator()(std::string_view word) const { return std::hash<std::string_view>()(word); }
    };
    using WordSet = std::unordered_set<std::string, WordHash, std::equal_to<>>;

    WordSet reserved_;   // upper case
    WordSet typeWords_;  // upper-cased
    std::string invalid_;
    std::string database_;
};

}  // namespace zentaro
