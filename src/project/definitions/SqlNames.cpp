/*
 * Turns a database style into a small set of rules, fixed by the constructor: delimiters, letter
 * folding, which characters a plain name may have and two sets of key words. Name and StoredName
 * then take the same decisions in the same order, plain first, already delimited second, and
 * otherwise delimit or refuse, so that a script and a catalogue look-up agree on a name. Text
 * picks the literal form from the style itself. LexiconOf supplies the quoting rules by which a
 * name is recognised as already delimited. The methods that work on an object are const, so it
 * does not change once built.
 */
#include "project/definitions/SqlNames.h"

#include <algorithm>

#include "model/common/Ascii.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

// Doubles each occurrence of one character and keeps the rest: a'b with the apostrophe gives a''b.
std::string DoubledIn(std::string_view text, char c) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char ch : text) {
        out += ch;
        if (ch == c) {
            out += c;
        }
    }
    return out;
}

}  // namespace

SqlNames::SqlNames(Style style, const StringList& keywords, std::string_view invalidCharacters, std::string database)
    : style_(style), invalid_(invalidCharacters), database_(std::move(database)) {
    // Each case sets only what differs from the member defaults. Style::None changes nothing, so
    // open_ stays '\0', which is how HasDelimitedNames knows that there are no delimiters, and
    // names are not folded.
    switch (style) {
        case Style::PostgreSQL:
            open_ = close_ = '"';
            fold_ = Fold::Lower;
            letterFirst_ = false;
            break;
        case Style::MySQL:
            open_ = close_ = '`';
            letterFirst_ = false;
            break;
        case Style::SQLite:
            open_ = close_ = '"';
            letterFirst_ = false;
            break;
        case Style::Firebird:
            open_ = close_ = '"';
            fold_ = Fold::Upper;
            accentedLetters_ = false;
            break;
        case Style::SQLServer:
            open_ = '[';
            close_ = ']';
            letterFirst_ = false;
            break;
        case Style::Oracle:
            open_ = close_ = '"';
            fold_ = Fold::Upper;
            closeInside_ = false;
            break;
        case Style::Standard:
            open_ = close_ = '"';
            fold_ = Fold::Upper;
            break;
        case Style::InterBase:
            fold_ = Fold::Upper;
            accentedLetters_ = false;
            break;
        case Style::None:
            break;
    }
    for (const std::string& line : keywords) {
        const std::string word = TrimBlanks(line);
        if (word.empty()) {
            continue;
        }
        // One lower-case ASCII letter is enough to make an entry a type word. Both sets end up in
        // upper case, which IsReserved relies on; a word in the other branch has no lower-case
        // ASCII letter left to convert.
        if (IsTypeWord(word)) {
            typeWords_.insert(cp1250::UpperAscii(word));
        } else {
            reserved_.insert(word);
        }
    }
}

bool SqlNames::IsTypeWord(std::string_view keyword) {
    return std::any_of(keyword.begin(), keyword.end(), IsAsciiLower);
}

SqlLexicon SqlNames::LexiconOf(Style style) {
    SqlLexicon l;
    if (style == Style::None) {
        return l;
    }
    // These four are cleared for every named style and then set only where the dialect has them.
    // Standard and InterBase reach the default case and keep all four off. The flags not cleared
    // here keep the defaults of SqlLexicon.
    l.escapeStrings = l.dollarQuotes = l.backticks = l.brackets = false;
    switch (style) {
        case Style::PostgreSQL:
            l.escapeStrings = l.dollarQuotes = l.nestedComments = true;
            break;
        case Style::MySQL:
            l.backslashQuotes = l.backticks = l.hashComments = l.dashNeedsBlank = true;
            break;
        case Style::SQLite:
            l.backticks = l.brackets = true;
            break;
        case Style::SQLServer:
            l.brackets = l.nestedComments = true;
            break;
        case Style::Oracle:
        case Style::Firebird:
            l.alternativeQuotes = true;
            break;
        default:
            break;
    }
    return l;
}

