/*
 * Reads databases on a Firebird server through the shipped template and compares the model that
 * comes out, printed as text, with what the SQL scripts put in. SetUp creates a database from a
 * fixture script and keeps its address; the tests of the native connection open a session on that
 * address, connect, execute and look at the session's model. One test plays the texts it read into
 * a second database, one swaps in a database of its own, and one has the server end the connection
 * in the middle of a run. The model holds Windows-1250, so its text is turned into UTF-8 before it
 * is compared.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/ScriptCalls.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/TemplateFixtures.h"
#include "reveng/templates/TemplateSession.h"
#include "support/RunProgram.h"

// The shipped Firebird template on the test server.
namespace zentaro::testing {
namespace {

// The model of tests/reveng/templates/fixtures/firebird.sql.
const char* const kFirebirdModel =
    R"(dict AMOUNT type=NUMERIC(12,2) default=0 check=VALUE >= 0 descr=Money that can't be negative
entity CUSTOMER pk=CUSTOMER_PK descr=Customers, don't delete: č|
  attr ID type=INTEGER IDENTITY notnull pk
  attr CODE type=VARCHAR(10,0) notnull unique=CUSTOMER_CODE_UQ
  attr NAME type=VARCHAR(100,0) default='it''s new' descr=Full name č
  attr BORN type=DATE
  attr CREATED type=TIMESTAMP default=CURRENT_TIMESTAMP
  attr BALANCE dict=AMOUNT
  attr NOTE type=BLOB SUB_TYPE TEXT
  attr PICTURE type=BLOB
  attr FULL_NAME type=VARCHAR(111,0) usertype=COMPUTED BY (CODE || ' ' || NAME)
  index CUSTOMER_BORN_UIX unique descending (BORN,NAME)
  index CUSTOMER_LOWER_IX expr=LOWER(NAME) ()
  index CUSTOMER_NAME_IX (NAME)
entity "Orders" name=Orders pk=ORDERS_PK dependent
  attr CUSTOMER_ID name=ID role=CUSTOMER_ID type=INTEGER notnull pk forcedpk
  attr ORDER_NO type=SMALLINT notnull pk check=ORDERS_NO_CK:ORDER_NO > 0
  attr TOTAL dict=AMOUNT notnull
  attr PLACED type=TIMESTAMP
entity odd Name
  attr it's type=INTEGER notnull pk
  attr a b name=it's role=a b type=INTEGER
  attr "Mixed" name=Mixed role= type=DOUBLE PRECISION
  attr FLAG type=BOOLEAN
  attr CH type=CHAR(4,0)
  attr BIG type=BIGINT
  attr DECI type=DECIMAL(9,3)
  attr F type=FLOAT
  attr T type=TIME
rel ORDERS_CUSTOMER_FK CUSTOMER->Orders type=0 key=0 upd=2 del=3 (CUSTOMER_ID=ID)
rel fk_odd Name_odd Name odd Name->odd Name type=1 key=0 upd=4 del=1 (a b=it's)
code 0 CUSTOMER_TOUCH_TR on CUSTOMER: CREATE TRIGGER CUSTOMER_TOUCH_TR FOR CUSTOMER ACTIVE BEFORE INSERT OR UPDATE POSITION 0|AS|BEGIN|  NEW.CREATED = CURRENT_TIMESTAMP;|END|
code 2 CUSTOMER_TOTAL: CREATE VIEW CUSTOMER_TOTAL (ID, NAME, TOTAL) AS|SELECT c.ID, c.NAME, SUM(o.TOTAL) FROM CUSTOMER c JOIN "Orders" o ON o.CUSTOMER_ID = c.ID GROUP BY c.ID, c.NAME;|
code 1 ORDER_COUNT: CREATE PROCEDURE ORDER_COUNT (P_CUSTOMER INTEGER)|RETURNS (N BIGINT, LAST_TOTAL NUMERIC(12,2))|AS|BEGIN|  SELECT COUNT(*), MAX(TOTAL) FROM "Orders" WHERE CUSTOMER_ID = :P_CUSTOMER INTO :N, :LAST_TOTAL;|  SUSPEND;|END|
text 2 INVOICE_SEQ: CREATE SEQUENCE INVOICE_SEQ START WITH 100 INCREMENT BY 5;|
text 9 NO_CUSTOMER: CREATE EXCEPTION NO_CUSTOMER 'Customer doesn''t exist';|
user ANN
user bob x
role Odd Role
role READER descr=Reads customers č
member Odd Role bob x
member READER ANN
perm ANN on 1:ORDER_COUNT X
perm ANN on 0:Orders SIUD
perm bob x on 0:odd Name S
perm READER on 0:CUSTOMER SR
perm READER on 3:CUSTOMER_TOTAL S
)";

// GoogleTest builds a new fixture object for each test, so a test may overwrite address_ without
// touching the others, and the database is created again each time.
class FirebirdTemplate : public ::testing::Test {
protected:
    // An empty user is taken to mean that the server isn't configured. A skip in SetUp also keeps
    // the test body from running, so no body sees an address_ that was never filled for that
    // reason.
    void SetUp() override {
        if (ServerValues("ZENTARO_TEST_FIREBIRD").user.empty()) {
            GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
        }
        address_ = places_.Create("zt_revtpl", FixtureText("firebird.sql"));
    }
    // The session comes back logged in but not connected, which leaves a test room to set
    // variables first. It uses the address_ of the moment it is called, so a test with its own
    // database must assign address_ before. Type 0 is the native connection, against 3 and 5 in
    // the ODBC test.
    std::unique_ptr<TemplateSession> Session() {
        auto s = std::make_unique<TemplateSession>("Firebird");
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_FIREBIRD");
        s->Login(0, "ConString=" + address_, v.user, v.password);
        return s;
    }

    FirebirdPlaces places_;
    std::string address_;
};

TEST_F(FirebirdTemplate, TheNativeConnectionGivesExactlyTheFixturesModel) {
    auto s = Session();
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    ASSERT_TRUE(s->session->Execute()) << s->LogText();
    EXPECT_TRUE(s->session->Disconnect()) << s->LogText();
    // The whole text is compared, so an extra object or a different order fails just as a wrong
    // value does.
    EXPECT_EQ(cp1250::ToUtf8(ModelText(s->Model())), kFirebirdModel);
    EXPECT_TRUE(s->host.prompt.shown.empty()) << s->LogText();
}

TEST_F(FirebirdTemplate, AnUntickedTableTakesItsRightsAlongAndPermissionsOffReadsNoAccounts) {
    auto s = Session();
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    for (reveng::TableLine& line : s->session->TableLines()) {
        // The loop variable is a reference, so the tick changes in the session's own lines. The
        // line shows the table with its delimiting quotes, and the comparison must carry them too.
        line.checked = line.text != "\"Orders\"";
    }
    ASSERT_TRUE(s->session->Execute()) << s->LogText();
    const std::string text = cp1250::ToUtf8(ModelText(s->Model()));
    EXPECT_EQ(text.find("on 0:Orders "), std::string::npos) << text;
    // In the full model the right on Orders stands between these two lines. Finding them next to
    // each other shows that only this right went, and that the rights around it stayed.
    EXPECT_NE(text.find("perm ANN on 1:ORDER_COUNT X\nperm bob x on 0:odd Name S\n"), std::string::npos) << text;

    auto off = Session();
    off->SetVariable("Permissions", Variant::FromBool(false));
    ASSERT_TRUE(off->session->Connect()) << off->LogText();
    ASSERT_TRUE(off->session->Execute()) << off->LogText();
    const std::string plain = cp1250::ToUtf8(ModelText(off->Model()));
    // The leading line end ties each word to the start of a line, so a word inside another line,
    // such as usertype= of a column, can't match.
    for (const char* gone : {"\nuser ", "\nrole ", "\nmember ", "\nperm "}) {
        EXPECT_EQ(plain.find(gone), std::string::npos) << gone;
    }
}

// No Firebird ODBC driver is installed: both ODBC kinds end with the driver manager's text.
TEST_F(FirebirdTemplate, TheOdbcConnectionTypesFailWithTheDriverManagersText) {
    OdbcTestConfig::Instance().WriteDataSources(true);
    for (const auto& [type, params] :
         std::vector<std::pair<int, std::string>>{{3, "DSN=ZtFirebird"}, {5, "AdoConString=DSN=ZtFirebird"}}) {
        SCOPED_TRACE(type);
        auto s = std::make_unique<TemplateSession>("Firebird");
        s->Login(type, params, "SYSDBA", "x");
        EXPECT_FALSE(s->session->Connect());
        // A failed connection must not leave a half-made model behind in the host.
        EXPECT_TRUE(s->runHost.models.empty());
        EXPECT_NE(s->LogText().find("not found"), std::string::npos) << s->LogText();
    }
}

TEST_F(FirebirdTemplate, TheWrittenTextsRunAgainOnANewDatabase) {
    auto s = Session();
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    ASSERT_TRUE(s->session->Execute()) << s->LogText();
    const std::string fixture = FixtureText("firebird.sql");
    // Everything ahead of the first CREATE INDEX comes from the fixture; the triggers, views,
    // procedures and text objects come from the model that was read. The terminator changes to ^
    // because the bodies hold semicolons, which would otherwise cut a statement apart.
    std::string script = fixture.substr(0, fixture.find("CREATE INDEX")) + "SET TERM ^ ;\n";
    for (const TTrigger* t : s->Model().Triggers.Items()) {
        script += JoinLines(t->SOURCE) + "^\n";
    }
    for (const TTextObject* t : s->Model().TextObjects.Items()) {
        script += JoinLines(t->SOURCE) + "^\n";
    }
    // This statement still ends with ^, the terminator in force until it has run.
    script += "SET TERM ; ^\n";
    places_.Create("zt_revtpl_again", script);
}

// A generator's text names only the start and the increment the server does not take by itself,
// so that a designed "CREATE SEQUENCE s;" comes back as it was written.
TEST_F(FirebirdTemplate, GeneratorsNameOnlyTheirOwnStartAndIncrement) {
    // Replaces the address from SetUp, so the Session() below connects to this database and not to
    // the fixture's.
    address_ = places_.Create("zt_revseq",
                              "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);\n"
                              "CREATE SEQUENCE PLAIN_SEQ;\n"
                              "CREATE SEQUENCE STEP_SEQ START WITH 0 INCREMENT BY 3;\n"
                              "CREATE SEQUENCE HIGH_SEQ START WITH 7;\n");
    auto s = Session();
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    ASSERT_TRUE(s->session->Execute()) << s->LogText();
    const std::string text = cp1250::ToUtf8(ModelText(s->Model()));
    // STEP_SEQ was created with START WITH 0 INCREMENT BY 3, yet only the increment is expected;
    // HIGH_SEQ keeps its start of 7 and names no increment; PLAIN_SEQ names neither.
    for (const char* line : {"text 2 HIGH_SEQ: CREATE SEQUENCE HIGH_SEQ START WITH 7;|\n",
                             "text 2 PLAIN_SEQ: CREATE SEQUENCE PLAIN_SEQ;|\n",
                             "text 2 STEP_SEQ: CREATE SEQUENCE STEP_SEQ INCREMENT BY 3;|\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
}

TEST_F(FirebirdTemplate, AnAttachmentEndedByTheServerDuringMainFailsTheRunAndTheWizardLetsItGo) {
    auto s = Session();
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    // The query runs on the session's own connection, so CURRENT_CONNECTION is the attachment the
    // template works with. RDB$DATABASE holds exactly one row, which makes at(0).at(0) the id.
    TZNAO& idQuery =
        DefineQuery(s->scripts->Database(), "SELECT CAST(CURRENT_CONNECTION AS VARCHAR(20)) AS ID FROM RDB$DATABASE");
    const std::string id = Walk(idQuery, {"ID"}).at(0).at(0).AsString();
    // Deleting its row in MON$ATTACHMENTS makes Firebird end that attachment. The statement goes
    // through a separate isql connection, because the session has to be the one that loses its
    // connection.
    ExpectRunEndedByTheServer(
        *s,
        [&] { FirebirdPlaces::Isql(address_, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + id + ";\n"); },
        "", true);
}

}  // namespace
}  // namespace zentaro::testing
