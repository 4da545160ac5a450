#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AlterPair.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TTemplate.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TTyp.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/editing/CodeObjectEditing.h"
#include "project/editing/ModelEditing.h"
#include "project/files/TextFile.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"

// tests/versions/golden/*.sql are written by this test with ZENTARO_WRITE_SAMPLES=1.
namespace zentaro::testing {
namespace {

// Each of the lines stands in the script after the one before it.
void ExpectLinesInOrder(const std::string& text, const std::vector<std::string>& lines) {
    size_t from = 0;
    for (const std::string& line : lines) {
        from = text.find(line, from);
        if (from == std::string::npos) {
            ADD_FAILURE() << line << "\n" << text;
            return;
        }
    }
}

struct Golden {
    int32_t databaseId;
    const char* file;
};

class GoldenAlterScript : public ::testing::TestWithParam<Golden> {};

// The script is the golden file's text byte for byte; ZENTARO_WRITE_SAMPLES=1 writes the file anew.
void ExpectGolden(const std::string& name, const std::string& text) {
    const std::filesystem::path file = SourceFolder() / "tests/versions/golden" / name;
    if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
        SaveFileAtomically(file, text);
    }
    EXPECT_TRUE(ReadFile(file) == text) << file << " differs; the script now is:\n" << text;
}

// The alter script of the pair, A built in p.
struct PairScript {
    explicit PairScript(ShippedProject& p) : b(Changed(p)), run(p.model, *b), text(run.Run()) {}
    static std::unique_ptr<TProjekt> Changed(ShippedProject& p) {
        BuildAlterOld(p, "zentaro_tester");
        std::unique_ptr<TProjekt> changed = ReadBack(p.model);
        ChangeToAlterNew(*changed);
        return changed;
    }
    std::unique_ptr<TProjekt> b;
    AlterRun run;
    std::string text;
};

TEST_P(GoldenAlterScript, IsWhatTheDefinitionWrites) {
    ShippedProject p(GetParam().databaseId);
    const PairScript pair(p);
    const AlterRun& run = pair.run;
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    ExpectGolden(GetParam().file, pair.text);
    ASSERT_GE(run.log.size(), 2u);
    EXPECT_EQ(run.log[run.log.size() - 2], "The alter script was written to " + run.File().string() + ".");
    EXPECT_EQ(run.log.back().rfind("Statements: ", 0), 0u) << run.log.back();
}

// With the previous version's definitions file as the user's copy (tests/definitions/previous) the
// pair's script of every database is written without a refusal, a PostgreSQL column name of 64 bytes
// too, which the server shortens: what the copy lacks comes from the shipped file.
TEST(AlterScript, AUsersOlderDefinitionsFileRefusesNoScript) {
    TempFolder user;
    std::filesystem::copy_file(SourceFolder() / "tests/definitions/previous/Zentaro.TS2", user.Path() / "Zentaro.TS2");
    for (const int32_t database : {500, 410, 4000, 520}) {
        SCOPED_TRACE(database);
        ShippedProject p(database, user.Path());
        std::unique_ptr<TProjekt> b = PairScript::Changed(p);
        if (database == 500) {
            AttributeNamed(*b, "customer", "phone").COLNAME = std::string(64, 'p');
        }
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        EXPECT_NE(text.find("customer"), std::string::npos) << text;
    }
}

// Without a file named by the model the user chooses one, and the log names it.
TEST(AlterScript, TheLogNamesTheFileChosenInTheSaveDialog) {
    ShippedProject p(4000);
    BuildAlterOld(p, "zentaro_tester");
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    AlterRun run(p.model, *b);
    run.chooseFile = true;
    EXPECT_NE(run.Run(), "");
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    ASSERT_EQ(run.ui.requests.size(), 1u);
    ASSERT_GE(run.log.size(), 2u);
    EXPECT_EQ(run.log[run.log.size() - 2], "The alter script was written to " + run.File().string() + ".");
}

INSTANTIATE_TEST_SUITE_P(Definitions, GoldenAlterScript,
                         ::testing::Values(Golden{500, "postgresql.sql"}, Golden{410, "mariadb.sql"},
                                           Golden{4000, "sqlite.sql"}, Golden{520, "firebird.sql"}));

// A new NOT NULL column without a default: the warning says what the rows its table holds meet on
// its database, and none comes where the database numbers them.
struct NewNotNull {
    int32_t databaseId;
    const char* type;
    const char* warning;  // "" for none
};

void PrintTo(const NewNotNull& c, std::ostream* out) {
    *out << c.databaseId << " " << c.type;
}

class NewNotNullColumn : public ::testing::TestWithParam<NewNotNull> {};

TEST_P(NewNotNullColumn, IsWarnedOfAsItsDatabaseFillsTheRows) {
    ShippedProject p(GetParam().databaseId);
    BuildAlterOld(p, "zentaro_tester");
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ModelBuilder(*b).Attribute(EntityNamed(*b, "customer"), "tally", TypeByPhysicalName(*b, GetParam().type)).NOTNULL =
        true;
    AlterRun run(p.model, *b);
    EXPECT_NE(run.Run(), "");
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    std::vector<std::string> warnings;
    std::copy_if(run.log.begin(), run.log.end(), std::back_inserter(warnings),
                 [](const std::string& line) { return line.find("customer.tally") != std::string::npos; });
    const std::string expected = GetParam().warning;
    EXPECT_EQ(warnings, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

constexpr const char* kRefused =
    "Warning: The new column customer.tally is NOT NULL without a default: rows the "
    "table holds refuse it.";

INSTANTIATE_TEST_SUITE_P(
    Databases, NewNotNullColumn,
    ::testing::Values(NewNotNull{500, "integer", kRefused}, NewNotNull{500, "serial", ""},
                      NewNotNull{410, "INT",
                                 "Warning: The new column customer.tally is NOT NULL without a default: MariaDB "
                                 "gives the rows the table holds its type's implicit default (0, an empty text, an "
                                 "ENUM's first value ...)."},
                      NewNotNull{410, "INT AUTO_INCREMENT", ""}, NewNotNull{520, "integer", kRefused},
                      // Firebird rebuilds the table: the identity numbers the rows as they are copied.
                      NewNotNull{520, "INTEGER GENERATED BY DEFAULT AS IDENTITY", ""},
                      NewNotNull{4000, "integer", kRefused}));

// A time column's precision changed, where one side's type is typed bare (a type of the model's own
// list taking no length): a bare type has the precision its database gives it, which the warning of
// a narrowed type goes by.
struct TimePrecision {
    int32_t databaseId;
    const char* type;
    int32_t before;  // -1: bare
    int32_t after;   // -1: bare
    bool warned;
};

void PrintTo(const TimePrecision& c, std::ostream* out) {
    *out << c.databaseId << " " << c.type << " " << c.before << " -> " << c.after;
}

class TimePrecisionChanged : public ::testing::TestWithParam<TimePrecision> {};

TEST_P(TimePrecisionChanged, IsWarnedOfWhereItNarrowsOnItsDatabase) {
    const TimePrecision& c = GetParam();
    ShippedProject p(c.databaseId);
    BuildAlterOld(p, "zentaro_tester");
    constexpr int32_t kBare = 9000;
    TTyp& bare = *p.model.DataTypes()->AddType(kBare, c.type, false, false, 0, 0, 0, 0, 0, 0);
    bare.PHNAME = c.type;
    const auto typed = [&c](TProjekt& model, TAtribut& column, int32_t precision) {
        column.DATATYPEID = precision < 0 ? kBare : TypeByPhysicalName(model, c.type);
        column.LENGTH = std::max(precision, 0);
    };
    TAtribut& stamp =
        ModelBuilder(p.model).Attribute(EntityNamed(p.model, "customer"), "stamp", TypeByPhysicalName(p.model, c.type));
    typed(p.model, stamp, c.before);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    typed(*b, AttributeNamed(*b, "customer", "stamp"), c.after);
    AlterRun run(p.model, *b);
    const std::string script = run.Run();
    ASSERT_TRUE(run.errors.empty()) << run.errors[0];
    std::vector<std::string> warnings;
    std::copy_if(run.log.begin(), run.log.end(), std::back_inserter(warnings),
                 [](const std::string& line) { return line.find("Warning: The column customer.stamp") == 0; });
    EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u) << script;
}

INSTANTIATE_TEST_SUITE_P(Databases, TimePrecisionChanged,
                         ::testing::Values(
                             // MariaDB's bare DATETIME keeps whole seconds.
                             TimePrecision{410, "DATETIME", 6, -1, true}, TimePrecision{410, "DATETIME", -1, 3, false},
                             TimePrecision{410, "DATETIME", 3, 0, true}, TimePrecision{410, "TIME", -1, 0, false},
                             // PostgreSQL's bare timestamp keeps microseconds.
                             TimePrecision{500, "timestamp", -1, 3, true},
                             TimePrecision{500, "timestamp", 3, -1, false},
                             TimePrecision{500, "timestamp", 6, -1, false}));

// The user's own "AlterScript", which shadows the database's.
void AddUserAlterScript(ShippedProject& p, const std::string& text) {
    TTemplate& user = *p.global.Definitions().CustomTypeSets.SystemTemplates.AddNew();
    user.NAME = "AlterScript";
    user.LEVEL = TTemplate::kUserSystem;
    user.LANGUAGE = TTemplate::kJScript;
    user.LANGUAGEWIN = "---";
    user.VALUE = SplitLines(text);
}

// A user's own "AlterScript" written against the walk's first interface: Statement and RebuildsFor
// take a step's fields by position. It writes each step as its kind and its fields in their order,
// asks for a rebuild where a NOT NULL column is added, and shadows the database's template.
constexpr const char* kPositionalTemplate = R"(function Main() { Scripting.AlterScriptCommon.Walk(1, 63); }
function Header() { return '-- A template of the user, its fields by position.'; }
function Footer() { return '-- The end.'; }
function ForeignKeysHoldIndexes() { return 0; }
function NamedChecksApart() { return 0; }
function KeysInTable() { return 0; }
function RebuildsFor(kind, a, b, c) { return kind == 'addcolumn' && / NOT NULL/.test(c) ? 1 : 0; }
function Column(name, type, def, notNull) {
  return Model.SqlName(name) + ' ' + type + (def ? ' DEFAULT ' + def : '') + (notNull == 1 ? ' NOT NULL' : '');
}
function Statement(kind, a, b, c, d, e, f, g, h, i, j, k, l, m) {
  var fields = [a, b, c, d, e, f, g, h, i, j, k, l, m];
  while (fields.length > 0 && fields[fields.length - 1] === undefined) fields.pop();
  return '-- ' + kind + ': ' + fields.join(' | ').replace(/\n/g, '\n-- ');
})";

// The steps that a template taking them by position is given stay what they were, field for field.
TEST(AlterScript, AUserTemplateTakingTheFieldsByPositionGetsThemAsBefore) {
    ShippedProject p(500);
    AddUserAlterScript(p, kPositionalTemplate);
    const PairScript pair(p);
    EXPECT_TRUE(pair.run.errors.empty()) << pair.run.errors[0];
    ExpectGolden("positional.sql", pair.text);
    EXPECT_NE(pair.text.find("-- rebuild: "), std::string::npos) << pair.text;
}

// Users write their own alter templates against the help's page of additions.
std::string HelpPage() {
    return ReadFile(SourceFolder() / "data/help/scriptadditions.html");
}

// "kind: field, field ..." of each row of a table of steps: the help's (HTML) or the walk's FIELDS.
std::map<std::string, std::string> StepRows(const std::string& text, const std::regex& row) {
    std::map<std::string, std::string> rows;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
        rows[(*it)[1].str()] = std::regex_replace((*it)[2].str(), std::regex(R"(</?code>|')"), "");
    }
    return rows;
}

