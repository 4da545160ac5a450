#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComparisonFixture.h"
#include "versions/comparison/ComparisonTree.h"

namespace zentaro::testing {
namespace {

// "Name#picture", a changed item's colour after "/", children in brackets.
std::string Render(const std::vector<CompareNode>& nodes) {
    std::string text;
    for (const CompareNode& node : nodes) {
        if (!text.empty()) {
            text += " ";
        }
        text += node.text + "#" + std::to_string(static_cast<int>(node.picture));
        if (node.colour != CompareColour::None) {
            text += "/" + std::to_string(static_cast<int>(node.colour));
        }
        if (!node.children.empty()) {
            text += "(" + Render(node.children) + ")";
        }
    }
    return text;
}

TEST(ComparisonTree, OnlyChangedItemsUnderTheFixedAndTheTextObjectRoots) {
    TestProject p;
    AddTextObjectTypes(p.definition);
    BuildOldModel(p);
    std::unique_ptr<TProjekt> changed = Reloaded(p.model);
    ChangeToNewModel(*changed);
    Comparison c(*changed, p.model, TProjZmeny::kByGuid);

    const std::vector<CompareNode> tree = BuildComparisonTree(c.changes);
    // Pictures: 0 added, 1 removed, 2 changed, 3 part lists, 5 the dictionary, 9 the other roots;
    // colours: 3 added, 4 removed, 5 changed. Vendor's parts are unchanged: no sub-nodes. The trigger
    // renamed is made under its new name.
    EXPECT_EQ(Render(tree),
              "Dictionary#5(Code#2/5) "
              "Tables#9(Customer#2/5(Attributes#3(FullName#2/5 Phone#2/5 Region#2/5 Email#0/3 Fax#1/4) "
              "Indexes#3(ix_name#2/5 ix_phone#1/4) Alternate Keys#3(ak_email#0/3)) Vendor#2/5 PRODUCT#2/5 "
              "Invoice#0/3(Attributes#3(No#0/3) Indexes#3(ix_invoice#0/3) Alternate Keys#3(ak_invoice#0/3)) "
              "Legacy#1/4(Attributes#3(Id#1/4) Indexes#3(ix_legacy#1/4) Alternate Keys#3(ak_legacy#1/4))) "
              "Triggers#9(tr_client#2/5) Procedures#9 Views#9(v_customers#2/5) Sequence#9 Synonym#9");
    // Each root stands for its whole list; a type root knows its type.
    EXPECT_EQ(tree[1].list, &c.changes.Entities);
    EXPECT_EQ(tree[5].kind, CompareNode::Kind::TextObjectRoot);
    EXPECT_EQ(tree[5].textObjectType, 1);
    EXPECT_EQ(tree[1].children[0].children[0].kind, CompareNode::Kind::PartList);
}

TEST(ComparisonTree, ModelsOfDifferentDatabasesGiveTheEmptyRoots) {
    TestProject p;
    AddTextObjectTypes(p.definition);
    BuildOldModel(p);
    TProjekt other(p.global);
    Comparison c(p.model, other, TProjZmeny::kByName);
    EXPECT_EQ(Render(BuildComparisonTree(c.changes)),
              "Dictionary#5 Tables#9 Triggers#9 Procedures#9 Views#9 Sequence#9 Synonym#9");
}

}  // namespace
}  // namespace zentaro::testing
