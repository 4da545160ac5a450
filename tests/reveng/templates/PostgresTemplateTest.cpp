/*
 * Runs the PostgreSQL template against a live test server and checks the model it reads. A fixture
 * class supplies SQL, the shared base runs it in a scratch schema through its own client, and a
 * template session then logs in separately and reads that schema back. Each session goes through
 * login, variables, Connect and Execute in that order, and changes to the template's settings or
 * to the ticked tables have to come before Execute. Results are compared as model text, memo
 * lines, log text or a dump of the schema. Without a configured server the tests skip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "generator/job/ScriptGenerationJob.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/ScriptCalls.h"
#include "reveng/support/ServerScripts.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/TemplateFixtures.h"
#include "reveng/templates/TemplateSession.h"
#include "support/RunProgram.h"
#include "support/ServerClients.h"
#include "support/TempFolder.h"
#include "support/generator/FakeGeneratorHost.h"

// The shipped PostgreSQL template on the test server.
namespace zentaro::testing {
namespace {

// The model of tests/reveng/templates/fixtures/postgresql.sql, read from the scratch schema alone.
const char* const kPostgresModel =
    R"(dict amount type=numeric(12,2) default=0 check=%value% >= 0 descr=Money that can't be negative
entity "Orders" pk=orders_pk dependent
  attr customer_id name=id role=customer_id type=integer notnull pk forcedpk
  attr order_no type=smallint notnull pk check=orders_no_ck:order_no > 0
  attr total dict=amount notnull
  attr placed type=timestamp(6,0) default=CURRENT_TIMESTAMP usertype=timestamp
  index orders_open_ix filter=total::numeric > 0::numeric (placed)
entity customer pk=customer_pk descr=Customers, don't delete: č|
  attr id type=integer notnull pk
  attr code type=varchar(10,0) notnull unique=customer_code_uq check=customer_code_ck:code <> 'none'
  attr name type=text default='it''s new' descr=Full name č
  attr born type=date
  attr created type=timestamptz(3,0) default=now()
  attr balance dict=amount
  index customer_born_name_uix unique (born,name desc)
  index customer_lower_ix expr=lower(name), id ()
  index customer_name_ix clustered (name)
entity every_type
  attr c_boolean type=boolean
  attr c_smallint type=smallint
  attr c_integer type=integer
  attr c_bigint type=bigint
  attr c_smallserial type=smallserial notnull
  attr c_serial type=serial notnull
  attr c_bigserial type=bigserial notnull
  attr c_numeric type=numeric(8,3)
  attr c_real type=real
  attr c_double type=double precision
  attr c_money type=money
  attr c_char type=char(4,0)
  attr c_varchar type=varchar(30,0)
  attr c_text type=text
  attr c_bytea type=bytea
  attr c_date type=date
  attr c_time type=time(2,0)
  attr c_timetz type=timetz(6,0) usertype=timetz
  attr c_timestamp type=timestamp
  attr c_timestamptz type=timestamptz(6,0) usertype=timestamptz
  attr c_interval type=interval
  attr c_uuid type=uuid
  attr c_json type=json
  attr c_jsonb type=jsonb
  attr c_xml type=xml
  attr c_bit type=bit(3,0)
  attr c_varbit type=varbit(9,0)
  attr c_inet type=inet
  attr c_cidr type=cidr
  attr c_macaddr type=macaddr
  attr c_array type=text usertype=integer[]
  attr c_point type=text usertype=point
  attr c_plain_numeric type=text usertype=numeric
entity odd "name"; -- x pk="odd ""name""; -- x_pkey"
  attr it's type=integer notnull pk
  attr a b name=it's role=a b type=integer descr=self reference
  attr semi;colon type=text
entity order_line pk=order_line_pk dependent others=ALTER TABLE %tablename% ADD CONSTRAINT "order_line_price_ck" CHECK (price IS NULL OR price >= 0::numeric AND qty < 1000);|
  attr customer_id type=integer notnull pk forcedpk
  attr order_no type=smallint notnull pk forcedpk
  attr line_no type=serial notnull pk
  attr customer_code name=code role=customer_code type=varchar(10,0)
  attr parent_line type=integer
  attr qty type=integer default=1 check=order_line_qty_check:qty > 0
  attr price type=numeric(10,3)
  ak order_line_pair_uq (customer_code,parent_line)
entity orders pk=lower_orders_pk
  attr id type=bigint notnull pk vars=Generated ALWAYS AS IDENTITY|
  attr note type=varchar(200,0)
rel order_line_order_fk "Orders"->order_line type=0 key=0 upd=4 del=1 (customer_id=customer_id,order_no=order_no)
rel orders_customer_fk customer->"Orders" type=0 key=0 upd=2 del=3 (customer_id=id)
rel order_line_code_fk customer->order_line type=1 key=1:code upd=3 del=4 (customer_code=code)
rel odd "name"; -- x_a b_fkey odd "name"; -- x->odd "name"; -- x type=1 key=0 upd=0 del=0 (a b=it's)
code 0 customer_touch_tr on customer: CREATE OR REPLACE FUNCTION customer_touch()| RETURNS trigger| LANGUAGE plpgsql|AS $function$ BEGIN NEW.created := now(); RETURN NEW; END $function$;|CREATE TRIGGER customer_touch_tr BEFORE INSERT OR UPDATE ON customer FOR EACH ROW EXECUTE FUNCTION customer_touch();|
code 2 customer_count: CREATE MATERIALIZED VIEW customer_count AS| SELECT count(*) AS n|   FROM customer;|
code 2 customer_total: CREATE OR REPLACE VIEW customer_total AS| SELECT c.id,|    c.name,|    sum(o.total::numeric) AS total|   FROM customer c|     JOIN "Orders" o ON o.customer_id = c.id|  GROUP BY c.id, c.name;|
code 1 order_count: CREATE OR REPLACE FUNCTION order_count(p_customer integer)| RETURNS bigint| LANGUAGE sql| STABLE|AS $function$ SELECT count(*) FROM "Orders" WHERE customer_id = p_customer $function$;|
code 1 purge_orders: CREATE OR REPLACE PROCEDURE purge_orders(IN p_customer integer)| LANGUAGE plpgsql|AS $procedure$ BEGIN DELETE FROM "Orders" WHERE customer_id = p_customer; END $procedure$;|
text 2 invoice_seq: CREATE SEQUENCE IF NOT EXISTS invoice_seq AS bigint INCREMENT BY 5 MINVALUE 1 MAXVALUE 9223372036854775807 START WITH 100 CACHE 1;|
user zt_rev_ann
role zt_rev_reader descr=Reads č
member zt_rev_reader zt_rev_ann
perm zt_rev_ann on 0:"Orders" SIUD
perm zt_rev_ann on 1:purge_orders X
perm zt_rev_reader on 0:customer SR
perm zt_rev_reader on 3:customer_total S
)";

// A scratch schema of the test server made from the fixture's SQL, left with the test.
class PostgresScratchSchema : public ::testing::Test {
protected:
    // Supplies the statements that fill the scratch schema. SetUp calls it on the finished object,
    // so the derived class's version runs. Table names need no schema prefix, because the text is
    // run directly behind the statement that enters the scratch schema.
    virtual std::string FixtureSql() const = 0;

    void SetUp() override {
        // A null client means no server is configured. The skip keeps the test body from running,
        // but GoogleTest still calls TearDown, which is why the teardowns test client_ again.
        client_ = MakePostgresClient();
        if (client_ == nullptr) {
            GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
        }
        const std::string enter = client_->EnterScratch();
        // The schema's name is cut out of the entering statement: the last word after a space, up
        // to its semicolon. A text ending in "TO abc;" first gives "abc;" and then "abc". This
        // relies on the name being the last word of what EnterScratch returns.
        scratch_ = enter.substr(enter.rfind(' ') + 1);
        scratch_ = scratch_.substr(0, scratch_.find(';'));
        // Entering the schema and filling it go to the server as one script, so the fixture's
        // unqualified names resolve in the scratch schema. A failed script is a fatal failure
        // here, and the test body then does not run on a half-made schema.
        const ProgramResult created = client_->Execute(enter + FixtureSql(), true);
        ASSERT_EQ(created.exitCode, 0) << created.output;
    }
    void TearDown() override {
        if (client_ != nullptr) {
            client_->LeaveScratch();
        }
    }

    // A session logged in through the native connection, reading the scratch schema only.
    std::unique_ptr<TemplateSession> NativeSession() const {
        // The session is returned logged in but not yet connected, so a test can still change the
        // template's lines or variables before it calls Connect. The Schemas variable carries the
        // name SetUp found, so SetUp must have succeeded first.
        auto s = std::make_unique<TemplateSession>("PostgreSQL");
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_PG");
        s->Login(0, "ConString=" + v.host + ":" + v.database + "\nPort=" + v.port, v.user, v.password);
        s->SetVariable("Schemas", Variant::FromString(scratch_));
        return s;
    }

    // The test's own access to the server, apart from the connection of the session under test. It
    // builds and leaves the schema, and can act on the server while a session is running. Null
    // when the test was skipped.
    std::unique_ptr<ServerClient> client_;
    // The schema name taken in SetUp. It limits what the sessions read, is the schema that gets
    // dumped, and is what the model text replaces, so those three agree on one schema.
    std::string scratch_;
};

// Adds what the full fixture needs beyond a schema: its two roles belong to the whole server, so
// leaving the schema does not remove them and they are dropped separately.
class PostgresTemplate : public PostgresScratchSchema {
protected:
    std::string FixtureSql() const override { return FixtureText("postgresql.sql"); }
    void TearDown() override {
        // The schema goes first, because PostgreSQL refuses to drop a role that still holds
        // permissions on existing objects. IF EXISTS lets the same statement serve after a fixture
        // that failed before it made the roles.
        PostgresScratchSchema::TearDown();
        if (client_ != nullptr) {
            client_->Execute("DROP ROLE IF EXISTS zt_rev_ann; DROP ROLE IF EXISTS zt_rev_reader;", false);
        }
    }

    // A session logged in through the connection type, reading the scratch schema only.
    std::unique_ptr<TemplateSession> Session(int type) {
        // Type 0 is the native connection; any other value takes the ODBC path below, which always
        // logs in as type 4. The data sources are written before the login that refers to them by
        // DSN.
        if (type == 0) {
            return NativeSession();
        }
        auto s = std::make_unique<TemplateSession>("PostgreSQL");
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_PG");
        OdbcTestConfig::Instance().WriteDataSources(true);
        s->Login(4, std::string("DSN=") + kPostgresDsn + "\nVersion=3", v.user, v.password);
        s->SetVariable("Schemas", Variant::FromString(scratch_));
        return s;
    }

    // The model as text with the scratch schema as S, in UTF-8, without the roles that other
    // tests of the server made.
    std::string Text(const TProjekt& model) const { return ScratchModelText(model, scratch_, "zt_rev_"); }

    // The scratch schema's definition as the server's dump gives it.
    std::string Dump() const {
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_PG");
        // The dump holds definitions without rows (-s) and covers the scratch schema alone (-n),
        // so other tests' objects on the server don't affect the comparison. The password goes
        // through the environment, not the argument list.
        const std::string dump =
            RunProgram({"pg_dump", "-s", "-h", v.host, "-p", v.port, "-U", v.user, "-n", scratch_, v.database}, "",
                       {{"PGPASSWORD", v.password}})
                .output;
        std::string kept;  // without the per-run keys of \restrict and \unrestrict
        for (const std::string& line : SplitLines(dump)) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test. Those keys differ between runs, and keeping them would make two
            // dumps of an unchanged schema unequal.
            if (line.rfind("\\restrict ", 0) != 0 && line.rfind("\\unrestrict ", 0) != 0) {
                kept += line + "\n";
            }
        }
        return kept;
    }
};

TEST_F(PostgresTemplate, BothConnectionTypesGiveExactlyTheFixturesModelAndChangeNothing) {
    // Taken before either session exists and compared after both have finished, so a change to the
    // schema's definition by either connection type shows up at the end.
    const std::string before = Dump();
    for (int type : {0, 4}) {
        SCOPED_TRACE(type);
        auto s = Session(type);
        EXPECT_EQ(s->chosenByExample, s->chosen) << "the first example alias names the template";
        ASSERT_TRUE(s->session->Connect()) << s->LogText();
        ASSERT_TRUE(s->session->Execute()) << s->LogText();
        EXPECT_TRUE(s->session->Disconnect()) << s->LogText();
        EXPECT_EQ(Text(s->Model()), kPostgresModel);
        EXPECT_TRUE(s->host.prompt.shown.empty()) << s->LogText();
        const std::vector<std::string> steps(s->memo.begin(), s->memo.begin() + 4);
        // The counts follow from the expected model: six entities, one dict entry for the domain,
        // and 4 + 6 + 33 + 3 + 7 + 2 = 55 attributes, taking the entities in the order of the
        // text.
        EXPECT_EQ(steps, (std::vector<std::string>{"Tables: 6", "Types: 0", "Domains: 1", "Columns: 55"}));
    }
    EXPECT_EQ(Dump(), before);
}

// Columns read in parts of two tables and rows read two at a time make the same model: where two
// parts meet no table is lost or read twice, whatever its name, and no row where two calls meet.
TEST_F(PostgresTemplate, ColumnsInPartsAndRowsTwoAtATimeMakeTheSameModel) {
    auto s = Session(0);
    // Counts the settings that were really replaced. Exactly two must be found; otherwise a
    // renamed setting would leave the template on its usual sizes and the comparison below would
    // pass without testing any boundary.
    int cut = 0;
    for (std::string& line : s->chosen->VALUE) {
        for (const char* setting : {"var COLUMN_PART_TABLES = ", "var ROWS_AT_A_TIME = "}) {
            if (line.starts_with(setting)) {
                line = std::string(setting) + "2;";
                ++cut;
            }
        }
    }
    ASSERT_EQ(cut, 2);
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    ASSERT_TRUE(s->session->Execute()) << s->LogText();
    EXPECT_EQ(Text(s->Model()), kPostgresModel);
    EXPECT_NE(std::find(s->memo.begin(), s->memo.end(), "Columns: 55"), s->memo.end()) << s->LogText();
}

TEST_F(PostgresTemplate, UntickedTablesLeaveOutTheirEntitiesRelationshipsAndPermissions) {
    auto s = Session(0);
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    for (reveng::TableLine& line : s->session->TableLines()) {
        // The leading dot ties the match to the whole table name after its schema: ".order_line"
        // takes that table and leaves "orders" and "Orders" ticked. The lines are there to change
        // after Connect, and the ticks are set before Execute.
        const bool gone = line.text.ends_with(".customer") || line.text.ends_with(".order_line");
        line.checked = !gone;
    }
    ASSERT_TRUE(s->session->Execute()) << s->LogText();
    const std::string text = Text(s->Model());
    // A relationship goes when either end is unticked: orders_customer_fk loses its parent,
    // order_line_order_fk its child, and order_line_code_fk both. The trigger and the permissions
    // on customer go with their table.
    for (const char* gone : {"entity customer", "entity order_line", "rel orders_customer_fk", "order_line_order_fk",
                             "order_line_code_fk", "on 0:customer", "customer_touch_tr"}) {
        EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    }
    // The view customer_total selects from the unticked customer, yet it stays along with its
    // permission: leaving out a table does not leave out the views that read it.
    for (const char* kept : {"entity \"Orders\"", "entity orders", "perm zt_rev_ann on 0:\"Orders\" SIUD",
                             "perm zt_rev_reader on 3:customer_total S", "code 2 customer_total"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    }
}

TEST_F(PostgresTemplate, AConnectionEndedByTheServerDuringMainFailsTheRunAndTheWizardLetsItGo) {
    auto s = Session(0);
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    // The process id is asked for over the session's own database connection, so it names the
    // backend that the template is using. The client then ends that backend from outside, and its
    // own connection is not the one cut.
    TZNAO& pidQuery = DefineQuery(s->scripts->Database(), "SELECT pg_backend_pid() AS pid");
    const std::string pid = std::to_string(Walk(pidQuery, {"pid"}).at(0).at(0).AsInt());
    ExpectRunEndedByTheServer(
        *s, [&] { client_->Query("SELECT pg_terminate_backend(" + pid + ")"); }, "terminat", true);
}

TEST_F(PostgresTemplate, AStoredPasswordReachesNeitherTheLogNorTheSettingsFile) {
    const access::ConnectValues v = ServerValues("ZENTARO_TEST_PG");
    {
        auto s = Session(0);
        s->session->savePassword = true;
        ASSERT_TRUE(s->session->SaveAlias("zt", {}));
        ASSERT_TRUE(s->session->Connect()) << s->LogText();
        ASSERT_TRUE(s->session->Execute()) << s->LogText();
        s->session->Close();
        // Shows first that the password was really stored, under the alias name, in the secret
        // store. Without this, its absence from the log and the file would prove nothing.
        EXPECT_EQ(s->secrets.kept["zt/Password"], v.password);
        EXPECT_EQ(s->LogText().find(v.password), std::string::npos);
        std::ifstream in(s->settings.File());
        const std::string stored((std::istreambuf_iterator<char>(in)), {});
        // Finding the alias shows that the settings file was written and read, so the missing
        // password in the next check is not just the result of an empty or unopened file.
        EXPECT_NE(stored.find("zt"), std::string::npos);
        EXPECT_EQ(stored.find(v.password), std::string::npos);
    }
}

// Tables whose names Windows-1250 lacks bound the column parts: where two parts meet, no table is
// read twice or lost, whatever the model's texts make of those names.
class PostgresForeignPartBounds : public PostgresScratchSchema {
protected:
    std::string FixtureSql() const override {
        std::string sql;
        // Three plain names stand beside a Cyrillic and a Chinese one. Five tables in parts of two
        // cannot divide evenly, and the names outside Windows-1250 take part in the ordering.
        for (const char* name : {"_a", "_b", "c", "\u0437\u0430\u043a\u0430\u0437", "\u5ba2\u6237"}) {
            sql += std::string("CREATE TABLE \"") + name + "\" (id integer NOT NULL PRIMARY KEY, note varchar(10));\n";
        }
        return sql;
    }
};

TEST_F(PostgresForeignPartBounds, ColumnPartsMeetAsTheServerSortsTheNames) {
    // Indexed by the loop's flag: models[0] is read with the template's own part size and
    // models[1] with parts of two. Both come from the same schema, so the texts can be compared
    // without replacing its name.
    std::string models[2];
    for (const bool inParts : {false, true}) {
        SCOPED_TRACE(inParts);
        auto s = NativeSession();
        for (std::string& line : s->chosen->VALUE) {
            if (inParts && line.starts_with("var COLUMN_PART_TABLES = ")) {
                line = "var COLUMN_PART_TABLES = 2;";
            }
        }
        ASSERT_TRUE(s->session->Connect()) << s->LogText();
        ASSERT_TRUE(s->session->Execute()) << s->LogText();
        models[inParts] = ModelText(s->Model());
        // Five tables with two columns each give 10; a table read twice or lost at a boundary
        // would change the number.
        EXPECT_NE(std::find(s->memo.begin(), s->memo.end(), "Columns: 10"), s->memo.end()) << s->LogText();
    }
    EXPECT_EQ(models[true], models[false]);
}

// Names and comments in Chinese, Cyrillic and Latin letters with marks that Windows-1250 lacks.
class PostgresForeignNames : public PostgresScratchSchema {
protected:
    std::string FixtureSql() const override {
        return "CREATE TABLE \"\u5ba2\u6237\" (\"\u7f16\u53f7\" integer NOT NULL, \"\u540d\u5b57\" varchar(40), "
               "\"Name\" varchar(10), \"\u00d1ame\" varchar(10), CONSTRAINT \"\u5ba2\u6237_pk\" PRIMARY KEY "
               "(\"\u7f16\u53f7\"), CONSTRAINT \"\u540d\u5b57_uq\" UNIQUE (\"\u00d1ame\", \"\u540d\u5b57\"));\n"
               "COMMENT ON TABLE \"\u5ba2\u6237\" IS '\u041a\u043b\u0438\u0435\u043d\u0442\u044b';\n"
               "CREATE TABLE \"\u0437\u0430\u043a\u0430\u0437\" (\"\u043d\u043e\u043c\u0435\u0440\" integer NOT NULL "
               "PRIMARY KEY, cust integer REFERENCES \"\u5ba2\u6237\" (\"\u7f16\u53f7\"));\n";
    }

    TempFolder root_;
};

TEST_F(PostgresForeignNames, GiveDistinctNamesWholeKeysAToldListAndAModelThatGeneratesAgain) {
    auto s = NativeSession();
    for (const char* off : {"Views", "Procedures", "Triggers", "Sequences", "Permissions"}) {
        s->SetVariable(off, Variant::FromBool(false));
    }
    ASSERT_TRUE(s->session->Connect()) << s->LogText();
    ASSERT_TRUE(s->session->Execute()) << s->LogText();
    TProjekt& model = *s->runHost.models.back();
    const std::string text = cp1250::ToUtf8(ModelText(model));
    // Chinese letters become u and their hex code, so U+5BA2 U+6237 gives u5BA2u6237, while
    // Cyrillic is written in Latin letters, as in zakaz. The column that would be a second Name
    // becomes Name_2, and the ak line shows the unique key pointing to it.
    for (const char* line : {
             "entity u5BA2u6237 pk=u5BA2u6237_pk descr=Klienty",
             "  attr u7F16u53F7 type=integer notnull pk",
             "  attr u540Du5B57 type=varchar(40,0)",
             "  attr \"Name\" name=Name role= type=varchar(10,0)",
             "  attr Name_2 type=varchar(10,0)",
             "  ak u540Du5B57_uq (Name_2,u540Du5B57)",
             "entity zakaz pk=zakaz_pkey",
             "  attr nomer type=integer notnull pk",
             "rel zakaz_cust_fkey u5BA2u6237->zakaz type=1 key=0",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    const TEntita* customer = model.Entities.FindByName("u5BA2u6237");
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(customer->UserVariables().Exists("OriginalName"));
    // The server's name is kept with the entity as plain ASCII escapes: the doubled backslashes
    // make this a literal backslash, u and four hex digits, not the letters themselves.
    EXPECT_EQ(customer->UserVariables().FindVar("OriginalName")->Value(), "\\u5BA2\\u6237");
    for (const char* told :
         {"Table \\u5BA2\\u6237 is u5BA2u6237 in the model.",
          "Column \\u00D1ame of table u5BA2u6237 is Name_2 in the model.",
          "Column \\u043D\\u043E\\u043C\\u0435\\u0440 of table zakaz is nomer in the model.",
          "Foreign key \\u0437\\u0430\\u043A\\u0430\\u0437_cust_fkey is zakaz_cust_fkey in the model."}) {
        EXPECT_NE(s->LogText().find(told), std::string::npos) << told << "\n" << s->LogText();
        // One prompt holds all the renamings, so a user is told once and not once per name. The
        // assertion also guards the access to element 0 below.
        ASSERT_EQ(s->global.prompt.shown.size(), 1u);
        EXPECT_NE(s->global.prompt.shown[0].text.find(told), std::string::npos) << told;
    }
    EXPECT_TRUE(s->session->Disconnect()) << s->LogText();

    // The model's script builds the same tables on an empty schema.
    FakeGeneratorHost generator;
    model.FileName = root_ / "model.dm2";
    ScriptJobServices services;
    services.chooseFile = [this](const std::filesystem::path&) { return root_ / "create.sql"; };
    ScriptGenerationJob job(model, generator, services);
    // Everything is cleared first and the wanted boxes are set afterwards; in the opposite order
    // the clearing would undo them.
    job.Choices().SelectNone();
    for (const GenerationBox box : {GenerationBox::Tables, GenerationBox::PrimaryKeys, GenerationBox::Indexes,
                                    GenerationBox::ReferentialIntegrity, GenerationBox::AlternateKeys,
                                    GenerationBox::PkConstraintNames, GenerationBox::FkConstraintNames}) {
        job.Choices().SetOption(box, true);
    }
    for (int combo = 0; combo < kIntegrityComboCount; ++combo) {
        job.Choices().SetDeclarative(combo, true);
    }
    job.Choices().CheckEntities(0, false);
    ASSERT_EQ(job.Generate(), ScriptGenerationJob::Outcome::Written) << generator.log.written;
    const StringList& script = job.Lines();
    // Leaving and entering again gives the script an empty schema. If the tables read earlier were
    // still there, they would appear in the list of tables checked at the end.
    client_->LeaveScratch();
    const std::string enter = client_->EnterScratch();
    std::string sql = enter;
    for (const std::string& line : script) {
        // Script lines are held in Windows-1250, so each is converted to UTF-8 before it joins the
        // entering statement in the text sent to the client.
        sql += cp1250::ToUtf8(line) + "\n";
    }
    const ProgramResult run = client_->Execute(sql, true);
    EXPECT_EQ(run.exitCode, 0) << run.output << "\n" << sql;
    std::vector<std::string> tables = client_->ScratchTables();  // in the catalogue's order
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (std::vector<std::string>{"U5BA2U6237", "ZAKAZ"})) << sql;
}

}  // namespace
}  // namespace zentaro::testing
