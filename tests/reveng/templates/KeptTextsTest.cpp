/*
 * Puts awkward texts into a model, creates a database from it, reads that back, changes each text
 * and alters the database, checking the texts after both steps. ExpectTextsKept runs this for one
 * server: Cases gathers the texts, BuildTexts places them in a model, TextOf and SetText reach the
 * model field that belongs to a case's kind, and ExpectTexts compares. The four tests at the end
 * supply a place for databases and a TextServer, which states where the servers differ. Cases are
 * written in UTF-8 while the model holds Windows-1250, so each text is converted where the two
 * meet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SqlitePlaces.h"
#include "support/project/OrderModel.h"
#include "versions/alter/AlterPair.h"

// The texts a user writes (comments with quotes, backslashes, %, accented letters, tabs, every line
// end, trailing blanks, empty lines, one blank; checks, defaults and code bodies holding ';', '--',
// '/*' and quotes inside their strings; defaults of numbers below zero, dates, functions and
// expressions, written without the brackets MariaDB needs; defaults and checks with casts, which the
// servers give back rebuilt; several checks of a table, its own among them; names of mixed case,
// reserved words and blanks, a view's among them) go through the create script into the
// database and come back as they were written; one change of each goes through the alter script, on
// a table with a row.
namespace zentaro::testing {
namespace {

// The kind decides which names of a case count and where its text lives: the DESCRIPTION or
// USERTRIGGER of a table, the DESCRIPTION, CHECK or DEFAULT of a column, or the SOURCE of a code
// object.
enum class Where { kTableComment, kColumnComment, kCheck, kDefault, kTableCheck, kView, kProcedure, kTrigger };

// Texts are UTF-8 here. A text with `from` is checked by the part the database keeps as written
// (`from`, then `to` in its place); one without by the whole text, which then changes to `to`. A check
// of the table is a statement of its Others, checked by its part.
struct TextCase {
    Where where;
    std::string table;  // of a comment, check or default
    std::string name;   // the column's, or the code object's
    std::string text;
    // Every occurrence in the text is replaced, so it may be just a piece of a value:
    // "12.50::numeric(6,2)" with "12.5" to "13.7" becomes "13.70::numeric(6,2)". Code objects and
    // table checks need one, because their change is made by this part alone.
    std::string from;
    std::string to;
    const char* type = nullptr;  // the column's, where not the server's varchar
};

// The flags act at different stages: comments and escapes decide what Cases produces, namedChecks
// works in BuildTexts, and lineEndsKept loosens the comparison in KeptComment.
struct TextServer {
    int32_t id;
    const char* integer;
    const char* varchar;
    bool comments;                  // the catalogue keeps comments
    bool escapes;                   // a backslash in a string literal escapes
    bool lineEndsKept;              // its client keeps CR LF and a lone CR inside a literal
    bool namedChecks;               // a column's check needs a name for the alter script to drop it
    std::string quote;              // of a delimited name
    std::string commit;             // ends a script of rows
    std::vector<TextCase> code;     // its own views, procedures and triggers
    std::vector<TextCase> clauses;  // its own defaults and checks
};

// The code objects, the table checks and the INSERT spell this name out in their SQL, so a new
// name has to be changed there too.
constexpr const char* kTexts = "kept_texts";
constexpr const char* kNamed = "Kept Texts \xc4\x8d";  // blanks and č
constexpr const char* kMixed = "MixedCase";

// The position gives the names: the first text goes to table tc_1 and column cc_1, the eleventh to
// tc_11 and cc_11. The last two are blanks only and count as no comment at first; with "Changed: "
// in front they become real ones, so the alter script also has to add a comment where there was
// none.
std::vector<std::string> CommentTexts() {
    return {"It's \"quoted\" and `ticked`",
            "C:\\temp\\new \\\\ end\\",
            "100% sure, 50%off %s %d",
            "\xc5\xbdlu\xc5\xa5ou\xc4\x8dk\xc3\xbd k\xc5\xaf\xc5\x88: \xc4\x8d \xc3\x9f \xe2\x82\xac",
            "tab\there\t",
            "one\r\ntwo",
            "one\rtwo",
            "trailing blanks   ",
            "first\r\n\r\n\r\nlast",
            " ",
            " \r\n\t\n "};
}

// Defaults and checks of numbers below zero and of dates, each in a column of its type; a check of a
// column of a table named in mixed case; with `tableChecks`, checks of the table in its Others: one over
// two columns, one over a column whose own check stands beside it.
std::vector<TextCase> TypedClauses(const char* integer, const char* real, const char* date, bool tableChecks) {
    const std::string amount = "Amount";
    std::vector<TextCase> cases = {
        {Where::kDefault, kTexts, "df_negative", "-5", "-5", "-7", integer},
        {Where::kDefault, kTexts, "df_fraction", "-0.25", "-0.25", "-0.75", real},
        {Where::kDefault, kTexts, "df_date", "'2024-01-31'", "2024-01-31", "2025-02-28", date},
        {Where::kCheck, kTexts, "ck_negative", "ck_negative > -10", "-10", "-20", integer},
        {Where::kCheck, kTexts, "ck_date", "ck_date >= '2000-01-01'", "2000-01-01", "2001-01-01", date},
        {Where::kCheck, kMixed, "Amount", amount + " <= 100 AND " + amount + " >= -1", "<= 100", "<= 200", integer},
    };
    // Both statements end up in the same USERTRIGGER of kept_texts, and a change replaces its part
    // throughout that text. The part of one must therefore not occur in the other: "100" stands
    // only in ck_pair, "2000-01-02" only in ck_second. The columns they name come from the cases
    // above.
    if (tableChecks) {
        const std::vector<TextCase> table = {
            {Where::kTableCheck, kTexts, "ck_pair",
             "ALTER TABLE kept_texts ADD CONSTRAINT ck_pair CHECK (ck_negative < df_negative + 100);", "100", "300"},
            {Where::kTableCheck, kTexts, "ck_second",
             "ALTER TABLE kept_texts ADD CONSTRAINT ck_second CHECK (ck_date <> '2000-01-02');", "2000-01-02",
             "2000-01-03"},
        };
        cases.insert(cases.end(), table.begin(), table.end());
    }
    return cases;
}

std::vector<TextCase> Joined(std::vector<TextCase> first, const std::vector<TextCase>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Gathers the shared cases and the server's own. The order is also the order in which BuildTexts
// creates tables and columns, since it makes each one at its first mention.
std::vector<TextCase> Cases(const TextServer& server) {
    std::vector<TextCase> cases;
    const std::vector<std::string> comments = server.comments ? CommentTexts() : std::vector<std::string>{};
    for (size_t i = 0; i < comments.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // Each comment is tried twice, on a table of its own and on a column of kept_texts. With
        // no `from`, the whole text is compared and then replaced.
        cases.push_back({Where::kTableComment, "tc_" + n, "", comments[i], "", "Changed: " + comments[i]});
        cases.push_back({Where::kColumnComment, kTexts, "cc_" + n, comments[i], "", "Changed: " + comments[i]});
    }
    if (server.comments) {
        // Comments emptied to blanks only: the database holds none after the alter script.
        cases.push_back({Where::kTableComment, "tc_blanked", "", "To be blanked", "", " \r\n "});
        // The new text is blanks only, which KeptComment turns into an empty string on both sides,
        // so the check after the alter script wants no comment at all.
        cases.push_back({Where::kColumnComment, kTexts, "cc_blanked", "To be\r\nblanked", "", "\n  \n"});
        // Reserved words as names, which the database keeps only delimited; the column's table in mixed case.
        cases.push_back(
            {Where::kTableComment, "Order", "", "A table named by a reserved word", "", "Its comment changed"});
        cases.push_back(
            {Where::kColumnComment, kMixed, "Select", "A column named by a reserved word", "", "Its comment changed"});
    }
    // Both forms stand for the same value, back\slash: where a backslash escapes, the SQL literal
    // needs two. The changed text drops the first four letters with substr(4) and puts "fore" in
    // front, so the backslashes stay as the server needs them.
    const std::string backslash = server.escapes ? "back\\\\slash" : "back\\slash";
    // The part to find leaves out what isn't under test: ck_quote looks only for what follows the
    // doubled quote, while df_quote looks for it''s with both quotes. In ck_percent, NOT LIKE
    // '100%' turns into NOT LIKE '50%'.
    const std::vector<TextCase> clauses = {
        {Where::kCheck, kTexts, "ck_semicolon", "ck_semicolon <> 'a; b -- c /* d */'", "a; b -- c /* d */",
         "a; z -- c /* d */"},
        {Where::kCheck, kTexts, "ck_quote", "ck_quote <> 'it''s \"q\"'", "s \"q\"", "s \"r\""},
        {Where::kCheck, kTexts, "ck_backslash", "ck_backslash <> '" + backslash + "'", backslash,
         "fore" + backslash.substr(4)},
        {Where::kCheck, kTexts, "ck_percent", "ck_percent NOT LIKE '100%'", "100%", "50%"},
        {Where::kCheck, kTexts, "ck_unicode", "ck_unicode <> '\xc4\x8d \xc3\x9f'", "\xc4\x8d \xc3\x9f",
         "\xc5\x99 \xc3\x9f"},
        {Where::kDefault, kTexts, "df_quote", "'it''s'", "it''s", "that''s"},
        {Where::kDefault, kTexts, "df_backslash", "'" + backslash + "'", backslash, "fore" + backslash.substr(4)},
        {Where::kDefault, kTexts, "df_percent", "'50% \"off\"'", "50% \"off\"", "60% \"off\""},
        {Where::kDefault, kTexts, "df_unicode", "'\xc4\x8d \xc3\x9f \xe2\x82\xac'", "\xc4\x8d \xc3\x9f",
         "\xc5\x99 \xc3\x9f"},
        {Where::kDefault, kTexts, "df_semicolon", "'a; b -- c /* d */'", "a; b -- c /* d */", "a; z -- c /* d */"},
        {Where::kDefault, kNamed, "pozn\xc3\xa1mka \xc3\x9f", "'\xc5\x99'", "\xc5\x99", "\xc5\xbe"},
    };
    cases.insert(cases.end(), clauses.begin(), clauses.end());
    cases.insert(cases.end(), server.clauses.begin(), server.clauses.end());
    if (server.comments) {
        // This column already has a default from the clauses above, so here one column carries two
        // cases and BuildTexts must find it instead of making it again.
        cases.push_back({Where::kColumnComment, kNamed, "pozn\xc3\xa1mka \xc3\x9f", "\xc4\x8d \xc3\x9f 'x'", "",
                         "\xc5\x99 \xc3\x9f \"y\""});
    }
    cases.insert(cases.end(), server.code.begin(), server.code.end());
    return cases;
}

