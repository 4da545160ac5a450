#include <gtest/gtest.h>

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
#include "reveng/engines/odbccatalog/ConnectionText.h"
#include "reveng/engines/odbccatalog/TRevAdo.h"
#include "support/project/FakeGlobal.h"

using namespace zentaro;
using namespace zentaro::odbccatalog;
using namespace zentaro::testing;

namespace {

// Catalogue rows as a data source reports them, converted on the generic definition.
struct AdoFixture {
    AdoFixture() {
        global.LoadShippedDefinitions();
        model.SetDatabase(180);
        engine.Model = &model;
        engine.OnLog = [this](const std::string& line) { log.push_back(line); };
    }

    TAdoTable& Table(const std::string& name, bool selected = true) {
        auto& t = engine.Tables.Add(std::make_unique<TAdoTable>());
        t.TABLE_CATALOG = "db";
        t.TABLE_SCHEMA = "main";
        t.TABLE_NAME = name;
        t.Selected = selected;
        return t;
    }
    TAdoColumn& Column(const std::string& table, const std::string& name, int32_t type, int32_t ordinal,
                       int32_t size = 0, int32_t scale = 0) {
        auto& c = engine.Columns.Add(std::make_unique<TAdoColumn>());
        c.TABLE_CATALOG = "db";
        c.TABLE_SCHEMA = "main";
        c.TABLE_NAME = table;
        c.COLUMN_NAME = name;
        c.DATA_TYPE = type;
        c.ORDINAL_POSITION = ordinal;
        c.CHARACTER_MAXIMUM_LENGTH = size;
        c.NUMERIC_PRECISION = size;
        c.NUMERIC_SCALE = scale;
        return c;
    }
    void Key(const std::string& table, const std::string& column, const std::string& name = "pk") {
        auto& k = engine.PrimaryKeys.Add(std::make_unique<TAdoPrimaryKey>());
        k.TABLE_CATALOG = "db";
        k.TABLE_SCHEMA = "main";
        k.TABLE_NAME = table;
        k.COLUMN_NAME = column;
        k.PK_NAME = name + "_" + table;
    }
    void Foreign(const std::string& name, const std::string& parent, const std::string& parentColumn,
                 const std::string& child, const std::string& childColumn,
                 const std::string& deleteRule = "NO ACTION") {
        auto& f = engine.ForeignKeys.Add(std::make_unique<TAdoForeignKey>());
        f.PK_TABLE_CATALOG = f.FK_TABLE_CATALOG = "db";
        f.PK_TABLE_SCHEMA = f.FK_TABLE_SCHEMA = "main";
        f.PK_TABLE_NAME = parent;
        f.PK_COLUMN_NAME = parentColumn;
        f.FK_TABLE_NAME = child;
        f.FK_COLUMN_NAME = childColumn;
        f.FK_NAME = name;
        f.UPDATE_RULE = "CASCADE";
        f.DELETE_RULE = deleteRule;
    }
    void Constraint(const std::string& table, const std::string& name, const std::string& type) {
        auto& c = engine.TableConstraints.Add(std::make_unique<TAdoTableConstraint>());
        c.CONSTRAINT_CATALOG = c.TABLE_CATALOG = "db";
        c.CONSTRAINT_SCHEMA = c.TABLE_SCHEMA = "main";
        c.TABLE_NAME = table;
        c.CONSTRAINT_NAME = name;
        c.CONSTRAINT_TYPE = type;
    }
    void Index(const std::string& table, const std::string& name, const std::string& column, bool unique) {
        auto& i = engine.Indexes.Add(std::make_unique<TAdoIndex>());
        i.TABLE_CATALOG = i.INDEX_CATALOG = "db";
        i.TABLE_SCHEMA = i.INDEX_SCHEMA = "main";
        i.TABLE_NAME = table;
        i.INDEX_NAME = name;
        i.COLUMN_NAME = column;
        i.UNIQUE = unique;
    }
    const TAtribut& Attribute(const std::string& entity, const std::string& name) const {
        for (const TAtribut* a : model.Attributes.Items()) {
            const TEntita* e = model.Entities.FindById(a->ENTITYID);
            if (e->NAME == entity && (a->COLNAME == name)) {
                return *a;
            }
        }
        throw std::runtime_error("no attribute " + entity + "." + name);
    }
    // Each relationship as "parent>child name type delete-integrity".
    std::vector<std::string> Relationships() const {
        std::vector<std::string> found;
        for (const TRelace* r : model.Relations.Items()) {
            found.push_back(model.Entities.FindById(r->PARENTENTITYID)->NAME + ">" +
                            model.Entities.FindById(r->CHILDENTITYID)->NAME + " " + r->NAME + " " +
                            std::to_string(r->TYPE) + " " + std::to_string(r->PARENTDELETEINTEGRITY));
        }
        return found;
    }

