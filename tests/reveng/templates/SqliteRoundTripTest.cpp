#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "project/editing/ModelEditing.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SqlitePlaces.h"
#include "reveng/templates/TemplateFixtures.h"
#include "support/RunProgram.h"
#include "support/ServerClients.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"
#include "support/project/OrderModel.h"
#include "versions/alter/AlterPair.h"
#include "versions/compare/TProjZmeny.h"

// SQLite read into a model, generated into a new file and read again; no server needed.
namespace zentaro::testing {
namespace {

StringList QuerySqliteFile(const std::string& file, const std::string& sql) {
    StringList lines = SplitLines(RunProgram({"sqlite3", file, sql}, "").output);
    lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
    return lines;
}

// An SQL text with each comment a blank; strings and quoted names are kept whole. Lines end in
// character 31 (as read by SqliteCatalogue).
std::string SqliteWithoutComments(const std::string& sql) {
    std::string text;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const size_t end = sql.find(close, i + 1);
            const size_t last = end == std::string::npos ? sql.size() - 1 : end;
            text += sql.substr(i, last + 1 - i);
            i = last;
        } else if (sql.compare(i, 2, "--") == 0) {
            i = std::min(sql.find('\x1f', i), sql.size()) - 1;
            text += ' ';
        } else if (sql.compare(i, 2, "/*") == 0) {
            const size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 1;
            text += ' ';
        } else {
            text += c;
        }
    }
    return text;
}

// The bodies of the checks, the collations and the deferrable clauses of a CREATE TABLE text:
// what the catalogue's pragmas do not show.
StringList SqliteClausesOf(const std::string& table, const std::string& sql) {
    StringList found;
    static const std::regex check(R"(\bCHECK\s*\()", std::regex::icase);
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), check); it != std::sregex_iterator(); ++it) {
        size_t end = static_cast<size_t>(it->position() + it->length());
        const size_t start = end;
        for (int depth = 1; end < sql.size() && depth > 0; ++end) {
            depth += sql[end] == '(' ? 1 : sql[end] == ')' ? -1 : 0;
        }
        found.push_back("check " + table + " " + sql.substr(start, end - 1 - start));
    }
    static const std::regex others(R"(\b(COLLATE\s+\w+|DEFERRABLE\s+INITIALLY\s+\w+))", std::regex::icase);
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), others); it != std::sregex_iterator(); ++it) {
        found.push_back("clause " + table + " " + (*it)[1].str());
    }
    return found;
}