// Names and texts of a case pass through here before they meet the model. A č takes two bytes in
// UTF-8 and one in Windows-1250, so unconverted text would not match.
std::string Cp(const std::string& utf8) {
    return cp1250::FromUtf8(utf8);
}

// A name as the model holds it: read back, one the database keeps delimited is in its quotes.
bool Named(std::string_view held, const std::string& name) {
    // The quotes go only if both ends carry the same mark and something stands between them:
    // `Order` in backticks gives Order, while a bare pair of quotes stays as it is.
    held = TrimBlanksView(held);
    if (held.size() > 2 && (held.front() == '"' || held.front() == '`') && held.back() == held.front()) {
        held = held.substr(1, held.size() - 2);
    }
    return SameTextTrim(held, Cp(name));
}

TEntita* TableNamed(TProjekt& model, const std::string& name) {
    for (TEntita* entity : model.Entities.Items()) {
        if (Named(entity->TABLENAME, name)) {
            return entity;
        }
    }
    return nullptr;
}

TAtribut* ColumnNamed(TProjekt& model, const std::string& table, const std::string& name) {
    // If the table is missing, entity stays null and the test in the loop lets no column match, so
    // a missing table and a missing column both give null.
    const TEntita* entity = TableNamed(model, table);
    for (TAtribut* attribute : model.Attributes.Items()) {
        if (entity != nullptr && attribute->ENTITYID == entity->ID && Named(attribute->COLNAME, name)) {
            return attribute;
        }
    }
    return nullptr;
}

