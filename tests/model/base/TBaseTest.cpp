#include <gtest/gtest.h>

#include "support/FakeModel.h"
#include "support/TestObj.h"

namespace zentaro::testing {
namespace {

TEST(TBaseTest, NewObject) {
    FakeModel model;
    TTestObj a(&model);
    TTestObj b(&model);
    EXPECT_EQ(a.ID, 0);
    EXPECT_EQ(a.NAME, "");
    EXPECT_EQ(a.GetChangeState(), ChangeState::None);
    EXPECT_EQ(a.Owner(), &model);
    // Each object draws its GUID from its model's generator.
    EXPECT_EQ(a.GetGuidString(), "{00000001-0000-0000-0000-000000000000}");
    EXPECT_EQ(b.GetGuidString(), "{00000002-0000-0000-0000-000000000000}");
    // Without a model the process default gives random ones.
    TTestObj c(nullptr);
    TTestObj d(nullptr);
    EXPECT_FALSE(c.GUID.IsNull());
    EXPECT_NE(c.GUID, d.GUID);
}

TEST(TBaseTest, ChangeStateTransitions) {
    using enum ChangeState;
    enum class Op { Add, Remove, Modify };
    struct Case {
        ChangeState from;
        Op op;
        ChangeState to;
    };
    const Case cases[] = {
        {None, Op::Add, Added},
        {None, Op::Remove, Removed},
        {None, Op::Modify, Modified},
        {Added, Op::Remove, AddedRemoved},
        {Added, Op::Modify, Added},
        {Added, Op::Add, Added},
        {Removed, Op::Remove, Removed},
        {Removed, Op::Add, Added},
        {Modified, Op::Remove, Removed},
        {Modified, Op::Modify, Modified},
        {AddedRemoved, Op::Remove, AddedRemoved},  // removing twice never turns it into a real removal
        {AddedRemoved, Op::Add, Added},
    };
    for (const Case& c : cases) {
        TTestObj o(nullptr);
        switch (c.from) {  // reach the start state through the operations themselves
            case None:
                break;
            case Added:
                o.MarkAdded();
                break;
            case Removed:
                o.MarkRemoved();
                break;
            case Modified:
                o.MarkModified();
                break;
            case AddedRemoved:
                o.MarkAdded();
                o.MarkRemoved();
                break;
        }
        ASSERT_EQ(o.GetChangeState(), c.from);
        switch (c.op) {
            case Op::Add:
                o.MarkAdded();
                break;
            case Op::Remove:
                o.MarkRemoved();
                break;
            case Op::Modify:
                o.MarkModified();
                break;
        }
        EXPECT_EQ(o.GetChangeState(), c.to) << static_cast<int>(c.from) << " op " << static_cast<int>(c.op);
        EXPECT_EQ(o.IsRemoved(), c.to == Removed || c.to == AddedRemoved);
    }
}

TEST(TBaseTest, AssignCopiesIdentityButNotStateOrOwner) {
    FakeModel model;
    TTestObj source(&model);
    source.ID = 4;
    source.NAME = "src";
    source.Ordinal = 3;
    source.COUNT = 8;
    source.UserVariables().SetLines({"A 1"});
    source.UserVariables().SetInteger("B", 2);  // parsed, not yet in the lines
    source.MarkModified();

    TTestObj target(nullptr);
    target.MarkAdded();
    target.Assign(source);
    EXPECT_EQ(target.ID, 4);
    EXPECT_EQ(target.NAME, "src");
    EXPECT_EQ(target.Ordinal, 3);
    EXPECT_EQ(target.GUID, source.GUID);
    EXPECT_EQ(target.COUNT, 8);
    EXPECT_EQ(target.GetChangeState(), ChangeState::Added);
    EXPECT_EQ(target.Owner(), nullptr);
    // The source's pending variable went into its lines, and the copy took the lines.
    EXPECT_EQ(source.UserVariables().Lines(), (StringList{"A 1", "B 2"}));
    EXPECT_EQ(target.UserVariables().Lines(), (StringList{"A 1", "B 2"}));
    EXPECT_EQ(target.UserVariables().GetInteger("B"), 2);

    TTestObj2 other(nullptr);
    EXPECT_THROW(target.Assign(other), std::bad_cast);
}

TEST(TBaseTest, IsEqualComparesIdAndExactName) {
    TTestObj a(nullptr);
    TTestObj b(nullptr);
    a.ID = b.ID = 1;
    a.NAME = b.NAME = "Order";
    EXPECT_NE(a.GUID, b.GUID);
    EXPECT_TRUE(a.IsEqual(b));  // GUIDs differ only
    b.NAME = "OrdeR";
    EXPECT_FALSE(a.IsEqual(b));
    b.NAME = "Order";
    b.ID = 2;
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(TBaseTest, SameNameRulesBelongToTheClassCalledOn) {
    TTestObj a(nullptr);
    TTestObj b(nullptr);
    a.NAME = "Order ";
    b.NAME = "order";
    a.PHNAME = "T_ORD";
    b.PHNAME = " t_ord";
    EXPECT_TRUE(a.SameName(a, b));
    EXPECT_TRUE(a.SamePhysicalName(a, b));
    b.PHNAME = "T_ORDER";
    EXPECT_FALSE(a.SamePhysicalName(a, b));
    // The base class's physical name is NAME.
    TTestObj2 c(nullptr);
    TTestObj2 d(nullptr);
    c.NAME = "x";
    d.NAME = " X ";
    EXPECT_TRUE(c.SamePhysicalName(c, d));
    EXPECT_EQ(c.GetPhysicalNameChecked(), "x");
}

}  // namespace
}  // namespace zentaro::testing