// The help's table names every kind of step with the fields the walk gives it, in their order.
TEST(AlterScript, TheHelpListsTheStepsWithTheirFieldsAsTheWalkNamesThem) {
    const std::string shipped = ReadFile(SourceFolder() / "data/Zentaro.TS2");
    const size_t from = shipped.find("var FIELDS = {");
    ASSERT_NE(from, std::string::npos);
    const std::string fields = shipped.substr(from, shipped.find("};", from) - from);
    const auto walk = StepRows(fields, std::regex(R"(\n  (\w+): \[([^\]]*)\])"));
    const auto help = StepRows(HelpPage(), std::regex(R"(<tr><td><code>(\w+)</code></td><td>(.*)</td></tr>)"));
    ASSERT_GT(walk.size(), 30u);
    for (auto [kind, names] : walk) {
        names = std::regex_replace(names, std::regex(R"(\s+)"), " ");
        EXPECT_EQ(help.count(kind) ? help.at(kind) : "<not in the help>", names) << kind;
    }
    EXPECT_EQ(help.size(), walk.size());
}

// The help's example template runs as it stands: the renamed column is written, every other step is a
// warning.
TEST(AlterScript, TheHelpsExampleTemplateWritesTheRenamedColumn) {
    const std::string page = HelpPage();
    const size_t from = page.find("<pre>function Q(name)");
    ASSERT_NE(from, std::string::npos);
    std::string example = page.substr(from + 5, page.find("</pre>", from) - from - 5);
    example = std::regex_replace(example, std::regex("&lt;"), "<");
    example = std::regex_replace(example, std::regex("&gt;"), ">");
    example = std::regex_replace(example, std::regex("&amp;"), "&");
    ShippedProject p(500);
    AddUserAlterScript(p, example);
    const PairScript pair(p);
    EXPECT_TRUE(pair.run.errors.empty()) << pair.run.errors[0];
    EXPECT_NE(pair.text.find("\nALTER TABLE customer RENAME COLUMN name TO full_name;\n"), std::string::npos)
        << pair.text;
    EXPECT_EQ(pair.text.rfind("-- Renamed columns\n", 0), 0u) << pair.text;
    EXPECT_NE(pair.text.find("\n-- Warning: droptable is not written here.\n"), std::string::npos) << pair.text;
}

// The model against itself, and an entity left unticked.
TEST(AlterScript, WritesNothingForWhatDidNotChangeOrWasNotTicked) {
    for (const int32_t database : {500, 410, 4000, 520}) {
        ShippedProject p(database);
        BuildAlterOld(p, "zentaro_tester");
        std::unique_ptr<TProjekt> same = ReadBack(p.model);
        AlterRun unchanged(p.model, *same);
        const std::string empty = unchanged.Run();
        EXPECT_TRUE(unchanged.errors.empty()) << unchanged.errors[0];
        EXPECT_EQ(unchanged.log.back(), "No statements: the models match.");
        EXPECT_EQ(empty.find("ALTER"), std::string::npos) << empty;

        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        ChangeToAlterNew(*b);
        AlterRun partial(p.model, *b);
        const std::string text = partial.Run([](const std::string& table) { return table != "customer"; });
        EXPECT_EQ(text.find("ALTER TABLE customer "), std::string::npos) << text;
        EXPECT_NE(text.find("ALTER TABLE customer_order "), std::string::npos) << text;
        EXPECT_NE(std::find(partial.log.begin(), partial.log.end(), "Not ticked, left as it is: customer"),
                  partial.log.end());

        // A table's change left unticked: the models still differ, and the log says why nothing was
        // written.
        std::unique_ptr<TProjekt> longer = ReadBack(p.model);
        AttributeNamed(*longer, "product", "name").LENGTH = 120;
        AlterRun none(p.model, *longer);
        const std::string nothing = none.Run([](const std::string&) { return false; });
        EXPECT_EQ(nothing.find("ALTER"), std::string::npos) << nothing;
        EXPECT_EQ(none.log.back(), "No statements: the changes left unticked are not written.");
    }
}

// A changed table left unticked while the views over it are made again from the new model: the view
// names the renamed column the script never makes, so the log and the script say so before it runs.
TEST(AlterScript, CodeMadeAgainOverAnUntickedTableIsWarnedOf) {
    for (const int32_t database : {500, 410, 4000, 520}) {
        ShippedProject p(database);
        BuildAlterOld(p, "zentaro_tester");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        ChangeToAlterNew(*b);
        const auto warned = [](const AlterRun& run) {
            return std::find_if(run.log.begin(), run.log.end(),
                                [](const std::string& line) { return line.rfind("Warning: Left unticked: ", 0) == 0; });
        };

        AlterRun partial(p.model, *b);
        const std::string text = partial.Run([](const std::string& table) { return table != "customer"; });
        EXPECT_TRUE(partial.errors.empty()) << partial.errors[0];
        const auto line = warned(partial);
        ASSERT_NE(line, partial.log.end()) << text;
        EXPECT_NE(line->find("Left unticked: customer. "), std::string::npos) << *line;
        EXPECT_NE(line->find("v_customer_orders"), std::string::npos) << *line;
        EXPECT_NE(text.find("-- Warning: Left unticked: customer. "), std::string::npos) << text;

        // The ticked product's foreign key, made again, names its parent by the new name that the
        // unticked rename would have given it.
        AlterRun renamed(p.model, *b);
        const std::string renamedText =
            renamed.Run([](const std::string& table) { return table != "product_category"; });
        const auto fkLine = warned(renamed);
        ASSERT_NE(fkLine, renamed.log.end()) << renamedText;
        EXPECT_NE(fkLine->find("oreign keys made that point at them ("), std::string::npos) << *fkLine;

        AlterRun all(p.model, *b);
        all.Run();
        EXPECT_EQ(warned(all), all.log.end());
        // Unticked, but no code object made again: nothing to warn of.
        std::unique_ptr<TProjekt> longer = ReadBack(p.model);
        AttributeNamed(*longer, "product", "name").LENGTH = 120;
        AlterRun none(p.model, *longer);
        none.Run([](const std::string&) { return false; });
        EXPECT_EQ(warned(none), none.log.end());
    }
}

