/*
 * Checks that views written in a model count as equal to the same views read back from a live
 * server, and that an edited view counts as changed. One helper does the work for both servers: it
 * reads plain tables into a model, adds the views from a shared array, makes everything in a
 * second place, reads that back and compares. Only entries about views are looked at, so
 * differences in the tables do not decide the result. Each test supplies its server through a
 * function that makes places by suffix, and is skipped when that server is not available.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SchemaHistory.h"
#include "versions/alter/AlterPair.h"
#include "versions/compare/TProjZmeny.h"

// Views designed in a model meet their own database read back, which keeps each query as the server
// rebuilt it from its parse (names quoted and qualified, an alias on every column, brackets round
// joins and conditions, casts, its own names of functions): the same query is no change, and a
// query changed in its columns, conditions or literals is.
namespace zentaro::testing {
namespace {

constexpr const char* kTables =
    "CREATE TABLE t (id int PRIMARY KEY, name varchar(30), price numeric(10,2));\n"
    "CREATE TABLE u (id int PRIMARY KEY, t_id int, qty int);\n"
    "CREATE TABLE w (id int PRIMARY KEY, u_id int, note varchar(20));\n";

// `name` must be the name used inside `text`, because the edit and the expected report both go by
// it. `from` must occur in `text` exactly as spelt: an edit that changes nothing leaves the view
// out of the reported changes, and the last check fails.
struct DesignedView {
    const char* name;
    const char* text;
    // The edit must change what the view means or gives, not just its spelling. In v_exists the
    // brackets matter because AND binds before OR: without them a row with price below 0 passes
    // whether or not the EXISTS holds.
    const char* from;  // a real change of the text: `from` becomes `to`
    const char* to;
};

// Written as users write them, in the SQL both servers take.
const DesignedView kViews[] = {
    {"v_simple", "CREATE VIEW v_simple AS SELECT id, name FROM t;", "id, name", "id, price"},
    {"v_alias", "CREATE VIEW v_alias AS SELECT id AS ident, name label FROM t;", "name label", "price label"},
    {"v_join", "CREATE VIEW v_join AS SELECT t.id, u.qty FROM t INNER JOIN u ON u.t_id = t.id;", "u.t_id = t.id",
     "u.id = t.id"},
    {"v_left_join", "CREATE VIEW v_left_join AS SELECT a.id, b.qty FROM t AS a LEFT OUTER JOIN u b ON b.t_id = a.id;",
     "b.qty", "b.id"},
    {"v_three",
     "CREATE VIEW v_three AS SELECT t.id, u.qty, w.note FROM t JOIN u ON u.t_id = t.id "
     "LEFT JOIN w ON w.u_id = u.id WHERE w.note <> 'n';",
     "<> 'n'", "<> 'm'"},
    {"v_where", "CREATE VIEW v_where AS SELECT id FROM t WHERE name = 'x' AND price > 10.5 OR name IS NULL;",
     "price > 10.5", "price >= 10.5"},
    {"v_func", "CREATE VIEW v_func AS SELECT id, UPPER(name) AS uname, COALESCE(price, 0) AS p FROM t;",
     "COALESCE(price, 0)", "COALESCE(price, 1)"},
    {"v_group",
     "CREATE VIEW v_group AS SELECT t_id, COUNT(*) AS n, SUM(qty) AS total FROM u GROUP BY t_id "
     "HAVING COUNT(*) > 1;",
     "> 1", "> 2"},
    {"v_union", "CREATE VIEW v_union AS SELECT id FROM t UNION SELECT t_id FROM u;", "UNION", "UNION ALL"},
    {"v_sub", "CREATE VIEW v_sub AS SELECT id FROM t WHERE id IN (SELECT t_id FROM u);", "SELECT t_id", "SELECT id"},
    {"v_exists",
     "CREATE VIEW v_exists AS SELECT id FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.t_id = t.id) "
     "AND (price > 1 OR price < 0);",
     "(price > 1 OR price < 0)", "price > 1 OR price < 0"},
    {"v_derived",
     "CREATE VIEW v_derived AS SELECT d.n FROM (SELECT t_id, COUNT(*) AS n FROM u GROUP BY t_id) d WHERE d.n > 2;",
     "d.n > 2", "d.n > 3"},
    {"v_case", "CREATE VIEW v_case AS SELECT id, CASE WHEN qty > 5 THEN 'many' ELSE 'few' END AS amount FROM u;",
     "'few'", "'some'"},
    {"v_comma", "CREATE VIEW v_comma AS SELECT t.id, u.qty FROM t, u WHERE u.t_id = t.id;", "t.id, u.qty",
     "t.id, u.id"},
    {"v_in", "CREATE VIEW v_in AS SELECT id FROM u WHERE qty IN (1, 2, 3) AND id > -1;", "(1, 2, 3)", "(1, 2, 4)"},
    {"v_like", "CREATE VIEW v_like AS SELECT DISTINCT name FROM t WHERE name LIKE 'a%' AND name NOT LIKE 'b%';",
     "NOT LIKE", "LIKE"},
    {"v_one", "CREATE VIEW v_one AS SELECT id FROM u WHERE qty IN (5) AND id NOT IN (7) AND qty != 3;", "(7)", "(8)"},
    {"v_strings", "CREATE VIEW v_strings AS SELECT id FROM t WHERE name IN ('a', 'b') AND name NOT IN ('c');", "'b'",
     "'B'"},
    {"v_literals", "CREATE VIEW v_literals AS SELECT id, TRUE AS f, NULL AS z, 'lit' AS s, 2.50 AS d FROM u;", "2.50",
     "2.5"},
    {"v_listed", "CREATE VIEW v_listed (ident, label) AS SELECT id, UPPER(name) FROM t;", "(ident, label)",
     "(ident, title)"},
    {"v_between",
     "CREATE VIEW v_between AS SELECT id FROM u WHERE qty BETWEEN 1 AND 9 OR qty NOT BETWEEN 20 AND 30 "
     "ORDER BY id ASC;",
     "AND 30", "AND 31"},
    {"v_functions", "CREATE VIEW v_functions AS SELECT SUBSTRING(name, 1, 2) AS a, CURRENT_DATE AS h FROM t;", "1, 2",
     "1, 3"},
    {"v_nested", "CREATE VIEW v_nested AS SELECT id FROM v_simple WHERE name IS NOT NULL;", "IS NOT NULL", "IS NULL"},
};

// Keeps the order and any repeats of the entries it lets through, so callers that compare whole
// lists must sort them first.
std::vector<std::string> ViewChanges(const std::vector<std::string>& changes) {
    std::vector<std::string> views;
    for (const std::string& change : changes) {
        // rfind with position 0 can match only at the start, so this is a prefix test: "view
        // v_join: changed" passes, while an entry with "view " further along does not.
        if (change.rfind("view ", 0) == 0 || change.rfind("box: ", 0) == 0) {
            views.push_back(change);
        }
    }
    return views;
}

// The designed views made on a place of their own and read back: no view changed; each view
// changed in the model: each a change.
void ExpectDesignedViewsMeetTheirDatabase(const PlaceMaker& make) {
    const RoundTripPlace start = make("views_start");
    ASSERT_EQ(start.run(kTables).exitCode, 0);
    ReadModel tables = ReadPlace(start);
    // The model is dereferenced on the next line, so a failed read has to end the helper here.
    // ASSERT returns from this function only, which must therefore return void.
    ASSERT_NE(tables.model, nullptr);
    // A reference into `tables`, which has to stay alive as long as `designed` is used.
    TProjekt& designed = *tables.model;
    for (const DesignedView& view : kViews) {
        TTrigger& code = *designed.Triggers.AddNew();
        code.NAME = view.name;
        code.SOURCE = SplitLines(view.text);
        // Views lie in the same collection as triggers; TYPE marks this entry as a view.
        code.TYPE = TTrigger::kView;
    }
    // The create script makes the tables as well as the views, so it needs a place where kTables
    // has not run.
    const RoundTripPlace holding = make("views_made");
    const std::string script = GenerateCreateScript(designed).text;
    const ProgramResult made = holding.run(script);
    ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << script;
    const ReadModel read = ReadPlace(holding);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(ViewChanges(ComparisonChanges(designed, *read.model)), std::vector<std::string>{})
        << ModelText(*read.model);
    // The same comparison with the sides swapped, so that a difference accepted only when the
    // database is on the right still fails.
    EXPECT_EQ(ViewChanges(ComparisonChanges(*read.model, designed)), std::vector<std::string>{});
    // Nor does the alter script from the database to the model make them again.
    const AlterLeg leg =
        RunAlterLeg(*read.model, designed, holding, make("views_fresh"), {}, TProjZmeny::kByPhysicalName);
    // Looks at the script's text as well as the changes left afterwards: a view dropped and made
    // again would end up equal and show only here.
    EXPECT_EQ(leg.script.find("DROP VIEW"), std::string::npos) << leg.script;
    EXPECT_EQ(ViewChanges(leg.changes), std::vector<std::string>{});

    // The edits go into a second model, leaving `designed` as it was.
    const std::unique_ptr<TProjekt> changed = ReadBack(designed);
    std::vector<std::string> expected;
    for (const DesignedView& view : kViews) {
        ReplaceInCode(*changed, view.name, view.from, view.to);
        // One entry for each view, such as "view v_simple: changed".
        expected.push_back(std::string("view ") + view.name + ": changed");
    }
    // `read` was filled before the alter script ran and still holds the unedited views, so each
    // difference comes from the edits above.
    std::vector<std::string> found = ViewChanges(ComparisonChanges(*changed, *read.model));
    // Sorting takes the order of the report out of the check but keeps repeats: a view reported
    // twice, or an extra "box: " entry, still fails.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST(ServerViewTexts, DesignedViewsMeetTheirPostgresDatabase) {
    PostgresPlaces places;
    // Asked before any place is made; GTEST_SKIP leaves the test body at once.
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    // The lambda holds `places` by reference, which is sound because the helper finishes before
    // `places` goes out of scope.
    ExpectDesignedViewsMeetTheirDatabase([&](const std::string& suffix) { return places.Make(suffix); });
}

// Runs the same array of views as the PostgreSQL test, so an entry added for one server has to be
// valid on the other too.
TEST(ServerViewTexts, DesignedViewsMeetTheirMariaDbDatabase) {
    MariaDbPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
    }
    ExpectDesignedViewsMeetTheirDatabase([&](const std::string& suffix) { return places.Make(suffix); });
}

}  // namespace
}  // namespace zentaro::testing