// The catalogue of a file as sorted lines: each table with WITHOUT ROWID and STRICT; its columns with
// their affinity, NOT NULL, default, key position and whether they are computed; its foreign keys
// with their rules; its indexes (those SQLite makes by their origin) with their columns' order and
// collation; the checks, collations and deferrable clauses of its text; views and triggers by text.
// Constraint names are left out.
StringList SqliteCatalogue(const std::string& file) {
    const std::string tables = " FROM sqlite_master m WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'";
    const std::string queries[] = {
        "SELECT 'table ' || name || ' ' || wr || ' ' || strict FROM pragma_table_list "
        "WHERE schema = 'main' AND type = 'table' AND name NOT LIKE 'sqlite_%'",
        "SELECT 'column ' || m.name || '.' || c.name || ' ' || CASE WHEN c.type LIKE '%INT%' THEN 'INTEGER' "
        "WHEN c.type LIKE '%CHAR%' OR c.type LIKE '%CLOB%' OR c.type LIKE '%TEXT%' THEN 'TEXT' "
        "WHEN c.type LIKE '%BLOB%' OR c.type = '' THEN 'BLOB' "
        "WHEN c.type LIKE '%REAL%' OR c.type LIKE '%FLOA%' OR c.type LIKE '%DOUB%' THEN 'REAL' ELSE 'NUMERIC' END "
        "|| ' ' || c.\"notnull\" || ' ' || coalesce(c.dflt_value, '-') || ' ' || c.pk || ' ' || c.hidden"
        " FROM sqlite_master m, pragma_table_xinfo(m.name) c WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'",
        "SELECT 'fk ' || m.name || ' ' || f.\"table\" || ' ' || f.\"from\" || '>' || coalesce(f.\"to\", "
        "(SELECT p.name FROM pragma_table_info(f.\"table\") p WHERE p.pk = f.seq + 1)) || ' ' || f.on_update || "
        "' ' || f.on_delete FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'",
        "SELECT 'index ' || m.name || ' ' || CASE WHEN l.origin = 'c' THEN l.name ELSE l.origin END || ' ' || "
        "l.\"unique\" || ' ' || l.partial || ' ' || (SELECT group_concat(coalesce(x.name, '(expression)') || ':' || "
        "CASE WHEN l.origin = 'pk' THEN '' ELSE x.\"desc\" END || ':' || x.coll, ',') FROM pragma_index_xinfo(l.name) "
        "x WHERE x.key = 1) FROM sqlite_master m, pragma_index_list(m.name) l "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'",
        "SELECT 'index ' || name || ' where ' || substr(sql, instr(upper(sql), ' WHERE ') + 7) FROM sqlite_master "
        "WHERE type = 'index' AND upper(sql) LIKE '% WHERE %'",
        "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || replace(sql, char(10), ' ') FROM sqlite_master "
        "WHERE type IN ('view', 'trigger')"};
    StringList all;
    for (const std::string& query : queries) {
        const StringList part = QuerySqliteFile(file, query);
        all.insert(all.end(), part.begin(), part.end());
    }
    for (const std::string& table : QuerySqliteFile(file, "SELECT m.name" + tables)) {
        const StringList sql = QuerySqliteFile(
            file, "SELECT replace(sql, char(10), char(31)) FROM sqlite_master WHERE name = '" + table + "'");
        const StringList clauses = SqliteClausesOf(table, SqliteWithoutComments(sql.empty() ? "" : sql[0]));
        all.insert(all.end(), clauses.begin(), clauses.end());
    }
    std::sort(all.begin(), all.end());
    return all;
}

// The lines of one list that the other lacks, each marked by its list ("-" first, "+" second).
std::string SqliteCatalogueDifference(const StringList& first, const StringList& second) {
    std::string text;
    for (const std::string& line : first) {
        if (std::find(second.begin(), second.end(), line) == second.end()) {
            text += "- " + line + "\n";
        }
    }
    for (const std::string& line : second) {
        if (std::find(first.begin(), first.end(), line) == first.end()) {
            text += "+ " + line + "\n";
        }
    }
    return text;
}

class SqliteRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { OdbcTestConfig::Instance().WriteDataSources(true); }

    SqliteFiles files_;
};

// The shop's file read, generated into a new file and read again gives the same model, and again from
// the new file; the files hold the same catalogue; the log names what the model cannot hold.
TEST_F(SqliteRoundTrip, TheShopComesBackTheSameTwiceInARow) {
    const RoundTripPlace shop = files_.Make("shop");
    const ProgramResult made = shop.run(FixtureText("sqlite-shop.sql"));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const RoundTripPlace pass1 = files_.Make("pass1");
    const RoundTrip first = RunRoundTrip(shop, pass1);
    ExpectSameModels(first);
    EXPECT_EQ(first.applied.output, "");
    const RoundTrip second = RunRoundTrip(pass1, files_.Make("pass2"));
    ExpectSameModels(second);
    EXPECT_EQ(second.script, first.script);

    const StringList catalogue = SqliteCatalogue(files_.File("shop"));
    EXPECT_EQ(SqliteCatalogueDifference(catalogue, SqliteCatalogue(files_.File("pass1"))), "") << first.script;
    EXPECT_GT(catalogue.size(), 250u) << "the catalogue is read";
    EXPECT_EQ(first.firstText.find("sqlite_"), std::string::npos) << "SQLite's own tables and names";

    for (const char* line : {
             "Not kept: tag.label: ON CONFLICT IGNORE",
             "Not kept: measurement: PRIMARY KEY (at DESC)",
             "Not kept: shipment: MATCH SIMPLE",
         }) {
        EXPECT_NE(first.first.log.find(std::string("log: ") + line + "\n"), std::string::npos) << line << "\n"
                                                                                               << first.first.log;
    }
    EXPECT_EQ(second.first.log.find("Not kept"), std::string::npos) << second.first.log;
    // A type the definition lacks is written as it was declared.
    EXPECT_NE(first.script.find("  detail JSON"), std::string::npos) << first.script;
    // Names a constraint keeps only in delimiters are held so, and written so.
    for (const char* name : {"<CHECKCONSTRAINT>\"status; -- ck\"</CHECKCONSTRAINT>", "\"it's product\""}) {
        EXPECT_NE(first.firstText.find(name), std::string::npos) << name;
    }
    EXPECT_NE(first.script.find("CONSTRAINT \"it's product\" FOREIGN KEY"), std::string::npos) << first.script;
}

