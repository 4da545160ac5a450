/*
 * Makes a database file with the sqlite3 program, reads it in a full session over ODBC and
 * compares the resulting model, written as text, with the text expected. The file is made anew
 * before each test, at one path shared by the readings and the dumps. A test may therefore replace
 * the file between two readings, as the second one does to compare two states of a schema.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/common/Cp1250.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/TemplateFixtures.h"
#include "reveng/templates/TemplateSession.h"
#include "support/RunProgram.h"

// The shipped SQLite template on a database file made by the command-line client.
namespace zentaro::testing {
namespace {

// The model of tests/reveng/templates/fixtures/sqlite.sql.
const char* const kSqliteModel =
    R"(entity Orders pk=orders_pk dependent others=alter table Orders add check (order_no > 0 AND total <> ')');|
  attr customer_id name=id role=customer_id type=INTEGER notnull pk forcedpk
  attr order_no type=SMALLINT notnull pk
  attr total type=NUMERIC(10,2) notnull
  attr placed type=DATETIME
  index orders_open_ix filter=total > 0 (placed)
entity customer
  attr id type=INTEGER AUTOINCREMENT pk vars=IDENTITY -1|
  attr code type=VARCHAR(10,0) notnull unique=customer_code_uq
  attr name type=TEXT default='it''s new' check=:length(name) > 1
  attr born type=DATE
  attr balance type=NUMERIC(12,2) default=0 check=balance_ck:balance >= 0
  attr ratio type=REAL usertype=DOUBLE
  attr flag type=BOOLEAN default=1 usertype=BOOL
  attr created type=DATETIME default=CURRENT_TIMESTAMP
  attr picture type=BLOB
  attr misc type=UNTYPED
  index customer_born_name_uix unique (born,name desc)
  index customer_lower_ix expr=lower(name), id ()
  index customer_name_ix (name)
entity odd "name"; -- x
  attr it's type=INTEGER notnull pk
  attr a b name=it's role=a b type=INTEGER
  attr semi;colon type=TEXT
entity order_line dependent others=alter table order_line add constraint "qty; -- ck" check (qty BETWEEN 1 AND 999);|
  attr customer_id type=INTEGER notnull pk forcedpk
  attr order_no type=SMALLINT notnull pk forcedpk
  attr line_no type=INTEGER notnull pk
  attr customer_code name=code role=customer_code type=VARCHAR(10,0)
  attr parent_line type=INTEGER
  attr qty type=INTEGER default=1 usertype=INT
  ak order_line_pair_uq (customer_code,parent_line)
rel order_line_order_fk Orders->order_line type=0 key=0 upd=4 del=1 (customer_id=customer_id,order_no=order_no)
rel FK_Orders_customer_id customer->Orders type=0 key=0 upd=2 del=3 (customer_id=id)
rel FK_order_line_customer_code customer->order_line type=1 key=1:code upd=0 del=0 (customer_code=code)
rel FK_odd_name_x_a_b odd "name"; -- x->odd "name"; -- x type=1 key=0 upd=0 del=0 (a b=it's)
code 0 customer_touch_tr on customer: CREATE TRIGGER customer_touch_tr AFTER UPDATE ON customer FOR EACH ROW|BEGIN|  UPDATE customer SET created = CURRENT_TIMESTAMP WHERE id = NEW.id;|END;|
code 2 customer_total: CREATE VIEW customer_total AS|  SELECT c.id, c.name, sum(o.total) AS total FROM customer c JOIN "Orders" o ON o.customer_id = c.id GROUP BY c.id, c.name;|
text 14 note_search: CREATE VIRTUAL TABLE note_search USING fts4(title, body);|
)";

class SqliteTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        OdbcTestConfig::Instance().WriteDataSources(true);
        // Connection type 4 passes a data source name and no path, so the file has to lie where
        // the configuration puts it.
        file_ = OdbcTestConfig::Instance().SqliteFile().string();
        // The client opens an existing file and adds to it, so tables left by an earlier run would
        // make the fixture's CREATE statements fail. A file that is not there is no error.
        std::filesystem::remove(file_);
        const ProgramResult created = RunProgram({"sqlite3", "-bail", file_}, FixtureText("sqlite.sql"));
        ASSERT_EQ(created.exitCode, 0) << created.output;
    }

    // A full session through the connection type; the model as text in UTF-8.
    std::string Reverse(int type) {
        // Each call has its own session, so one reading cannot pass state to the next.
        TemplateSession s("SQLite");
        if (type == 4) {
            s.Login(4, std::string("DSN=") + kSqliteDsn + "\nVersion=3");
        } else {
            s.Login(5, "AdoConString=Driver=" + FindOdbcDriver("libsqlite3odbc.so") + ";Database=" + file_);
        }
        // These are EXPECT and not ASSERT because ASSERT can only return from a void function; a
        // failed step is recorded and the later ones still run.
        EXPECT_TRUE(s.session->Connect()) << s.LogText();
        EXPECT_TRUE(s.session->Execute()) << s.LogText();
        EXPECT_TRUE(s.session->Disconnect()) << s.LogText();
        EXPECT_TRUE(s.host.prompt.shown.empty()) << s.LogText();
        // Without a model the log is returned, so the caller's comparison fails and shows why. The
        // model's text is in code page 1250 and the expected texts are UTF-8, hence the
        // conversion.
        return s.runHost.models.empty() ? s.LogText() : cp1250::ToUtf8(ModelText(s.Model()));
    }

    std::string Dump() const { return RunProgram({"sqlite3", file_, ".dump"}, "").output; }

    std::string file_;
};

TEST_F(SqliteTemplate, BothConnectionTypesGiveExactlyTheFixturesModelAndChangeNothing) {
    // Dumped ahead of both readings; the comparison at the end covers schema and rows as SQL, not
    // the bytes of the file.
    const std::string before = Dump();
    EXPECT_EQ(Reverse(4), kSqliteModel);
    EXPECT_EQ(Reverse(5), kSqliteModel);
    EXPECT_EQ(Dump(), before);
}

// SQLite before 3.37 has no pragma_table_list. Here views of the pragmas' names take their places
// (a schema's own object comes before a pragma): pragma_pragma_list lists no table_list, and
// pragma_table_list fails as a missing one does. The tables are read as where the pragma answers,
// the virtual table as a text object, and the two views are two more views of the model.
TEST_F(SqliteTemplate, WithoutPragmaTableListTheTablesAndVirtualTablesAreReadAsWithIt) {
    const char* const schema =
        "CREATE TABLE parent (id INTEGER PRIMARY KEY, name TEXT NOT NULL);\n"
        "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER REFERENCES parent (id), note VARCHAR(20));\n"
        "CREATE INDEX child_parent_ix ON child (parent_id);\n"
        "CREATE VIRTUAL TABLE page_stat USING dbstat;\n";
    // Starts from an empty file each time, so two schemas made here differ by the extra statements
    // alone.
    const auto make = [&](const std::string& extra) {
        std::filesystem::remove(file_);
        const ProgramResult created = RunProgram({"sqlite3", "-bail", file_}, schema + extra);
        ASSERT_EQ(created.exitCode, 0) << created.output;
    };
    make("");
    const std::string withPragma = Reverse(4);
    // The reference must hold the virtual table as a text object; otherwise the comparison below
    // could pass with both readings lacking it.
    ASSERT_NE(withPragma.find("text 14 page_stat: CREATE VIRTUAL TABLE page_stat USING dbstat;|"), std::string::npos)
        << withPragma;
    // SQLite does not look up a view's tables when the view is created, so the second statement
    // passes under -bail and fails only when selected from.
    make(
        "CREATE VIEW pragma_pragma_list AS SELECT 'x' AS name WHERE 0;\n"
        "CREATE VIEW pragma_table_list AS SELECT * FROM no_such_table;\n");
    ASSERT_NE(RunProgram({"sqlite3", file_, "SELECT name FROM pragma_table_list"}, "").exitCode, 0);
    // Both types are held against the one reference, which was read with type 4.
    for (int type : {4, 5}) {
        SCOPED_TRACE(type);
        std::string without = Reverse(type);
        for (const std::string view :
             {"code 2 pragma_pragma_list: CREATE VIEW pragma_pragma_list AS SELECT 'x' AS name WHERE 0;|\n",
              "code 2 pragma_table_list: CREATE VIEW pragma_table_list AS SELECT * FROM no_such_table;|\n"}) {
            // The two views are the only difference allowed. Each one's whole line, line break
            // included, must be found and is cut out, so what remains has to equal the reference
            // to the character.
            const size_t at = without.find(view);
            ASSERT_NE(at, std::string::npos) << view << without;
            without.erase(at, view.size());
        }
        EXPECT_EQ(without, withPragma);
    }
}

}  // namespace
}  // namespace zentaro::testing
