/*
 * Recognises a few SHOW commands in a statement and writes character sets as literals. Parsing
 * matches a normalised copy against fixed patterns, then takes the table name from the statement
 * as written, so its case and quoted blanks survive.
 */
#include "reveng/connections/dbisam/DbisamStatement.h"

#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro::reveng {

namespace {

struct Pattern {
    const char* text;
    DbisamCommand command;
};

// The texts are in the form NormalizeDbisamStatement produces. No pattern is the start of another,
// so their order does not matter; a new one should keep to that.
constexpr Pattern kPatterns[] = {
    {"SHOW;TABLES", DbisamCommand::ShowTables},
    {"SHOW;TABLE;INFO;FROM", DbisamCommand::ShowTableInfo},
    {"SHOW;COLUMNS;FROM", DbisamCommand::ShowColumns},
    {"SHOW;INDEX;FROM", DbisamCommand::ShowIndex},
};

// The text after the first occurrence of the keyword, blanks outside quotes dropped.
std::string TableNameAfter(std::string_view sql, std::string_view keyword) {
    // The keyword is sought in an upper-cased copy of the same length, so its position also holds
    // in sql. For show columns from "My Table" the name is My Table.
    const std::string upper = cp1250::UpperAscii(sql);
    const size_t at = upper.find(keyword);
    if (at == std::string::npos) {
        return {};
    }
    std::string name;
    char quote = '\0';
    for (char c : sql.substr(at + keyword.size())) {
        if (quote != '\0') {
            if (c == quote) {
                quote = '\0';
            } else {
                name += c;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c != ' ' && c != '\t') {
            name += c;
        }
    }
    return name;
}

}  // namespace

std::string NormalizeDbisamStatement(std::string_view sql) {
    std::string text = cp1250::UpperAscii(sql);
    for (char& c : text) {
        if (c == '\t') {
            c = ' ';
        }
    }
    // One pass turns four blanks into two, so it repeats until no pair is left.
    while (text.find("  ") != std::string::npos) {
        text = ReplaceTextAll(text, "  ", " ");
    }
    // Trimming comes before the next loop; otherwise a leading blank would become ";" and no
    // pattern would match at position 0.
    text = TrimBlanks(text);
    for (char& c : text) {
        if (c == ' ') {
            c = ';';
        }
    }
    return text;
}

DbisamStatement ParseDbisamStatement(std::string_view sql) {
    const std::string normal = NormalizeDbisamStatement(sql);
    for (const Pattern& p : kPatterns) {
        const std::string_view pattern = p.text;
        if (normal.compare(0, pattern.size(), pattern) == 0) {
            // The last word of the pattern: "FROM" for "SHOW;INDEX;FROM", "TABLES" for
            // "SHOW;TABLES".
            const std::string_view keyword = pattern.substr(pattern.rfind(';') + 1);
            return {p.command, TableNameAfter(sql, keyword)};
        }
    }
    return {};
}

std::string CharsToLiteral(std::string_view chars) {
    std::string literal;
    std::string run;
    const auto addPart = [&literal](const std::string& part) {
        if (!literal.empty()) {
            literal += '+';
        }
        literal += part;
    };
    for (char c : chars) {
        // Unsigned, so that codes above 127 do not turn negative and pass the test for 32 and
        // below.
        const auto code = static_cast<unsigned char>(c);
        // The characters a, b, blank, double quote, c give "ab"+#32+#34+"c".
        if (code <= 32 || c == '"') {
            if (!run.empty()) {
                addPart("\"" + run + "\"");
                run.clear();
            }
            addPart("#" + std::to_string(code));
        } else {
            run += c;
        }
    }
    if (!run.empty()) {
        addPart("\"" + run + "\"");
    }
    return literal;
}

}  // namespace zentaro::reveng
