/*
 * Checks which style the highlighting lexer gives to words, strings and comments, and which
 * colours and fonts those styles carry. Each test takes a highlighter definition from the data
 * module, puts it with a short text into a Colored helper and asks for the style at a word. Span
 * styles are numbered from kFirstSpan in the order of the definition's spans, so the same offset
 * means different things in different languages.
 */
#include <Qsci/qsciscintilla.h>

#include "shell/ShellFixture.h"
#include "shell/texteditor/HighlightLexer.h"
#include "shell/texteditor/TDataModule1.h"

namespace zentaro::testing {
namespace {

// A text control with a lexer of the definition, its whole text coloured at once.
class Colored {
public:
    // The lexer gets the editor as its parent and is attached before the text is set. The explicit
    // Colorise then styles the text, since Scintilla otherwise styles lazily, as text is shown,
    // and this editor is never shown.
    Colored(const HighlighterDef& definition, const QString& text) {
        lexer = new HighlightLexer(definition, &editor);
        editor.setUtf8(true);
        editor.setLexer(lexer);
        editor.setText(text);
        Colorise();
    }
    // From 0 to -1 means from the start to the end of the text. Call it again after each edit,
    // before asking for styles.
    void Colorise() { editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L); }

    // The style of each byte of the text from position on.
    int StyleAt(int position) const {
        return static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
    }
    // The style of the whole word at the position, or -1 when its bytes differ.
    int StyleOf(const QString& word, int from = 0) const {
        // indexOf counts characters while the style is asked by byte, so the two agree only as
        // long as the text before and in the word is ASCII.
        const int start = editor.text().indexOf(word, from);
        const int style = StyleAt(start);
        for (int i = 1; i < word.size(); ++i) {
            if (StyleAt(start + i) != style) {
                return -1;
            }
        }
        return style;
    }

    QsciScintilla editor;
    HighlightLexer* lexer;
};

constexpr int kPlain = HighlighterDef::kDefaultStyle;
constexpr int kKeyword = HighlighterDef::kKeywordStyle;
constexpr int kFirstSpan = HighlighterDef::kFirstSpanStyle;

TEST_F(ShellFixture, SqlLexerMarksKeywordsStringsAndComments) {
    Colored sql(DataModule1(Program().Settings).ExtHighlighter1(),
                "Create Table tablespace (id int, primary key, primary  key)\n"
                "insert 'drop' \"go\" -- create\n"
                "select /* a\n"
                "table */ from");
    // A keyword of two words matches with exactly one blank between them, and "tablespace" is not
    // marked for its beginning "table". The spans are 0 for double quotes, 1 for single quotes, 2
    // for block comments and 3 for line comments.
    const struct {
        const char* word;
        int style;
    } cases[] = {{"Create", kKeyword},
                 {"Table", kKeyword},
                 {"tablespace", kPlain},
                 {"primary key", kKeyword},
                 {"primary  key", kPlain},
                 {"insert", kKeyword},
                 {"'drop'", kFirstSpan + 1},
                 {"\"go\"", kFirstSpan},
                 {"-- create", kFirstSpan + 3},
                 {"/* a\ntable */", kFirstSpan + 2},
                 {"from", kKeyword}};
    for (const auto& c : cases) {
        EXPECT_EQ(sql.StyleOf(c.word), c.style) << c.word;
    }
    // The comment runs on when a line is typed into it, and ends again when it is closed.
    sql.editor.insertAt("create\n", 3, 0);
    sql.Colorise();
    EXPECT_EQ(sql.StyleOf("create\ntable"), kFirstSpan + 2);
}

TEST_F(ShellFixture, ScriptLexersFollowTheirLanguagesCase) {
    Colored js(DataModule1(Program().Settings).hl_jscript(), "Function f() { function g; } // note");
    EXPECT_EQ(js.StyleOf("Function"), kPlain);
    EXPECT_EQ(js.StyleOf("function", 5), kKeyword);
    EXPECT_EQ(js.StyleOf("// note"), kFirstSpan + 1);

    Colored vbs(DataModule1(Program().Settings).hl_vbscript(), "DIM x ' note");
    EXPECT_EQ(vbs.StyleOf("DIM"), kKeyword);
    EXPECT_EQ(vbs.StyleOf("' note"), kFirstSpan + 1);

    Colored templ(DataModule1(Program().Settings).hl_templ(), "create %tablename% {if}");
    EXPECT_EQ(templ.StyleOf("%tablename%"), kFirstSpan);
    EXPECT_EQ(templ.StyleOf("{if}"), kFirstSpan + 2);
    EXPECT_EQ(templ.StyleOf("create"), kPlain);
}

TEST_F(ShellFixture, StylesTakeTheTablesColoursAndFonts) {
    const TDataModule1 module(0x123456, 0x00FF00);  // strings, comments as 0x00BBGGRR
    Colored sql(module.ExtHighlighter1(), "select 'x' -- y");
    // The lowest byte is red: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    EXPECT_EQ(sql.lexer->color(kFirstSpan + 1), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(sql.lexer->color(kFirstSpan + 3), QColor(0, 0xFF, 0));
    EXPECT_TRUE(sql.lexer->font(kKeyword).bold());
    EXPECT_FALSE(sql.lexer->font(kPlain).bold());

    Colored js(module.hl_jscript(), "// x");
    EXPECT_TRUE(js.lexer->font(kFirstSpan).italic());
    EXPECT_EQ(js.lexer->color(kFirstSpan), QColor(0, 0, 0xFF));
    EXPECT_EQ(js.lexer->color(kFirstSpan + 2), QColor(0, 0x80, 0x80));

    // The shared module takes the colours of the settings when it is made.
    EXPECT_EQ(DataModule1(Program().Settings).ExtHighlighter1().spans[0].color, Program().Settings.ColorString);
    EXPECT_EQ(module.IL1010().size(), 13u);
    EXPECT_TRUE(module.IL1010()[0].pixmap(16, 16).toImage().pixelColor(8, 8).alpha() == 0);
    EXPECT_FALSE(module.IL1010()[12].isNull());
}

}  // namespace
}  // namespace zentaro::testing
