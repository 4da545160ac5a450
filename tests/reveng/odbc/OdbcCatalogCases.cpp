#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TRelace.h"
#include "project/projekt/TProjekt.h"
#include "reveng/access/odbc/OdbcLink.h"
#include "reveng/engines/odbccatalog/OdbcCatalogFrontEnd.h"
#include "reveng/engines/odbccatalog/OdbcCatalogReader.h"
#include "reveng/engines/odbccatalog/TRevAdo.h"
#include "reveng/support/KeepingRunHost.h"
#include "reveng/support/OdbcBackend.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/ServerScripts.h"
#include "support/RunProgram.h"
#include "support/project/FakeGlobal.h"

// Reading a data source's catalogue through the catalogue functions, on every backend that the
// test program instantiates.
namespace zentaro::testing {
namespace {

using odbccatalog::tRevAdo;

class OdbcCatalogCases : public OdbcBackendTest {
protected:
    // Three tables: a composite key, a foreign key over all of it and one to a unique column that
    // is no key, unique constraints over one and two columns, a plain index, a DECIMAL(12,2).
    void CreateShop() {
        Run({"DROP TABLE IF EXISTS zc_visit", "DROP TABLE IF EXISTS zc_shop", "DROP TABLE IF EXISTS zc_region",
             "CREATE TABLE zc_region (country CHAR(2) NOT NULL, code VARCHAR(10) NOT NULL, name VARCHAR(40), "
             "CONSTRAINT zc_region_pk PRIMARY KEY (country, code))",
             "CREATE TABLE zc_shop (id INTEGER NOT NULL, country CHAR(2), code VARCHAR(10), email VARCHAR(60), "
             "first_name VARCHAR(30), last_name VARCHAR(30), turnover DECIMAL(12,2), "
             "CONSTRAINT zc_shop_pk PRIMARY KEY (id), "
             "CONSTRAINT zc_shop_region FOREIGN KEY (country, code) REFERENCES zc_region (country, code), "
             "CONSTRAINT zc_shop_email UNIQUE (email), CONSTRAINT zc_shop_name UNIQUE (first_name, last_name))",
             "CREATE INDEX zc_shop_turnover ON zc_shop (turnover)",
             "CREATE TABLE zc_visit (shop INTEGER NOT NULL, day DATE NOT NULL, contact VARCHAR(60), "
             "CONSTRAINT zc_visit_pk PRIMARY KEY (shop, day), "
             "CONSTRAINT zc_visit_shop FOREIGN KEY (shop) REFERENCES zc_shop (id), "
             "CONSTRAINT zc_visit_contact FOREIGN KEY (contact) REFERENCES zc_shop (email))"});
    }

    // The catalogue read and converted on the generic definition.
    void ReadAndConvert() {
        const odbccatalog::CatalogReadResult read = odbccatalog::ReadOdbcCatalog(
            *connect, engine, [this](const std::string& line) { log.push_back(line); }, nullptr);
        EXPECT_TRUE(read.incomplete.empty()) << read.incomplete.front();
        global.LoadShippedDefinitions();
        model.SetDatabase(180);
        engine.Model = &model;
        engine.Run();
    }

