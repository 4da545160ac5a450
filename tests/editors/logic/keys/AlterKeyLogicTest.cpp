/*
 * Tests the alternate key editor on the working lists of KeyFixture. A test creates the logic over
 * a key and its items, calls Load to fill the form and columns, edits these, and then lets Ok
 * validate and write them back. Until Ok succeeds the key and the item list keep their old
 * contents, and even then the result goes to the working lists the test passed in.
 */
#include <string>
#include <vector>

#include "editors/logic/alterkey/AlterKeyLogic.h"
#include "editors/logic/keys/KeyFixture.h"
#include "model/objects/TAlterKey.h"

namespace zentaro::testing {
namespace {

using AlterKey = KeyFixture;

TEST_F(AlterKey, ANewKeyIsNamedByItsIdWithAPhysicalNameMadeFromIt) {
    std::unique_ptr<TAlterKey> key = NewAlterKey(p.model, order.ID);
    AlterKeyLogic logic(p.model, *key, attributes, keyItems);
    logic.Load();
    const std::string name = "Alter Key" + std::to_string(key->ID);
    EXPECT_EQ(logic.Form().name, name);
    // The space in "Alter Key" becomes an underscore, while the ID is appended the same way to
    // both names.
    EXPECT_EQ(logic.Form().physicalName, "Alter_Key" + std::to_string(key->ID));
    EXPECT_EQ(key->ENTITYID, order.ID);
    // The key already has an ID but is not in the model's list.
    EXPECT_EQ(p.model.AlterKeys.FindById(key->ID), nullptr);
}

TEST_F(AlterKey, ValidationListsEveryMessage) {
    struct Case {
        std::string name, physicalName;
        bool removeAll;
        std::string shown;
    };
    // All failures of one attempt arrive in a single prompt, separated by line breaks. An empty
    // physical name is reported as empty and not as invalid too.
    const Case cases[] = {
        {"", "", true,
         "Name of the alternate key is empty.\r\nPhysical name of the alternate key is empty.\r\n"
         "Alternate key is empty."},
        {"Number", "uq number", false, "Invalid unique name"},
        {"Number", "uq_number", true, "Alternate key is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        p.global.prompt.shown.clear();
        AlterKeyLogic logic(p.model, *keys[0], attributes, keyItems);
        logic.Load();
        logic.Form().name = c.name;
        logic.Form().physicalName = c.physicalName;
        while (c.removeAll && logic.Columns().Count() > 0) {
            logic.Columns().Remove(0);
        }
        EXPECT_FALSE(logic.Ok());
        EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
        EXPECT_EQ(keys[0]->NAME, "Number");
        // The columns were removed from the logic's own list, so a refused Ok leaves both items in
        // place.
        EXPECT_EQ(keyItems.size(), 2u);
    }
}

TEST_F(AlterKey, ThePhysicalNameFollowsTheNameUntilTyped) {
    AlterKeyLogic logic(p.model, *keys[0], attributes, keyItems);
    logic.Load();
    AlterKeyForm& form = logic.Form();
    EXPECT_EQ(form.physicalName, "Number");
    form.name = "Order number";
    logic.NameChanged();
    EXPECT_EQ(form.physicalName, "Order_number");
    // This no longer matches what the name would give, so it counts as typed and NameChanged
    // leaves it alone. Once it is emptied, NameLeft fills it from the name again.
    form.physicalName = "uq_order";
    form.name = "Number";
    logic.NameChanged();
    EXPECT_EQ(form.physicalName, "uq_order");
    form.physicalName = "";
    logic.NameLeft();
    EXPECT_EQ(form.physicalName, "Number");

    // The last argument turns the following off, so the physical name keeps its loaded value.
    AlterKeyLogic off(p.model, *keys[0], attributes, keyItems, {true});
    off.Load();
    off.Form().name = "Other";
    off.NameChanged();
    EXPECT_EQ(off.Form().physicalName, "Number");
}

TEST_F(AlterKey, OkWritesTheKeyAndItsColumnsKeepingDescendingFlags) {
    Capability("lAlterKeyItDescendSupp", false);
    // Set on "Total" before Load. The database does not support the flag and its column is hidden,
    // yet Ok must not lose it.
    keyItems[1]->DESCENDING = true;
    AlterKeyLogic logic(p.model, *keys[0], attributes, keyItems);
    logic.Load();
    EXPECT_FALSE(logic.DescendingColumnVisible());
    EXPECT_EQ(logic.ColumnsText(), "Date,Total");
    logic.AddColumn(Row("Date"));  // already a column
    logic.AddColumn(Row("Id"));
    // Date, Total, Id becomes Total, Date, Id.
    logic.Columns().Move(0, 1);
    EXPECT_EQ(logic.ColumnText(*logic.Columns().Items()[2]), "Id");
    logic.Form().name = "Key";
    ASSERT_TRUE(logic.Ok());
    EXPECT_EQ(keys[0]->NAME, "Key");
    ASSERT_EQ(keyItems.size(), 3u);
    std::vector<std::string> names;
    for (size_t i = 0; i < keyItems.size(); ++i) {
        EXPECT_EQ(keyItems[i]->ORDINAL, static_cast<int32_t>(i));
        names.push_back(keyItems[i]->NAME);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Total", "Date", "Id"}));
    // The flag moved with "Total" from position 1 to 0 and did not stay at its old position.
    EXPECT_TRUE(keyItems[0]->DESCENDING);
    EXPECT_FALSE(keyItems[1]->DESCENDING);
}

}  // namespace
}  // namespace zentaro::testing
