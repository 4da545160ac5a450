/*
 * Tests the index editor, which describes an index either by columns or by an expression. The
 * database's capabilities are set first, because Load picks the mode from them and from the
 * index's STAND flag. Edits then stay in the logic's form and column list until Ok checks them and
 * rewrites the index and its items in the working lists. Those lists hold the items of both
 * indexes of the fixture, so the tests also watch that the other index's item survives.
 */
#include <string>
#include <vector>

#include "editors/logic/index/IndexLogic.h"
#include "editors/logic/keys/KeyFixture.h"

namespace zentaro::testing {
namespace {

using Index = KeyFixture;

TEST_F(Index, TheModeFollowsWhatTheDatabaseSupports) {
    struct Case {
        bool columns, expressions, stand;
        bool columnMode, buttonVisible;
    };
    // When both kinds are supported, STAND decides the mode and the button is shown. When just one
    // is supported, STAND is ignored: with expressions alone, even a STAND of true opens in
    // expression mode.
    const Case cases[] = {
        {true, true, true, true, true},    {true, true, false, false, true},   {false, true, true, false, false},
        {true, false, false, true, false}, {false, false, false, true, false},  // neither: column mode, no switching
                                                                                // back and forth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.columns << c.expressions << c.stand);
        Capability("lIndexStandSupp", c.columns);
        Capability("lIndexExprSupp", c.expressions);
        indexes[0]->STAND = c.stand;
        IndexLogic logic(p.model, *indexes[0], attributes, indexItems);
        logic.Load();
        EXPECT_EQ(logic.Form().columnMode, c.columnMode);
        const IndexStates states = logic.States();
        EXPECT_EQ(states.modeButtonVisible, c.buttonVisible);
        EXPECT_EQ(states.columnsEnabled, c.columnMode);
        EXPECT_EQ(states.expressionEnabled, !c.columnMode);
        // Without the button the toggle has no effect, so the mode cannot switch to a kind the
        // database lacks.
        logic.ToggleMode();
        EXPECT_EQ(logic.Form().columnMode, c.buttonVisible ? !c.columnMode : c.columnMode);
    }
}

TEST_F(Index, ColumnsAreAddedOnceAndRenumberedInTheirNewOrderOnOk) {
    Capability("lIndexStandSupp", true);
    TIndex& index = *indexes[0];
    const TIndex_item* other = indexItems.back().get();  // of ix_total
    IndexLogic logic(p.model, index, attributes, indexItems);
    logic.Load();
    EXPECT_EQ(logic.ColumnsText(), "Date,Id");
    logic.AddColumn(Row("Total"));
    logic.AddColumn(Row("Total"));
    logic.AddColumn(Row("Date"));
    EXPECT_EQ(logic.Columns().Count(), 3);
    // Move returns the row where the column ends up. "Total" is last of three, so moving it down
    // leaves it at 2; two moves up then take it to 1 and 0.
    EXPECT_EQ(logic.Columns().Move(2, 1), 2);  // not beyond the end
    EXPECT_EQ(logic.Columns().Move(2, -1), 1);
    EXPECT_EQ(logic.Columns().Move(1, -1), 0);
    logic.Columns().ToggleDescending(0);
    EXPECT_EQ(logic.ColumnsText(), "Total,Date,Id");
    // Read before Ok, because the one new item, for "Total", is expected to get exactly this ID.
    const int32_t lastId = p.model.IndexItems.LastId();
    ASSERT_TRUE(logic.Ok());

    // One item of the other index plus the three of this one. Ok puts this index's items behind
    // the others, so they start at position 1 while their ORDINAL starts at 0.
    ASSERT_EQ(indexItems.size(), 4u);
    EXPECT_EQ(indexItems[0].get(), other);  // the other index's item, untouched
    EXPECT_EQ(other->ORDINAL, 0);
    std::vector<std::string> names;
    for (size_t i = 1; i < indexItems.size(); ++i) {
        EXPECT_EQ(indexItems[i]->INDEXID, index.ID);
        EXPECT_EQ(indexItems[i]->ORDINAL, i - 1);
        names.push_back(indexItems[i]->NAME);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Total", "Date", "Id"}));
    EXPECT_TRUE(indexItems[1]->DESCENDING);
    EXPECT_EQ(indexItems[1]->ID, lastId);  // the new item's ID from the model's list
    // The ID was taken from the model's list, but the item itself lives in the working list alone
    // at this point.
    EXPECT_EQ(p.model.IndexItems.FindById(lastId), nullptr);
}

TEST_F(Index, ValidationRefusesAndKeepsTheInput) {
    Capability("lIndexStandSupp", true);
    Capability("lIndexExprSupp", true);
    struct Case {
        std::string name;
        bool removeAll;
        std::string expression;  // switches to expression mode
        std::string shown;
    };
    // The accepted case has to come last: it changes the index, while the refused ones compare it
    // with its original name. It also shows that an index without columns is valid once it has an
    // expression.
    const Case cases[] = {
        {"", true, "", "Index name is empty\r\nIndex is empty"},
        {"my index", false, "", "Invalid index name \"my index\""},
        {"ix", true, "UPPER(NOTE)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.global.prompt.shown.clear();
        // Comparing the pointers shows that a refused Ok did not even replace the items by equal
        // ones.
        const std::vector<const TIndex_item*> before = {indexItems[0].get(), indexItems[1].get(), indexItems[2].get()};
        IndexLogic logic(p.model, *indexes[0], attributes, indexItems);
        logic.Load();
        logic.Form().name = c.name;
        while (c.removeAll && logic.Columns().Count() > 0) {
            logic.Columns().Remove(0);
        }
        if (!c.expression.empty()) {
            // The toggle works because both capabilities are on, and the expression is set after
            // it, in the mode it belongs to.
            logic.ToggleMode();
            logic.Form().expression = c.expression;
        }
        if (c.shown.empty()) {
            EXPECT_TRUE(logic.Ok());
            // Ok stores expression mode as STAND being false.
            EXPECT_FALSE(indexes[0]->STAND);
            continue;
        }
        EXPECT_FALSE(logic.Ok());
        EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
        EXPECT_EQ(logic.Form().name, c.name);
        EXPECT_EQ(indexes[0]->NAME, "ix_date");
        EXPECT_EQ((std::vector<const TIndex_item*>{indexItems[0].get(), indexItems[1].get(), indexItems[2].get()}),
                  before);
    }
}

TEST_F(Index, ALongNameIsCutOnOk) {
    IndexLogic logic(p.model, *indexes[0], attributes, indexItems);
    logic.Load();
    logic.Form().name = std::string(40, 'x');
    ASSERT_TRUE(logic.Ok());
    // A name of 40 characters is accepted and shortened to 30, not refused.
    EXPECT_EQ(indexes[0]->NAME, std::string(30, 'x'));
}

TEST_F(Index, WithoutOkNothingChanges) {
    const std::vector<const TIndex_item*> before = {indexItems[0].get(), indexItems[1].get(), indexItems[2].get()};
    {
        // The logic goes out of scope without Ok, as when the dialog is cancelled.
        IndexLogic logic(p.model, *indexes[0], attributes, indexItems);
        logic.Load();
        logic.Form().name = "changed";
        logic.AddColumn(Row("Note"));
        logic.Columns().Remove(0);
    }
    EXPECT_EQ(indexes[0]->NAME, "ix_date");
    EXPECT_EQ((std::vector<const TIndex_item*>{indexItems[0].get(), indexItems[1].get(), indexItems[2].get()}), before);
    EXPECT_EQ(indexItems.size(), 3u);
}

TEST_F(Index, TheDescendingColumnShowsOnlyWhereSupported) {
    for (bool supported : {false, true}) {
        Capability("lIndexItDescendSupp", supported);
        IndexLogic logic(p.model, *indexes[0], attributes, indexItems);
        logic.Load();
        EXPECT_EQ(logic.States().descendingColumnVisible, supported);
    }
}

TEST_F(Index, The257thColumnIsRefused) {
    Capability("lIndexStandSupp", true);
    // The fixture gives 4 attributes, so C4 to C256 bring the list to 257. Each is built in the
    // model and then copied, because the working list owns its objects.
    for (int i = static_cast<int>(attributes.size()); i < 257; ++i) {
        TAtribut& more = p.build.Attribute(order, "C" + std::to_string(i));
        attributes.push_back(std::make_unique<TAtribut>(&p.model));
        attributes.back()->Assign(more);
    }
    IndexLogic logic(p.model, *indexes[1], attributes, indexItems);
    logic.Load();
    // The index already holds "Total", so that row is skipped as a duplicate. The other 256 rows
    // would make 257 columns, so exactly one is refused and one message is shown.
    for (int row = 0; row < 257; ++row) {
        logic.AddColumn(row);
    }
    EXPECT_EQ(logic.Columns().Count(), 256);
    EXPECT_EQ(Shown(), std::vector<std::string>{"An index holds at most 256 columns."});
    ASSERT_TRUE(logic.Ok());
    // Ordinals count from 0, so the last of 256 columns has 255.
    EXPECT_EQ(indexItems.back()->ORDINAL, 255);
}

}  // namespace
}  // namespace zentaro::testing
