/*
 * Runs the diagram window's explorer command from start to finish: it builds a model of two
 * entities, deletes one of them inside the modal explorer and checks model and diagram after Run
 * returns. The project and the order entity are reached through references taken before the window
 * receives the model. The modal handler has to be set before Run, because the explorer opens
 * during that call.
 */
#include <memory>

#include "shell/ShellFixture.h"
#include "shell/design/DesignWindow.h"
#include "shell/explorer/ExplorerTable.h"
#include "shell/explorer/Tf_tree.h"
#include "support/project/ModelBuilder.h"
#include "support/shell/FakeDocumentEnvironment.h"

namespace zentaro::testing {
namespace {

class ExplorerCommand : public ShellFixture {};

// The diagram window opens the explorer on its model and shows what was changed there.
TEST_F(ExplorerCommand, TheDiagramWindowOpensTheExplorerAndRebuildsItsDiagramAfterwards) {
    TestProject p;
    auto model = std::make_unique<TProjekt>(p.global);
    model->SetDatabase(kTestDatabaseId);
    ModelBuilder build(*model);
    build.Entity("Customer");
    TEntita& order = build.Entity("Order");
    model->EnsureMainSubmodel();
    // Only Order gets a shape and Customer stays unplaced, so deleting Order must cost the diagram
    // exactly one shape.
    build.Place(*model->Submodels.FindById(0), order);
    TProjekt& project = *model;
    FakeDocumentEnvironment environment(p.global);
    environment.program = &Program();
    auto window = std::make_unique<DesignWindow>(std::move(model), environment);
    window->RebuildDiagram();
    const int shapes = window->Controller().Shapes().Count();
    ASSERT_GT(shapes, 0);

    ASSERT_TRUE(window->CanRun(DesignAction::ShowModelExplorer));
    bool opened = false;
    OnNextModal([&](QWidget& modal) {
        auto& explorer = dynamic_cast<Tf_tree&>(modal);
        opened = true;
        ExplorerTable& entities = *explorer.Grid(ExplorerGrid::Entities);
        ASSERT_EQ(entities.Object(0, 2), &order);
        // setCurrentCell counts data rows from 0 while Object counts the header as row 0, so cell
        // row 1 and Object row 2 are both Order.
        entities.setCurrentCell(1, 1);
        p.global.prompt.answers = {PromptAnswer::Yes};
        explorer.DeleteCurrentRow(ExplorerGrid::Entities);
        explorer.close();
    });
    window->Run(DesignAction::ShowModelExplorer);
    EXPECT_TRUE(opened);
    EXPECT_EQ(project.Entities.Count(), 1);
    EXPECT_EQ(window->Controller().Shapes().Count(), shapes - 1);
}

}  // namespace
}  // namespace zentaro::testing