// Views, procedures and triggers share one list and the type isn't compared, so the code objects
// of a server's cases need names that differ across all three kinds.
TTrigger* CodeNamed(TProjekt& model, const std::string& name) {
    for (TTrigger* code : model.Triggers.Items()) {
        if (Named(code->NAME, name)) {
            return code;
        }
    }
    return nullptr;
}

bool IsCode(Where where) {
    return where == Where::kView || where == Where::kProcedure || where == Where::kTrigger;
}

// Texts of which a part changes: the code objects' and the Others holding a table's checks.
bool ChangedByPart(Where where) {
    return IsCode(where) || where == Where::kTableCheck;
}

// The case's text in the model (Windows-1250); none where the model has no such object.
std::optional<std::string> TextOf(TProjekt& model, const TextCase& c) {
    if (c.where == Where::kTableComment || c.where == Where::kTableCheck) {
        const TEntita* entity = TableNamed(model, c.table);
        if (entity == nullptr) {
            return std::nullopt;
        }
        // For a table check this is the whole USERTRIGGER, with the statements of the table's
        // other checks in it; the caller has to look for its part.
        return JoinLines(c.where == Where::kTableComment ? entity->DESCRIPTION : entity->USERTRIGGER);
    }
    if (IsCode(c.where)) {
        const TTrigger* code = CodeNamed(model, c.name);
        return code != nullptr ? std::optional<std::string>(JoinLines(code->SOURCE)) : std::nullopt;
    }
    const TAtribut* column = ColumnNamed(model, c.table, c.name);
    if (column == nullptr) {
        return std::nullopt;
    }
    // Only the column kinds are left at this point, and whatever is neither a comment nor a check
    // is taken as a default.
    return std::string(c.where == Where::kColumnComment ? column->DESCRIPTION
                       : c.where == Where::kCheck       ? column->CHECK
                                                        : column->DEFAULT);
}