// Checks of a column and over several columns, a key that reaches a table by two paths and accented
// names: the new file holds the same catalogue and the two read alike.
TEST_F(SqliteRoundTrip, ChecksAndAKeyReachedTwiceComeBack) {
    const RoundTripPlace source = files_.Make("crossing");
    const ProgramResult made = source.run(FixtureText("sqlite-crossing.sql"));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const RoundTrip trip = RunRoundTrip(source, files_.Make("crossed"));
    ExpectSameModels(trip);
    EXPECT_EQ(
        SqliteCatalogueDifference(SqliteCatalogue(files_.File("crossing")), SqliteCatalogue(files_.File("crossed"))),
        "")
        << trip.script;
}

// The shop with rows, changed in every way an alter script must take: columns added (one with an
// expression default), dropped (in place and by a rebuild), retyped and renamed, a check added, an
// index and a foreign key added and dropped, tables renamed and one dropped. The script keeps the
// rows, leaves no broken key and the file reads as the changed model, as a file made afresh does.
TEST_F(SqliteRoundTrip, TheAlterScriptTakesTheShopWithItsRowsToTheChangedModel) {
    const RoundTripPlace shop = files_.Make("shop");
    ProgramResult made = shop.run(FixtureText("sqlite-shop.sql") + FixtureText("sqlite-shop-rows.sql"));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const ReadModel old = ReadPlace(shop);
    ASSERT_NE(old.model, nullptr);
    std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    TProjekt& b = *changed;
    ModelBuilder build(b);
    TEntita& category = EntityNamed(b, "category");
    category.NAME = category.TABLENAME = "product_category";
    // Its foreign key to country is unnamed.
    TEntita& warehouse = EntityNamed(b, "warehouse");
    warehouse.NAME = warehouse.TABLENAME = "depot";
    // Its checks are statements of its Others, which name it as it was read: they are the table's
    // checks all the same. A model read from the altered file names it anew there.
    TEntita& coupon = EntityNamed(b, "coupon");
    coupon.NAME = coupon.TABLENAME = "voucher";
    const std::string renamed = GenerateCreateScript(b).text;
    EXPECT_NE(renamed.find("  CONSTRAINT coupon_sane CHECK (percent < 90 OR valid_until IS NOT NULL)"),
              std::string::npos)
        << renamed;
    EXPECT_EQ(renamed.find("alter table"), std::string::npos) << renamed;
    for (std::string& line : coupon.USERTRIGGER) {
        line = ReplaceTextAll(line, "alter table coupon ", "alter table voucher ");
    }
    DeleteEntity(b, EntityNamed(b, "blob_store").ID);
    TAtribut& phone = build.Attribute(EntityNamed(b, "Customer"), "phone", TypeByPhysicalName(b, "VARCHAR"));
    phone.LENGTH = 30;
    build.Attribute(EntityNamed(b, "payment"), "booked", TypeByPhysicalName(b, "DATE")).DEFAULT = "date('now')";
    // Of tables no key refers to: deleting a column migrates its table's keys again.
    DeleteAttribute(b, AttributeNamed(b, "audit_log", "who"));
    DeleteAttribute(b, AttributeNamed(b, "review", "rating"));
    AttributeNamed(b, "product_supplier", "cost").LENGTH = 12;
    AttributeNamed(b, "Order Items", "line_no").DATATYPEID = TypeByPhysicalName(b, "INTEGER");
    TAtribut& note = AttributeNamed(b, "Customer", "note");
    note.NAME = note.COLNAME = "remark";
    AttributeNamed(b, "payment", "amount").CHECK = "amount > 0";
    TIndex& byCurrency =
        build.Index(EntityNamed(b, "Order"), "order_currency_ix", {&AttributeNamed(b, "Order", "currency")});
    for (TIndex_item* item : b.IndexItems.Items()) {
        if (item->INDEXID == byCurrency.ID) {
            item->NAME = "currency";
            item->ORDINAL = 1;
        }
    }
    const int32_t droppedIndex = b.Indexes.FindByName("product_price_ix")->ID;
    for (int i = b.IndexItems.Count() - 1; i >= 0; --i) {
        if (b.IndexItems.GetItem(i)->INDEXID == droppedIndex) {
            b.IndexItems.DeleteAndFree(i);
        }
    }
    b.Indexes.DeleteById(droppedIndex);
    TRelace& paidIn = build.Relation(EntityNamed(b, "currency"), EntityNamed(b, "payment"), TRelace::kNonIdentifying);
    paidIn.FKCONSTRAINT = "payment_currency_fk";
    build.ForeignKey(EntityNamed(b, "payment"), AttributeNamed(b, "currency", "iso"), paidIn);
    for (TRelace* r : b.Relations.Items()) {
        if (r->CHILDENTITYID == EntityNamed(b, "employee").ID && r->PARENTENTITYID == EntityNamed(b, "department").ID) {
            DeleteRelation(b, r->ID);
            break;
        }
    }
    TAtribut& deptCode = AttributeNamed(b, "employee", "dept_code");
    deptCode.NAME = deptCode.COLNAME;

    const AlterLeg leg = RunAlterLeg(*old.model, b, shop, files_.Make("fresh"));
    ASSERT_NE(leg.altered.model, nullptr);
    ExpectAlteredAsMade(leg);
    const std::string file = files_.File("shop");
    EXPECT_EQ(QuerySqliteFile(file, "PRAGMA foreign_key_check"), StringList{});
    EXPECT_EQ(QuerySqliteFile(file, "PRAGMA integrity_check"), StringList{"ok"});
    const std::pair<const char*, StringList> rows[] = {
        {"SELECT id || ' ' || remark FROM \"Customer\" WHERE remark IS NOT NULL", {"1 it's Ann"}},
        {"SELECT product_id || ' ' || name || ' ' || price FROM product ORDER BY 1", {"1 Hammer 9.5", "2 Saw 19"}},
        {"SELECT order_id || ' ' || line_no || ' ' || quantity FROM \"Order Items\"", {"1 1 2"}},
        {"SELECT amount || ' ' || reference || ' ' || (booked IS NOT NULL) FROM payment", {"19 R-1 1"}},
        {"SELECT name || ' ' || vat_no FROM supplier", {"Acme DE123"}},
        {"SELECT cost FROM product_supplier", {"5.25"}},
        {"SELECT category_id || ' ' || name FROM product_category ORDER BY 1", {"1 Tools", "2 Hammers"}},
        {"SELECT count(*) FROM stock", {"2"}},
        {"SELECT code || ' ' || name FROM depot", {"W1 North"}},
        {"SELECT count(*) FROM sqlite_master WHERE name = 'voucher' AND sql LIKE '%coupon_sane CHECK%'", {"1"}},
        {"SELECT count(*) FROM sqlite_master WHERE name IN ('category', 'warehouse', 'coupon', 'blob_store')", {"0"}},
        {"SELECT gross FROM invoice", {"19"}},
    };
    for (const auto& [query, expected] : rows) {
        EXPECT_EQ(QuerySqliteFile(file, query), expected) << query << "\n" << leg.script;
    }
}

