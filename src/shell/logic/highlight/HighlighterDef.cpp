/*
 * Supplies four ready-made highlighters as plain tables, which ScanLine then interprets. The row
 * order of spans carries meaning twice: the first matching row wins, and a row's position sets its
 * style number. Moving a row therefore renumbers the styles as well.
 */
#include "shell/logic/highlight/HighlighterDef.h"

namespace zentaro {

namespace {

// The colours hold blue in the high byte and red in the low one.
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kTeal = 0x808000;
constexpr uint32_t kRed = 0x0000FF;

}  // namespace

HighlighterDef SqlHighlighter(uint32_t stringColor, uint32_t commentColor) {
    HighlighterDef def;
    def.name = "SQL";
    def.separators = " (),.;";
    // Mixed case makes no difference here, since caseSensitive stays false. "primary key" is
    // compared as one text, so it matches with exactly one space between the words.
    def.keywords = {"create", "alter",       "drop",        "database",   "table",   "index", "trigger", "Procedure",
                    "View",   "primary key", "foreign key", "constraint", "default", "check", "go",      "like",
                    "not",    "null",        "and",         "or",         "on",      "for",   "update",  "delete",
                    "insert", "begin",       "end",         "declare",    "select",  "if",    "endif",   "from",
                    "where",  "return",      "as",          "set",        "before",  "after", "into",    "unique",
                    "is",     "role",        "grant",       "references", "to",      "at",    "comment", "column",
                    "add",    "cascade",     "restrict",    "function",   "user"};
    def.spans = {{"\"", "\"", true, false, stringColor},
                 {"'", "'", true, false, stringColor},
                 {"/*", "*/", false, false, commentColor},
                 {"--", "", true, false, commentColor}};
    return def;
}

HighlighterDef JScriptHighlighter() {
    HighlighterDef def;
    def.name = "JScript";
    def.separators = " ,.;";
    // Makes "Function" plain text here, while "function" is a keyword.
    def.caseSensitive = true;
    def.keywords = {"function", "new", "for", "if", "else", "var", "return"};
    def.spans = {{"/*", "*/", false, true, kBlue},
                 {"//", "", true, true, kBlue},
                 {"'", "'", true, false, kTeal},
                 {"\"", "\"", true, false, kTeal}};
    return def;
}

HighlighterDef VBScriptHighlighter() {
    HighlighterDef def;
    def.name = "VBScript";
    def.separators = " ,.;";
    def.keywords = {"dim",  "sub",  "end",  "function", "const", "for",    "to",      "next",
                    "step", "do",   "loop", "until",    "while", "and",    "or",      "not",
                    "if",   "then", "else", "select",   "case",  "option", "explicit"};
    def.spans = {{"\"", "\"", true, false, kTeal}, {"'", "", true, true, kBlue}};
    return def;
}

HighlighterDef TemplateHighlighter() {
    HighlighterDef def;
    def.name = "Template";
    def.separators = " ,.;";
    // Without keywords, style 1 stays unused and the rows still get styles 2, 3 and 4.
    def.spans = {{"%", "%", true, false, kBlue}, {"\"", "\"", true, false, kRed}, {"{", "}", true, false, kBlue}};
    return def;
}

}  // namespace zentaro