// Replaces the whole text and takes UTF-8. The lookups are dereferenced without a test, so the
// object must exist: BuildTexts creates it beforehand, and ExpectTextsKept calls this only where
// TextOf found something.
void SetText(TProjekt& model, const TextCase& c, const std::string& text) {
    if (c.where == Where::kTableComment) {
        TableNamed(model, c.table)->DESCRIPTION = SplitCrLfLines(Cp(text));
    } else if (c.where == Where::kTableCheck) {
        TableNamed(model, c.table)->USERTRIGGER = SplitLines(Cp(text));
    } else if (IsCode(c.where)) {
        CodeNamed(model, c.name)->SOURCE = SplitLines(Cp(text));
    } else {
        // The conditional below names one of three members of the same type, so the assignment
        // writes straight into the chosen member of the column.
        TAtribut& column = *ColumnNamed(model, c.table, c.name);
        (c.where == Where::kColumnComment ? column.DESCRIPTION
         : c.where == Where::kCheck       ? column.CHECK
                                          : column.DEFAULT) = Cp(text);
    }
}

// The tables of the cases, each with its key id, every column a varchar; the code objects.
void BuildTexts(ShippedProject& p, const TextServer& server, const std::vector<TextCase>& cases) {
    // Gives the table of that name and makes it, with its key id, the first time it is asked for.
    // Several cases can thus share a table in whatever order they come.
    const auto table = [&](const std::string& name) -> TEntita& {
        if (TEntita* made = TableNamed(p.model, name)) {
            return *made;
        }
        TEntita& entity = p.build.Entity(Cp(name));
        KeyColumnOfType(p, entity, "id", server.integer);
        return entity;
    };
    // Made ahead of the cases because the code objects are created on this table, and because
    // c_trig is the column the insert trigger fills and the last check reads.
    TEntita& texts = table(kTexts);
    ColumnOfType(p, texts, "c_trig", server.varchar, 60);
    for (const TextCase& c : cases) {
        if (IsCode(c.where)) {
            TTrigger& code = p.build.Trigger(texts, Cp(c.name), Cp(c.text));
            code.TYPE = c.where == Where::kView        ? TTrigger::kView
                        : c.where == Where::kProcedure ? TTrigger::kProcedure
                                                       : TTrigger::kTrigger;
            // The code object was made on kept_texts; a view or a procedure belongs to no table,
            // so the link is cleared and only a trigger keeps it.
            if (c.where != Where::kTrigger) {
                code.ENTITYID = 0;
            }
            continue;
        }
        TEntita& entity = table(c.table);
        // The lines are appended, not set: with SetText the second check of a table would wipe out
        // the first.
        if (c.where == Where::kTableCheck) {
            for (std::string& line : SplitLines(Cp(c.text))) {
                entity.USERTRIGGER.push_back(std::move(line));
            }
            continue;
        }
        // A column is made once, by the first case that names it; later cases only add their text
        // to it. A table's comment has no column to make.
        if (c.where != Where::kTableComment && ColumnNamed(p.model, c.table, c.name) == nullptr) {
            if (c.type != nullptr) {
                ColumnOfType(p, entity, Cp(c.name), c.type);
            } else {
                ColumnOfType(p, entity, Cp(c.name), server.varchar, 60);
            }
        }
        SetText(p.model, c, c.text);
        // The prefix is added to the column's name as it is, so the column ck_quote gets the
        // constraint ck_ck_quote.
        if (c.where == Where::kCheck && server.namedChecks) {
            ColumnNamed(p.model, c.table, c.name)->CHECKCONSTRAINT = Cp("ck_" + c.name);
        }
    }
}

