/*
 * Checks the entity order dialog twice with the same move, the first entity one row down: Cancel
 * must leave the model's XML and modified flag alone, and OK must swap the first two entities.
 */
#include <QTableWidget>
#include <QToolButton>

#include "editors/SampleDesignTest.h"

namespace zentaro::testing {
namespace {

class EntityOrderDialog : public SampleDesignTest {
protected:
    // Names in the order of the model's own list, which is the order the dialog edits.
    std::vector<std::string> ModelOrder() {
        std::vector<std::string> names;
        for (const TEntita* entity : Model().Entities.Items()) {
            names.push_back(entity->NAME);
        }
        return names;
    }
};

TEST_F(EntityOrderDialog, TheArrowMovesTheRowAndOkMakesTheOrderTheModels) {
    OpenSample();
    Model().SetModified(false);
    const std::vector<std::string> before = ModelOrder();
    // The move and the swap below need two entities.
    ASSERT_GE(before.size(), 2u);
    const std::string xml = ModelXml();

    OnNextModal([](QWidget& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>("g_entity");
        grid->setCurrentCell(0, 1);
        dialog.findChild<QToolButton*>("sb_down")->click();
        EXPECT_EQ(grid->currentRow(), 1);
        // The first column holds the position counted from 1, so row 1 reads "2" after the move.
        EXPECT_EQ(grid->item(1, 0)->text(), "2");
        Click(dialog, "b_cancel");
    });
    design->Run(DesignAction::ShowEntityOrder);
    EXPECT_EQ(ModelXml(), xml);
    EXPECT_FALSE(Model().IsModified());

    OnNextModal([](QWidget& dialog) {
        dialog.findChild<QTableWidget*>("g_entity")->setCurrentCell(0, 1);
        dialog.findChild<QToolButton*>("sb_down")->click();
        Click(dialog, "b_ok");
    });
    design->Run(DesignAction::ShowEntityOrder);
    std::vector<std::string> expected = before;
    // One step down from row 0 equals exchanging the first two names.
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(ModelOrder(), expected);
    EXPECT_TRUE(Model().IsModified());
}

}  // namespace
}  // namespace zentaro::testing