    FakeGlobal global;
    TProjekt model{global};
    tRevAdo engine;
    std::vector<std::string> log;
};

}  // namespace

TEST(AdoEngine, TablesKeepTheirPositionNumberWhetherTickedOrNot) {
    AdoFixture f;
    for (int i = 0; i < 12; ++i) {
        f.Table("t" + std::to_string(i), i != 3);
    }
    f.engine.Run();
    ASSERT_EQ(f.model.Entities.Count(), 11);
    std::vector<Point> positions;
    for (const TEntita* e : f.model.Entities.Items()) {
        positions.push_back(e->POSITION);
    }
    EXPECT_EQ(positions[0], (Point{60, 0}));
    EXPECT_EQ(positions[8], (Point{600, 180})) << "table 9";
    EXPECT_EQ(positions[9], (Point{60, 200})) << "table 10";
    EXPECT_EQ(positions[10], (Point{120, 220})) << "table 11";
}

TEST(AdoEngine, ColumnsInOrdinalOrderWithTheirTypesSizesAndDefaults) {
    AdoFixture f;
    f.Table("t");
    f.Column("t", "numeric", 131, 4, 10, 2);
    f.Column("t", "unknown", 999, 2, 33);
    f.Column("t", "decimal", 14, 3, 10, 2);
    f.Column("t", "name", 200, 1, 40, 7).IS_NULLABLE = false;
    auto& defaulted = f.Column("t", "flag", 11, 5);
    defaulted.COLUMN_HASDEFAULT = true;
    defaulted.COLUMN_DEFAULT = "1";
    f.Column("t", "note", 201, 6, 2147483647).COLUMN_DEFAULT = "ignored without a default";
    f.engine.Run();

    struct Expected {
        const char* name;
        int32_t type, length, decimal;
        bool notNull;
        const char* defaultValue;
    };
    const Expected expected[] = {
        {"name", 200, 40, 0, true, ""},     {"unknown", 8, 10, 0, false, ""}, {"decimal", 14, 10, 2, false, ""},
        {"numeric", 131, 10, 2, false, ""}, {"flag", 11, 0, 0, false, "1"},   {"note", 201, 0, 0, false, ""},
    };
    ASSERT_EQ(f.model.Attributes.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const TAtribut& a = *f.model.Attributes.GetItem(i);
        EXPECT_EQ(a.NAME, expected[i].name);
        EXPECT_EQ(a.DATATYPEID, expected[i].type) << a.NAME;
        EXPECT_EQ(a.LENGTH, expected[i].length) << a.NAME;
        EXPECT_EQ(a.DECIMAL, expected[i].decimal) << a.NAME;
        EXPECT_EQ(a.NOTNULL, expected[i].notNull) << a.NAME;
        EXPECT_EQ(a.DEFAULT, expected[i].defaultValue) << a.NAME;
    }
}