// The log counts the statements written, by plain names; a change that needs no statement (a
// domain's second definition, which PostgreSQL's template does not write) is not counted.
TEST(AlterScript, TheLogCountsWhatIsWrittenInPlainWords) {
    ShippedProject p(500);
    BuildAlterOld(p, "zentaro_tester");
    std::unique_ptr<TProjekt> quiet = ReadBack(p.model);
    quiet->DictTypes.FindByName("amount")->DEF2 = "second definition";
    AlterRun silent(p.model, *quiet);
    const std::string nothing = silent.Run();
    EXPECT_TRUE(silent.errors.empty()) << silent.errors[0];
    EXPECT_EQ(nothing.find("ALTER"), std::string::npos) << nothing;
    EXPECT_EQ(silent.log.back(), "No statements: what changed needs none in this database.");

    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    b->DictTypes.FindByName("amount")->DEF2 = "second definition";
    AlterRun run(p.model, *b);
    run.Run();
    const std::string& summary = run.log.back();
    EXPECT_EQ(summary.rfind("Statements: ", 0), 0u) << summary;
    for (const char* internal : {"alterdomain", "dropview", "createtable", "addcolumn", "renamecolumn"}) {
        EXPECT_EQ(summary.find(internal), std::string::npos) << summary;
    }
    EXPECT_NE(summary.find("columns renamed 1"), std::string::npos) << summary;
}

// A ticked table of the new model that its database would refuse writes no alter script: the log
// names what it would refuse; left unticked, the rest is written. A name that only Firebird 4 takes
// is a warning, and the script is written.
TEST(AlterScript, ATableTheDatabaseWouldRefuseWritesNothingWhileTicked) {
    ShippedProject p(520);
    BuildAlterOld(p, "zentaro_tester");
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    ChangeToAlterNew(*b);
    TAtribut& email = AttributeNamed(*b, "customer", "email");
    email.COLNAME = std::string(64, 'c');
    AlterRun refused(p.model, *b);
    EXPECT_EQ(refused.Run(), "");
    const std::vector<std::string> expected = {
        "Error: Column name \"" + std::string(64, 'c') +
            "\" of table \"customer\" is 64 characters long; Firebird 4.0 takes at most 63 characters, Firebird 3.0 "
            "31 bytes.",
        "The alter script was not written: the database cannot take 1 of the model's objects as they stand."};
    EXPECT_EQ(refused.log, expected);
    AlterRun partial(p.model, *b);
    EXPECT_NE(partial.Run([](const std::string& table) { return table != "customer"; }), "");

    email.COLNAME = std::string(16, '\xE8');
    AlterRun warned(p.model, *b);
    EXPECT_NE(warned.Run(), "");
    ASSERT_FALSE(warned.log.empty());
    EXPECT_EQ(warned.log.front(), "Warning: Column name \"" + std::string(16, '\xE8') +
                                      "\" of table \"customer\" is 32 bytes long; Firebird 3.0 takes at most 31 "
                                      "bytes, Firebird 4.0 63 characters.");
}