SqlNames::Style SqlNames::StyleNamed(std::string_view name) {
    static constexpr std::pair<const char*, Style> kStyles[] = {
        {"POSTGRESQL", Style::PostgreSQL}, {"MYSQL", Style::MySQL},         {"SQLITE", Style::SQLite},
        {"FIREBIRD", Style::Firebird},     {"SQLSERVER", Style::SQLServer}, {"ORACLE", Style::Oracle},
        {"INTERBASE", Style::InterBase},   {"STANDARD", Style::Standard},
    };
    // The table is in upper case, so the name is brought to that form first: " MySql " finds
    // MYSQL.
    const std::string key = cp1250::UpperAscii(TrimBlanks(name));
    for (const auto& [styleName, style] : kStyles) {
        if (key == styleName) {
            return style;
        }
    }
    return Style::None;
}

// PostgreSQL folds only ASCII letters in a multi-byte database; the others fold every letter.
char SqlNames::FoldChar(char c) const {
    if (fold_ == Fold::Lower) {
        return AsciiLower(c);
    }
    if (fold_ == Fold::Upper) {
        return static_cast<char>(cp1250::ToUpper(static_cast<unsigned char>(c)));
    }
    return c;
}

bool SqlNames::IsNameLetter(char c) const {
    return IsAsciiLetter(c) || (accentedLetters_ && cp1250::IsLetter(static_cast<unsigned char>(c)));
}

// An object's name is compared with the reserved words only, a type's name with both sets. The
// view points into the buffer or into longName, so both must live until the look-up is done.
bool SqlNames::IsReserved(std::string_view name, Kind kind) const {
    // Most names are short: their upper-case form is made on the stack.
    char buffer[64];
    std::string longName;
    std::string_view upper;
    if (name.size() <= sizeof buffer) {
        for (size_t i = 0; i < name.size(); ++i) {
            buffer[i] = AsciiUpper(name[i]);
        }
        upper = std::string_view(buffer, name.size());
    } else {
        longName = cp1250::UpperAscii(name);
        upper = longName;
    }
    return reserved_.contains(upper) || (kind == Kind::Type && typeWords_.contains(upper));
}

bool SqlNames::IsPlain(std::string_view name, Kind kind) const {
    // The empty test comes first because front() needs a character. With letterFirst_ set, "_a" is
    // not plain, while PostgreSQL, for one, takes it; "1a" is plain nowhere.
    if (name.empty() || IsAsciiDigit(name.front()) || (letterFirst_ && !IsNameLetter(name.front()))) {
        return false;
    }
    for (char c : name) {
        if (!IsNameLetter(c) && !IsAsciiDigit(c) && c != '_') {
            return false;
        }
    }
    return name.find_first_of(invalid_) == std::string_view::npos && !IsReserved(name, kind);
}

bool SqlNames::IsDelimited(std::string_view name) const {
    // At least one character must stand between the delimiters, so a bare pair is not a delimited
    // name. Where the closing delimiter cannot stand inside, its first occurrence after the
    // opening one must be the last character.
    if (!HasDelimitedNames() || name.size() < 3 || name.front() != open_ || name.find('\0') != std::string_view::npos ||
        (!closeInside_ && name.find(close_, 1) != name.size() - 1)) {
        return false;
    }
    // The whole name is one delimited name of the dialect, closed at its last character.
    bool whole = false;
    // The callback runs for each part and the last result counts. A name that splits into several
    // parts, as "a" "b" does, has no part reaching from its start to its end, so the answer is
    // false.
    ForEachSqlPart(
        name,
        [&](const SqlPartAt& part) {
            whole = part.from == 0 && part.to == name.size() && part.closed && part.kind == SqlPart::DelimitedName;
        },
        LexiconOf(style_));
    return whole;
}

void SqlNames::Refuse(std::string_view name, const char* why) const {
    throw ESqlName("The name \"" + ShownText(name, name.size()) + "\" cannot be written for " + database_ + ": " + why,
                   std::string(name));
}