TEST(AdoEngine, ForeignKeysBecomeRelationshipsOnlyOverTheWholeParentKey) {
    AdoFixture f;
    f.Table("parent");
    f.Column("parent", "a", 3, 1);
    f.Column("parent", "b", 3, 2);
    f.Column("parent", "c", 3, 3);
    f.Key("parent", "a");
    f.Key("parent", "b");
    f.Table("child");
    f.Column("child", "id", 3, 1);
    f.Column("child", "pa", 3, 2);
    f.Column("child", "pb", 3, 3);
    f.Column("child", "x", 3, 4);
    f.Column("child", "y", 3, 5);
    f.Key("child", "id");
    f.Table("node");
    f.Column("node", "id", 3, 1);
    f.Column("node", "up", 3, 2);
    f.Key("node", "id");

    f.Foreign("whole", "parent", "a", "child", "pa", "CASCADE");
    f.Foreign("whole", "parent", "b", "child", "pb", "CASCADE");
    f.Foreign("part", "parent", "a", "child", "x");
    f.Foreign("nonkey", "parent", "a", "child", "x");
    f.Foreign("nonkey", "parent", "c", "child", "y");
    f.Foreign("mixed", "parent", "a", "child", "id");
    f.Foreign("mixed", "parent", "b", "child", "y");
    f.Foreign("self", "node", "id", "node", "up", "SET NULL");
    f.engine.Run();

    EXPECT_EQ(f.Relationships(), (std::vector<std::string>{"parent>child whole 1 3", "node>node self 1 1"}));
    const TAtribut& pa = f.Attribute("child", "pa");
    EXPECT_EQ(pa.ATTRFKID, f.Attribute("parent", "a").ID);
    EXPECT_EQ(pa.ROLENAME, "pa");
    EXPECT_EQ(pa.NAME, "a");
    EXPECT_EQ(f.Attribute("child", "x").ATTRFKID, 0);
    EXPECT_EQ(f.Attribute("child", "y").ATTRFKID, 0);
    EXPECT_EQ(f.Attribute("node", "up").ATTRFKID, f.Attribute("node", "id").ID);
    EXPECT_EQ(f.model.Entities.GetItem(0)->PKCONSTRAINT, "pk_parent");
}

TEST(AdoEngine, UniqueConstraintsAndIndexes) {
    AdoFixture f;
    f.Table("t");
    f.Column("t", "id", 3, 1);
    f.Column("t", "code", 200, 2, 10);
    f.Column("t", "first", 200, 3, 10);
    f.Column("t", "last", 200, 4, 10);
    f.Key("t", "id");
    f.Constraint("t", "pk_t", "PRIMARY KEY");
    f.Constraint("t", "uq_code", "UNIQUE");
    f.Constraint("t", "uq_name", "unique");
    f.Constraint("t", "uq_lost", "UNIQUE");
    f.Index("t", "pk_t", "id", true);
    f.Index("t", "uq_code", "code", true);
    f.Index("t", "uq_name", "first", true);
    f.Index("t", "uq_name", "last", true);
    f.Index("t", "ix_last", "last", false);
    f.Index("t", "ix_last", "first", false);
    f.engine.Run();

    EXPECT_TRUE(f.Attribute("t", "code").UNIQUE);
    EXPECT_EQ(f.Attribute("t", "code").UNIQUECONSTRAINT, "uq_code");
    ASSERT_EQ(f.model.AlterKeys.Count(), 1) << "the constraint without index rows is no key";
    EXPECT_EQ(f.model.AlterKeys.GetItem(0)->ALTERKEYNAME, "uq_name");
    ASSERT_EQ(f.model.AlterKeyItems.Count(), 2);
    EXPECT_EQ(f.model.AlterKeyItems.GetItem(1)->NAME, "last");
    EXPECT_EQ(f.log, std::vector<std::string>{
                         "Unique constraint uq_lost of table t skipped: the source reports no columns for it"});

    ASSERT_EQ(f.model.Indexes.Count(), 1) << "indexes backing constraints are not repeated";
    EXPECT_EQ(f.model.Indexes.GetItem(0)->NAME, "ix_last");
    EXPECT_FALSE(f.model.Indexes.GetItem(0)->UNIQUE);
    ASSERT_EQ(f.model.IndexItems.Count(), 2);
    EXPECT_EQ(f.model.IndexItems.GetItem(0)->NAME, "last");
    EXPECT_EQ(f.model.IndexItems.GetItem(1)->ATTRIBUTEID, f.Attribute("t", "first").ID);
}

TEST(AdoConnectionText, StoredStringsLoseTheirPasswords) {
    const std::pair<const char*, const char*> cases[] = {
        {"DSN=sales;UID=ann;PWD=secret", "DSN=sales;UID=ann"},
        {"Driver={PostgreSQL Unicode};Server=h;Password={a;b}}c};Database=d",
         "Driver={PostgreSQL Unicode};Server=h;Database=d"},
        {"pwd=x;DSN=s", "DSN=s"},
        {"DSN=s;PWDX=kept", "DSN=s;PWDX=kept"},
    };
    for (const auto& [text, stored] : cases) {
        EXPECT_EQ(WithoutPassword(text), stored) << text;
    }
    EXPECT_EQ(ConnectionStringOf(" sales "), "DSN=sales");
    EXPECT_EQ(ConnectionStringOf("Driver=x;Database=y"), "Driver=x;Database=y");
}