// A model named in accented letters: its create script writes bare the names SQLite takes
// unquoted, also where a placeholder makes a name (the index in the table's "Others") as they stand; a name with a
// blank stays delimited. The database read back generates the same database.
TEST_F(SqliteRoundTrip, AccentedNamesAreWrittenBareAndComeBackTheSame) {
    ExpectAccentedRoundTrip(
        4000, true, {files_.Make("cz1"), files_.Make("cz2"), files_.Make("cz3")},
        {"CREATE TABLE Zákazník (", "CREATE INDEX ix_Zákazník_name ON Zákazník (name);",
         "CREATE TABLE \"Položky objednávky\" (", "Částka NUMERIC(10,2) NOT NULL CHECK (Částka >= 0)"},
        {"Objednávka", "Objednávka.ix_objednávka_částka", "Položky objednávky", "Zákazník",
         "Zákazník.ix_Zákazník_name"});
}

// Checks and defaults a user ends in a line comment: each ends its line, and both scripts run.
TEST_F(SqliteRoundTrip, ChecksAndDefaultsEndingInALineCommentEndTheirLine) {
    ExpectLineCommentsEnded(files_.Make("clause"), files_.Make("clause_made"),
                            "CREATE TABLE clause_t (id INTEGER PRIMARY KEY, v INTEGER, w INTEGER);\n"
                            "INSERT INTO clause_t VALUES (1, 2, 3);",
                            "SELECT count(*) FROM clause_t WHERE v = 2 AND w = 3");
}

