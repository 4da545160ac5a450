#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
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

}  // namespace
}  // namespace zentaro::testing