// Firebird drops a check by its name: a changed check that has none is left to the user, with a
// comment in the script and a warning in the log, and the new check is still added.
TEST(AlterScript, ACheckWithoutANameThatFirebirdCannotDropIsAWarning) {
    ShippedProject p(520);
    BuildOrderModel(p, "zentaro_tester");
    TAtribut* quantity = nullptr;
    for (TAtribut* a : p.model.Attributes.Items()) {
        if (a->NAME == "quantity") {
            quantity = a;
        }
    }
    ASSERT_NE(quantity, nullptr);
    quantity->CHECKCONSTRAINT.clear();
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    for (TAtribut* a : b->Attributes.Items()) {
        if (a->NAME == "quantity") {
            a->CHECK = "%colname% > 0 AND %colname% < 1000";
        }
    }
    AlterRun run(p.model, *b);
    const std::string text = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    const std::string warning = "Warning: the check of order_line.quantity has no name: drop it by hand.";
    EXPECT_NE(text.find("\n-- " + warning + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ALTER TABLE order_line ADD CHECK (quantity > 0 AND quantity < 1000);"), std::string::npos)
        << text;
    EXPECT_NE(std::find(run.log.begin(), run.log.end(), warning), run.log.end());
}

// A renamed table whose column changes its unique and check constraints' names drops the old ones
// under the name the table has then: the rename comes later.
TEST(AlterScript, ARenamedTablesColumnConstraintsGoUnderItsOldName) {
    for (const int32_t database : {500, 410}) {
        ShippedProject p(database);
        BuildOrderModel(p, "zentaro_tester");
        TAtribut& number = AttributeNamed(p.model, "customer_order", "order_no");
        number.UNIQUE = true;
        number.UNIQUECONSTRAINT = CompactText("uq_order_no");
        number.CHECK = CompactText("%colname% <> ''");
        number.CHECKCONSTRAINT = CompactText("ck_order_no");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        EntityNamed(*b, "customer_order").TABLENAME = "sales_order";
        TAtribut& renamed = AttributeNamed(*b, "customer_order", "order_no");
        renamed.UNIQUECONSTRAINT = CompactText("uq_sales_order_no");
        renamed.CHECKCONSTRAINT = CompactText("ck_sales_order_no");
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        const size_t renaming = text.find(" TO sales_order;");
        ASSERT_NE(renaming, std::string::npos) << text;
        const std::string before = text.substr(0, renaming);
        EXPECT_NE(before.find("ALTER TABLE customer_order DROP CONSTRAINT ck_order_no;"), std::string::npos) << text;
        EXPECT_EQ(before.find("sales_order"), std::string::npos) << database << "\n" << text;
    }
}

// Two kept columns swapped: moved in the new table's order where the database moves columns, the
// table rebuilt where it rebuilds them, a warning where it places none.
TEST(AlterScript, KeptColumnsInAnotherOrderAreMovedWhereTheDatabaseCan) {
    struct Case {
        int32_t database;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {410,
         {"ALTER TABLE customer_order MODIFY COLUMN created_by VARCHAR(40) AFTER order_id;",
          "ALTER TABLE customer_order MODIFY COLUMN order_date DATE NOT NULL AFTER created_by;"}},
        {520,
         {"ALTER TABLE customer_order ALTER COLUMN created_by POSITION 2;",
          "ALTER TABLE customer_order ALTER COLUMN order_date POSITION 3;"}},
        {500,
         {"-- Warning: customer_order.created_by keeps its place: PostgreSQL moves no column (place 2 in the model; "
          "make the table again by hand to move it)."}},
        {4000,
         {"  created_by VARCHAR(40),\n  order_date DATE NOT NULL,\n  order_no VARCHAR(20) NOT NULL,",
          "ALTER TABLE customer_order_rebuild RENAME TO customer_order;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        ShippedProject p(c.database);
        BuildOrderModel(p, "zentaro_tester");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        b->Attributes.Exchange(b->Attributes.IndexOf(&AttributeNamed(*b, "customer_order", "created_by")),
                               b->Attributes.IndexOf(&AttributeNamed(*b, "customer_order", "order_no")));
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        ExpectLinesInOrder(text, c.lines);
    }
}

// An index that changes its name alone is renamed where the database renames one, sparing its
// rebuild; elsewhere, and with another change, it is made again.
TEST(AlterScript, AnIndexRenamedAloneIsRenamedWhereTheDatabaseCan) {
    struct Case {
        int32_t database;
        bool descending;
        std::string expected;
    };
    const Case cases[] = {
        {500, false, "ALTER INDEX ix_customer_order_customer RENAME TO ix_order_customer;"},
        {410, false, "ALTER TABLE customer_order RENAME INDEX ix_customer_order_customer TO ix_order_customer;"},
        {520, false, "CREATE DESCENDING INDEX ix_order_customer"},
        {500, true, "CREATE INDEX ix_order_customer"},
        {410, true, "CREATE INDEX ix_order_customer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.database) + (c.descending ? " with its order changed" : ""));
        ShippedProject p(c.database);
        BuildOrderModel(p, "zentaro_tester");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        TIndex& index = *b->Indexes.FindByName("ix_customer_order_customer");
        index.NAME = "ix_order_customer";
        if (c.descending) {
            index.DESCENDING = !index.DESCENDING;
        }
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        EXPECT_EQ(text.find("RENAME TO ix_order_customer") == std::string::npos &&
                      text.find("RENAME INDEX") == std::string::npos,
                  c.database == 520 || c.descending)
            << text;
    }
}

// Names that go round among tables, columns or indexes (a and b swapped, or a chain) are renamed
// through a free name, each after the one that frees its new name.
TEST(AlterScript, NamesSwappedPassThroughAFreeName) {
    struct Case {
        const char* name;
        int32_t database;
        std::function<void(TProjekt&)> edit;
        std::vector<std::string> lines;  // in their order
    };
    auto table = [](TProjekt& m, const char* from, const char* to) { EntityNamed(m, from).TABLENAME = to; };
    auto column = [](TProjekt& m, const char* from, const char* to) {
        AttributeNamed(m, "product", from).COLNAME = to;
    };
    const Case cases[] = {
        {"tables",
         500,
         [&](TProjekt& m) {
             table(m, "category", "product");
             table(m, "product", "category");
         },
         {"ALTER TABLE category RENAME TO category_1;", "ALTER TABLE product RENAME TO category;",
          "ALTER TABLE category_1 RENAME TO product;"}},
        {"columns",
         410,
         [&](TProjekt& m) {
             column(m, "code", "name");
             column(m, "name", "code");
         },
         {"ALTER TABLE product RENAME COLUMN code TO code_1;", "ALTER TABLE product RENAME COLUMN name TO code;",
          "ALTER TABLE product RENAME COLUMN code_1 TO name;"}},
        {"a chain of columns",
         500,
         [&](TProjekt& m) {
             column(m, "code", "name");
             column(m, "name", "label");
         },
         {"RENAME COLUMN name TO label;", "RENAME COLUMN code TO name;"}},
        {"indexes",
         500,
         [](TProjekt& m) {
             TIndex& first = *m.Indexes.FindByName("ix_customer_order_customer");
             TIndex& second = *m.Indexes.FindByName("ux_customer_order_no");
             std::swap(first.NAME, second.NAME);
         },
         {"ALTER INDEX ix_customer_order_customer RENAME TO ix_customer_order_customer_1;",
          "ALTER INDEX ux_customer_order_no RENAME TO ix_customer_order_customer;",
          "ALTER INDEX ix_customer_order_customer_1 RENAME TO ux_customer_order_no;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p(c.database);
        BuildOrderModel(p, "zentaro_tester");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        c.edit(*b);
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        ExpectLinesInOrder(text, c.lines);
    }
}

// A column renamed onto the name of a column dropped from its table takes it once the other is
// gone: the database refuses a second column of one name.
TEST(AlterScript, AColumnRenamedOntoADroppedOnesNameFollowsTheDrop) {
    const std::pair<int32_t, std::vector<std::string>> cases[] = {
        {500,
         {"ALTER TABLE customer_order DROP COLUMN created_by;",
          "ALTER TABLE customer_order RENAME COLUMN order_date TO created_by;"}},
        {410,
         {"ALTER TABLE customer_order DROP COLUMN created_by;",
          "ALTER TABLE customer_order RENAME COLUMN order_date TO created_by;"}},
        {520,
         {"ALTER TABLE customer_order DROP created_by;",
          "ALTER TABLE customer_order ALTER COLUMN order_date TO created_by;"}},
        {4000,
         {"ALTER TABLE customer_order DROP COLUMN created_by;",
          "ALTER TABLE customer_order RENAME COLUMN order_date TO created_by;"}},
    };
    for (const auto& [database, lines] : cases) {
        SCOPED_TRACE(database);
        ShippedProject p(database);
        BuildOrderModel(p, "zentaro_tester");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        DeleteAttribute(*b, AttributeNamed(*b, "customer_order", "created_by"));
        TAtribut& date = AttributeNamed(*b, "customer_order", "order_date");
        date.NAME = date.COLNAME = "created_by";
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        ExpectLinesInOrder(text, lines);
    }
}

// A view renamed keeps its role's rights under its new name: MariaDB keeps a view's rights by its
// name and leaves them behind with the old one; the others give a view made again the new rights.
TEST(AlterScript, ARenamedViewHoldsItsRightsUnderItsNewName) {
    for (const int32_t database : {410, 500, 520}) {
        SCOPED_TRACE(database);
        ShippedProject p(database);
        BuildOrderModel(p, "zentaro_tester");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        b->Triggers.FindByName("v_customer_orders")->NAME = "v_orders";
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        const std::regex granted("GRANT SELECT ON (TABLE )?\"?v_orders\"? TO (ROLE )?\"?order_reader\"?;");
        const auto grants =
            std::distance(std::sregex_iterator(text.begin(), text.end(), granted), std::sregex_iterator());
        EXPECT_EQ(grants, 1) << text;
    }
}

// PostgreSQL: a schema whose text changes its name alone is renamed, its tables and sequences with
// it; a table named into another schema is moved there, then renamed where its own name changes too.
TEST(AlterScript, PostgresRenamesASchemaAndMovesATableIntoAnother) {
    struct Case {
        const char* name;
        const char* schema;  // the schema text object's new name
        const char* table;   // the invoice table's new name
        std::vector<std::string> lines;
        const char* absent;
    };
    const Case cases[] = {
        {"schema renamed", "sales", "sales.invoice", {"ALTER SCHEMA billing RENAME TO sales;"}, "ALTER TABLE billing"},
        {"table moved",
         "billing",
         "public.invoice",
         {"ALTER TABLE billing.invoice SET SCHEMA public;"},
         "RENAME TO invoice"},
        {"schema renamed, table renamed",
         "sales",
         "sales.bill",
         {"ALTER SCHEMA billing RENAME TO sales;", "ALTER TABLE sales.invoice RENAME TO bill;"},
         "SET SCHEMA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p(500);
        BuildOrderModel(p, "zentaro_tester");
        TTextObject& schema = *p.model.TextObjects.AddNew();
        schema.NAME = "billing";
        schema.TYPE = 1;
        schema.SOURCE = {"CREATE SCHEMA IF NOT EXISTS billing;"};
        TTextObject& sequence = *p.model.TextObjects.AddNew();
        sequence.NAME = "invoice_no";
        sequence.TYPE = 2;
        sequence.SOURCE = {"CREATE SEQUENCE billing.invoice_no START WITH 100;"};
        TEntita& invoice = p.build.Entity("invoice");
        invoice.TABLENAME = "billing.invoice";
        p.build.Key(invoice, "invoice_id", TypeByPhysicalName(p.model, "integer"));
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        TTextObject& renamed = *b->TextObjects.FindByName("billing");
        renamed.NAME = c.schema;
        renamed.SOURCE = {std::string("CREATE SCHEMA IF NOT EXISTS ") + c.schema + ";"};
        // The sequence goes with its schema.
        b->TextObjects.FindByName("invoice_no")->SOURCE = {std::string("CREATE SEQUENCE ") + c.schema +
                                                           ".invoice_no START WITH 100;"};
        EntityNamed(*b, "invoice").TABLENAME = c.table;
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        ExpectLinesInOrder(text, c.lines);
        EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
        EXPECT_EQ(text.find("make it again by hand"), std::string::npos) << text;
        EXPECT_EQ(text.find("ALTER SEQUENCE"), std::string::npos) << text;
    }
}

// A renamed domain whose default changes is altered under its new name, once the rename is done.
TEST(AlterScript, ARenamedDomainIsAlteredAfterItsRename) {
    for (const int32_t database : {500, 520}) {
        ShippedProject p(database);
        BuildAlterOld(p, "zentaro_tester");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        TDict_item& amount = *b->DictTypes.FindByName("amount");
        amount.DICTNAME = "money";
        amount.DEFAULT = "1";
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        const size_t named = text.find("money");
        ASSERT_NE(named, std::string::npos) << text;
        const size_t line = text.rfind('\n', named) + 1;
        EXPECT_NE(text.substr(line, text.find('\n', named) - line).find("amount"), std::string::npos)
            << database << "\n"
            << text;
        EXPECT_NE(text.find("1;", named), std::string::npos) << database << "\n" << text;
    }
}

// Firebird gives a domain its new type in place, but ALTER DOMAIN ... TYPE takes no collation and
// gives the domain its character set's own: a domain with a collation is made anew beside it instead,
// its columns moved onto it.
TEST(AlterScript, AFirebirdDomainWithACollationIsRetypedThroughANewDomain) {
    const struct {
        const char* definition;
        const char* after;
        bool inPlace;
    } cases[] = {
        {"CHARACTER SET WIN1250", "", true},
        {"CHARACTER SET WIN1250", "NOT NULL", true},
        {"CHARACTER SET WIN1250", "COLLATE PXW_CSY", false},
        {"CHARACTER SET WIN1250", "NOT NULL collate PXW_CSY", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        ShippedProject p(520);
        BuildAlterOld(p, "zentaro_tester");
        TDict_item& amount = *p.model.DictTypes.FindByName("amount");
        amount.DATATYPEID = TypeByPhysicalName(p.model, "VARCHAR");
        amount.LENGTH = 10;
        amount.DEF = c.definition;
        amount.DEF2 = c.after;
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        b->DictTypes.FindByName("amount")->LENGTH = 30;
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        EXPECT_EQ(text.find("ALTER DOMAIN amount TYPE VARCHAR(30) CHARACTER SET WIN1250;") != std::string::npos,
                  c.inPlace)
            << text;
        EXPECT_EQ(text.find("CREATE DOMAIN \"ZT$DOMAIN\" AS VARCHAR(30) CHARACTER SET WIN1250") != std::string::npos,
                  !c.inPlace)
            << text;
        EXPECT_EQ(text.find("by hand"), std::string::npos) << text;
    }
}

// Firebird gives a column another collation through a new column, which cannot go while a computed
// column reads it: that change is left to the user with a warning; a new type alone still comes in
// place, and a column no computed column reads goes through the new column.
TEST(AlterScript, AFirebirdColumnThatAComputedColumnReadsKeepsItsCollation) {
    const struct {
        const char* what;
        bool read;
        int32_t length;
        bool warned;
        const char* newType;  // the type the column is given, "" for none
    } cases[] = {
        {"collation", true, 80, true, ""},
        {"collation and length", true, 100, true, "'VARCHAR(100)'"},
        {"no reader", false, 80, false, "'VARCHAR(80) COLLATE PXW_CSY'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(520);
        BuildAlterOld(p, "zentaro_tester");
        TEntita& product = *static_cast<TEntita*>(p.model.Entities.FindByName("product"));
        TAtribut& label = ColumnOfType(p, product, "label", "VARCHAR", 90);
        label.USERDATATYPE = c.read ? "COMPUTED BY (\"NAME\" || '!')" : "COMPUTED BY (code || '!')";
        const auto name = [](TProjekt& model) -> TAtribut& {
            const int32_t productId = model.Entities.FindByName("product")->ID;
            for (TAtribut* a : model.Attributes.Items()) {
                if (a->ENTITYID == productId && a->COLNAME == "name") {
                    return *a;
                }
            }
            throw std::logic_error("no column");
        };
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        name(*b).DEF2 = "COLLATE PXW_CSY";
        name(*b).LENGTH = c.length;
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        EXPECT_EQ(text.find("-- Warning: product.name takes its new character set or collation through a new column, "
                            "which the computed column label reading it keep") != std::string::npos,
                  c.warned)
            << text;
        const std::string retyped = std::string("\"ZT$NEW_TYPE\" 'PRODUCT', 'NAME', 0, ") + c.newType;
        EXPECT_EQ(text.find(*c.newType != '\0' ? retyped : "\"ZT$NEW_TYPE\" 'PRODUCT', 'NAME'") != std::string::npos,
                  *c.newType != '\0')
            << text;
    }
}

// A table named with its schema, its name in the database's delimiters (as read from a database): a
// changed check among its statements is still found, dropped by its name and added; its trigger names it
// part by part.
TEST(AlterScript, ChecksOfATableNamedWithItsSchemaAreDroppedByNameAndAdded) {
    ShippedProject p(500);
    BuildOrderModel(p, "zentaro_tester");
    const auto orders = [](TProjekt& model) {
        return static_cast<TEntita*>(model.Entities.FindByName("customer_order"));
    };
    const std::string check = "ALTER TABLE %tablename% ADD CONSTRAINT \"Ck Id\" CHECK (order_id <> 2";
    orders(p.model)->TABLENAME = "sales.\"Order Items\"";
    orders(p.model)->USERTRIGGER = {check + ");"};
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    orders(*b)->USERTRIGGER = {check + " AND order_id > 0);"};
    AlterRun run(p.model, *b);
    const std::string text = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    EXPECT_NE(text.find("\nALTER TABLE sales.\"Order Items\" DROP CONSTRAINT \"Ck Id\";\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find(
            "\nALTER TABLE sales.\"Order Items\" ADD CONSTRAINT \"Ck Id\" CHECK (order_id <> 2 AND order_id > 0);\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("besides its checks"), std::string::npos) << text;
    // The table's trigger, made again, names the table the same way.
    EXPECT_NE(text.find(" BEFORE INSERT ON sales.\"Order Items\" FOR EACH ROW "), std::string::npos) << text;
}

// A changed table's comment and its kept column's comment that change are written anew.
TEST(AlterScript, ChangedCommentsOfAChangedTableAndItsColumnAreWritten) {
    ShippedProject p(500);
    BuildOrderModel(p, "zentaro_tester");
    EntityNamed(p.model, "customer_order").DESCRIPTION = {"orders"};
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    EntityNamed(*b, "customer_order").DESCRIPTION = {"all orders"};
    TAtribut& number = AttributeNamed(*b, "customer_order", "order_no");
    number.DESCRIPTION = CompactText("the number on the form");
    number.LENGTH += 10;  // the comparison sees a table changed by more than its comments
    AlterRun run(p.model, *b);
    const std::string text = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    EXPECT_NE(text.find("\nCOMMENT ON TABLE customer_order IS 'all orders';\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nCOMMENT ON COLUMN customer_order.order_no IS 'the number on the form';\n"),
              std::string::npos)
        << text;
}

// Two models that differ only in a table's comment and a column's comment: the comparison counts the
// table as changed, and the script writes those comments, as each database sets them, and nothing more.
TEST(AlterScript, ACommentOnlyChangeWritesTheComments) {
    const std::pair<int32_t, std::string> cases[] = {
        {500,
         "-- Alter script for PostgreSQL: one transaction, undone whole when a statement fails.\nBEGIN;\n"
         "COMMENT ON COLUMN customer_order.order_no IS 'the number on the form';\n"
         "COMMENT ON TABLE customer_order IS 'all orders';\nCOMMIT;\n\r\n"},
        {410,
         "-- Alter script for MariaDB. Its DDL is not transactional: a failing statement leaves the ones\n"
         "-- before it done.\n"
         "ALTER TABLE customer_order MODIFY COLUMN order_no VARCHAR(20) NOT NULL COMMENT 'the number on the form';\n"
         "ALTER TABLE customer_order COMMENT = 'all orders';\n\n\r\n"},
        // SQLite keeps no comments: only the script's own frame.
        {4000,
         "-- Alter script for SQLite 3.35 or later (RENAME COLUMN, DROP COLUMN): one transaction, undone\n"
         "-- whole when a statement fails. Run it with the sqlite3 program: sqlite3 file.db < script.sql\n"
         "-- (with -bail it stops at the first error). Each statement stands between the two updates of\n"
         "-- alter_guard: once one fails, every later one fails at its guard, COMMIT among them, and the file\n"
         "-- stays as it was. Foreign keys are not enforced while it runs.\nPRAGMA foreign_keys = OFF;\n"
         "BEGIN; CREATE TEMP TABLE alter_guard (running INTEGER CONSTRAINT \"a statement before this one failed: it "
         "and every later one are left out, and nothing is committed\" CHECK (running < 2)); INSERT INTO "
         "temp.alter_guard VALUES (0);\n"
         "UPDATE temp.alter_guard SET running = running + 1; CREATE TEMP TABLE alter_script_check (broken INTEGER\n"
         "  CONSTRAINT \"rows whose foreign key points at nothing (PRAGMA foreign_key_check)\" CHECK (broken = 0)); "
         "UPDATE temp.alter_guard SET running = 0;\n"
         "UPDATE temp.alter_guard SET running = running + 1; INSERT INTO alter_script_check SELECT count(*) FROM "
         "pragma_foreign_key_check; UPDATE temp.alter_guard SET running = 0;\n"
         "UPDATE temp.alter_guard SET running = running + 1; DROP TABLE alter_script_check; UPDATE temp.alter_guard "
         "SET running = 0;\n"
         "UPDATE temp.alter_guard SET running = running + 1; COMMIT; UPDATE temp.alter_guard SET running = 0;\n"
         "PRAGMA foreign_keys = ON;\n\r\n"},
        {520,
         "-- Alter script for Firebird 3.0 and later. Each definition is committed as it runs (AUTODDL): a\n"
         "-- failing statement leaves the ones before it done.\nSET AUTODDL ON;\n"
         "COMMENT ON COLUMN customer_order.order_no IS 'the number on the form';\n"
         "COMMENT ON TABLE customer_order IS 'all orders';\nCOMMIT;\n\r\n"},
    };
    for (const auto& [database, expected] : cases) {
        ShippedProject p(database);
        BuildOrderModel(p, "zentaro_tester");
        EntityNamed(p.model, "customer_order").DESCRIPTION = {"orders"};
        AttributeNamed(p.model, "customer_order", "order_no").DESCRIPTION = CompactText("the number");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        EntityNamed(*b, "customer_order").DESCRIPTION = {"all orders"};
        AttributeNamed(*b, "customer_order", "order_no").DESCRIPTION = CompactText("the number on the form");
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << database << ": " << run.errors[0];
        EXPECT_EQ(text, expected) << database;
    }
}

// An index whose comment alone changes gets its comment, also against a model read back from a
// database that folded the index's name (Firebird to upper case, PostgreSQL to lower case): the
// folded name is the same index, not one to drop and make again.
TEST(AlterScript, AnIndexWhoseNameTheDatabaseFoldedChangesItsCommentAlone) {
    const struct {
        int32_t database;
        const char* stored;
    } cases[] = {{520, "UX_CUSTOMER_ORDER_NO"}, {500, "ux_customer_order_no"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        ShippedProject p(c.database);
        BuildOrderModel(p, "zentaro_tester");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        static_cast<TIndex*>(p.model.Indexes.FindByName("ux_customer_order_no"))->NAME = c.stored;
        static_cast<TIndex*>(b->Indexes.FindByName("ux_customer_order_no"))->DESCRIPTION = {"by number"};
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        EXPECT_NE(text.find("COMMENT ON INDEX ux_customer_order_no IS 'by number';"), std::string::npos) << text;
        EXPECT_EQ(text.find("DROP INDEX"), std::string::npos) << text;
        EXPECT_EQ(text.find("CREATE UNIQUE INDEX"), std::string::npos) << text;
    }
}

// A kept table's changed storage on PostgreSQL: its options reset and set in the new order, its
// tablespace moved (back to the database's own where none is named), and any other text a warning
// that names the table.
TEST(AlterScript, PostgresAltersAKeptTablesStorageOrWarnsOfItByName) {
    const struct {
        StringList before;
        StringList after;
        std::string written;
    } cases[] = {
        {{"WITH (fillfactor=70)"},
         {"WITH (fillfactor=90, autovacuum_enabled=false)"},
         "ALTER TABLE customer_order SET (fillfactor=90, autovacuum_enabled=false);"},
        {{"WITH (fillfactor = 70, autovacuum_enabled=false)"},
         {"WITH (autovacuum_enabled=false)"},
         "ALTER TABLE customer_order RESET (fillfactor), SET (autovacuum_enabled=false);"},
        {{}, {"TABLESPACE fast"}, "ALTER TABLE customer_order SET TABLESPACE fast;"},
        {{"WITH (fillfactor=70)", "TABLESPACE fast"},
         {"WITH (fillfactor=70)"},
         "DO $zt$ BEGIN EXECUTE 'ALTER TABLE customer_order SET TABLESPACE ' || quote_ident((SELECT t.spcname FROM "
         "pg_database d JOIN pg_tablespace t ON t.oid = d.dattablespace WHERE d.datname = current_database())); "
         "END $zt$;"},
        {{"WITH (fillfactor=70)"},
         {"USING heap WITH (fillfactor=70)"},
         "-- Warning: the storage of customer_order changes from WITH (fillfactor=70) to USING heap WITH "
         "(fillfactor=70): alter it by hand."},
    };
    for (const auto& c : cases) {
        ShippedProject p(500);
        BuildOrderModel(p, "zentaro_tester");
        EntityNamed(p.model, "customer_order").STORAGE = c.before;
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        EntityNamed(*b, "customer_order").STORAGE = c.after;
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        EXPECT_NE(text.find("\n" + c.written + "\n"), std::string::npos) << text;
    }
}

// A table's checks kept among its statements: a changed named one is dropped by its name and added
// anew, a changed unnamed one is added with a warning to drop the old one by hand, an unchanged one
// stays, and a changed statement that is no check is a warning.
TEST(AlterScript, TableChecksAmongTheTablesStatementsAreDroppedByNameAndAdded) {
    struct Case {
        int32_t database;
        const char* drop;
        const char* add;
    };
    for (const Case& c : {
             Case{500, "ALTER TABLE customer_order DROP CONSTRAINT \"Ck Date\";",
                  "ALTER TABLE customer_order ADD CONSTRAINT \"Ck Date\" CHECK (order_date > '2001-01-01');"},
             Case{410, "ALTER TABLE customer_order DROP CONSTRAINT `Ck Date`;",
                  "ALTER TABLE customer_order ADD CONSTRAINT `Ck Date` CHECK (order_date > '2001-01-01');"},
             Case{520, "ALTER TABLE customer_order DROP CONSTRAINT \"Ck Date\";",
                  "ALTER TABLE customer_order ADD CONSTRAINT \"Ck Date\" CHECK (order_date > '2001-01-01');"},
         }) {
        ShippedProject p(c.database);
        BuildOrderModel(p, "zentaro_tester");
        const auto orders = [](TProjekt& model) {
            return static_cast<TEntita*>(model.Entities.FindByName("customer_order"));
        };
        TEntita* order = orders(p.model);
        ASSERT_NE(order, nullptr);
        const char quote = c.database == 410 ? '`' : '"';
        const std::string named = std::string("alter table customer_order add constraint ") + quote + "Ck Date" + quote;
        order->USERTRIGGER = {named + " check (order_date > '2000-01-01');",
                              "alter table customer_order add check (order_id > 0);",
                              "alter table customer_order add constraint ck_kept check (order_id < 1000000);",
                              "comment on table customer_order is 'orders';"};
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        orders(*b)->USERTRIGGER = {named + " check (order_date > '2001-01-01');",
                                   "alter table customer_order add check (order_id > 1);",
                                   "alter table customer_order add constraint ck_kept check (order_id < 1000000);",
                                   "comment on table customer_order is 'all orders';"};
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        EXPECT_NE(text.find(c.drop), std::string::npos) << text;
        EXPECT_NE(text.find(c.add), std::string::npos) << text;
        EXPECT_LT(text.find(c.drop), text.find(c.add)) << text;
        EXPECT_NE(text.find("CHECK (order_id > 1);"), std::string::npos) << text;
        EXPECT_EQ(text.find("ck_kept"), std::string::npos) << text;
        for (const std::string warning : {"Warning: A check of customer_order without a name changes: drop it by hand.",
                                          "Warning: Statements of the table customer_order besides its checks are not "
                                          "written: run them by hand."}) {
            EXPECT_NE(std::find(run.log.begin(), run.log.end(), warning), run.log.end()) << warning;
        }
    }
}

// A table's statements end where the database ends them: a semicolon at a line's end inside a
// literal leaves the check whole, and a check whose literal changes is dropped and added anew.
TEST(AlterScript, TableChecksAreSplitAtSemicolonsOutsideTheirLiterals) {
    for (const int32_t database : {500, 410}) {
        ShippedProject p(database);
        BuildOrderModel(p, "zentaro_tester");
        const auto orders = [](TProjekt& model) {
            return static_cast<TEntita*>(model.Entities.FindByName("customer_order"));
        };
        const auto statements = [](const char* value) {
            return StringList{"alter table customer_order add constraint ck_text check (order_id <> 0 or 'a;",
                              std::string("' <> '") + value + "');", "comment on table customer_order is 'x;';"};
        };
        orders(p.model)->USERTRIGGER = statements("b;");
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        orders(*b)->USERTRIGGER = statements("c;");
        AlterRun run(p.model, *b);
        const std::string text = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        EXPECT_NE(text.find("ADD CONSTRAINT ck_text CHECK (order_id <> 0 or 'a;\n' <> 'c;');"), std::string::npos)
            << database << text;
        EXPECT_LT(text.find("ALTER TABLE customer_order DROP CONSTRAINT ck_text;"), text.find("ADD CONSTRAINT ck_text"))
            << database << text;
        EXPECT_TRUE(std::none_of(run.log.begin(), run.log.end(), [](const std::string& line) {
            return line.find("Statements of") != std::string::npos;
        })) << database;
    }
}

// A function of a text object whose result or arguments change goes in its old form before the new
// one is made (PostgreSQL replaces no function by another head, and would keep the old arguments'
// one beside it), the views around it; one whose body alone changes is replaced.
TEST(AlterScript, PostgresMakesAgainATextObjectsFunctionWhoseHeadChanges) {
    ShippedProject p(500);
    BuildOrderModel(p, "zentaro_tester");
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        const char* drop;  // "" for none
    };
    const Case cases[] = {
        {"f_result", "CREATE OR REPLACE FUNCTION f_result(a integer) RETURNS integer AS $$ SELECT a $$ LANGUAGE sql;",
         "CREATE OR REPLACE FUNCTION f_result(a integer) RETURNS bigint AS $$ SELECT a::bigint $$ LANGUAGE sql;",
         "DROP FUNCTION IF EXISTS f_result(a integer);"},
        {"f_args", "CREATE OR REPLACE FUNCTION f_args(a integer) RETURNS integer AS $$ SELECT a $$ LANGUAGE sql;",
         "CREATE OR REPLACE FUNCTION f_args(a integer, b integer) RETURNS integer AS $$ SELECT a + b $$ LANGUAGE sql;",
         "DROP FUNCTION IF EXISTS f_args(a integer);"},
        {"f_body", "CREATE OR REPLACE FUNCTION f_body(a integer) RETURNS integer AS $$ SELECT a $$ LANGUAGE sql;",
         "CREATE OR REPLACE FUNCTION f_body(a integer) RETURNS integer AS $$ SELECT a + 1 $$ LANGUAGE sql;", ""},
    };
    for (const Case& c : cases) {
        TTextObject& object = *p.model.TextObjects.AddNew();
        object.NAME = c.name;
        object.TYPE = 1;
        object.SOURCE = SplitLines(c.before);
    }
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    for (const Case& c : cases) {
        static_cast<TTextObject*>(b->TextObjects.FindByName(c.name))->SOURCE = SplitLines(c.after);
    }
    AlterRun run(p.model, *b);
    const std::string script = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    for (const Case& c : cases) {
        const size_t made = script.find(c.after);
        ASSERT_NE(made, std::string::npos) << c.name << "\n" << script;
        if (*c.drop == '\0') {
            EXPECT_EQ(script.find(std::string("DROP FUNCTION IF EXISTS ") + c.name), std::string::npos) << script;
            continue;
        }
        EXPECT_EQ(script.find(std::string(c.drop) + "\n" + c.after), made - std::strlen(c.drop) - 1) << c.name << "\n"
                                                                                                     << script;
    }
    // The view that may call one goes before and comes back after.
    const size_t viewGoes = script.find("DROP VIEW IF EXISTS v_customer_orders CASCADE;");
    ASSERT_NE(viewGoes, std::string::npos) << script;
    EXPECT_LT(viewGoes, script.find("DROP FUNCTION IF EXISTS f_result"));
    EXPECT_GT(script.find("CREATE VIEW v_customer_orders"), script.find(cases[0].after));
}

// When a table changes, PostgreSQL's routines come again where they stand. One the database holds
// already (a procedure both models keep, a trigger's function the old model's trigger text made) and
// whose text says CREATE FUNCTION alone is replaced (OR REPLACE): made again as written, the server
// would refuse it. A routine new to the database is made as written.
TEST(AlterScript, PostgresReplacesARoutineTheDatabaseHoldsWhatEverItsTextSays) {
    ShippedProject p(500);
    BuildOrderModel(p, "zentaro_tester");
    const auto procedure = [](TProjekt& model, const char* name, const std::string& source) -> TTrigger& {
        for (TTrigger* code : model.Triggers.Items()) {
            if (code->NAME == name) {
                code->SOURCE = SplitLines(source);
                return *code;
            }
        }
        TTrigger& made = *model.Triggers.AddNew();
        made.NAME = name;
        made.TYPE = TTrigger::kProcedure;
        made.ENABLED = true;
        made.SOURCE = SplitLines(source);
        return made;
    };
    const std::string count =
        "CREATE FUNCTION %PROCEDURENAME%(p_customer integer) RETURNS bigint AS $$\n"
        "  SELECT count(*) FROM customer_order WHERE customer_id = p_customer;\n$$ LANGUAGE sql;";
    procedure(p.model, "customer_order_count", count);
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    AttributeNamed(*b, "customer", "name").LENGTH = 120;
    // The trigger's function kept apart, as a designed model may keep it.
    for (TTrigger* code : b->Triggers.Items()) {
        if (code->NAME == "trg_customer_order_created_by") {
            code->SOURCE = {
                "CREATE TRIGGER %TRIGGERNAME% BEFORE INSERT ON %tablename% FOR EACH ROW EXECUTE FUNCTION "
                "fill_created_by();"};
        }
    }
    procedure(*b, "fill_created_by",
              "CREATE FUNCTION fill_created_by() RETURNS trigger AS $$\nBEGIN\n  NEW.created_by := 'trigger';\n"
              "  RETURN NEW;\nEND;\n$$ LANGUAGE plpgsql;");
    procedure(*b, "f_new", "CREATE FUNCTION f_new() RETURNS integer AS $$ SELECT 1 $$ LANGUAGE sql;");
    AlterRun run(p.model, *b);
    const std::string script = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    EXPECT_NE(script.find("CREATE OR REPLACE FUNCTION customer_order_count(p_customer integer)"), std::string::npos)
        << script;
    EXPECT_NE(script.find("CREATE OR REPLACE FUNCTION fill_created_by()"), std::string::npos) << script;
    EXPECT_EQ(script.find("DROP FUNCTION IF EXISTS fill_created_by"), std::string::npos) << script;
    EXPECT_NE(script.find("\nCREATE FUNCTION f_new()"), std::string::npos) << script;
    EXPECT_EQ(script.find("\nCREATE FUNCTION customer_order_count"), std::string::npos) << script;
    EXPECT_EQ(script.find("\nCREATE FUNCTION fill_created_by"), std::string::npos) << script;
}

// A view remade by the script whose literal holds a line break: the script writes the text's own
// lines with LF and the literal's break as the create script writes it, CR LF, so that the value
// the database keeps stays what it was.
TEST(AlterScript, ALiteralsLineBreakInARemadeViewIsKeptAsTheCreateScriptWritesIt) {
    for (const int32_t database : {500, 410, 4000, 520}) {
        SCOPED_TRACE(database);
        ShippedProject p(database);
        BuildOrderModel(p, "zentaro_tester");
        const auto view = [](TProjekt& model) -> TTrigger& {
            for (TTrigger* code : model.Triggers.Items()) {
                if (code->NAME == "v_customer_orders") {
                    return *code;
                }
            }
            throw std::logic_error("no view");
        };
        view(p.model).SOURCE = {"CREATE VIEW v_customer_orders AS", "SELECT 'a", "b' AS tag", "FROM customer;"};
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        view(*b).SOURCE = {"CREATE VIEW v_customer_orders AS", "SELECT 'a", "b' AS tag, 1 AS n", "FROM customer;"};
        AlterRun run(p.model, *b);
        const std::string script = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        EXPECT_NE(script.find("CREATE VIEW v_customer_orders AS\nSELECT 'a\r\nb' AS tag, 1 AS n\nFROM customer;"),
                  std::string::npos)
            << script;
    }
}

// PostgreSQL's text objects that go: what the new model still makes under another name is not
// dropped, a text making more than one object is left to the user, and a trigger goes before the
// function it calls.
TEST(AlterScript, PostgresDropsOnlyTheTextObjectsTheNewModelNoLongerMakes) {
    ShippedProject p(500);
    BuildOrderModel(p, "zentaro_tester");
    const auto text = [](TProjekt& model, const std::string& name, const std::string& source) {
        TTextObject& object = *model.TextObjects.AddNew();
        object.NAME = name;
        object.TYPE = 1;
        object.SOURCE = SplitLines(source);
    };
    const std::string kept = "CREATE OR REPLACE FUNCTION f_kept() RETURNS integer AS $$ SELECT 1 $$ LANGUAGE sql;";
    text(p.model, "f_kept", kept);
    text(p.model, "pair",
         "CREATE OR REPLACE FUNCTION f_pair() RETURNS trigger AS $$ BEGIN RETURN NEW; END $$ LANGUAGE plpgsql;\n"
         "CREATE TRIGGER t_pair AFTER INSERT ON customer FOR EACH ROW EXECUTE FUNCTION f_pair();");
    text(p.model, "f_gone",
         "CREATE OR REPLACE FUNCTION f_gone() RETURNS trigger AS $$ BEGIN RETURN NEW; END $$ LANGUAGE plpgsql;");
    text(p.model, "t_gone", "CREATE TRIGGER t_gone AFTER INSERT ON customer FOR EACH ROW EXECUTE FUNCTION f_gone();");
    text(p.model, "t_count",
         "CREATE TRIGGER t_count AFTER INSERT ON customer FOR EACH ROW EXECUTE FUNCTION customer_order_count();");
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    const auto* procedure = static_cast<const TTrigger*>(b->Triggers.FindByName("customer_order_count"));
    ASSERT_NE(procedure, nullptr);
    DeleteCodeObject(*b, *procedure);
    for (const char* gone : {"f_kept", "pair", "f_gone", "t_gone", "t_count"}) {
        const TBase* object = b->TextObjects.FindByName(gone);
        ASSERT_NE(object, nullptr) << gone;
        b->TextObjects.DeleteById(object->ID);
    }
    text(*b, "f_kept renamed", kept);
    AlterRun run(p.model, *b);
    const std::string script = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    EXPECT_EQ(script.find("DROP FUNCTION IF EXISTS f_kept"), std::string::npos) << script;
    EXPECT_EQ(script.find("DROP FUNCTION IF EXISTS f_pair"), std::string::npos) << script;
    EXPECT_NE(script.find("-- Warning: pair is gone from the model: drop it by hand."), std::string::npos) << script;
    const size_t trigger = script.find("DROP TRIGGER IF EXISTS t_gone ON customer;");
    const size_t function = script.find("DROP FUNCTION IF EXISTS f_gone();");
    ASSERT_NE(trigger, std::string::npos) << script;
    ASSERT_NE(function, std::string::npos) << script;
    EXPECT_LT(trigger, function) << script;
    const size_t countTrigger = script.find("DROP TRIGGER IF EXISTS t_count ON customer;");
    const size_t routine = script.find("DROP ROUTINE IF EXISTS customer_order_count");
    ASSERT_NE(countTrigger, std::string::npos) << script;
    ASSERT_NE(routine, std::string::npos) << script;
    EXPECT_LT(countTrigger, routine) << script;
}

// PostgreSQL: a routine a default calls is made before the tables only where the database lacks it
// while they change and a default made with them calls it. One the database holds is replaced where
// it stands; one that only a default set late calls comes after the columns. Either text may read a
// column the script adds.
TEST(AlterScript, PostgresMakesARoutineADefaultCallsAfterTheColumnItReads) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "the database holds the routine" : "a new routine");
        ShippedProject p(500);
        BuildOrderModel(p, "zentaro_tester");
        const auto routine = [](TProjekt& model, const std::string& body) {
            TTrigger* code = static_cast<TTrigger*>(model.Triggers.FindByName("next_name"));
            if (code == nullptr) {
                code = model.Triggers.AddNew();
                code->NAME = "next_name";
                code->TYPE = TTrigger::kProcedure;
                code->ENABLED = true;
            }
            code->SOURCE =
                SplitLines("CREATE FUNCTION %PROCEDURENAME%() RETURNS varchar AS $$ " + body + " $$ LANGUAGE sql;");
            AttributeNamed(model, "customer", "name").DEFAULT = "next_name()";
        };
        if (held) {
            routine(p.model, "SELECT 'x'");
        }
        std::unique_ptr<TProjekt> b = ReadBack(p.model);
        ModelBuilder(*b).Attribute(EntityNamed(*b, "customer"), "phone", TypeByPhysicalName(*b, "varchar")).LENGTH = 30;
        routine(*b, "SELECT max(phone) FROM customer");
        AlterRun run(p.model, *b);
        const std::string script = run.Run();
        EXPECT_TRUE(run.errors.empty()) << run.errors[0];
        const size_t column = script.find("ADD COLUMN phone");
        const size_t made = script.find("FUNCTION next_name()");
        ASSERT_NE(column, std::string::npos) << script;
        ASSERT_NE(made, std::string::npos) << script;
        EXPECT_LT(column, made) << script;
        if (!held) {
            EXPECT_LT(made, script.find("SET DEFAULT next_name()")) << script;
        }
    }
}

// A column whose Generated form changes is one change in the log's summary, though its statements
// come in two phases around the column's other changes.
TEST(AlterScript, AGeneratedChangeCountsOnceInTheSummary) {
    ShippedProject p(500);
    BuildOrderModel(p, "zentaro_tester");
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    AttributeNamed(*b, "customer_order", "order_id").UserVariables().SetString("Generated", "BY DEFAULT AS IDENTITY");
    AlterRun run(p.model, *b);
    const std::string script = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    EXPECT_NE(script.find("ADD GENERATED BY DEFAULT AS IDENTITY"), std::string::npos) << script;
    ASSERT_FALSE(run.log.empty());
    EXPECT_NE(run.log.back().find("generated columns changed 1"), std::string::npos) << run.log.back();
}

// The alter script from a model holding the sequence text "order_no" as `older` to one holding it as
// `newer`; the run writes no error.
std::string SequenceAlterScript(int32_t database, const StringList& older, const StringList& newer) {
    ShippedProject p(database);
    BuildOrderModel(p, "zentaro_tester");
    TTextObject& sequence = *p.model.TextObjects.AddNew();
    sequence.NAME = "order_no";
    sequence.TYPE = 2;
    sequence.SOURCE = older;
    std::unique_ptr<TProjekt> b = ReadBack(p.model);
    b->TextObjects.FindByName("order_no")->SOURCE = newer;
    AlterRun run(p.model, *b);
    const std::string text = run.Run();
    EXPECT_TRUE(run.errors.empty()) << run.errors[0];
    return text;
}

// A PostgreSQL sequence's text that sets another sequence's value (another name, or its name in another
// schema): a change of that statement is the user's to make, said so, and never the sequence's own value.
TEST(AlterScript, AnotherSequencesValueSetInASequencesTextIsLeftToTheUser) {
    const struct {
        const char* older;
        const char* newer;
        const char* has;
        const char* lacks;
    } cases[] = {
        {"SELECT setval('invoice_no', 150);", "SELECT setval('invoice_no', 200);", "make it again by hand",
         "setval('sales.order_no'"},
        {"SELECT setval('billing.order_no', 150);", "SELECT setval('billing.order_no', 200);", "make it again by hand",
         "setval('sales.order_no'"},
        // Its own, named without its schema, moves it on.
        {"SELECT setval('order_no', 150);", "SELECT setval('order_no', 200);", "GREATEST(200, last_value)",
         "make it again by hand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newer);
        const std::string text = SequenceAlterScript(500, {"CREATE SEQUENCE sales.order_no;", c.older},
                                                     {"CREATE SEQUENCE sales.order_no;", c.newer});
        EXPECT_NE(text.find(c.has), std::string::npos) << text;
        EXPECT_EQ(text.find(c.lacks), std::string::npos) << text;
    }
}

// So on MariaDB, where a sequence of its name in another database is another one.
TEST(AlterScript, AnotherDatabasesSequenceSetInAMariaDbSequencesTextIsNotItsValue) {
    const std::string text =
        SequenceAlterScript(410,
                            {"CREATE SEQUENCE shop.order_no START WITH 100;", "SELECT SETVAL(order_no, 150);",
                             "DO SETVAL(archive.order_no, 150);"},
                            {"CREATE SEQUENCE shop.order_no START WITH 100;", "SELECT SETVAL(order_no, 150);",
                             "DO SETVAL(archive.order_no, 900);"});
    EXPECT_EQ(text.find("SETVAL(shop.order_no, 900"), std::string::npos) << text;
}

// A sequence's values near the end of bigint, which JavaScript numbers do not hold exactly: a value
// one beyond another moves it on, one set as not yet given (set so where the sequence is short of
// it) stands exactly an increment before it.
TEST(AlterScript, ASequencesValueBeyondAnotherIsComparedExactly) {
    const struct {
        int32_t database;
        const char* made;
        const char* older;
        const char* newer;
        const char* has;
    } cases[] = {
        {500, "CREATE SEQUENCE order_no;", "SELECT setval('order_no', 9223372036854775000);",
         "SELECT setval('order_no', 9223372036854775001);", "GREATEST(9223372036854775001, last_value)"},
        {500, "CREATE SEQUENCE order_no;", "SELECT setval('order_no', 9223372036854775000);",
         "SELECT setval('order_no', 9223372036854775002, false);",
         "setval('order_no'::regclass, 9223372036854775002, false) FROM order_no WHERE"},
        {500, "CREATE SEQUENCE order_no INCREMENT BY -1 MINVALUE -9223372036854775808 MAXVALUE -1;",
         "SELECT setval('order_no', -9223372036854775000);", "SELECT setval('order_no', -9223372036854775001);",
         "LEAST(-9223372036854775001, last_value)"},
        {500, "CREATE SEQUENCE order_no MINVALUE -10;", "SELECT setval('order_no', -1);",
         "SELECT setval('order_no', 1, false);", "setval('order_no'::regclass, 1, false) FROM order_no WHERE"},
        {410, "CREATE SEQUENCE order_no;", "SELECT SETVAL(order_no, 9223372036854775000);",
         "SELECT SETVAL(order_no, 9223372036854775001);", "DO SETVAL(order_no, 9223372036854775001);"},
        {410, "CREATE SEQUENCE order_no;", "SELECT SETVAL(order_no, 9223372036854775000);",
         "SELECT SETVAL(order_no, 9223372036854775002, 0);", "DO SETVAL(order_no, 9223372036854775002, 0);"},
        {410, "CREATE SEQUENCE order_no INCREMENT BY -1 MINVALUE -9223372036854775807 MAXVALUE -1 START WITH -1;",
         "SELECT SETVAL(order_no, -9223372036854775000);", "SELECT SETVAL(order_no, -9223372036854775001);",
         "DO SETVAL(order_no, -9223372036854775001);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newer);
        const std::string text = SequenceAlterScript(c.database, {c.made, c.older}, {c.made, c.newer});
        EXPECT_NE(text.find(c.has), std::string::npos) << text;
    }
}

// A MariaDB sequence's value set by a statement after another on its line, or after a block comment,
// is its value as well; its options stay as they were.
TEST(AlterScript, AMariaDbSequencesValueSetAfterAStatementOrACommentOnItsLine) {
    const struct {
        const char* newer;
        const char* has;
    } cases[] = {
        {"SELECT SETVAL(order_no, 150); SELECT SETVAL(order_no, 900);", "DO SETVAL(order_no, 900);"},
        {"SELECT SETVAL(order_no, 150); DO SETVAL(order_no, 900, 0);", "DO SETVAL(order_no, 900, 0);"},
        {"/* moved on */ SELECT SETVAL(order_no, 900);", "DO SETVAL(order_no, 900);"},
        {"/* a; b */ DO SETVAL(order_no, 900); /* c */ DO SETVAL(order_no, 950);", "DO SETVAL(order_no, 950);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newer);
        const std::string text =
            SequenceAlterScript(410, {"CREATE SEQUENCE order_no START WITH 100;", "SELECT SETVAL(order_no, 150);"},
                                {"CREATE SEQUENCE order_no START WITH 100;", c.newer});
        EXPECT_NE(text.find(c.has), std::string::npos) << text;
        EXPECT_EQ(text.find("ALTER SEQUENCE"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace zentaro::testing
