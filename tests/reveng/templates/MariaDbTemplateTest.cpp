/*
 * Checks that reading a real MariaDB database through the template gives an exact, known model.
 * Each test starts from a scratch database filled with the mariadb.sql fixture, opens a session on
 * it and compares the result as text. Dumps of the definitions, taken before and after, show
 * whether reading altered the database and whether the source texts in the model can rebuild it.
 * Further tests cover comments with zero bytes and a connection killed during the run. The
 * sessions, the model text and the dumps all depend on the scratch name that SetUp finds.
 */
#include <gtest/gtest.h>

#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/ScriptCalls.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/TemplateFixtures.h"
#include "reveng/templates/TemplateSession.h"
#include "support/RunProgram.h"
#include "support/ServerClients.h"

// The shipped MariaDB template on the test server.
namespace zentaro::testing {
namespace {

// The model of tests/reveng/templates/fixtures/mariadb.sql; S stands for the scratch database.
const char* const kMariaDbModel =
    R"(entity Orders dependent others=ALTER TABLE %tablename% ADD CONSTRAINT `orders_no_ck` CHECK (`order_no` > 0 and `total` <> 0);|
  attr customer_id name=id role=customer_id type=INT notnull pk forcedpk
  attr order_no type=SMALLINT UNSIGNED notnull pk
  attr total type=DECIMAL(12,2) notnull
  attr placed type=DATETIME default=current_timestamp()
  index orders_placed_ix (placed desc)
entity customer descr=Customers, don't delete: č|
  attr id type=INT notnull pk
  attr code type=VARCHAR(10,0) notnull unique=customer_code_uq
  attr name type=VARCHAR(100,0) default='it''s new' descr=Full name č
  attr nick type=VARCHAR(20,0) default=''
  attr word type=VARCHAR(10,0) default='NULL'
  attr note type=LONGTEXT
  attr born type=DATE
  attr created type=TIMESTAMP default=current_timestamp()
  attr balance type=DECIMAL(12,2) default=0.00 check=:`balance` >= 0
  ak customer_born_name_uix (born,name)
  index customer_name_ix (name)
entity every_type storage=ENGINE=Aria|
  attr c_bool type=BOOLEAN
  attr c_tinyint type=TINYINT
  attr c_tinyint_u type=TINYINT UNSIGNED
  attr c_smallint type=SMALLINT
  attr c_mediumint type=MEDIUMINT
  attr c_int_u type=INT UNSIGNED
  attr c_bigint type=BIGINT
  attr c_float type=FLOAT
  attr c_double type=DOUBLE
  attr c_bit type=BIT(3,0)
  attr c_char type=CHAR(4,0)
  attr c_enum type=ENUM usertype='a','b'
  attr c_tinytext type=TINYTEXT
  attr c_text type=TEXT
  attr c_mediumtext type=MEDIUMTEXT
  attr c_binary type=BINARY(8,0)
  attr c_varbinary type=VARBINARY(16,0)
  attr c_blob type=BLOB
  attr c_longblob type=LONGBLOB
  attr c_time type=TIME
  attr c_datetime type=DATETIME(3,0)
  attr c_year type=YEAR
  attr c_datetime_plain type=DATETIME
entity odd "name"; -- x
  attr it's type=INT notnull pk
  attr a b name=it's role=a b type=INT descr=self reference
  attr semi;colon type=TEXT
entity order_line others=ALTER TABLE %tablename% ADD CONSTRAINT `order_line_price_ck` CHECK (`price` is null or `price` >= 0 and `qty` < 1000);|
  attr line_no type=BIGINT UNSIGNED notnull pk vars=IDENTITY -1|
  attr order_no type=SMALLINT UNSIGNED notnull
  attr customer_id type=INT notnull
  attr customer_code name=code role=customer_code type=VARCHAR(10,0)
  attr parent_line type=INT
  attr qty type=INT default=1
  attr price type=DECIMAL(10,3)
  ak order_line_pair_uq (customer_code,parent_line)
rel order_line_order_fk Orders->order_line type=1 key=0 upd=3 del=0 (order_no=order_no,customer_id=customer_id)
rel orders_customer_fk customer->Orders type=0 key=0 upd=2 del=3 (customer_id=id)
rel order_line_code_fk customer->order_line type=1 key=1:code upd=3 del=1 (customer_code=code)
rel odd "name"; -- x_ibfk_1 odd "name"; -- x->odd "name"; -- x type=1 key=0 upd=2 del=2 (a b=it's)
code 0 customer_touch_tr on customer: CREATE TRIGGER `customer_touch_tr` BEFORE UPDATE ON `customer` FOR EACH ROW SET NEW.created = now()|
code 2 customer_total: CREATE OR REPLACE VIEW `customer_total` AS|select `c`.`id` AS `id`,`c`.`name` AS `name`,sum(`o`.`total`) AS `total` from (`customer` `c` join `Orders` `o` on(`o`.`customer_id` = `c`.`id`)) group by `c`.`id`,`c`.`name`;|
code 1 order_count: CREATE FUNCTION `order_count`(`p_customer` int(11)) RETURNS bigint|    READS SQL DATA|RETURN (SELECT count(*) FROM `Orders` WHERE customer_id = p_customer)|
code 1 purge_orders: CREATE PROCEDURE `purge_orders`(IN `p_customer` int(11), OUT `p_left` int(11))|    MODIFIES SQL DATA|BEGIN|  DELETE FROM `Orders` WHERE customer_id = p_customer;|  SET p_left = (SELECT count(*) FROM `Orders`);|END|
text 2 invoice_seq: CREATE SEQUENCE `invoice_seq` START WITH 100 INCREMENT BY 5 MINVALUE 1 MAXVALUE 9223372036854775806 CACHE 1000 NOCYCLE;|
user zt_rev_ann
role zt_rev_reader
member zt_rev_reader zt_rev_ann
perm zt_rev_ann on 0:Orders SIUD
perm zt_rev_ann on 1:purge_orders X
perm zt_rev_reader on 0:customer SR
perm zt_rev_reader on 3:customer_total S
)";

// Holds the admin client and the scratch name for one test. The client prepares, changes and dumps
// the database from outside, while the session under test has its own login.
class MariaDbTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        client_ = MakeMariaDbClient();
        if (client_ == nullptr) {
            GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
        }
        const std::string enter = client_->EnterScratch();
        // The name is taken from the end of the statement text: what follows the last blank, up to
        // the semicolon. A text ending in "USE scratch_1;" gives "scratch_1". This needs a name
        // without blanks, and the statement that enters the database must come last.
        scratch_ = enter.substr(enter.rfind(' ') + 1);
        scratch_ = scratch_.substr(0, scratch_.find(';'));
        // The entering statements go in front of the fixture in the same script, so its tables
        // land in the scratch database. A failure here is fatal and keeps the test body from
        // running.
        const ProgramResult created = client_->Execute(enter + FixtureText("mariadb.sql"), true);
        ASSERT_EQ(created.exitCode, 0) << created.output;
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there is no client.
        if (client_ != nullptr) {
            client_->LeaveScratch();
            // Accounts belong to the server and not to a database, so they have to be dropped by
            // name.
            client_->Execute("DROP USER IF EXISTS zt_rev_ann; DROP ROLE IF EXISTS zt_rev_reader;", false);
        }
    }