// A comment as the database gives it back: one of blanks only is none (the templates write none); a
// table's without the blanks that end it (as the generation gives it); where the client turns a CR
// into a line end of its own, by its lines.
std::string KeptComment(const TextServer& server, Where where, std::string text) {
    // Tested first, so that blanks mixed with line ends, as in " \r\n\t\n ", also count as no
    // comment.
    if (IsBlank(text)) {
        return "";
    }
    if (where == Where::kTableComment) {
        // Only a table's comment loses them: "trailing blanks   " must come back from a column
        // with all three blanks.
        text = TrimRightBlanks(text);
    }
    // Splitting and joining brings differing line ends to one form. ExpectTexts sends both the
    // text read and the text expected through here, so they are compared in the same form.
    return server.lineEndsKept ? text : JoinLines(SplitLines(text));
}

// Each case's text in the model: the whole text, or the part kept as written.
void ExpectTexts(TProjekt& model, const TextServer& server, const std::vector<TextCase>& cases, bool changed,
                 const std::string& script) {
    // With `changed` unset the original text or part is expected, with it set the new one. A
    // missing object is reported and the loop goes on, so one run shows all the cases that failed.
    for (const TextCase& c : cases) {
        const std::optional<std::string> text = TextOf(model, c);
        if (!text) {
            ADD_FAILURE() << c.table << " " << c.name << " is not in the database read back:\n" << script;
            continue;
        }
        if (c.from.empty()) {
            EXPECT_EQ(ShownText(KeptComment(server, c.where, *text), 400),
                      ShownText(KeptComment(server, c.where, Cp(changed ? c.to : c.text)), 400))
                << c.table << " " << c.name;
        } else {
            // After the change the new part is looked for, not the absence of the old one, because
            // some new parts contain the old: "RETURN NEW;" grows into "RETURN NEW; -- ';'".
            const std::string part = Cp(changed ? c.to : c.from);
            EXPECT_NE(text->find(part), std::string::npos)
                << c.table << " " << c.name << ": " << ShownText(part) << " is not in " << ShownText(*text, 400);
        }
    }
}

// Starts from the text as the case wrote it, not from what the server gave back, so a default or
// check enters the alter script in the user's own form.
std::string Changed(const TextCase& c) {
    return c.from.empty() ? c.to : ReplaceTextAll(c.text, c.from, c.to);
}

// Asks of Places only a Make that gives a RoundTripPlace for a name. The steps depend on each
// other: create, read back, insert rows, change, alter, read again. A failed ASSERT leaves this
// function at once, since the later steps would have nothing to work on.
template <class Places>
void ExpectTextsKept(Places& places, const TextServer& server) {
    const std::vector<TextCase> cases = Cases(server);
    ShippedProject p(server.id);
    BuildTexts(p, server, cases);
    const RoundTripPlace holding = places.Make("kept");
    const std::string script = GenerateCreateScript(p.model).text;
    const ProgramResult made = holding.run(script);
    ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << script;
    const ReadModel read = ReadPlace(holding);
    ASSERT_NE(read.model, nullptr);
    // The comparison must see no difference between the designed model and the one read; the exact
    // texts are checked separately right after it.
    EXPECT_EQ(ComparisonChanges(*read.model, p.model), std::vector<std::string>{})
        << ModelText(p.model) << "read back:\n"
        << ModelText(*read.model);
    ExpectTexts(*read.model, server, cases, false, script);

    const std::string q = server.quote;
    // The rows must go in before the alter script, which then has to cope with tables that hold
    // data. Only id is given: the defaults apply, the trigger fills c_trig, and checked columns
    // without a default stay null, which a CHECK lets pass.
    const ProgramResult rows = holding.run("INSERT INTO kept_texts (id) VALUES (1);\nINSERT INTO " + q + kNamed + q +
                                           " (id) VALUES (1);\n" + server.commit);
    ASSERT_EQ(rows.exitCode, 0) << rows.output;
    // The changes go into a model of their own, made from the one read, so *read.model still
    // describes the database as it stands and the alter script has both sides.
    const std::unique_ptr<TProjekt> changed = ReadBack(*read.model);
    for (const TextCase& c : cases) {
        // A missing object was already reported by ExpectTexts, and SetText would dereference a
        // null pointer for it.
        const std::optional<std::string> text = TextOf(*changed, c);
        if (text) {
            // Code and table checks are changed inside the text taken from the changed model. Two
            // checks of one table share that text, so the second case must start from the result
            // of the first. It goes back to UTF-8 because SetText converts it again.
            SetText(*changed, c,
                    ChangedByPart(c.where) ? cp1250::ToUtf8(ReplaceTextAll(*text, Cp(c.from), Cp(c.to))) : Changed(c));
        }
    }
    const AlterLeg leg = RunAlterLeg(*read.model, *changed, holding, places.Make("kept_made"));
    ASSERT_NE(leg.altered.model, nullptr);
    EXPECT_TRUE(leg.changes.empty()) << ::testing::PrintToString(leg.changes) << leg.script;
    ExpectTexts(*leg.altered.model, server, cases, true, leg.script);
    // The count shows that the alter script kept the row of the table with the delimited name,
    // even if it had to rebuild the table.
    EXPECT_EQ(holding.query("SELECT count(*) FROM " + q + kNamed + q), std::vector<std::string>{"1"}) << leg.script;
    EXPECT_EQ(holding.query("SELECT c_trig FROM kept_texts"), std::vector<std::string>{"x; y -- z /* w */"})
        << leg.script;
}

