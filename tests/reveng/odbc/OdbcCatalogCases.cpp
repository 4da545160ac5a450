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
    // "parent>child type" of the relationships between the fixture's tables.
    std::vector<std::string> Relationships() const {
        std::vector<std::string> found;
        for (const TRelace* r : model.Relations.Items()) {
            const std::string parent = model.Entities.FindById(r->PARENTENTITYID)->NAME;
            const std::string child = model.Entities.FindById(r->CHILDENTITYID)->NAME;
            if (parent.rfind("zc_", 0) == 0) {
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
