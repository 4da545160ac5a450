#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "diagram/tree/OverviewTree.h"
#include "support/diagram/OverviewNodes.h"
#include "support/project/LevelledShopModel.h"

namespace zentaro::testing {
namespace {

// One line per node, indented two blanks a level: "text #picture".
void DumpNode(const OverviewNode& node, int depth, std::string& out) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + node.text + " #" +
           std::to_string(static_cast<int>(node.image)) + "\n";
    for (const auto& child : node.children) {
        DumpNode(*child, depth + 1, out);
    }
}

std::string Dump(const OverviewTree& tree) {
    std::string out;
    for (const auto& root : tree.Roots()) {
        DumpNode(*root, 0, out);
    }
    return out;
}

// A node and its children on one line: "text(child,child(grandchild))".
std::string Brief(const OverviewNode& node) {
    std::string out = node.text;
    if (!node.children.empty()) {
        out += "(";
        for (const auto& child : node.children) {
            out += (&child == &node.children.front() ? "" : ",") + Brief(*child);
        }
        out += ")";
    }
    return out;
}

struct OverviewFixture {
    TestProject p;
    bool shopBuilt = (BuildShop(p), true);
    LevelledShop shop{p};
    OverviewTree tree{p.model};
};

constexpr const char* kLevelledShopTree =
    "ERD #9\n"
    "  Main model #4\n"
    "    account #10\n"
    "    Customer #10\n"
    "    Line #10\n"
    "    Order #10\n"
    "  Billing #5\n"
    "    Customer #10\n"
    "  Orders #5\n"
    "    Line #10\n"
    "    Order #10\n"
    "DFD #9\n"
    "  Main process #6\n"
    "    1 - Ship #7\n"
    "    2 - Order #7\n"
    "      2.1 - Check #7\n"
    "        2.1.1 - Weigh #8\n"
    "      2.2 - Pack #8\n"
    "    2 - Bill #7\n";

TEST(OverviewTreeBuild, ListsSubmodelsEntitiesAndOriginalProcessesSortedWithoutImages) {
    OverviewFixture f;
    // Submodels come in list order Orders, Billing; equal numbers (Order, Bill) keep the list order.
    f.tree.Rebuild();
    EXPECT_EQ(Dump(f.tree), kLevelledShopTree);
    const OverviewNode& item = *NodeText(f.tree, "Billing").children.front();
    EXPECT_EQ(item.kind, OverviewNodeKind::EntityItem);
    EXPECT_EQ(item.id, f.p.model.Entities.FindByName("Customer")->ID);
    EXPECT_EQ(item.submodelId, f.shop.billing.ID);
    // Built again, nothing doubles.
    f.tree.Rebuild();
    EXPECT_EQ(Dump(f.tree), kLevelledShopTree);
}

TEST(OverviewTreeBuild, AModelWithoutMainModelShowsAnErrorNodeWithoutEntities) {
    OverviewFixture f;
    f.p.model.Submodels.DeleteById(0);
    f.tree.Rebuild();
    const OverviewNode& erd = *f.tree.Roots().front();
    EXPECT_EQ(Brief(erd), "ERD(ERROR !!!,Billing(Customer),Orders(Line,Order))");
    EXPECT_EQ(erd.children.front()->kind, OverviewNodeKind::NoMainModel);
    // An entity inserted later does not go under it either.
    TEntita& added = f.p.build.Entity("Added");
    f.tree.Apply(TreeEvent::EntityInserted, added.ID, 0, {});
    EXPECT_TRUE(erd.children.front()->children.empty());
}

// A damaged file: two entities of one ID, an entity with an ID far beyond the others, a placement
// of an entity that is gone.
TEST(OverviewTreeBuild, APlacementShowsTheFirstEntityOfItsIdAndOneOfNoEntityIsLeftOut) {
    OverviewFixture f;
    TEntita& customer = *f.p.model.Entities.FindByName("Customer");
    TEntita& twin = f.p.build.Entity("Twin");
    twin.ID = customer.ID;
    TEntita& far = f.p.build.Entity("Far");
    f.p.build.Place(f.shop.billing, far);
    far.ID = 2000000000;
    f.p.build.Place(f.shop.billing, far).OBJECTID = far.ID;
    TEntita& gone = f.p.build.Entity("Gone");
    f.p.build.Place(f.shop.billing, gone);
    f.p.model.Entities.DeleteById(gone.ID);
    f.tree.Rebuild();
    EXPECT_EQ(Brief(NodeText(f.tree, "Billing")), "Billing(Customer,Far)");
    EXPECT_EQ(Brief(NodeText(f.tree, "Main model")), "Main model(account,Customer,Far,Line,Order,Twin)");
}

TEST(OverviewTreeBuild, OnlyRootsAndLowestLevelProcessesRefuseSelection) {
    OverviewFixture f;
    f.tree.Rebuild();
    for (const auto& [text, selectable] : std::vector<std::pair<std::string, bool>>{{"ERD", false},
                                                                                    {"DFD", false},
                                                                                    {"Main model", true},
                                                                                    {"Orders", true},
                                                                                    {"account", true},
                                                                                    {"Main process", true},
                                                                                    {"2 - Order", true},
                                                                                    {"2.2 - Pack", false},
                                                                                    {"2.1.1 - Weigh", false}}) {
        EXPECT_EQ(f.tree.CanSelect(NodeText(f.tree, text)), selectable) << text;
    }
}

// Each event on the built tree: what a part of the tree looks like afterwards and which node it
// asks to select ("parent/node", empty for none).
struct EventCase {
    const char* name;
    std::function<void(OverviewFixture&)> prepare;
    TreeEvent event;
    std::function<int32_t(OverviewFixture&)> object;
    std::function<int32_t(OverviewFixture&)> submodel;
    std::function<ShownDiagram(OverviewFixture&)> shown;
    const char* part;  // the node whose part is compared
    const char* expected;
    const char* selected;
};

const auto kNothing = [](OverviewFixture&) {};
const auto kNoId = [](OverviewFixture&) { return 0; };
const auto kMainShown = [](OverviewFixture&) { return ShownDiagram{}; };
std::function<int32_t(OverviewFixture&)> Entity(const char* name) {
    return [name](OverviewFixture& f) { return f.p.model.Entities.FindByName(name)->ID; };
}
std::function<int32_t(OverviewFixture&)> Orders() {
    return [](OverviewFixture& f) { return f.p.model.Submodels.FindByName("Orders")->ID; };
}
std::function<ShownDiagram(OverviewFixture&)> OrdersShown() {
    return [](OverviewFixture& f) { return ShownDiagram{f.p.model.Submodels.FindByName("Orders")->ID, 0}; };
}

const EventCase kEventCases[] = {
    {"ProcessInsertedGoesUnderItsLevel",
     [](OverviewFixture& f) { f.p.build.Process("Route", f.shop.check.ID).LOWESTLEVEL = false; },
     TreeEvent::ProcessInserted, [](OverviewFixture& f) { return f.p.model.Processes.FindByName("Route")->ID; }, kNoId,
     kMainShown, "2.1 - Check", "2.1 - Check(2.1.1 - Weigh,2.1.2 - Route)", ""},
    {"ProcessInsertedOnTopLevelGoesUnderTheMainProcess",
     [](OverviewFixture& f) { f.p.build.Process("Route").PROCESSNO = 3; }, TreeEvent::ProcessInserted,
     [](OverviewFixture& f) { return f.p.model.Processes.FindByName("Route")->ID; }, kNoId, kMainShown, "Main process",
     "Main process(1 - Ship,2 - Order(2.1 - Check(2.1.1 - Weigh),2.2 - Pack),2 - Bill,3 - Route)", ""},
    {"ProcessInsertedOnAnImagesLevelAddsNothing",
     [](OverviewFixture& f) { f.p.build.Process("Lost", f.shop.shipImage.ID); }, TreeEvent::ProcessInserted,
     [](OverviewFixture& f) { return f.p.model.Processes.FindByName("Lost")->ID; }, kNoId, kMainShown, "Main process",
     "Main process(1 - Ship,2 - Order(2.1 - Check(2.1.1 - Weigh),2.2 - Pack),2 - Bill)", ""},
    {"LevelEnteredSelectsTheProcess", kNothing, TreeEvent::LevelEntered,
     [](OverviewFixture& f) { return f.shop.check.ID; }, kNoId, kMainShown, "2.1 - Check", "2.1 - Check(2.1.1 - Weigh)",
     "2 - Order/2.1 - Check"},
    {"LevelsRemovedDropsTheChildren", kNothing, TreeEvent::ProcessLevelsRemoved,
     [](OverviewFixture& f) { return f.shop.order.ID; }, kNoId, kMainShown, "Main process",
     "Main process(1 - Ship,2 - Order,2 - Bill)", ""},
    {"ProcessEditedTakesNameNumberAndPicture",
     [](OverviewFixture& f) {
         f.shop.pack.NAME = "Wrap";
         f.shop.pack.PROCESSNO = 3;
         f.shop.pack.LOWESTLEVEL = false;
     },
     TreeEvent::ProcessEdited, [](OverviewFixture& f) { return f.shop.pack.ID; }, kNoId, kMainShown, "2.3 - Wrap",
     "2.3 - Wrap", ""},
    {"ErdShownSelectsTheShownSubmodel", kNothing, TreeEvent::ErdShown, kNoId, kNoId, OrdersShown(), "ERD",
     "ERD(Main model(account,Customer,Line,Order),Billing(Customer),Orders(Line,Order))", "ERD/Orders"},
    {"DfdShownOnTopLevelSelectsTheMainProcess", kNothing, TreeEvent::DfdShown, kNoId, kNoId, kMainShown, "DFD",
     "DFD(Main process(1 - Ship,2 - Order(2.1 - Check(2.1.1 - Weigh),2.2 - Pack),2 - Bill))", "DFD/Main process"},
    {"DfdShownSelectsTheLevelAndSortsTheLevelsPassedAgain", [](OverviewFixture& f) { f.shop.ship.PROCESSNO = 5; },
     TreeEvent::DfdShown, kNoId, kNoId,
     [](OverviewFixture& f) {
         return ShownDiagram{0, f.shop.check.ID};
     },
     "Main process", "Main process(2 - Order(2.1 - Check(2.1.1 - Weigh),2.2 - Pack),2 - Bill,1 - Ship)",
     "2 - Order/2.1 - Check"},
    {"EntityInsertedGoesUnderTheMainModelAndTheShownSubmodel",
     [](OverviewFixture& f) { f.p.build.Place(*f.p.model.Submodels.FindByName("Orders"), f.p.build.Entity("basket")); },
     TreeEvent::EntityInserted, Entity("basket"), kNoId, OrdersShown(), "ERD",
     "ERD(Main model(account,basket,Customer,Line,Order),Billing(Customer),Orders(basket,Line,Order))", ""},
    {"EntityDeletedLeavesEveryWhere", kNothing, TreeEvent::EntityDeleted, Entity("Customer"), kNoId, kMainShown, "ERD",
     "ERD(Main model(account,Line,Order),Billing,Orders(Line,Order))", ""},
    {"EntityRemovedLeavesThatSubmodelOnly", kNothing, TreeEvent::EntityRemoved, Entity("Order"), Orders(), kMainShown,
     "ERD", "ERD(Main model(account,Customer,Line,Order),Billing(Customer),Orders(Line))", ""},
    {"EntityEditedTakesTheNameAndIsSortedAgain",
     [](OverviewFixture& f) { f.p.model.Entities.FindByName("Order")->NAME = "aa order"; }, TreeEvent::EntityEdited,
     [](OverviewFixture& f) { return f.p.model.Entities.FindByName("aa order")->ID; }, kNoId, kMainShown, "ERD",
     "ERD(Main model(aa order,account,Customer,Line),Billing(Customer),Orders(aa order,Line))", ""},
    {"EntityClickedInTheMainModelSelectsItsNodeThere", kNothing, TreeEvent::EntityClicked, Entity("Order"), kNoId,
     kMainShown, "Orders", "Orders(Line,Order)", "Main model/Order"},
    {"EntityClickedInASubmodelSelectsItsNodeThere", kNothing, TreeEvent::EntityClicked, Entity("Order"), kNoId,
     OrdersShown(), "Orders", "Orders(Line,Order)", "Orders/Order"},
    {"SubmodelSwitchedSelectsTheShownSubmodel", kNothing, TreeEvent::SubmodelSwitched, kNoId, kNoId, kMainShown, "ERD",
     "ERD(Main model(account,Customer,Line,Order),Billing(Customer),Orders(Line,Order))", "ERD/Main model"},
    {"ProcessDeletedTakesItsLevelsAlong", kNothing, TreeEvent::ProcessDeleted,
     [](OverviewFixture& f) { return f.shop.order.ID; }, kNoId, kMainShown, "Main process",
     "Main process(1 - Ship,2 - Bill)", ""},
};

class OverviewTreeEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(OverviewTreeEvents, ChangeTheTreeAndAskForTheirNode) {
    const EventCase& c = GetParam();
    OverviewFixture f;
    f.tree.Rebuild();
    c.prepare(f);
    const OverviewNode* selected = f.tree.Apply(c.event, c.object(f), c.submodel(f), c.shown(f));
    EXPECT_EQ(Brief(NodeText(f.tree, c.part)), c.expected);
    EXPECT_EQ(selected != nullptr ? selected->parent->text + "/" + selected->text : "", c.selected);
}

INSTANTIATE_TEST_SUITE_P(Table, OverviewTreeEvents, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentaro::testing