TEST(KeptTexts, PostgresKeepsEveryTextAsWrittenThroughCreateAndAlter) {
    PostgresPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    // The designated initializers must follow the order in which TextServer declares its members.
    // The body of f_dollar is quoted with $body$ because its string holds $$, which would end a
    // body quoted with $$. The trigger's source holds two statements, its function and the trigger
    // itself.
    ExpectTextsKept(
        places,
        {.id = 500,
         .integer = "integer",
         .varchar = "varchar",
         .comments = true,
         .escapes = false,
         .lineEndsKept = true,
         .namedChecks = false,
         .quote = "\"",
         .commit = "",
         .code =
             {
                 {Where::kView, "", "v_strings",
                  "CREATE VIEW v_strings AS SELECT 'a; b' AS semi, '-- not' AS dash, '/* not */' AS block, 'it''s' AS "
                  "quote;",
                  "a; b", "a; z"},
                 {Where::kProcedure, "", "f_dollar",
                  "CREATE FUNCTION f_dollar() RETURNS text LANGUAGE plpgsql AS $body$\n"
                  "BEGIN\n"
                  "  RETURN 'a; b -- c /* d */ $$ it''s';\n"
                  "END;\n"
                  "$body$;",
                  "a; b -- c", "a; z -- c"},
                 {Where::kTrigger, "", "kept_fill_tr",
                  "CREATE OR REPLACE FUNCTION kept_fill() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                  "BEGIN\n"
                  "  NEW.c_trig := 'x; y -- z /* w */';\n"
                  "  RETURN NEW;\n"
                  "END;\n"
                  "$$;\n"
                  "CREATE TRIGGER kept_fill_tr BEFORE INSERT ON kept_texts FOR EACH ROW EXECUTE FUNCTION kept_fill();",
                  "RETURN NEW;", "RETURN NEW; -- ';'"},
                 {Where::kView, "", "Kept View \xc4\x8d",
                  "CREATE VIEW \"Kept View \xc4\x8d\" AS SELECT id, CAST(df_negative AS numeric(8,2)) AS "
                  "\"Amount \xc4\x8d\", 'it''s'::text AS \"Select\" FROM kept_texts;",
                  "'it''s'", "'that''s'"},
             },
         .clauses = Joined(
             TypedClauses("integer", "double precision", "date", true),
             {{Where::kDefault, kTexts, "df_today", "CURRENT_DATE", "CURRENT_DATE", "CURRENT_DATE + 1", "date"},
              {Where::kDefault, kTexts, "df_stamp", "now()", "now()", "statement_timestamp()", "timestamp"},
              {Where::kDefault, kTexts, "df_function", "lower('ABC')", "('ABC'", "('abc'"},
              {Where::kDefault, kTexts, "df_expression", "(2 + 3) * -4", "2 + 3", "2 + 5", "integer"},
              {Where::kDefault, kTexts, "df_cast", "12.50::numeric(6,2)", "12.5", "13.7", "double precision"},
              {Where::kDefault, kTexts, "df_text_cast", "'it''s'::text", "it''s", "that''s"},
              {Where::kDefault, kTexts, "df_cast_call", "'2024-02-29'::date", "2024-02-29", "2024-03-01", "date"},
              {Where::kCheck, kTexts, "ck_cast", "ck_cast::text <> 'it''s \"q\"'", "it''s \"q\"", "that''s \"q\""},
              {Where::kCheck, kTexts, "ck_cast_call", "CAST(ck_cast_call AS integer) > -3", "-3", "-4"}})});
}

