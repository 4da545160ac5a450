/*
 * Checks whether the model comparison lists a view as changed when its designed query is set
 * against the text a database server gives back. Each test hands a table of cases to
 * ExpectViewCases, which writes the two texts into one view of two otherwise matching models and
 * compares the models in both directions. The server texts are named constants shared by several
 * cases, so one read text is met by spellings that must match it and by near misses that must not.
 * The model pairs are reused between cases, which works because a case overwrites the view's text
 * on both sides before it compares.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ComparisonFixture.h"
#include "model/common/Guid.h"
#include "model/common/Text.h"
#include "model/objects/TTrigger.h"
#include "support/ServiceFakes.h"
#include "support/project/OrderModel.h"

// A designed view against its database read back, which keeps the query as the server rebuilt it
// from its parse (the texts on the right are what PostgreSQL 15 and MariaDB 10.11 gave): the same
// query is no change; another column, condition, literal, alias or bracket that changes the
// reading is.
namespace zentaro::testing {
namespace view_query {

// Both numbers go to ShippedProject unaltered and also key the map of model pairs in
// ExpectViewCases, so cases with the same number share one pair.
constexpr int32_t kPostgres = 500;
constexpr int32_t kMariaDb = 410;

// Holds bare pointers and owns no text, so whatever they point at must live until ExpectViewCases
// returns. String literals and constexpr texts do; a text built at run time needs a named owner.
struct ViewCase {
    int32_t database;
    const char* designed;  // the query after "CREATE VIEW v_customer_orders AS", or a column list and AS
    const char* read;      // the whole text the reader gives
    // True expects exactly one changed row, false expects none, whichever model is taken as the
    // first.
    bool changed;
};

// One model pair per database, made once: a case changes only the view's text on either side.
void ExpectViewCases(const std::vector<ViewCase>& cases) {
    // The read model is made from the designed one by Reloaded, so apart from its GUID and the
    // view's text the two sides should give no rows of their own.
    struct Pair {
        std::unique_ptr<ShippedProject> designed;
        std::unique_ptr<TProjekt> read;
    };
    // Looking up a new database number makes an empty Pair, and its null designed pointer is the
    // sign that the models are still to be built.
    std::map<int32_t, Pair> pairs;
    for (const ViewCase& c : cases) {
        // The expectations below sit in a loop, so a failure would not tell which case it belongs
        // to. The trace adds both texts to the message.
        SCOPED_TRACE(std::string(c.designed) + "\n / " + c.read);
        Pair& pair = pairs[c.database];
        // Building and reloading a model is done on the first case of a database only. Later cases
        // find the pair filled and go straight to setting the texts.
        if (!pair.designed) {
            pair.designed = std::make_unique<ShippedProject>(c.database);
            BuildOrderModel(*pair.designed);
            pair.read = Reloaded(pair.designed->model);
            // The read side gets a fixed GUID in place of the one Reloaded left, so the unchanged
            // cases do not lean on both models carrying the same one. The result is dereferenced
            // unchecked, so the literal has to stay a well-formed GUID.
            pair.read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        }
        TProjekt& model = pair.designed->model;
        // A designed text that opens with a bracket is taken for a column list that brings its own
        // AS: "(a, b) AS SELECT id" follows the view's name directly, while "SELECT id FROM t"
        // gets "AS " put before it. A query that itself starts with a bracket therefore cannot be
        // written as a case without its own AS. Both lookups by name are used unchecked and need
        // the view to exist in the order model.
        model.Triggers.FindByName("v_customer_orders")->SOURCE = SplitLines(
            std::string("CREATE VIEW v_customer_orders ") + (c.designed[0] == '(' ? "" : "AS ") + c.designed);
        pair.read->Triggers.FindByName("v_customer_orders")->SOURCE = SplitLines(c.read);
        // The whole list of rows is compared, not just searched for the view. A change that also
        // showed up under another object would fail the case too.
        const std::vector<std::string> changed =
            c.changed ? std::vector<std::string>{"Views [v_customer_orders] 3"} : std::vector<std::string>{};
        // The comparison must not depend on which side is the designed one, so the same rows are
        // expected with the models swapped. A rule that rewrites only the left text would pass
        // here and fail on the next line.
        EXPECT_EQ(ChangedRows(model, *pair.read), changed);
        EXPECT_EQ(ChangedRows(*pair.read, model), changed);
    }
}

// The server drops OUTER, the AS before a table alias and the brackets round the ON condition. The
// qualifiers matter here, since a and b both are in reach: "b.id" in place of "a.id" is another
// column.
constexpr const char* kPgJoin =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT a.id,\n    b.qty\n   FROM t a\n"
    "     LEFT JOIN u b ON b.t_id = a.id;";
// Three additions of the server meet here: EXISTS stands in brackets, whole numbers compared with
// price become 1::numeric and 0::numeric, and both sides of the name comparison are cast to text.
// The brackets round the OR are not decoration, as AND binds tighter and would otherwise take only
// one of the price conditions.
constexpr const char* kPgWhere =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT t.id\n   FROM t\n"
    "  WHERE (EXISTS ( SELECT 1\n           FROM u\n          WHERE u.t_id = t.id)) AND "
    "(t.price > 1::numeric OR t.price < 0::numeric) AND t.name::text = 'x'::text;";
// PostgreSQL brackets arithmetic beside a comparison.
constexpr const char* kPgArithmetic =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT t.id\n   FROM t\n  WHERE t.price < (t.qty + 1::numeric);";
// The name of the first branch is repeated on the second, so "u.t_id AS ident" appears although
// the designed second branch gave no alias or another one.
constexpr const char* kPgUnion =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT t.id AS ident\n   FROM t\nUNION\n"
    " SELECT u.t_id AS ident\n   FROM u;";
// IN (1, 2, 3) comes back as = ANY over an array, and -1 as the quoted '-1' cast to integer. The
// quotes alone must not make it a string, while 1 without the sign must still count as a change.
constexpr const char* kPgIn =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT u.id\n   FROM u\n"
    "  WHERE (u.qty = ANY (ARRAY[1, 2, 3])) AND u.id > '-1'::integer AND (u.qty + 1) * 2 > 3;";

// A list of one value is no array: IN (5) is kept as = 5 and NOT IN (7) as <> 7, and != is written
// as <>.
constexpr const char* kPgOne =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT u.id\n   FROM u\n"
    "  WHERE u.qty = 5 AND u.id <> 7 AND u.qty <> 3;";
// With strings the elements are cast one by one and the array once more as a whole, so both layers
// of casts have to be seen through before 'a' and 'b' can be compared with the designed list.
constexpr const char* kPgStrings =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT t.id\n   FROM t\n"
    "  WHERE (t.name::text = ANY (ARRAY['a'::character varying, 'b'::character varying]::text[])) AND "
    "t.name::text <> 'c'::text;";
// Untyped NULL and 'lit' gain a cast to text. The decimal keeps its digits as written, which is
// why the case with 2.5 in place of 2.50 counts as a change.
constexpr const char* kPgLiterals =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT u.id,\n    true AS f,\n    NULL::text AS z,\n"
    "    'lit'::text AS s,\n    2.50 AS d\n   FROM u;";

// The cast on 3 is the server's addition, while the one on 1 was designed. Without any cast 1 / 3
// is integer division and gives 0 instead of 0.333, so a cast of a whole number to numeric may not
// be dropped everywhere.
constexpr const char* kPgDivided =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT u.id,\n    1::numeric / 3::numeric AS r\n   FROM u;";
// BETWEEN 1 AND 9 is split into >= 1 AND <= 9, and NOT BETWEEN 20 AND 30 into < 20 OR > 30. The
// server leaves out brackets that AND before OR makes needless, and ASC as the default order.
constexpr const char* kPgBetween =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT u.id\n   FROM u\n"
    "  WHERE u.qty >= 1 AND u.qty <= 9 OR u.qty < 20 OR u.qty > 30\n  ORDER BY u.id;";
// The column list of the view has vanished into aliases, so "(a, b) AS SELECT id, ..." and "SELECT
// id AS a, ..." lead to this same text.
constexpr const char* kPgListed =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT t.id AS a,\n    upper(t.name::text) AS b\n   FROM t;";

// The server writes types by their long names: int8 becomes bigint, float8 double precision,
// timestamptz timestamp with time zone, and decimal numeric. Lengths and precisions such as (10,2)
// stay with the type.
constexpr const char* kPgCasts =
    "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT t.price::integer AS p,\n    (t.qty + 1)::bigint AS q,\n"
    "    t.name::character varying(10) AS n,\n    now()::date AS today,\n    t.qty::numeric(10,2) AS nq,\n"
    "    t.price::double precision AS f,\n    t.name::timestamp with time zone AS tz,\n"
    "    t.name::timestamp(3) without time zone AS ts,\n    t.qty::text::integer AS r,\n"
    "    upper(t.name::text)::character(2) AS c\n   FROM t\n  WHERE t.price::bigint > 2;";

// CAST(x AS type) as PostgreSQL 15 wrote it back (x::type under its own type names); another type,
// another value or brackets that change the value stay a change.
TEST(ViewQueryComparison, APostgresCastIsTheFormTheServerWritesBack) {
    // The same casts stand here in the standard form and in kColons in the short one. Both must
    // match the one server text, so a cast added to one query belongs in the other and in kPgCasts
    // as well.
    constexpr const char* kCasts =
        "SELECT CAST(price AS int) AS p, CAST(qty + 1 AS int8) AS q, CAST(name AS varchar(10)) AS n, "
        "CAST(now() AS date) AS today, CAST(qty AS decimal(10,2)) AS nq, CAST(price AS float8) AS f, "
        "CAST(name AS timestamptz) AS tz, CAST(name AS timestamp(3)) AS ts, CAST(CAST(qty AS text) AS int) AS r, "
        "CAST(upper(name) AS char(2)) AS c FROM t WHERE CAST(price AS bigint) > 2";
    // The brackets in (qty + 1)::int8 are needed because :: binds tighter than +. Without them
    // only the 1 would be cast, and that is one of the changed texts below.
    constexpr const char* kColons =
        "SELECT price::int AS p, (qty + 1)::int8 AS q, name::varchar(10) AS n, now()::date AS today, "
        "qty::decimal(10,2) AS nq, price::float8 AS f, name::timestamptz AS tz, name::timestamp(3) AS ts, "
        "qty::text::int AS r, upper(name)::char(2) AS c FROM t WHERE price::bigint > 2";
    // Replaces the first occurrence only. If the fragment is not in the text, find gives npos and
    // replace throws std::out_of_range, so a fragment that no longer fits the query stops the test
    // instead of yielding an unchanged text.
    const auto with = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each entry differs from a matching query in one place, so a failure points at one rule. The
    // texts are kept in this array because the cases take only pointers to them. Where a fragment
    // could stand for several casts, more of its surroundings is given, as in "CAST(price AS
    // bigint) > 2", which is the cast in the WHERE clause.
    const std::string changed[] = {
        with(kCasts, "CAST(price AS int)", "CAST(price AS bigint)"),
        with(kCasts, "CAST(qty + 1 AS int8)", "CAST(qty AS int8) + 1"),
        with(kCasts, "varchar(10)", "varchar(12)"),
        with(kCasts, "CAST(name AS timestamptz)", "CAST(name AS timestamp)"),
        with(kCasts, "CAST(name AS timestamp(3))", "CAST(name AS timestamptz(3))"),
        with(kCasts, "CAST(CAST(qty AS text) AS int)", "CAST(qty AS int)"),
        with(kCasts, "CAST(price AS bigint) > 2", "CAST(price AS int) > 2"),
        with(kColons, "(qty + 1)::int8", "qty + 1::int8"),
    };
    // The two unaltered queries come first as the counterpart of the changed ones: without them, a
    // comparison that reported every cast as a change would pass.
    std::vector<ViewCase> cases = {{kPostgres, kCasts, kPgCasts, false}, {kPostgres, kColons, kPgCasts, false}};
    for (const std::string& text : changed) {
        // The loop variable must stay a reference. With a copy, c_str() would point into a string
        // that is gone after this round, before ExpectViewCases reads it.
        cases.push_back({kPostgres, text.c_str(), kPgCasts, true});
    }
    ExpectViewCases(cases);
}

// "*" over one table of the model (category: category_id, name, parent_category_id), which both servers list by its
// columns when they keep the view. Another list of columns, or a table the model lacks, stays a change.
TEST(ViewQueryComparison, AStarOverOneTableIsTheColumnListTheServerKeeps) {
    // The columns stand in the order of the table in the model, each with the table's name before
    // it, as no alias was given.
    constexpr const char* kPgStar =
        "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT category.category_id,\n    category.name,\n"
        "    category.parent_category_id\n   FROM category;";
    // Here the star is qualified by an alias and followed by another column: c.* opens into three
    // columns and upper(name) AS u stays the fourth.
    constexpr const char* kPgAliased =
        "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT c.category_id,\n    c.name,\n"
        "    c.parent_category_id,\n    upper(c.name::text) AS u\n   FROM category c\n  WHERE c.name::text <> "
        "'x'::text;";
    // Lacks the third column, so a star opened from the model gives three columns against two.
    constexpr const char* kPgTwo =
        "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT category.category_id,\n    category.name\n"
        "   FROM category;";
    // Holds the same columns with the first two swapped. The order of columns is part of what a
    // view gives, so a comparison by set would be wrong.
    constexpr const char* kPgSwapped =
        "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT category.name,\n    category.category_id,\n"
        "    category.parent_category_id\n   FROM category;";
    // With no table t in the model there are no columns to put in place of the star, so it cannot
    // be shown to equal t.id.
    constexpr const char* kPgUnknown = "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT t.id\n   FROM t;";
    // MariaDB writes an alias for each column even where it equals the column's name. These have
    // to be read as no alias at all.
    constexpr const char* kMyStar =
        "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect `category`.`category_id` AS `category_id`,"
        "`category`.`name` AS `name`,`category`.`parent_category_id` AS `parent_category_id` from `category`;";
    // Adds an alias for the table and ucase, which is how the server writes upper. The case with
    // lower shows that only functions of the same meaning are matched.
    constexpr const char* kMyAliased =
        "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect `c`.`category_id` AS `category_id`,`c`.`name` AS "
        "`name`,`c`.`parent_category_id` AS `parent_category_id`,ucase(`c`.`name`) AS `u` from `category` `c` "
        "where `c`.`name` <> 'x';";
    // A star matches only where the model can say what it stands for. The changed cases try what
    // could slip through: a missing column, another order, an unknown table, a star over a join,
    // another table, and a difference elsewhere in a query whose star does match.
    ExpectViewCases({
        {kPostgres, "SELECT * FROM category", kPgStar, false},
        {kPostgres, "SELECT category.* FROM category", kPgStar, false},
        {kPostgres, "SELECT c.*, upper(name) AS u FROM category c WHERE c.name <> 'x'", kPgAliased, false},
        {kPostgres, "SELECT * FROM category", kPgTwo, true},
        {kPostgres, "SELECT * FROM category", kPgSwapped, true},
        {kPostgres, "SELECT c.*, upper(name) AS u FROM category c WHERE c.name <> 'y'", kPgAliased, true},
        {kPostgres, "SELECT * FROM t", kPgUnknown, true},
        {kPostgres, "SELECT * FROM category c JOIN product p ON p.code = c.name", kPgStar, true},
        {kMariaDb, "SELECT * FROM category", kMyStar, false},
        {kMariaDb, "SELECT c.*, upper(name) AS u FROM category c WHERE c.name <> 'x'", kMyAliased, false},
        {kMariaDb, "SELECT * FROM product", kMyStar, true},
        {kMariaDb, "SELECT c.*, lower(name) AS u FROM category c WHERE c.name <> 'x'", kMyAliased, true},
    });
}

// The cases come in groups round one server text: spellings that must match it, then texts that
// differ in one point. When a rule of the comparison is loosened, the second kind shows whether it
// now swallows a real change.
TEST(ViewQueryComparison, APostgresQueryRebuiltFromItsParseIsTheDesignedOne) {
    // A missing qualifier is harmless with one table in reach, so "id" matches "t.id"; with two it
    // is kept. Brackets are dropped only if the reading stays: for qty 1, (qty + 1) * 2 > 3 is 4 >
    // 3 and true, but qty + 1 * 2 > 3 is 3 > 3 and false. Keywords and plain names match in any
    // letter case, while 'x' and 'y' must differ. A CHECK OPTION without a word means CASCADED, so
    // LOCAL is a change.
    ExpectViewCases({
        {kPostgres, "SELECT id FROM t WHERE price < qty + 1", kPgArithmetic, false},
        {kPostgres, "SELECT id FROM t WHERE (price) < (qty + 1)", kPgArithmetic, false},
        {kPostgres, "SELECT id FROM t WHERE price < qty + 2", kPgArithmetic, true},
        {kPostgres, "SELECT id FROM t WHERE price < qty", kPgArithmetic, true},
        {kPostgres, "SELECT id FROM t WHERE price < (qty + 1) * 1", kPgArithmetic, true},
        {kPostgres, "SELECT id FROM t WHERE price <@ (qty + 1)", kPgArithmetic, true},
        {kPostgres, "SELECT id FROM t WHERE price < (qty || 1)", kPgArithmetic, true},
        {kPostgres, "SELECT a.id, b.qty FROM t AS a LEFT OUTER JOIN u b ON (b.t_id = a.id)", kPgJoin, false},
        {kPostgres, "select A.ID, B.QTY from T A left join U B on B.T_ID = A.ID;", kPgJoin, false},
        {kPostgres, "SELECT a.id, b.qty FROM t a LEFT JOIN u b ON b.t_id = a.qty", kPgJoin, true},
        {kPostgres, "SELECT a.id, b.qty FROM t a JOIN u b ON b.t_id = a.id", kPgJoin, true},
        // A qualifier names one of two tables.
        {kPostgres, "SELECT b.id, b.qty FROM t a LEFT JOIN u b ON b.t_id = a.id", kPgJoin, true},
        {kPostgres, "SELECT a.id, b.qty AS qty FROM t a LEFT JOIN u b ON b.t_id = a.id", kPgJoin, false},
        {kPostgres, "SELECT a.id, b.qty AS amount FROM t a LEFT JOIN u b ON b.t_id = a.id", kPgJoin, true},
        {kPostgres,
         "SELECT id FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.t_id = t.id) AND (price > 1 OR price < 0)"
         " AND name = 'x'",
         kPgWhere, false},
        // Brackets that change the reading, another literal, a cast of another type.
        {kPostgres,
         "SELECT id FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.t_id = t.id) AND price > 1 OR price < 0"
         " AND name = 'x'",
         kPgWhere, true},
        {kPostgres,
         "SELECT id FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.t_id = t.id) AND (price > 1 OR price < 0)"
         " AND name = 'y'",
         kPgWhere, true},
        {kPostgres,
         "SELECT id FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.t_id = t.id) AND (price > 1 OR price < 0)"
         " AND name::bpchar(3) = 'x'",
         kPgWhere, true},
        {kPostgres,
         "SELECT id FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.t_id = t.id) AND (price > 1 OR price < 0)"
         " AND name = 'x'::date",
         kPgWhere, true},
        // A whole number made numeric to be divided divides otherwise; a decimal made whole is another value.
        {kPostgres, "SELECT id, 1::numeric / 3 AS r FROM u", kPgDivided, false},
        {kPostgres, "SELECT id, 1 / 3 AS r FROM u", kPgDivided, true},
        {kPostgres, "SELECT id, 1.5::integer AS r FROM u",
         "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT u.id,\n    1.5 AS r\n   FROM u;", true},
        // The first branch names the columns; a later one's names count for nothing.
        {kPostgres, "SELECT id AS ident FROM t UNION SELECT t_id FROM u", kPgUnion, false},
        {kPostgres, "SELECT id AS ident FROM t UNION SELECT t_id AS other FROM u", kPgUnion, false},
        {kPostgres, "SELECT id AS other FROM t UNION SELECT t_id FROM u", kPgUnion, true},
        {kPostgres, "SELECT id AS ident FROM t UNION ALL SELECT t_id FROM u", kPgUnion, true},
        {kPostgres, "SELECT id FROM u WHERE qty IN (1, 2, 3) AND id > -1 AND (qty + 1) * 2 > 3", kPgIn, false},
        {kPostgres, "SELECT id FROM u WHERE qty IN (1, 2) AND id > -1 AND (qty + 1) * 2 > 3", kPgIn, true},
        {kPostgres, "SELECT id FROM u WHERE qty NOT IN (1, 2, 3) AND id > -1 AND (qty + 1) * 2 > 3", kPgIn, true},
        {kPostgres, "SELECT id FROM u WHERE qty IN (1, 2, 3) AND id > 1 AND (qty + 1) * 2 > 3", kPgIn, true},
        {kPostgres, "SELECT id FROM u WHERE qty IN (1, 2, 3) AND id > -1 AND qty + 1 * 2 > 3", kPgIn, true},
        {kPostgres, "SELECT id FROM u WHERE qty IN (5) AND id NOT IN (7) AND qty != 3", kPgOne, false},
        {kPostgres, "SELECT id FROM u WHERE qty IN (5) AND id IN (7) AND qty != 3", kPgOne, true},
        {kPostgres, "SELECT id FROM t WHERE name IN ('a', 'b') AND name NOT IN ('c')", kPgStrings, false},
        {kPostgres, "SELECT id FROM t WHERE name IN ('a', 'x') AND name NOT IN ('c')", kPgStrings, true},
        {kPostgres, "SELECT id, TRUE AS f, NULL AS z, 'lit' AS s, 2.50 AS d FROM u", kPgLiterals, false},
        {kPostgres, "SELECT id, TRUE AS f, NULL AS z, 'lit' AS s, 2.5 AS d FROM u", kPgLiterals, true},
        {kPostgres, "SELECT id, FALSE AS f, NULL AS z, 'lit' AS s, 2.50 AS d FROM u", kPgLiterals, true},
        {kPostgres, "SELECT id FROM u WHERE qty BETWEEN 1 AND 9 OR qty NOT BETWEEN 20 AND 30 ORDER BY id ASC",
         kPgBetween, false},
        {kPostgres, "SELECT id FROM u WHERE (qty >= 1 AND qty <= 9) OR (qty < 20 OR qty > 30) ORDER BY id", kPgBetween,
         false},
        {kPostgres, "SELECT id FROM u WHERE qty BETWEEN 1 AND 9 OR qty BETWEEN 20 AND 30 ORDER BY id", kPgBetween,
         true},
        {kPostgres, "SELECT id FROM u WHERE qty BETWEEN 1 AND 8 OR qty NOT BETWEEN 20 AND 30 ORDER BY id", kPgBetween,
         true},
        {kPostgres, "SELECT id FROM u WHERE qty BETWEEN 1 AND 9 OR qty NOT BETWEEN 20 AND 30 ORDER BY id DESC",
         kPgBetween, true},
        {kPostgres, "SELECT id FROM u WHERE qty >= 1 AND (qty <= 9 OR qty < 20) OR qty > 30 ORDER BY id", kPgBetween,
         true},
        // A column list names the columns as aliases do.
        {kPostgres, "(a, b) AS SELECT id, upper(name) FROM t", kPgListed, false},
        {kPostgres, "SELECT id AS a, upper(name) AS b FROM t", kPgListed, false},
        {kPostgres, "(a, c) AS SELECT id, upper(name) FROM t", kPgListed, true},
        {kPostgres, "(a, b) AS SELECT id, lower(name) FROM t", kPgListed, true},
        // The options of the view itself.
        {kPostgres, "SELECT a.id, b.qty FROM t a LEFT JOIN u b ON b.t_id = a.id WITH CASCADED CHECK OPTION",
         "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT a.id,\n    b.qty\n   FROM t a\n"
         "     LEFT JOIN u b ON b.t_id = a.id\nWITH CHECK OPTION;",
         false},
        {kPostgres, "SELECT a.id, b.qty FROM t a LEFT JOIN u b ON b.t_id = a.id WITH LOCAL CHECK OPTION",
         "CREATE OR REPLACE VIEW v_customer_orders AS\n SELECT a.id,\n    b.qty\n   FROM t a\n"
         "     LEFT JOIN u b ON b.t_id = a.id\nWITH CASCADED CHECK OPTION;",
         true},
    });
}

// The joins are nested in brackets from the left: t with u first, then w. The designed text that
// joins u with w first has the same tables and conditions and still must be a change.
constexpr const char* kMyJoin =
    "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect `t`.`id` AS `id`,`u`.`qty` AS `qty`,`w`.`note` AS "
    "`note` from ((`t` join `u` on(`u`.`t_id` = `t`.`id`)) left join `w` on(`w`.`u_id` = `u`.`id`)) where "
    "`w`.`note` <> 'n';";
// COUNT(*) comes back as count(0), UPPER as ucase, and EXISTS gains a limit 1 that cannot alter
// its result. COUNT(id) is no such rewriting, since it skips rows where id is null.
constexpr const char* kMyGroup =
    "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect `u`.`t_id` AS `t_id`,count(0) AS `n`,ucase(`u`.`t_id`)"
    " AS `m` from `u` where exists(select 1 from `w` where `w`.`u_id` = `u`.`id` limit 1) group by `u`.`t_id` "
    "having count(0) > 1;";

// SUBSTRING becomes substr and CURRENT_DATE becomes curdate(). ASC is left out, but desc stays, so
// each sort key has to be compared with its own direction.
constexpr const char* kMyFunctions =
    "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect substr(`t`.`name`,1,2) AS `a`,curdate() AS `h` from `t` "
    "order by `t`.`id`,`t`.`name` desc;";
// The column list goes to the first select only. The second keeps names of its own, `id` and `1`,
// which must be ignored just as a later branch's aliases are.
constexpr const char* kMyListed =
    "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect `u`.`id` AS `a`,`u`.`qty` AS `b` from `u` union select "
    "`t`.`id` AS `id`,1 AS `1` from `t`;";

// Works like the PostgreSQL test but with this server's habits: backquotes, qualified names, an
// alias on each column, and other names for common functions.
TEST(ViewQueryComparison, AMariaDbQueryRebuiltFromItsParseIsTheDesignedOne) {
    // TRUE comes back as 1 here, so these two must match for this database. Letter case inside a
    // string counts, so 'N' is not 'n'. In the quote cases the C++ text \\n is a backslash and an
    // n in the SQL; leaving out that backslash is a change, while '' against \' is none. An
    // ALGORITHM or SQL SECURITY clause makes a change even when the query itself is equal.
    ExpectViewCases({
        {kMariaDb,
         "SELECT t.id, u.qty, w.note FROM t JOIN u ON u.t_id = t.id LEFT JOIN w ON w.u_id = u.id WHERE w.note <> 'n'",
         kMyJoin, false},
        {kMariaDb,
         "SELECT t.id, u.qty, w.note FROM t INNER JOIN u ON (u.t_id = t.id) LEFT OUTER JOIN w ON w.u_id = u.id "
         "WHERE (w.note <> 'n')",
         kMyJoin, false},
        {kMariaDb,
         "SELECT t.id, u.qty, w.note FROM t JOIN u ON u.t_id = t.id LEFT JOIN w ON w.u_id = u.id WHERE w.note <> 'N'",
         kMyJoin, true},
        // A join on the right reads otherwise.
        {kMariaDb,
         "SELECT t.id, u.qty, w.note FROM t JOIN (u LEFT JOIN w ON w.u_id = u.id) ON u.t_id = t.id "
         "WHERE w.note <> 'n'",
         kMyJoin, true},
        {kMariaDb,
         "SELECT t_id, COUNT(*) AS n, UPPER(t_id) AS m FROM u WHERE EXISTS (SELECT 1 FROM w WHERE w.u_id = u.id) "
         "GROUP BY t_id HAVING COUNT(*) > 1",
         kMyGroup, false},
        {kMariaDb,
         "SELECT t_id, COUNT(*) AS n, LOWER(t_id) AS m FROM u WHERE EXISTS (SELECT 1 FROM w WHERE w.u_id = u.id) "
         "GROUP BY t_id HAVING COUNT(*) > 1",
         kMyGroup, true},
        {kMariaDb,
         "SELECT t_id, COUNT(id) AS n, UPPER(t_id) AS m FROM u WHERE EXISTS (SELECT 1 FROM w WHERE w.u_id = u.id) "
         "GROUP BY t_id HAVING COUNT(*) > 1",
         kMyGroup, true},
        {kMariaDb,
         "SELECT t_id, COUNT(*) AS n, UPPER(t_id) AS m FROM u WHERE EXISTS (SELECT 1 FROM w WHERE w.u_id = u.id) "
         "GROUP BY t_id HAVING COUNT(*) > 2",
         kMyGroup, true},
        {kMariaDb, "SELECT id, TRUE AS f, NULL AS z, 'lit' AS s FROM u WHERE qty IN (5) AND qty != 3",
         "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect `u`.`id` AS `id`,1 AS `f`,NULL AS `z`,'lit' AS `s` "
         "from `u` where `u`.`qty` = 5 and `u`.`qty` <> 3;",
         false},
        {kMariaDb, "SELECT id, TRUE AS f, NULL AS z, 'lit' AS s FROM u WHERE qty IN (5) AND qty != 4",
         "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect `u`.`id` AS `id`,1 AS `f`,NULL AS `z`,'lit' AS `s` "
         "from `u` where `u`.`qty` = 5 and `u`.`qty` <> 3;",
         true},
        {kMariaDb, "(a, b) AS SELECT id, qty FROM u UNION SELECT id, 1 FROM t", kMyListed, false},
        {kMariaDb, "(a, b, c) AS SELECT id, qty, 1 FROM u UNION SELECT id, 1, 2 FROM t", kMyListed, true},
        {kMariaDb, "(b, a) AS SELECT id, qty FROM u UNION SELECT id, 1 FROM t", kMyListed, true},
        {kMariaDb, "SELECT SUBSTRING(name, 1, 2) AS a, CURRENT_DATE AS h FROM t ORDER BY id ASC, name DESC",
         kMyFunctions, false},
        {kMariaDb, "SELECT SUBSTRING(name, 1, 2) AS a, CURRENT_DATE AS h FROM t ORDER BY id DESC, name DESC",
         kMyFunctions, true},
        // A quote inside a string MariaDB writes as \', which reads as the doubled one.
        {kMariaDb, "SELECT 'it''s; -- \\n' AS q FROM t",
         "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect 'it\\'s; -- \\n' AS `q` from `t`;", false},
        {kMariaDb, "SELECT 'it''s; -- n' AS q FROM t",
         "CREATE OR REPLACE VIEW `v_customer_orders` AS\nselect 'it\\'s; -- \\n' AS `q` from `t`;", true},
        // The view's options: its algorithm and security where not the server's default.
        {kMariaDb, "SELECT id FROM t",
         "CREATE OR REPLACE ALGORITHM = MERGE VIEW `v_customer_orders` AS\nselect `t`.`id` AS `id` from `t`;", true},
        {kMariaDb, "SELECT id FROM t",
         "CREATE OR REPLACE SQL SECURITY INVOKER VIEW `v_customer_orders` AS\nselect `t`.`id` AS `id` from `t`;", true},
    });
}

}  // namespace view_query
}  // namespace zentaro::testing