    // A session logged in through the connection type, reading the scratch database only.
    std::unique_ptr<TemplateSession> Session(int type) {
        // The session is only prepared here. The test itself calls Connect, Execute and
        // Disconnect, in that order.
        auto s = std::make_unique<TemplateSession>("MariaDB");
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_MARIADB");
        if (type == 0) {
            s->Login(0, "ConString=" + v.host + ":" + v.database + "\nPort=" + v.port, v.user, v.password);
        } else {
            // The login names a data source, so the data sources are written first.
            OdbcTestConfig::Instance().WriteDataSources(true);
            s->Login(4, std::string("DSN=") + kMariaDbDsn + "\nVersion=3", v.user, v.password);
        }
        // The login goes to the configured database, or to the one of the data source; this
        // variable is what points the reading at the scratch database.
        s->SetVariable("Databases", Variant::FromString(scratch_));
        return s;
    }

    // The model as text with the scratch database as S, in UTF-8, without the roles that other tests
    // of the server made (every role of the server is read).
    std::string Text(const TProjekt& model) const { return ScratchModelText(model, scratch_, "zt_rev_"); }

    // The definitions of the scratch database as text, without rows. The dump date is left out
    // because it would make two dumps of the same database differ. The password travels in the
    // environment and so stays off the command line, and --no-defaults, which must be the first
    // option, keeps personal option files from changing the output.
    std::string Dump() const {
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_MARIADB");
        return RunProgram({"mariadb-dump", "--no-defaults", "-h", v.host, "-P", v.port, "-u", v.user, "--no-data",
                           "--routines", "--skip-dump-date", scratch_},
                          "", {{"MYSQL_PWD", v.password}})
            .output;
    }

    // Null when no test server is configured; the tests are then skipped.
    std::unique_ptr<ServerClient> client_;
    // The bare name, without backticks: statements add their own quotes, and the dump program
    // takes it as it stands.
    std::string scratch_;
};

TEST_F(MariaDbTemplate, BothConnectionTypesGiveExactlyTheFixturesModelAndChangeNothing) {
    const std::string before = Dump();
    // Both ways of connecting are held to the same expected text, so a difference between them
    // fails one of the two rounds. The trace names the type in the failure message.
    for (int type : {0, 4}) {
        SCOPED_TRACE(type);
        auto s = Session(type);
        ASSERT_TRUE(s->session->Connect()) << s->LogText();
        ASSERT_TRUE(s->session->Execute()) << s->LogText();
        EXPECT_TRUE(s->session->Disconnect()) << s->LogText();
        EXPECT_EQ(Text(s->Model()), kMariaDbModel);
        EXPECT_TRUE(s->host.prompt.shown.empty()) << s->LogText();
    }
    // Compared after both rounds, so a change made by either of them shows here.
    EXPECT_EQ(Dump(), before);
}

