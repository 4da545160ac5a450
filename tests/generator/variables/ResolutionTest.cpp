#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "VariablesFixture.h"
#include "project/definitions/TCustom_Typ_Sady.h"

namespace zentaro::testing {
namespace {

// The same user variable X on every object a generation can look at: the first current one wins.
TEST(Resolution, UserVariablesAreSearchedFromTheColumnToTheDefinition) {
    VariablesFixture f;
    TEntita& orders = f.p.build.Entity("ORDERS");
    TAtribut& id = f.p.build.Key(orders, "ID");
    TIndex& index = f.p.build.Index(orders, "IX", {&id});
    TAlterKey& key = f.p.build.AlterKey(orders, "AK", {&id});
    TRelace& relation = f.p.build.Relation(orders, orders);
    TDict_item& dictType = f.p.build.DictType("Money", kNumberType);
    id.UserVariables().SetString("X", "column");
    index.UserVariables().SetString("X", "index");
    key.UserVariables().SetString("X", "alternate key");
    relation.UserVariables().SetString("X", "relationship");
    dictType.UserVariables().SetString("X", "dictionary type");
    orders.UserVariables().SetString("X", "table");
    f.p.model.VARIABLES.SetString("X", "model");
    f.p.global.Customisation(kTestDatabaseId).UserVariables().SetString("X", "customisation");
    f.p.definition.UserVariables().SetString("X", "definition");

    GenerationContext& c = f.v.context;
    c.column.Set(&id);
    c.index.Set(&index);
    c.alterKey.Set(&key);
    c.relation.Set(&relation);
    c.dictType.Set(&dictType);
    c.table.Set(&orders);
    const std::function<void()> clearNext[] = {
        [&] { c.column.Clear(); },
        [&] { c.index.Clear(); },
        [&] { c.alterKey.Clear(); },
        [&] { c.relation.Clear(); },
        [&] { c.dictType.Clear(); },
        [&] { c.table.Clear(); },
        [&] { f.p.model.VARIABLES.SetLines({}); },
        [&] { f.p.global.Customisation(kTestDatabaseId).UserVariables().SetLines({}); },
        [&] { f.p.definition.UserVariables().SetLines({}); },
    };
    const char* const expected[] = {"column", "index", "alternate key", "relationship", "dictionary type",
                                    "table",  "model", "customisation", "definition"};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(f.Line("%X%"), expected[i]);
        clearNext[i]();
    }
    EXPECT_EQ(f.Line("%X%"), "error Variable \"X\" not found");
}

TEST(Resolution, UserVariablesPushIntegersAsNumbersAndTheRestConvertible) {
    VariablesFixture f;
    f.p.model.VARIABLES.SetInteger("N", 7);
    f.p.model.VARIABLES.SetBoolean("B", true);
    f.p.model.VARIABLES.SetString("S", "1");
    EXPECT_EQ(f.Line("[%N%][%INTTOSTR(N + 1)%]"), "[][8]");
    EXPECT_EQ(f.Line("[%B%][%B + 'x'%]"), "[][1x]");
    EXPECT_EQ(f.Truth("B"), "1");
    EXPECT_EQ(f.Line("%S%"), "1");
    EXPECT_EQ(f.generator.ExpandTemplateLines({"{S}", "shown"}), "shown\r");
}

TEST(Resolution, FixedNamesWinOverUserVariablesAndTheCalculatorsNamesOverBoth) {
    VariablesFixture f;
    TEntita& orders = f.p.build.Entity("ORDERS");
    orders.UserVariables().SetString("TABLENAME", "from the user");
    f.p.model.VARIABLES.SetString("CR", "from the user");
    f.p.model.VARIABLES.SetString("OTHER", "other");
    f.v.SetTableContext(orders);
    EXPECT_EQ(f.Line("%TABLENAME%|%CR%|%OTHER%"), "ORDERS|\r|other");
}

TEST(Resolution, ANameWithOneDotIsAMemberOfACurrentObject) {
    VariablesFixture f;
    EXPECT_EQ(f.Line("%FOO.BAR%"), "error Variable \"FOO.BAR\" not found");
    f.p.model.VARIABLES.SetString("FOO.BAR", "a user variable");
    f.p.model.VARIABLES.SetString("TABLE.A.B", "two dots");
    EXPECT_EQ(f.Line("%FOO.BAR%|%TABLE.A.B%"), "a user variable|two dots");
    EXPECT_EQ(f.Line("%TABLE.NAME%"), "error Calling of an uninitializate COM object TABLE.");
}

}  // namespace
}  // namespace zentaro::testing
