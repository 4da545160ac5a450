/*
 * Runs generated create scripts through database clients and checks that the tables then behave as
 * designed. Each entry of the design table builds a small model in a callback, taking type names
 * from the server's own texts; the parameterized test generates the script, runs it twice, adds
 * the accepted rows, tries the refused one and compares a query's answer. Two further tests do
 * much the same for PostgreSQL and MariaDB alone, with models tied to one server's syntax. Where
 * no client can be made, the test is skipped. The text EnterScratch returns leads each Execute
 * until LeaveScratch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "project/editing/ModelEditing.h"
#include "support/ClientProgram.h"
#include "support/ServerClients.h"
#include "support/TempFolder.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

// Each database's types and texts the designs use.
struct DesignTexts {
    // The servers' entries fill this struct by position, so a field added or moved here must be
    // added or moved in each of them too.
    const char* integer;
    const char* identity;     // in a two-column key; SQLite has none there
    const char* ownIdentity;  // a key of its own
    const char* varchar;
    const char* timestamp;
    const char* nowDefault;
    const char* callDefault;  // a default calling a function, as users write it
};

struct DesignServer {
    // Chooses the definition the project is loaded with; 4000 also makes the test turn on SQLite's
    // foreign keys.
    int32_t databaseId;
    const char* name;
    // A null result means there is no server, and SetUp turns it into a skip. The PostgreSQL,
    // MariaDB and Firebird makers ignore the folder.
    std::unique_ptr<ServerClient> (*make)(const std::string& folder);
    DesignTexts texts;
};

struct Design {
    const char* what;
    std::function<void(ShippedProject&, const DesignTexts&)> build;
    const char* rows;     // run after the script, with stop-on-error
    // Sent in a batch of its own: together with the accepted rows, a failing exit code would not
    // tell which statement was refused.
    const char* refused;  // a row the design refuses
    // Asked after the refused row was tried, so a count also shows that the row left nothing
    // behind.
    const char* query;    // answers expected
    Lines expected;
};

TAtribut& Column(ShippedProject& p, TEntita& table, const char* name, const char* type, int32_t length = 0) {
    return ColumnOfType(p, table, name, type, length);
}

// Finds the child's column that a relationship brought in, by the owning table and the reference
// to the relationship. The table alone would not do: in a table that refers to itself the parent's
// key column has the same owner. It returns the first match, so it suits only relationships that
// bring one column; finding none throws, which fails the test.
TAtribut& MigratedColumn(TProjekt& model, const TRelace& relation) {
    for (TAtribut* a : model.Attributes.Items()) {
        if (a->ENTITYID == relation.CHILDENTITYID && a->ReferencesRelation(relation.ID)) {
            return *a;
        }
    }
    throw std::logic_error("no migrated column");
}

// One entry serves four servers. What differs between them comes from DesignTexts, so the SQL in
// rows, refused and query has to be understood by all four unchanged.
const Design kDesigns[] = {
    {"an identity as the second column of a two-column key, with an index of its own",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& item = p.build.Entity("tenant_item");
         KeyColumnOfType(p, item, "tenant", t.integer);
         const TAtribut& id = KeyColumnOfType(p, item, "item_id", t.identity);
         Column(p, item, "label", t.varchar, 20);
         // MariaDB's InnoDB wants an AUTO_INCREMENT column to be the first column of some index.
         // In the key item_id stands second, after tenant, so this index is the one that satisfies
         // it. The rows repeat item_id 5 under tenants 1 and 2, which passes only while the key
         // covers both columns.
         p.build.Index(item, "ix_tenant_item_id", {&id});
     },
     "INSERT INTO tenant_item (tenant, item_id, label) VALUES (1, 5, 'a');\n"
     "INSERT INTO tenant_item (tenant, item_id, label) VALUES (2, 5, 'b');\n",
     "INSERT INTO tenant_item (tenant, item_id, label) VALUES (1, 5, 'c');\n",
     "SELECT COUNT(*) FROM tenant_item",
     {"2"}},
    {"foreign keys in a cycle between two tables",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& department = p.build.Entity("department");
         KeyColumnOfType(p, department, "dept_id", t.integer);
         TEntita& employee = p.build.Entity("employee");
         KeyColumnOfType(p, employee, "emp_id", t.integer);
         // Each table refers to the other, so no order of making or dropping the two tables puts
         // every referenced table first. The second run also meets the cycle left by the first.
         for (TRelace* r : {AddRelation(p.model, department.ID, employee.ID, TRelace::kNonIdentifying),
                            AddRelation(p.model, employee.ID, department.ID, TRelace::kNonIdentifying)}) {
             // One of the two tables must take a row before the other has any. Department 1 goes
             // in with a null emp_id, employee 7 then refers to it, and the update closes the
             // cycle; with NOT NULL on both sides the first insert would fail.
             MigratedColumn(p.model, *r).NOTNULL = false;
         }
     },
     "INSERT INTO department (dept_id) VALUES (1);\n"
     "INSERT INTO employee (emp_id, dept_id) VALUES (7, 1);\n"
     "UPDATE department SET emp_id = 7 WHERE dept_id = 1;\n",
     "UPDATE department SET emp_id = 8 WHERE dept_id = 1;\n",
     "SELECT COUNT(*) FROM department WHERE emp_id = 7",
     {"1"}},
    {"an alternate key over a nullable column",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& account = p.build.Entity("account");
         KeyColumnOfType(p, account, "account_id", t.integer);
         ColumnOfType(p, account, "region", t.varchar, 10, true);
         // Rows 1 and 2 leave alias null and both must go in, so the key has to allow repeated
         // nulls and must not make the column required. Row 3 takes 'x', and row 4 is refused for
         // repeating it.
         TAtribut& alias = Column(p, account, "alias", t.varchar, 20);
         p.build.AlterKey(account, "ak_account_alias", {&alias});
     },
     "INSERT INTO account (account_id, region) VALUES (1, 'eu');\n"
     "INSERT INTO account (account_id, region) VALUES (2, 'eu');\n"
     "INSERT INTO account (account_id, region, alias) VALUES (3, 'eu', 'x');\n",
     "INSERT INTO account (account_id, region, alias) VALUES (4, 'eu', 'x');\n",
     "SELECT COUNT(*) FROM account",
     {"3"}},
    {"a column check naming another column",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& period = p.build.Entity("period");
         KeyColumnOfType(p, period, "period_id", t.integer);
         ColumnOfType(p, period, "first_day", t.integer, 0, true);
         // %colname% stands for the column that carries the check, here last_day. The row with 3
         // and 5 passes as 5 >= 3; the one with 5 and 3 is refused.
         ColumnOfType(p, period, "last_day", t.integer, 0, true).CHECK = "%colname% >= first_day";
     },
     "INSERT INTO period (period_id, first_day, last_day) VALUES (1, 3, 5);\n",
     "INSERT INTO period (period_id, first_day, last_day) VALUES (2, 5, 3);\n",
     "SELECT COUNT(*) FROM period",
     {"1"}},
    {"defaults calling a function",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& entry = p.build.Entity("log_entry");
         KeyColumnOfType(p, entry, "entry_id", t.integer);
         Column(p, entry, "made_at", t.timestamp).DEFAULT = t.nowDefault;
         // The text is a bare call, while SQLite takes a call as a default only inside
         // parentheses, so the script has to supply them there. The rows name neither column, and
         // the query counts the row only if both defaults gave a value. The refused row merely
         // repeats the key.
         Column(p, entry, "made_by", t.varchar, 40).DEFAULT = t.callDefault;
     },
     "INSERT INTO log_entry (entry_id) VALUES (1);\n",
     "INSERT INTO log_entry (entry_id) VALUES (1);\n",
     "SELECT COUNT(*) FROM log_entry WHERE made_at IS NOT NULL AND made_by IS NOT NULL",
     {"1"}},
    {"a foreign key of two columns, cascading",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& parent = p.build.Entity("shelf");
         KeyColumnOfType(p, parent, "room", t.integer);
         KeyColumnOfType(p, parent, "shelf_no", t.integer);
         TEntita& child = p.build.Entity("book");
         KeyColumnOfType(p, child, "book_id", t.integer);
         // A single relationship carries both key columns of shelf into book, so the script must
         // write one foreign key over the pair, not one for each column.
         TRelace& r = *AddRelation(p.model, parent.ID, child.ID, TRelace::kNonIdentifying);
         // With both actions cascading, changing shelf 2 to 3 moves book 9 along, and deleting
         // shelf 5 deletes book 8. The query therefore finds one row, with shelf_no 3. Book 10 is
         // refused because shelf 2 no longer exists.
         r.PARENTUPDATEINTEGRITY = 3;
         r.PARENTDELETEINTEGRITY = 3;
     },
     "INSERT INTO shelf (room, shelf_no) VALUES (1, 2);\n"
     "INSERT INTO shelf (room, shelf_no) VALUES (1, 5);\n"
     "INSERT INTO book (book_id, room, shelf_no) VALUES (8, 1, 5);\n"
     "INSERT INTO book (book_id, room, shelf_no) VALUES (9, 1, 2);\n"
     "UPDATE shelf SET shelf_no = 3 WHERE shelf_no = 2;\n"
     "DELETE FROM shelf WHERE shelf_no = 5;\n",
     "INSERT INTO book (book_id, room, shelf_no) VALUES (10, 1, 2);\n",
     "SELECT shelf_no FROM book",
     {"3"}},
    {"an identity key that identifies a child",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& parent = p.build.Entity("invoice");
         // SQLite's text for this type already contains PRIMARY KEY, and a table takes only one,
         // so the script must not add a key clause of its own for invoice there.
         KeyColumnOfType(p, parent, "invoice_id", t.ownIdentity);
         TEntita& child = p.build.Entity("invoice_line");
         KeyColumnOfType(p, child, "line_no", t.integer);
         AddRelation(p.model, parent.ID, child.ID, TRelace::kIdentifying);
     },
     "INSERT INTO invoice (invoice_id) VALUES (4);\n"
     "INSERT INTO invoice_line (line_no, invoice_id) VALUES (1, 4);\n"
     "INSERT INTO invoice_line (line_no, invoice_id) VALUES (2, 4);\n",
     "INSERT INTO invoice_line (line_no, invoice_id) VALUES (3, 5);\n",
     "SELECT COUNT(*) FROM invoice_line",
     {"2"}},
    {"two relationships from one parent to one child, their columns and constraints named apart",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& parent = p.build.Entity("address");
         KeyColumnOfType(p, parent, "address_id", t.integer);
         TEntita& child = p.build.Entity("shipment");
         KeyColumnOfType(p, child, "shipment_id", t.integer);
         const char* names[] = {"bill_to", "ship_to"};
         for (const char* name : names) {
             TRelace& r = *AddRelation(p.model, parent.ID, child.ID, TRelace::kNonIdentifying);
             // Both relationships bring in the key of address. Renaming the column before the next
             // relationship is added keeps the two from sharing a name in shipment.
             TAtribut& column = MigratedColumn(p.model, r);
             column.NAME = column.COLNAME = name;
             // Gives fk_shipment_bill_to and fk_shipment_ship_to. The refused row has a valid
             // bill_to and an unknown ship_to, so it goes in if the second constraint gets lost.
             r.FKCONSTRAINT = std::string("fk_shipment_") + name;
         }
     },
     "INSERT INTO address (address_id) VALUES (1);\n"
     "INSERT INTO shipment (shipment_id, bill_to, ship_to) VALUES (1, 1, 1);\n",
     "INSERT INTO shipment (shipment_id, bill_to, ship_to) VALUES (2, 1, 2);\n",
     "SELECT COUNT(*) FROM shipment",
     {"1"}},
    {"a named check naming two columns",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& range = p.build.Entity("price_range");
         KeyColumnOfType(p, range, "range_id", t.integer);
         ColumnOfType(p, range, "low", t.integer, 0, true);
         TAtribut& high = ColumnOfType(p, range, "high", t.integer, 0, true);
         // The comparison is strict, and the refused row sits on its edge: 5 > 5 is false, while 5
         // > 3 passes.
         high.CHECK = "%colname% > low";
         high.CHECKCONSTRAINT = "ck_price_range_high";
     },
     "INSERT INTO price_range (range_id, low, high) VALUES (1, 3, 5);\n",
     "INSERT INTO price_range (range_id, low, high) VALUES (2, 5, 5);\n",
     "SELECT COUNT(*) FROM price_range",
     {"1"}},
    {"a table that refers to itself through a relationship",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& node = p.build.Entity("node");
         KeyColumnOfType(p, node, "node_id", t.integer);
         // Parent and child are the same table, so the column brought in stands beside the key it
         // refers to and needs a name of its own.
         TRelace& r = *AddRelation(p.model, node.ID, node.ID, TRelace::kNonIdentifying);
         TAtribut& parent = MigratedColumn(p.model, r);
         parent.NAME = parent.COLNAME = "parent_id";
         // The root row, node 1, has no parent and could not be inserted if the column were
         // required.
         parent.NOTNULL = false;
     },
     "INSERT INTO node (node_id) VALUES (1);\n"
     "INSERT INTO node (node_id, parent_id) VALUES (2, 1);\n",
     "INSERT INTO node (node_id, parent_id) VALUES (3, 4);\n",
     "SELECT COUNT(*) FROM node WHERE parent_id = 1",
     {"1"}},
    {"a key of a dictionary type with a default and a check, referenced by a child",
     [](ShippedProject& p, const DesignTexts& t) {
         TDict_item& code = p.build.DictType("code_t", TypeByPhysicalName(p.model, t.varchar), 8);
         code.DEFAULT = "'none'";
         // MariaDB and SQLite have no domains, so there the check has to be written on the column
         // itself for the row to be refused. %value% stands for the value under test.
         code.CHECK = "%value% <> ''";
         TEntita& country = p.build.Entity("country");
         // The column keeps its physical type and also points to the dictionary type. The child's
         // column must end up with a type that can refer to this key.
         KeyColumnOfType(p, country, "country_code", t.varchar).DICTTYPEID = code.ID;
         TEntita& city = p.build.Entity("city");
         KeyColumnOfType(p, city, "city_id", t.integer);
         AddRelation(p.model, country.ID, city.ID, TRelace::kNonIdentifying);
     },
     "INSERT INTO country (country_code) VALUES ('cz');\n"
     "INSERT INTO city (city_id, country_code) VALUES (1, 'cz');\n",
     "INSERT INTO country (country_code) VALUES ('');\n",
     "SELECT country_code FROM city",
     {"cz"}},
    {"an index on a foreign key named as its constraint",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& team = p.build.Entity("team");
         KeyColumnOfType(p, team, "team_id", t.integer);
         TEntita& player = p.build.Entity("player");
         KeyColumnOfType(p, player, "player_id", t.integer);
         TRelace& r = *AddRelation(p.model, team.ID, player.ID, TRelace::kNonIdentifying);
         r.FKCONSTRAINT = "fk_player_team";
         // Firebird makes the constraint's index under the constraint's name, so writing this one
         // as well would clash. The script has to run whichever of the two is made first.
         p.build.Index(player, "fk_player_team", {&MigratedColumn(p.model, r)});
     },
     "INSERT INTO team (team_id) VALUES (1);\n"
     "INSERT INTO player (player_id, team_id) VALUES (1, 1);\n",
     "INSERT INTO player (player_id, team_id) VALUES (2, 2);\n",
     "SELECT COUNT(*) FROM player",
     {"1"}},
    {"a view reading a view listed after it",
     [](ShippedProject& p, const DesignTexts& t) {
         TEntita& table = p.build.Entity("reading");
         KeyColumnOfType(p, table, "reading_id", t.integer);
         // v_recent comes first in the model but reads v_reading, and a server that resolves names
         // when a view is made would refuse that order. Both views get the same label, so only
         // their texts tell them apart.
         for (const char* text : {"CREATE VIEW v_recent AS SELECT reading_id FROM v_reading WHERE reading_id > 1",
                                  "CREATE VIEW v_reading AS SELECT reading_id FROM reading"}) {
             TTrigger& view = p.build.Trigger(table, "view", text);
             view.TYPE = TTrigger::kView;
             view.ENTITYID = 0;
         }
     },
     "INSERT INTO reading (reading_id) VALUES (1);\n"
     "INSERT INTO reading (reading_id) VALUES (2);\n",
     "INSERT INTO reading (reading_id) VALUES (2);\n",
     "SELECT reading_id FROM v_recent",
     {"2"}},
};

class DesignedModelScript : public ::testing::TestWithParam<DesignServer> {
protected:
    // A skip in SetUp keeps the test body from running, so the body can use db without checking
    // it.
    void SetUp() override {
        db = GetParam().make(folder.Path().string());
        if (!db) {
            GTEST_SKIP() << "no " << GetParam().name << " server";
        }
    }

    // Declared before db and so destroyed after it: the client is gone before the folder its path
    // came from.
    TempFolder folder;
    std::unique_ptr<ServerClient> db;
};

// Designs users make, each alone in a model: the script runs twice with stop-on-error, the rows
// the design takes go in and the row it refuses does not.
TEST_P(DesignedModelScript, RunsTwiceAndTakesItsRows) {
    for (const Design& design : kDesigns) {
        SCOPED_TRACE(design.what);
        ShippedProject p(GetParam().databaseId);
        design.build(p, GetParam().texts);
        const CreateScript script = GenerateCreateScript(p.model);
        const std::string enter = db->EnterScratch();
        for (int run = 1; run <= 2; ++run) {
            // The prefix does not clear the scratch area, since the rows below run behind the same
            // prefix and need the tables. The second run thus meets everything the first one made.
            // Nothing further can be checked without the tables, so a failure ends the test.
            const ProgramResult result = db->Execute(enter + script.text, true);
            ASSERT_EQ(result.exitCode, 0) << "run " << run << ":\n" << result.output << "\n" << script.text;
        }
        // SQLite checks foreign keys only when asked to.
        const std::string on = GetParam().databaseId == 4000 ? "PRAGMA foreign_keys = ON;\n" : "";
        // SQLite keeps this setting with the connection, not in the database, so it is sent again
        // with each batch.
        const ProgramResult rows = db->Execute(enter + on + design.rows, true);
        EXPECT_EQ(rows.exitCode, 0) << rows.output;
        EXPECT_NE(db->Execute(enter + on + design.refused, true).exitCode, 0) << design.refused;
        EXPECT_EQ(db->Query(design.query), design.expected);
        db->LeaveScratch();
    }
}

// A column's default that calls a function of the model: the script makes the function before the
// table needs it.
TEST(PostgresDesignedModelScript, ADefaultCallingAFunctionOfTheModelRuns) {
    const auto db = MakePostgresClient();
    if (!db) {
        GTEST_SKIP() << "no PostgreSQL server";
    }
    ShippedProject p(500);
    TEntita& ticket = p.build.Entity("ticket");
    KeyColumnOfType(p, ticket, "ticket_id", "integer");
    Column(p, ticket, "code", "varchar", 20).DEFAULT = "next_ticket_code()";
    TTrigger& function = p.build.Trigger(
        ticket, "next_ticket_code",
        "CREATE OR REPLACE FUNCTION next_ticket_code() RETURNS varchar AS $$ SELECT 'T-' || (random() * 1000)::int $$ "
        "LANGUAGE sql;");
    function.TYPE = TTrigger::kProcedure;
    function.ENTITYID = 0;
    const CreateScript script = GenerateCreateScript(p.model);
    const std::string enter = db->EnterScratch();
    for (int run = 1; run <= 2; ++run) {
        const ProgramResult result = db->Execute(enter + script.text, true);
        ASSERT_EQ(result.exitCode, 0) << "run " << run << ":\n" << result.output << "\n" << script.text;
    }
    ASSERT_EQ(db->Execute(enter + "INSERT INTO ticket (ticket_id) VALUES (1);", true).exitCode, 0);
    // The digits after the prefix are random, so only the first two characters can be compared.
    EXPECT_EQ(db->Query("SELECT left(code, 2) FROM ticket"), (Lines{"T-"}));
    db->LeaveScratch();
}

// MariaDB views that read each other past the server's own quoting: a quote escaped with a
// backslash and a "#" comment are read as the server reads them when the views are put in order.
TEST(MariaDbDesignedModelScript, ViewsReadingEachOtherPastEscapesAndCommentsRun) {
    struct Case {
        const char* what;
        Lines texts;  // in model order
        const char* query;
        Lines expected;
    };
    // In the first case, ending the literal at the escaped quote would make the next quote open a
    // new one that swallows FROM v_base, and v_quoted would stay ahead of the view it reads. In
    // the second, reading the comment as SQL would make v_base and v_top depend on each other. The
    // line break there ends the comment before any text that follows the view.
    const Case cases[] = {
        {"a quote escaped before the view read",
         {"CREATE VIEW v_quoted AS SELECT 'it\\'s' AS s, COUNT(*) AS n FROM v_base",
          "CREATE VIEW v_base AS SELECT reading_id FROM reading"},
         "SELECT CONCAT(s, n) FROM v_quoted",
         {"it's1"}},
        {"a view named in a comment after a hash",
         {"CREATE VIEW v_base AS SELECT reading_id FROM reading # not v_top\n",
          "CREATE VIEW v_top AS SELECT COUNT(*) AS n FROM v_base"},
         "SELECT n FROM v_top",
         {"1"}},
    };
    const auto db = MakeMariaDbClient();
    if (!db) {
        GTEST_SKIP() << "no MariaDB server";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(410);
        TEntita& table = p.build.Entity("reading");
        KeyColumnOfType(p, table, "reading_id", "INT");
        for (const std::string& text : c.texts) {
            TTrigger& view = p.build.Trigger(table, "view", text);
            view.TYPE = TTrigger::kView;
            view.ENTITYID = 0;
        }
        const CreateScript script = GenerateCreateScript(p.model);
        const std::string enter = db->EnterScratch();
        const ProgramResult result = db->Execute(enter + script.text, true);
        EXPECT_EQ(result.exitCode, 0) << result.output << "\n" << script.text;
        // A failed script is recorded without ending the test, so the scratch area is still left
        // and the next case runs.
        if (result.exitCode == 0) {
            EXPECT_EQ(db->Execute(enter + "INSERT INTO reading (reading_id) VALUES (1);", true).exitCode, 0);
            EXPECT_EQ(db->Query(c.query), c.expected);
        }
        db->LeaveScratch();
    }
}

// These three fit makers that take no argument to the signature DesignServer expects.
std::unique_ptr<ServerClient> Postgres(const std::string&) {
    return MakePostgresClient();
}
std::unique_ptr<ServerClient> MariaDb(const std::string&) {
    return MakeMariaDbClient();
}
std::unique_ptr<ServerClient> Firebird(const std::string&) {
    return MakeFirebirdClient();
}

// SQLite allows AUTOINCREMENT only on a column that is the whole primary key, hence the plain
// INTEGER for its two-column key. Firebird takes no function call as a default, so its entry uses
// the context variable CURRENT_USER.
INSTANTIATE_TEST_SUITE_P(Servers, DesignedModelScript,
                         ::testing::Values(DesignServer{500,
                                                        "Postgres",
                                                        &Postgres,
                                                        {"integer", "serial", "serial", "varchar", "timestamp", "now()",
                                                         "upper(current_user)"}},
                                           DesignServer{410,
                                                        "MariaDb",
                                                        &MariaDb,
                                                        {"INT", "INT AUTO_INCREMENT", "INT AUTO_INCREMENT", "VARCHAR",
                                                         "DATETIME", "CURRENT_TIMESTAMP", "UPPER(CURRENT_USER())"}},
                                           DesignServer{520,
                                                        "Firebird",
                                                        &Firebird,
                                                        {"INTEGER", "INTEGER GENERATED BY DEFAULT AS IDENTITY",
                                                         "INTEGER GENERATED BY DEFAULT AS IDENTITY", "VARCHAR",
                                                         "TIMESTAMP", "CURRENT_TIMESTAMP", "CURRENT_USER"}},
                                           DesignServer{4000,
                                                        "Sqlite",
                                                        &MakeSqliteClient,
                                                        {"INTEGER", "INTEGER", "INTEGER PRIMARY KEY AUTOINCREMENT",
                                                         "VARCHAR", "DATETIME", "CURRENT_TIMESTAMP", "upper('made')"}}),
                         [](const ::testing::TestParamInfo<DesignServer>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name once.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zentaro::testing