// A parent edited (a column added, one renamed) leaves its child's INTEGER key column as the database
// gave it, though the parent's counter key migrates as BIGINT: the alter script leaves the child alone.
// In a model as read and in one read back from its file.
TEST_F(SqliteRoundTrip, EditingAParentLeavesTheTypeOfItsChildsKeyColumn) {
    const std::string schema =
        "CREATE TABLE parent (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT);\n"
        "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER REFERENCES parent (id));\n"
        "INSERT INTO parent (name) VALUES ('p');\nINSERT INTO child VALUES (1, 1);";
    struct Edit {
        const char* name;
        void (*change)(TProjekt&);
    };
    const Edit edits[] = {
        {"added",
         [](TProjekt& m) {
             ModelBuilder(m).Attribute(EntityNamed(m, "parent"), "note", TypeByPhysicalName(m, "TEXT"));
         }},
        {"renamed",
         [](TProjekt& m) {
             TAtribut& name = AttributeNamed(m, "parent", "name");
             name.NAME = name.COLNAME = "title";
         }},
    };
    for (const Edit& edit : edits) {
        for (const bool fromFile : {false, true}) {
            const std::string label = std::string(edit.name) + (fromFile ? "_file" : "_read");
            SCOPED_TRACE(label);
            const RoundTripPlace place = files_.Make("edited_" + label);
            ASSERT_EQ(place.run(schema).exitCode, 0);
            const ReadModel old = ReadPlace(place);
            ReadModel again = ReadPlace(place);
            ASSERT_TRUE(old.model != nullptr && again.model != nullptr);
            std::unique_ptr<TProjekt> copy = fromFile ? ReadBack(*again.model) : nullptr;
            TProjekt& changed = fromFile ? *copy : *again.model;
            edit.change(changed);
            CheckAttributes(changed, EntityNamed(changed, "parent").ID, true, false);
            RemoveOrphanAttributes(changed);
            EXPECT_EQ(AttributeNamed(changed, "child", "parent_id").DATATYPEID, TypeByPhysicalName(changed, "INTEGER"));
            const AlterLeg leg =
                RunAlterLeg(*old.model, changed, place, files_.Make("made_" + label), {}, TProjZmeny::kByPhysicalName);
            ExpectAlteredAsMade(leg);
            EXPECT_EQ(leg.script.find("child"), std::string::npos) << leg.script;
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