TEST(KeptTexts, MariaDbKeepsEveryTextAsWrittenThroughCreateAndAlter) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    // Literals need doubled backslashes here, hence escapes. The default (2 + 3) * (4 - 1) begins
    // and ends with brackets that don't belong together, so its ends alone would wrongly suggest
    // that it is already bracketed; its value goes from 15 to 10 when 4 - 1 becomes 4 - 2. The
    // changed trigger gains a second statement in its body, which leaves the value of c_trig as it
    // was.
    ExpectTextsKept(
        places,
        {.id = 410,
         .integer = "INT",
         .varchar = "VARCHAR",
         .comments = true,
         .escapes = true,
         .lineEndsKept = true,
         .namedChecks = false,
         .quote = "`",
         .commit = "",
         .code =
             {
                 {Where::kView, "", "v_strings",
                  "CREATE VIEW v_strings AS SELECT 'a; b' AS semi, '-- not' AS dash, '/* not */' AS block, "
                  "'it''s' AS quote",
                  "a; b", "a; z"},
                 {Where::kProcedure, "", "p_delim",
                  "CREATE PROCEDURE p_delim()\n"
                  "BEGIN\n"
                  "  SELECT 'a; b' AS semi;\n"
                  "  SELECT '-- not', '/* not */', 'it''s', '$$';\n"
                  "END",
                  "a; b", "a; z"},
                 {Where::kTrigger, "", "kept_fill_tr",
                  "CREATE TRIGGER kept_fill_tr BEFORE INSERT ON kept_texts FOR EACH ROW\n"
                  "BEGIN\n"
                  "  SET NEW.c_trig = 'x; y -- z /* w */';\n"
                  "END",
                  "'x; y -- z /* w */';", "'x; y -- z /* w */'; SET NEW.c_trig = CONCAT(NEW.c_trig, '');"},
                 {Where::kView, "", "Kept View \xc4\x8d",
                  "CREATE VIEW `Kept View \xc4\x8d` AS SELECT id, CAST(df_negative AS DECIMAL(8,2)) AS "
                  "`Amount \xc4\x8d`, 'it''s' AS `Select` FROM kept_texts",
                  "it", "that"},
             },
         .clauses = Joined(
             TypedClauses("INT", "DOUBLE", "DATE", true),
             {{Where::kDefault, kTexts, "df_today", "curdate()", "curdate()", "curdate() + interval 1 day", "DATE"},
              {Where::kDefault, kTexts, "df_stamp", "current_timestamp()", "current_timestamp()",
               "'2020-01-01 10:00:00'", "DATETIME"},
              {Where::kDefault, kTexts, "df_function", "lower('ABC')", "('ABC')", "('abc')"},
              {Where::kDefault, kTexts, "df_expression", "(2 + 3) * -4", "2 + 3", "2 + 5", "INT"},
              {Where::kDefault, kTexts, "df_call_after", "abs(-4) * (2 + 3)", "abs(-4)", "abs(-6)", "INT"},
              {Where::kDefault, kTexts, "df_two_groups", "(2 + 3) * (4 - 1)", "4 - 1", "4 - 2", "INT"},
              {Where::kDefault, kTexts, "df_cast", "cast('12' as signed)", "'12'", "'13'", "INT"},
              {Where::kDefault, kTexts, "df_text_cast", "cast('it''s' as char(10))", "char(10)", "char(12)"},
              {Where::kCheck, kTexts, "ck_cast", "cast(ck_cast as char(5)) <> 'it''s \"q\"'", "\"q\"", "\"r\""},
              {Where::kCheck, kTexts, "ck_cast_call", "CAST(ck_cast_call AS signed) > -3", "-3", "-4"}})});
}

