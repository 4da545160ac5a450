#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/logic/highlight/HighlightScanner.h"

namespace zentaro {
namespace {

using Token = std::pair<std::string, int>;  // text, style

// The runs of one style, plain text left out.
std::vector<Token> Tokens(const HighlighterDef& def, const std::string& line, int openSpan = -1) {
    const LineStyles styles = ScanLine(def, line, openSpan);
    std::vector<Token> tokens;
    for (size_t i = 0; i < line.size();) {
        size_t j = i;
        while (j < line.size() && styles.styles[j] == styles.styles[i]) {
            ++j;
        }
        if (styles.styles[i] != HighlighterDef::kDefaultStyle) {
            tokens.emplace_back(line.substr(i, j - i), styles.styles[i]);
        }
        i = j;
    }
    return tokens;
}

constexpr int kKey = HighlighterDef::kKeywordStyle;
constexpr int kSpan0 = HighlighterDef::kFirstSpanStyle;

TEST(HighlightScannerTest, SqlKeywordsAreWholeWordsWithoutRegardToCase) {
    const HighlighterDef sql = SqlHighlighter(0xFF0000, 0x8000);
    const struct {
        std::string line;
        std::vector<Token> tokens;
    } cases[] = {
        {"Create Table", {{"Create", kKey}, {"Table", kKey}}},
        {"tablespace", {}},
        {"create tablespace x", {{"create", kKey}}},
        {"primary key (id)", {{"primary key", kKey}}},
        {"primary  key", {}},
        {"PRIMARY KEY,FOREIGN KEY", {{"PRIMARY KEY", kKey}, {"FOREIGN KEY", kKey}}},
        {"x.Procedure(view)", {{"Procedure", kKey}, {"view", kKey}}},
        {"\tselect\x01"
         "from",
         {{"select", kKey}, {"from", kKey}}},
        {"fore", {}},
        {"endif;end", {{"endif", kKey}, {"end", kKey}}},
        {"not_null", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tokens(sql, c.line), c.tokens) << c.line;
    }
}

TEST(HighlightScannerTest, SqlStringsAndComments) {
    const HighlighterDef sql = SqlHighlighter(0xFF0000, 0x8000);
    EXPECT_EQ(Tokens(sql, "select 'a -- b' from"),
              (std::vector<Token>{{"select", kKey}, {"'a -- b'", kSpan0 + 1}, {"from", kKey}}));
    EXPECT_EQ(Tokens(sql, "x = \"create"), (std::vector<Token>{{"\"create", kSpan0}}));
    EXPECT_EQ(Tokens(sql, "drop -- create table"),
              (std::vector<Token>{{"drop", kKey}, {"-- create table", kSpan0 + 3}}));

    // "--" ends with its line; "/*" runs on until "*/".
    EXPECT_EQ(ScanLine(sql, "-- table").openSpan, -1);
    const LineStyles first = ScanLine(sql, "go /* table");
    EXPECT_EQ(first.openSpan, 2);
    const LineStyles middle = ScanLine(sql, "create table", first.openSpan);
    EXPECT_EQ(middle.openSpan, 2);
    EXPECT_EQ(Tokens(sql, "create table", 2), (std::vector<Token>{{"create table", kSpan0 + 2}}));
    EXPECT_EQ(Tokens(sql, "end */ drop", 2), (std::vector<Token>{{"end */", kSpan0 + 2}, {"drop", kKey}}));
    EXPECT_EQ(ScanLine(sql, "end */ drop", 2).openSpan, -1);
}

TEST(HighlightScannerTest, ScriptKeywordsFollowTheLanguagesCaseRule) {
    const HighlighterDef js = JScriptHighlighter();
    EXPECT_EQ(Tokens(js, "function f"), (std::vector<Token>{{"function", kKey}}));
    EXPECT_EQ(Tokens(js, "Function f"), std::vector<Token>{});
    EXPECT_EQ(Tokens(js, "var s = 'x'; // done"),
              (std::vector<Token>{{"var", kKey}, {"'x'", kSpan0 + 2}, {"// done", kSpan0 + 1}}));
    EXPECT_EQ(ScanLine(js, "/* a").openSpan, 0);

    const HighlighterDef vbs = VBScriptHighlighter();
    EXPECT_EQ(Tokens(vbs, "DIM x"), (std::vector<Token>{{"DIM", kKey}}));
    EXPECT_EQ(Tokens(vbs, "Option Explicit"), (std::vector<Token>{{"Option", kKey}, {"Explicit", kKey}}));
    EXPECT_EQ(Tokens(vbs, "x = \"it's\" ' note"), (std::vector<Token>{{"\"it's\"", kSpan0}, {"' note", kSpan0 + 1}}));
}

TEST(HighlightScannerTest, TemplateSpansEndAtTheirLine) {
    const HighlighterDef templ = TemplateHighlighter();
    EXPECT_EQ(Tokens(templ, "create table %tablename% {if}"),
              (std::vector<Token>{{"%tablename%", kSpan0}, {"{if}", kSpan0 + 2}}));
    EXPECT_EQ(Tokens(templ, "\"abc %x"), (std::vector<Token>{{"\"abc %x", kSpan0 + 1}}));
    EXPECT_EQ(ScanLine(templ, "{open").openSpan, -1);
}

TEST(HighlightScannerTest, TablesKeepTheirColoursAndStyles) {
    const HighlighterDef sql = SqlHighlighter(0x123456, 0x654321);
    ASSERT_EQ(sql.keywords.size(), 53u);
    ASSERT_EQ(sql.spans.size(), 4u);
    EXPECT_EQ(sql.spans[0].color, 0x123456u);
    EXPECT_EQ(sql.spans[2].color, 0x654321u);
    EXPECT_FALSE(sql.spans[2].endsAtLineEnd);
    EXPECT_TRUE(sql.IsSeparator(26));
    EXPECT_FALSE(sql.IsSeparator(27));
    EXPECT_TRUE(JScriptHighlighter().spans[0].italic);
    EXPECT_EQ(TemplateHighlighter().spans[1].color, 0x0000FFu);
    EXPECT_EQ(VBScriptHighlighter().StyleCount(), 4);
}

}  // namespace
}  // namespace zentaro
