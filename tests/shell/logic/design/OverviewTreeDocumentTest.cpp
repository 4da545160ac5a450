/*
 * Drives a ModelDocument through its fixture and checks what it does to the overview tree. What
 * the document selects is read back from the fixture's view as the text in treeSelected, while the
 * nodes themselves are looked up in the document's own tree. Commands change the diagram kind, the
 * submodel or an entity, and the expectations after each one see the state it left behind, so the
 * order of the calls matters.
 */
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "diagram/controller/IObjectEditors.h"
#include "support/diagram/OverviewNodes.h"

// The document's side of the overview tree; choosing nodes in a real window is tested with the window.
namespace zentaro::testing {
namespace {

// The node of that text under the node of that text.
const OverviewNode& Node(const ModelDocument& d, const std::string& parent, const std::string& text) {
    // Only direct children of the found parent count, and a root whose parent lacks such a child
    // is passed over for the next root. The reference points into the tree, so look the node up
    // again after an edit instead of keeping it.
    for (const auto& root : d.Tree().Roots()) {
        if (const OverviewNode* under = FindNodeText(*root, parent)) {
            for (const auto& child : under->children) {
                if (child->text == text) {
                    return *child;
                }
            }
        }
    }
    // Throwing fails the test with the missing path in the message and lets callers use the result
    // without a null check.
    throw std::runtime_error("no node " + parent + "/" + text);
}

TEST(TreeDocument, TheShownKindTakesItsOwnInsertToolsAndChangingItSelectsItsNode) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    EXPECT_EQ(f.view.treeSelected, "Main model");
    const ToolCode erdTools[] = {ToolCode::Entity,      ToolCode::Identifying, ToolCode::NonIdentifying,
                                 ToolCode::Informative, ToolCode::ManyToMany,  ToolCode::Stamp,
                                 ToolCode::Note};
    const ToolCode dfdTools[] = {ToolCode::DataStore, ToolCode::Terminator, ToolCode::Process, ToolCode::DataFlow};
    // The document opens on the main model, so starting with Dfd makes both rounds real changes of
    // kind.
    for (const DiagramKind kind : {DiagramKind::Dfd, DiagramKind::Erd}) {
        d.ChangeDiagramKind(kind);
        EXPECT_EQ(f.view.treeSelected, kind == DiagramKind::Erd ? "Main model" : "Main process");
        // The pointer is in neither list because it stays enabled for both kinds.
        EXPECT_TRUE(d.InsertToolEnabled(ToolCode::Pointer));
        for (const ToolCode tool : erdTools) {
            EXPECT_EQ(d.InsertToolEnabled(tool), kind == DiagramKind::Erd) << static_cast<int>(tool);
        }
        for (const ToolCode tool : dfdTools) {
            EXPECT_EQ(d.InsertToolEnabled(tool), kind == DiagramKind::Dfd) << static_cast<int>(tool);
        }
    }
}

TEST(TreeDocument, ASubmodelChosenInTheMainWindowSelectsItsNodeAndShowsTheErd) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    // Leaving the ERD first proves that SwitchSubmodel itself brings it back.
    d.ChangeDiagramKind(DiagramKind::Dfd);
    const int32_t orders = d.Project().Submodels.FindByName("Orders")->ID;
    d.SwitchSubmodel(orders, true);
    EXPECT_EQ(f.view.treeSelected, "Orders");
    EXPECT_EQ(d.Kind(), DiagramKind::Erd);
    // Without telling the tree the selection stays.
    d.SwitchSubmodel(0);
    EXPECT_EQ(f.view.treeSelected, "Orders");
}

TEST(TreeDocument, OpeningAnEntityNodeEditsTheEntityAndItsNodesFollowTheNewName) {
    struct Renaming : IObjectEditors {
        bool EditEntity(TProjekt&, TEntita& entity) override {
            // The name is noted before it is overwritten, so the list tells which entity was
            // opened: "Line", not "Basket".
            edited.push_back(entity.NAME);
            entity.NAME = "Basket";
            return true;
        }
        std::vector<std::string> edited;
    } editors;
    DocumentFixture f;
    ModelDocument& d = f.Open();
    // The document is given the address of a local object, which is declared before the fixture
    // and so outlives it.
    d.SetEditors(&editors);
    d.OpenTreeNode(Node(d, "Orders", "Line"));
    d.OpenTreeNode(Node(d, "ERD", "Orders"));  // a submodel opens no entity editor
    d.SetEditors(nullptr);
    EXPECT_EQ(editors.edited, std::vector<std::string>{"Line"});
    // The lookup already throws if the rename missed the tree; going up to the parent and down to
    // its first child also checks that the renamed node stands first there.
    EXPECT_EQ(Node(d, "Main model", "Basket").parent->children.front()->text, "Basket");
    EXPECT_EQ(Node(d, "Orders", "Basket").parent->children.front()->text, "Basket");
}

}  // namespace
}  // namespace zentaro::testing