// Comments that hold zero bytes: the model keeps the rest of each text, and the log tells each
// object once.
TEST_F(MariaDbTemplate, ZeroBytesOfCommentsAreDroppedAndToldOncePerObject) {
    // The doubled backslash leaves \0 in the SQL text, which the server reads as a zero byte
    // inside the literal. The column comment is thus x, a zero byte and y, and is expected back as
    // "xy".
    const ProgramResult commented = client_->Execute("USE `" + scratch_ +
                                                         "`; ALTER TABLE customer MODIFY note LONGTEXT COMMENT 'x\\0y';"
                                                         " ALTER TABLE every_type COMMENT 'a\\0b';",
                                                     true);
    ASSERT_EQ(commented.exitCode, 0) << commented.output;
    for (int type : {0, 4}) {
        SCOPED_TRACE(type);
        auto s = Session(type);
        ASSERT_TRUE(s->session->Connect()) << s->LogText();
        ASSERT_TRUE(s->session->Execute()) << s->LogText();
        EXPECT_TRUE(s->session->Disconnect()) << s->LogText();
        const TProjekt& model = s->Model();
        const TEntita* table = model.Entities.FindByName("every_type");
        ASSERT_NE(table, nullptr);
        // The server keeps zero bytes for the rest of a table's comment.
        EXPECT_EQ(table->DESCRIPTION, StringList{"a"});
        const TAtribut* note = nullptr;
        for (const TAtribut* a : model.Attributes.Items()) {
            // Keeps the last attribute of that name, whichever entity it belongs to; the fixture
            // has just one, in customer.
            note = a->NAME == "note" ? a : note;
        }
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->DESCRIPTION, "xy");
        std::vector<std::string> told;
        for (const std::string& line : s->memo) {
            if (line.find("zero bytes") != std::string::npos) {
                told.push_back(line);
            }
        }
        // One message for the table and one for the column. The count is asserted first because
        // the lines below index both, and they expect the table to be told before its column.
        ASSERT_EQ(told.size(), 2u) << s->LogText();
        EXPECT_NE(told[0].find("\"every_type\""), std::string::npos) << told[0];
        EXPECT_NE(told[1].find("\"note\""), std::string::npos) << told[1];
    }
}

TEST_F(MariaDbTemplate, AConnectionKilledDuringMainFailsTheRunAndTheWizardLetsItGo) {
    auto s = Session(0);
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    // Asked over the session's own connection, so the id is that of the connection to be killed.
    // It has to be read beforehand, as a killed connection can no longer answer.
    TZNAO& idQuery = DefineQuery(s->scripts->Database(), "SELECT CAST(CONNECTION_ID() AS CHAR) AS id");
    const std::string id = Walk(idQuery, {"id"}).at(0).at(0).AsString();
    // The kill is sent by the admin client, whose connection is a different one, and is passed as
    // a callback for the helper to call.
    ExpectRunEndedByTheServer(
        *s, [&] { client_->Execute("KILL " + id + ";", true); }, "", true);
}

TEST_F(MariaDbTemplate, TheWrittenViewRoutineTriggerAndSequenceTextsRebuildTheSameObjects) {
    auto s = Session(0);
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    ASSERT_TRUE(s->session->Execute()) << s->LogText();
    // Taken before the scratch database is entered anew, since that leaves an empty one. The name
    // in scratch_ is not read again, so the last dump shows the rebuilt database as long as
    // EnterScratch uses the same name on each call.
    const std::string before = Dump();
    std::string script = client_->EnterScratch();  // a new, empty database
    const std::string fixture = FixtureText("mariadb.sql");
    // The fixture is cut at its first CREATE VIEW. What the dump shows beyond that point has to
    // come from the model's texts, or the comparison at the end fails.
    script += fixture.substr(0, fixture.find("CREATE VIEW"));  // tables and indexes
    // Routine bodies hold semicolons, as purge_orders does between BEGIN and END. With // as the
    // delimiter the client sends each body as one statement.
    script += "DELIMITER //\n";
    for (const TTrigger* t : s->Model().Triggers.Items()) {
        script += JoinLines(t->SOURCE) + "\n//\n";
    }
    for (const TTextObject* t : s->Model().TextObjects.Items()) {
        script += JoinLines(t->SOURCE) + "\n//\n";
    }
    script += "DELIMITER ;\n";
    const ProgramResult rebuilt = client_->Execute(script, true);
    // The script is printed with the server's message, because most of it is generated and can't
    // be looked up in the fixture.
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.output << script;
    EXPECT_EQ(Dump(), before);
}

}  // namespace
}  // namespace zentaro::testing