TEST(KeptTexts, FirebirdKeepsEveryTextAsWrittenThroughCreateAndAlter) {
    FirebirdPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
    }
    ExpectTextsKept(
        places, {.id = 520,
                 .integer = "INTEGER",
                 .varchar = "VARCHAR",
                 .comments = true,
                 .escapes = false,
                 .lineEndsKept = false,
                 .namedChecks = true,
                 .quote = "\"",
                 .commit = "COMMIT;\n",
                 .code =
                     {
                         {Where::kView, "", "v_strings",
                          "CREATE VIEW v_strings (semi, dash, block, quote) AS SELECT 'a; b', '-- not', '/* not */', "
                          "'it''s' FROM rdb$database",
                          "a; b", "a; z"},
                         {Where::kProcedure, "", "p_delim",
                          "CREATE PROCEDURE p_delim RETURNS (semi VARCHAR(40)) AS\n"
                          "BEGIN\n"
                          "  semi = 'a; b -- c /* d */ it''s';\n"
                          "  SUSPEND;\n"
                          "END",
                          "a; b", "a; z"},
                         {Where::kTrigger, "", "kept_fill_tr",
                          "CREATE TRIGGER kept_fill_tr FOR kept_texts ACTIVE BEFORE INSERT POSITION 0 AS\n"
                          "BEGIN\n"
                          "  NEW.c_trig = 'x; y -- z /* w */';\n"
                          "END",
                          "'x; y -- z /* w */';", "'x; y -- z /* w */'; -- it's; /*"},
                         {Where::kView, "", "Kept View \xc4\x8d",
                          "CREATE VIEW \"Kept View \xc4\x8d\" (ID, \"Amount \xc4\x8d\", \"Select\") AS SELECT id, "
                          "CAST(df_negative AS NUMERIC(8,2)), CAST('it''s' AS VARCHAR(10)) FROM kept_texts",
                          "'it''s'", "'that''s'"},
                     },
                 .clauses = Joined(
                     TypedClauses("INTEGER", "DOUBLE PRECISION", "DATE", true),
                     {{Where::kDefault, kTexts, "df_today", "CURRENT_DATE", "", "CURRENT_TIMESTAMP", "TIMESTAMP"},
                      {Where::kCheck, kTexts, "ck_cast", "CAST(ck_cast AS VARCHAR(10)) <> 'it''s \"q\"'", "it''s \"q\"",
                       "that''s \"q\""},
                      {Where::kCheck, kTexts, "ck_cast_call", "CAST(ck_cast_call AS INTEGER) > -3", "-3", "-4"}})});
}

TEST(KeptTexts, SqliteKeepsEveryTextAsWrittenThroughCreateAndAlter) {
    SqliteFiles files;
    // A thin wrapper that offers ExpectTextsKept the one call it makes. It only refers to files,
    // which is declared first and so outlives it. The databases need no server, so this test has
    // no skip.
    struct Places {
        SqliteFiles& files;
        RoundTripPlace Make(const std::string& name) { return files.Make(name); }
    } places{files};
    // With comments off, Cases adds no comment cases, and the code has no procedure because SQLite
    // has none. The trigger updates the row after the insert, since a SQLite trigger can't assign
    // to NEW. The expression default carries its own outer brackets, which SQLite requires around
    // an expression, and df_today names no type, so its column is a varchar.
    ExpectTextsKept(places,
                    {.id = 4000,
                     .integer = "INTEGER",
                     .varchar = "VARCHAR",
                     .comments = false,
                     .escapes = false,
                     .lineEndsKept = true,
                     .namedChecks = false,
                     .quote = "\"",
                     .commit = "",
                     .code =
                         {
                             {Where::kView, "", "v_strings",
                              "CREATE VIEW v_strings AS SELECT 'a; b' AS semi, '-- not' AS dash, '/* not */' AS block, "
                              "'it''s' AS quote;",
                              "a; b", "a; z"},
                             {Where::kTrigger, "", "kept_fill_tr",
                              "CREATE TRIGGER kept_fill_tr AFTER INSERT ON kept_texts BEGIN\n"
                              "  UPDATE kept_texts SET c_trig = 'x; y -- z /* w */' WHERE id = NEW.id;\n"
                              "END;",
                              "WHERE id", "WHERE 'a;' <> '' AND id"},
                         },
                     .clauses = Joined(
                         TypedClauses("INTEGER", "REAL", "DATE", false),
                         {{Where::kDefault, kTexts, "df_today", "CURRENT_DATE", "", "CURRENT_TIMESTAMP"},
                          {Where::kDefault, kTexts, "df_expression", "((2 + 3) * -4)", "2 + 3", "2 + 5", "INTEGER"}})});
}

}  // namespace
}  // namespace zentaro::testing