    const TEntita* Entity(const std::string& name) const {
        for (const TEntita* e : model.Entities.Items()) {
            if (e->NAME == name) {
                return e;
            }
        }
        return nullptr;
    }
    const TAtribut* Attribute(const std::string& entity, const std::string& column) const {
        const TEntita* e = Entity(entity);
        for (const TAtribut* a : model.Attributes.Items()) {
            if (e != nullptr && a->ENTITYID == e->ID && a->COLNAME == column) {
                return a;
            }
        }
        return nullptr;
    }
    std::vector<std::string> Keys(const std::string& entity) const {
        std::vector<std::string> keys;
        const TEntita* e = Entity(entity);
        for (const TAtribut* a : model.Attributes.Items()) {
            if (e != nullptr && a->ENTITYID == e->ID && a->PK) {
                keys.push_back(a->COLNAME);
            }
        }
        return keys;
    }
    // "parent>child type" of the relationships from the fixture's tables (names with the prefix).
    std::vector<std::string> Relationships(const std::string& prefix = "zc_") const {
        std::vector<std::string> found;
        for (const TRelace* r : model.Relations.Items()) {
            const std::string parent = model.Entities.FindById(r->PARENTENTITYID)->NAME;
            const std::string child = model.Entities.FindById(r->CHILDENTITYID)->NAME;
            if (parent.rfind(prefix, 0) == 0) {
                found.push_back(parent + ">" + child + " " + std::to_string(r->TYPE));
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // "index: columns" of the fixture's indexes and alternate keys.
    std::vector<std::string> IndexesOf(const std::string& entity) const {
        std::vector<std::string> found;
        const TEntita* e = Entity(entity);
        for (const TIndex* index : model.Indexes.Items()) {
            if (e != nullptr && index->ENTITYID == e->ID) {
                std::string text = "index " + index->NAME + ":";
                for (const TIndex_item* item : model.IndexItems.Items()) {
                    if (item->INDEXID == index->ID) {
                        text += " " + item->NAME;
                    }
                }
                found.push_back(text);
            }
        }
        for (const TAlterKey* key : model.AlterKeys.Items()) {
            if (e != nullptr && key->ENTITYID == e->ID) {
                std::string text = "key " + key->NAME + ":";
                for (const TAlterKeyItem* item : model.AlterKeyItems.Items()) {
                    if (item->ALTERKEYID == key->ID) {
                        text += " " + item->NAME;
                    }
                }
                found.push_back(text);
            }
        }
        return found;
    }

    FakeGlobal global;
    TProjekt model{global};
    tRevAdo engine;
    std::vector<std::string> log;
};

TEST_P(OdbcCatalogCases, ReadsKeysRelationshipsUniqueColumnsAlternateKeysAndIndexes) {
    CreateShop();
    ReadAndConvert();
    ASSERT_NE(Entity("zc_region"), nullptr);
    ASSERT_NE(Entity("zc_shop"), nullptr);
    ASSERT_NE(Entity("zc_visit"), nullptr);
    EXPECT_EQ(Keys("zc_region"), (std::vector<std::string>{"country", "code"}));
    EXPECT_EQ(Keys("zc_visit"), (std::vector<std::string>{"shop", "day"}));

    // The key over the whole composite key and the identifying one; none to the unique column.
    EXPECT_EQ(Relationships(), (std::vector<std::string>{"zc_region>zc_shop 1", "zc_shop>zc_visit 0"}));
    EXPECT_EQ(Attribute("zc_visit", "contact")->ATTRFKID, 0);
    EXPECT_EQ(Attribute("zc_shop", "code")->ATTRFKID, Attribute("zc_region", "code")->ID);

    EXPECT_TRUE(Attribute("zc_shop", "email")->UNIQUE);
    EXPECT_FALSE(Attribute("zc_shop", "first_name")->UNIQUE);
    const std::vector<std::string> shopIndexes = IndexesOf("zc_shop");
    EXPECT_EQ(std::count(shopIndexes.begin(), shopIndexes.end(), "index zc_shop_turnover: turnover"), 1)
        << ::testing::PrintToString(shopIndexes);
    EXPECT_EQ(shopIndexes.size(), 2u) << ::testing::PrintToString(shopIndexes);
    EXPECT_TRUE(std::any_of(shopIndexes.begin(), shopIndexes.end(), [](const std::string& text) {
        return text.rfind("key ", 0) == 0 && text.find(": first_name last_name") != std::string::npos;
    })) << ::testing::PrintToString(shopIndexes);

    if (GetParam().hasDecimal) {
        const TAtribut& turnover = *Attribute("zc_shop", "turnover");
        EXPECT_TRUE(turnover.DATATYPEID == 14 || turnover.DATATYPEID == 131) << turnover.DATATYPEID;
        EXPECT_EQ(turnover.LENGTH, 12);
        EXPECT_EQ(turnover.DECIMAL, 2);
    }
    EXPECT_EQ(Attribute("zc_region", "name")->LENGTH, 40);
    EXPECT_TRUE(Attribute("zc_shop", "id")->NOTNULL);
    for (const char* line : {"Loading AdoTables", "Loading AdoColumns", "Loading AdoPrimaryKeys",
                             "Loading AdoForeignKeys", "Loading AdoTableConstraints", "Loading AdoIndexes"}) {
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    }
}

// What each database adds of its own beside the fixture: a SQLite table with AUTOINCREMENT (and so
// the engine's sqlite_sequence), a PostgreSQL materialized view, a second MariaDB database.
// Unique keys over several columns in an order other than the table's, one of them over a column
// that a foreign key renames.
TEST_P(OdbcCatalogCases, ReadsExactlyTheFixturesTablesWithWholeKeysInTheirOrder) {
    const std::string& label = GetParam().label;
    if (label == "Postgres") {
        Run({"DROP MATERIALIZED VIEW IF EXISTS zk_place_names"});
    }
    Run({"DROP TABLE IF EXISTS zk_counter", "DROP TABLE IF EXISTS zk_place", "DROP TABLE IF EXISTS zk_land",
         "CREATE TABLE zk_land (code CHAR(2) NOT NULL, title VARCHAR(30), CONSTRAINT zk_land_pk PRIMARY KEY (code))",
         "CREATE TABLE zk_place (id INTEGER NOT NULL, name VARCHAR(40) NOT NULL, country CHAR(2) NOT NULL, "
         "parent_id INTEGER, CONSTRAINT zk_place_pk PRIMARY KEY (id), "
         "CONSTRAINT zk_place_parent FOREIGN KEY (parent_id) REFERENCES zk_place (id), "
         "CONSTRAINT zk_place_land FOREIGN KEY (country) REFERENCES zk_land (code), "
         "CONSTRAINT zk_place_sibling UNIQUE (parent_id, name), CONSTRAINT zk_place_local UNIQUE (country, name))"});
    if (label == "Sqlite") {
        Run({"CREATE TABLE zk_counter (id INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER)",
             "INSERT INTO zk_counter (n) VALUES (1)"});
    } else if (label == "Postgres") {
        Run({"CREATE MATERIALIZED VIEW zk_place_names AS SELECT name FROM zk_place"});
    } else {
        Run({"CREATE DATABASE IF NOT EXISTS zk_other", "DROP TABLE IF EXISTS zk_other.zk_stranger",
             "CREATE TABLE zk_other.zk_stranger (id INTEGER NOT NULL PRIMARY KEY)"});
    }
    ReadAndConvert();
    for (const char* stranger : {"sqlite_sequence", "zk_place_names", "zk_stranger"}) {
        EXPECT_EQ(Entity(stranger), nullptr) << stranger;
    }
    ASSERT_NE(Entity("zk_land"), nullptr);
    ASSERT_NE(Entity("zk_place"), nullptr);
    if (label == "Sqlite") {
        EXPECT_NE(Entity("zk_counter"), nullptr);
    }
    std::vector<std::string> names;
    for (const TEntita* e : model.Entities.Items()) {
        if (e->NAME.rfind("zk_", 0) == 0) {
            names.push_back(e->NAME);
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a table read twice";

    // Each key with all its columns, in the key's order, whatever names the foreign keys gave them.
    const TEntita* place = Entity("zk_place");
    std::vector<std::vector<std::string>> keys;
    for (const TAlterKey* key : model.AlterKeys.Items()) {
        if (key->ENTITYID != place->ID) {
            continue;
        }
        std::vector<std::string> columns;
        for (const TAlterKeyItem* item : model.AlterKeyItems.Items()) {
            if (item->ALTERKEYID == key->ID) {
                columns.push_back(model.Attributes.FindById(item->ATTRIBUTEID)->COLNAME);
            }
        }
        keys.push_back(columns);
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::vector<std::string>>{{"country", "name"}, {"parent_id", "name"}}));
    const std::vector<std::string> indexes = IndexesOf("zk_place");
    EXPECT_EQ(std::count_if(indexes.begin(), indexes.end(),
                            [](const std::string& text) { return text.rfind("index ", 0) == 0; }),
              0)
        << ::testing::PrintToString(indexes);
    EXPECT_EQ(Relationships("zk_"), (std::vector<std::string>{"zk_land>zk_place 1", "zk_place>zk_place 1"}));
}

// Names that Windows-1250 lacks: distinct forms, the key on its own column, the changed names in
// the log and the closing box, the originals kept.
TEST_P(OdbcCatalogCases, NamesOutsideTheCodePageStayApartAndAreTold) {
    // Made by the database's own client: the layer under test sends Windows-1250 text.
    const std::string q = GetParam().label == "MariaDb" ? "`" : "\"";
    const auto quoted = [&q](const std::string& name) { return q + name + q; };
    const std::string script = "DROP TABLE IF EXISTS " + quoted("\u5ba2\u6237") + ";\nCREATE TABLE " +
                               quoted("\u5ba2\u6237") + " (" + quoted("\u7f16\u53f7") + " INTEGER NOT NULL, " +
                               quoted("\u540d\u5b57") + " VARCHAR(20), CONSTRAINT zn_cust_pk PRIMARY KEY (" +
                               quoted("\u7f16\u53f7") + "));\n";
    const ProgramResult made = GetParam().facts.empty()
                                   ? RunProgram({"sqlite3", OdbcTestConfig::Instance().SqliteFile().string()}, script)
                                   : RunServerScript(GetParam().facts, script);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    global.LoadShippedDefinitions();
    KeepingRunHost host;
    odbccatalog::OdbcCatalogFrontEnd front(global, loader, prompt, host);
    ASSERT_FALSE(front.Login(GetParam().dsn, user, password).has_value());
    for (int i = 0; i < front.TableCount(); ++i) {
        front.SetTicked(i, front.TableText(i).find("zt_scratch") == std::string::npos);  // other tests' schemas
    }
    ASSERT_FALSE(front.Run().has_value());
    ASSERT_EQ(host.models.size(), 1u);
    const TProjekt& built = *host.models[0];
    const TEntita* table = built.Entities.FindByName("u5BA2u6237");
    std::string names;
    for (const TEntita* e : built.Entities.Items()) {
        names += e->NAME + " ";
    }
    ASSERT_NE(table, nullptr) << names;
    std::vector<std::string> columns;
    for (const TAtribut* a : built.Attributes.Items()) {
        if (a->ENTITYID == table->ID) {
            columns.push_back(a->COLNAME + (a->PK ? " pk" : ""));
        }
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"u7F16u53F7 pk", "u540Du5B57"}));
    const std::string told = "Column \\u540D\\u5B57 of table u5BA2u6237 is u540Du5B57 in the model.";
    EXPECT_NE(std::find(front.LogLines().begin(), front.LogLines().end(), told), front.LogLines().end());
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_NE(prompt.shown.back().text.find(told), std::string::npos);
    EXPECT_EQ(table->UserVariables().FindVar("OriginalName")->Value(), "\\u5BA2\\u6237");
}

// A password holding the attribute separator and braces is passed as one braced attribute; a
// wrong one returns to the logged-out state with the driver's text.
TEST_P(OdbcCatalogCases, LogsInWithAPasswordHoldingSeparatorsAndBraces) {
    const OdbcBackend& backend = GetParam();
    if (!backend.checksPassword) {
        GTEST_SKIP() << "the data source takes no password";
    }
    const std::string password = "a;b}c{d";
    const bool postgres = backend.label == "Postgres";
    const std::vector<std::string> create =
        postgres
            ? std::vector<std::string>{"DROP ROLE IF EXISTS zc_login", "CREATE ROLE zc_login LOGIN PASSWORD 'a;b}c{d'"}
            : std::vector<std::string>{"DROP USER IF EXISTS 'zc_login'@'%'",
                                       "DROP USER IF EXISTS 'zc_login'@'localhost'",
                                       "CREATE USER 'zc_login'@'%' IDENTIFIED BY 'a;b}c{d'",
                                       "CREATE USER 'zc_login'@'localhost' IDENTIFIED BY 'a;b}c{d'",
                                       "GRANT SELECT ON *.* TO 'zc_login'@'%'",
                                       "GRANT SELECT ON *.* TO 'zc_login'@'localhost'"};
    for (const std::string& sql : create) {
        try {
            Statement(sql)->Execute();
        } catch (const std::exception& e) {
            GTEST_SKIP() << "the test login cannot make users: " << e.what();
        }
    }
    CreateShop();
    global.LoadShippedDefinitions();
    KeepingRunHost host;
    odbccatalog::OdbcCatalogFrontEnd front(global, loader, prompt, host);
    EXPECT_FALSE(front.Login(backend.dsn, "zc_login", password).has_value());
    EXPECT_EQ(front.GetState(), odbccatalog::OdbcCatalogFrontEnd::kLoggedIn);
    EXPECT_GT(front.TableCount(), 0);

    const std::optional<std::string> refused = front.Login("DSN=" + backend.dsn, "zc_login", "wrong");
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->empty());
    EXPECT_EQ(front.GetState(), odbccatalog::OdbcCatalogFrontEnd::kLoggedOut);
    EXPECT_EQ(front.TableCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, OdbcCatalogCases, ::testing::ValuesIn(OdbcBackends()), BackendName);

}  // namespace
}  // namespace zentaro::testing