std::string SqlNames::Name(std::string_view name, Kind kind) const {
    // A line break would come out of the script as another one, a zero byte ends the client's line.
    if (HasControlCharacter(name)) {
        Refuse(name, "it holds a control character (a line break, a tab or a zero byte), which no name holds.");
    }
    // A name that is already delimited must be caught here; going on would double its delimiters
    // and wrap it a second time, which names something else.
    if (name.empty() || IsPlain(name, kind) || IsDelimited(name)) {
        return std::string(name);
    }
    if (!HasDelimitedNames()) {
        Refuse(name,
               "it is no plain name (letters, digits and \"_\", no reserved word) and the database has no "
               "delimited names.");
    }
    if (!closeInside_ && name.find(close_) != std::string_view::npos) {
        Refuse(name, "its delimited names cannot hold a double quote.");
    }
    // Only the closing delimiter is doubled: for SQL Server a]b becomes [a]]b], while a[b becomes
    // [a[b].
    return open_ + DoubledIn(name, close_) + close_;
}

std::string SqlNames::StoredName(std::string_view name, Kind kind) const {
    if (name.empty()) {
        return {};
    }
    if (IsPlain(name, kind)) {
        return FoldedWord(name);
    }
    if (IsDelimited(name)) {
        std::string inside;
        const std::string_view body = name.substr(1, name.size() - 2);
        // Undoes the doubling: after a closing delimiter its twin is skipped, so a]]b gives a]b.
        // This relies on IsDelimited having found the name well formed, with such characters
        // inside only in pairs.
        for (size_t i = 0; i < body.size(); ++i) {
            inside += body[i];
            if (body[i] == close_) {
                ++i;
            }
        }
        return inside;
    }
    // Called for its exception alone; the result is dropped. A name that passes would be written
    // delimited, so the catalogue holds it unfolded, just as given.
    Name(name, kind);  // refuses what the database cannot write
    return std::string(name);
}

// Makes no check for plain names and refuses nothing; the caller vouches that the word is read as
// a name.
std::string SqlNames::FoldedWord(std::string_view word) const {
    std::string folded(word);
    for (char& c : folded) {
        c = FoldChar(c);
    }
    return folded;
}

// Replaces byte for byte, so the length stays and a CR LF becomes two blanks.
std::string SqlNames::Comment(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\r' || c == '\n' || c == '\0') {
            c = ' ';
        }
    }
    return out;
}

std::string SqlNames::Text(std::string_view text) const {
    // The database's client programs read a line only up to a zero byte: the rest of the literal
    // would be read as SQL.
    if (text.find('\0') != std::string_view::npos) {
        throw ESqlName("The text \"" + ShownText(text) + "\" cannot be written for " + database_ +
                           ": it holds a zero byte, which no SQL script can carry.",
                       std::string(text));
    }
    switch (style_) {
        case Style::PostgreSQL:
            // Without a backslash the text leaves the switch and gets the ordinary literal at the
            // end. With one, a\b'c becomes E'a\\b''c'.
            if (text.find('\\') != std::string_view::npos) {
                return "E'" + DoubledIn(DoubledIn(text, '\\'), '\'') + "'";
            }
            break;
        // The order matters: backslashes are doubled before the CR escape is put in, or the
        // escape's own backslash would be doubled and the text would come back with a backslash
        // and an r.
        case Style::MySQL:
            // Its client drops the CR of a CR LF that ends a line of the script, a literal's too: a CR
            // goes as its escape.
            return "'" + ReplaceTextAll(DoubledIn(DoubledIn(text, '\\'), '\''), "\r", "\\r") + "'";
        case Style::SQLServer:
            // The N prefix makes a Unicode literal; without it, characters outside the database's
            // code page would be lost.
            return "N'" + DoubledIn(text, '\'') + "'";
        case Style::Firebird:
        case Style::InterBase:
            // isql takes a CR inside a literal for the end of a line and adds a LF of its own: a CR
            // LF between the text's lines would come back as CR LF LF, a blank line between them.
            return "'" + DoubledIn(ReplaceTextAll(text, "\r\n", "\n"), '\'') + "'";
        default:
            break;
    }
    // SQLite, Oracle, standard SQL and None come here too: it's becomes 'it''s', and backslashes
    // and line breaks stay as they are.
    return "'" + DoubledIn(text, '\'') + "'";
}

}  // namespace zentaro
