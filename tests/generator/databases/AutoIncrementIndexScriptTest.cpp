#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

// MariaDB takes an AUTO_INCREMENT column only when an index leads with it, and refuses both the
// CREATE TABLE and the drop of that index otherwise: such an index is written inside CREATE TABLE
// and not dropped alone; every other index stays a statement of its own.
TEST(AutoIncrementIndexScript, AnIndexTheAutoIncrementColumnNeedsIsWrittenInsideCreateTable) {
    struct Case {
        const char* what;
        const char* keyType;    // the second key column's type
        const char* otherType;  // the column "other"
        bool indexOnOther;      // else the index is on the second key column
        bool inside;
    };
    const Case cases[] = {
        {"the second key column is AUTO_INCREMENT", "INT AUTO_INCREMENT", "INT", false, true},
        {"an AUTO_INCREMENT column out of the key", "INT", "BIGINT AUTO_INCREMENT", true, true},
        {"no AUTO_INCREMENT column", "INT", "INT", false, false},
        {"the AUTO_INCREMENT column is not the index's", "INT AUTO_INCREMENT", "INT", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(410);
        TEntita& table = p.build.Entity("item");
        KeyColumnOfType(p, table, "tenant", "INT");
        const TAtribut& id = KeyColumnOfType(p, table, "id", c.keyType);
        const TAtribut& other = ColumnOfType(p, table, "other", c.otherType, 0, true);
        p.build.Index(table, "ix_item", {c.indexOnOther ? &other : &id});

        const std::string script = GenerateCreateScript(p.model).text;
        const std::string column = c.indexOnOther ? "other" : "id";
        const Lines inside{"  PRIMARY KEY (tenant, id)", "  INDEX ix_item (" + column + ")",
                           ") ENGINE = InnoDB DEFAULT CHARSET = utf8mb4"};
        const Lines outside{"  PRIMARY KEY (tenant, id)", ") ENGINE = InnoDB DEFAULT CHARSET = utf8mb4"};
        const Lines items = ScriptItems(script);
        const auto key = std::find(items.begin(), items.end(), "  PRIMARY KEY (tenant, id)");
        ASSERT_NE(key, items.end()) << script;
        EXPECT_EQ(Lines(key, key + (c.inside ? 3 : 2)), c.inside ? inside : outside) << script;
        EXPECT_EQ(script.find("CREATE INDEX ix_item ON item (" + column + ");") == std::string::npos, c.inside)
            << script;
        EXPECT_EQ(script.find("'DROP INDEX ix_item ON item'") == std::string::npos, c.inside) << script;
    }
}

// A model may carry its own copies of the templates, from before that index was written inside CREATE
// TABLE: TABLEKEYS without the line writing it, CREATEDATABASE and DROPS writing and dropping every index
// alone. The table still gets the index inside CREATE TABLE, once, and no statement creates or drops it.
TEST(AutoIncrementIndexScript, AModelsOwnOlderCopiesStillGetTheIndexOnce) {
    struct Case {
        const char* what;
        const char* name;
        const char* from;  // the part the older copy lacks, and what it holds there ("" for a copy as shipped)
        const char* to;
    };
    const Case cases[] = {
        {"a copy of the shipped TABLEKEYS", "TABLEKEYS", "", ""},
        {"an older TABLEKEYS", "TABLEKEYS",
         "\r\n+ IFF(LINDEXGENER, FORINDEX('', '', IF(EMPTY(MACRO(INLINEINDEX)), '', ',' + CR + '  ' + "
         "MACRO(TABLEINDEX)), '', ''), '')",
         ""},
        {"an older CREATEDATABASE", "CREATEDATABASE", "IF(EMPTY(MACRO(INLINEINDEX)), MACRO(INDEX) + CR, '')",
         "MACRO(INDEX) + CR"},
        {"an older DROPS", "DROPS", "IF(EMPTY(MACRO(INLINEINDEX)), MACRO(DROPINDEX), '')", "MACRO(DROPINDEX)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(410);
        TEntita& table = p.build.Entity("item");
        KeyColumnOfType(p, table, "tenant", "INT");
        const TAtribut& id = KeyColumnOfType(p, table, "id", "INT AUTO_INCREMENT");
        p.build.Index(table, "ix_item", {&id});
        int level = TTemplate::kError;  // any level
        const TTemplate* shipped = p.model.FindTemplate(c.name, 0, level);
        ASSERT_NE(shipped, nullptr);
        TTemplate& copy = *p.model.ModelTemplates.AddNew();
        copy.NAME = c.name;
        copy.LEVEL = TTemplate::kModel;
        copy.CATEGORY = shipped->CATEGORY;
        const std::string value = JoinLines(shipped->VALUE);
        const std::string older = ReplaceTextAll(value, c.from, c.to);
        ASSERT_TRUE(*c.from == '\0' || older != value) << value;
        copy.VALUE = SplitLines(older);

        const std::string script = GenerateCreateScript(p.model).text;
        const Lines items = ScriptItems(script);
        const auto key = std::find(items.begin(), items.end(), "  PRIMARY KEY (tenant, id)");
        ASSERT_GE(items.end() - key, 3) << script;
        EXPECT_EQ(Lines(key, key + 3), (Lines{"  PRIMARY KEY (tenant, id)", "  INDEX ix_item (id)",
                                              ") ENGINE = InnoDB DEFAULT CHARSET = utf8mb4"}))
            << script;
        EXPECT_EQ(std::count(items.begin(), items.end(), "  INDEX ix_item (id)"), 1) << script;
        EXPECT_EQ(script.find("CREATE INDEX ix_item"), std::string::npos) << script;
        EXPECT_EQ(script.find("'DROP INDEX ix_item ON item'"), std::string::npos) << script;
    }
}

}  // namespace
}  // namespace zentaro::testing
