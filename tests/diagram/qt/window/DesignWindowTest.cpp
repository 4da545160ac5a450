#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <fstream>

#include "WindowFixture.h"
#include "diagram/shapes/tgraph_entita.h"
#include "project/global/TListModels.h"

namespace zentaro::testing {
namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OpenModelFile, TheMainModelShowsEveryObjectAndTheModelIsNotModified) {
    WindowFixture f;
    tf_design& w = f.Open();
    EXPECT_EQ(f.Count(graph_kind::kEntity), 3);
    EXPECT_EQ(f.Count(graph_kind::kRelationship), 2);
    EXPECT_EQ(f.Count(graph_kind::kNote), 1);
    EXPECT_EQ(f.Count(graph_kind::kTitleBlock), 1);
    EXPECT_EQ(w.CurrentSubmodelId(), 0);
    EXPECT_FALSE(w.Project().IsModified());
    EXPECT_EQ(w.Project().DesignWindow != nullptr, true);
    EXPECT_EQ(w.windowTitle().toStdString(), (f.folder / "shop.dm2").string());
}

TEST(OpenModelFile, TheShownSubmodelComesBackWithItsOwnShapes) {
    WindowFixture f;
    f.p.model.IDSUBMOD = f.p.model.Submodels.FindByName("Orders")->ID;
    tf_design& w = f.Open();
    EXPECT_EQ(w.CurrentSubmodelId(), f.p.model.IDSUBMOD);
    EXPECT_EQ(f.Count(graph_kind::kEntity), 2);
    EXPECT_EQ(f.Count(graph_kind::kRelationship), 1);
    EXPECT_EQ(f.Count(graph_kind::kNote), 0);
    w.SwitchSubmodel(0);
    EXPECT_EQ(f.Count(graph_kind::kEntity), 3);
    EXPECT_EQ(w.Project().IDSUBMOD, 0);
}

TEST(OpenModelFile, AMissingFileIsReportedAndLeavesNoModel) {
    WindowFixture f;
    const int open = f.p.global.OpenModels().Count();
    tf_design* w = tf_design::OpenModelFile(nullptr, f.p.global, f.folder / "nothing.dm2");
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(f.Questions(),
              std::vector<std::string>{"File " + (f.folder / "nothing.dm2").string() + " doesn't exist."});
    EXPECT_EQ(f.p.global.prompt.shown[0].buttons, PromptButtons::Cancel);
    EXPECT_EQ(f.p.global.OpenModels().Count(), open);
}

TEST(OpenModelFile, ADamagedFileGivesNoWindowAndLeavesNoModel) {
    WindowFixture f;
    WriteFile(f.folder / "bad.dm2", "not a model");
    const int open = f.p.global.OpenModels().Count();
    EXPECT_EQ(tf_design::OpenModelFile(nullptr, f.p.global, f.folder / "bad.dm2"), nullptr);
    EXPECT_EQ(f.p.global.OpenModels().Count(), open);
}

TEST(NewProjectWindow, AnEmptyModelOnItsDatabaseThatIsNotModified) {
    WindowFixture f;
    f.p.global.defaultColor = 0x00C0FFEE;
    f.window = tf_design::NewProjectWindow(nullptr, f.p.global, kTestDatabaseId);
    tf_design& w = *f.window;
    EXPECT_EQ(w.Project().DATABASEID, kTestDatabaseId);
    EXPECT_EQ(w.GetTypeSetName(), f.p.definition.NAME);
    EXPECT_EQ(w.CurrentSubmodel()->COLOR, 0x00C0FFEEu);
    EXPECT_EQ(w.Project().DfdColor, 0x00C0FFEEu);
    EXPECT_EQ(w.Controller().Shapes().Count(), 0);
    EXPECT_FALSE(w.Project().IsModified());
    EXPECT_TRUE(w.QueryClose());
}

TEST(OpenProjectWindow, AModelBuiltElsewhereTakesItsDatabaseDefaultsAndShowsItsEntities) {
    WindowFixture f;
    auto model = std::make_unique<TProjekt>(f.p.global);
    model->SetDatabase(kTestDatabaseId);
    ModelBuilder(*model).Entity("Imported");
    model->DEFAULTPHRELNAME.clear();
    f.window = tf_design::OpenProjectWindow(nullptr, std::move(model));
    ASSERT_NE(f.window, nullptr);
    EXPECT_EQ(f.window->Project().DEFAULTPHRELNAME, "fk_%childtablename%_%parenttablename%");
    EXPECT_EQ(f.Count(graph_kind::kEntity), 1);
    EXPECT_FALSE(f.window->Project().IsModified());
}

TEST(OpenModelFile, ADmrFileIsSavedBesideItAsDM2) {
    WindowFixture f;
    tf_design& w = f.Open("old.dmr");
    const std::string before = Bytes(f.folder / "old.dmr");
    EXPECT_EQ(w.Project().FileName, f.folder / "old.DM2");
    w.Controller().SetModified(true);
    ASSERT_TRUE(w.Save());
    EXPECT_TRUE(f.requests.empty());
    EXPECT_TRUE(std::filesystem::exists(f.folder / "old.DM2"));
    EXPECT_EQ(Bytes(f.folder / "old.dmr"), before);
    EXPECT_FALSE(w.Project().IsModified());
}

struct ToggleCase {
    const char* name;
    void (*toggle)(tf_design&);
    bool marksModified;
};

class ViewToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(ViewToggle, MarksTheModelModifiedOnlyWhereItShould) {
    WindowFixture f;
    tf_design& w = f.Open();
    GetParam().toggle(w);
    EXPECT_EQ(w.Project().IsModified(), GetParam().marksModified);
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, ViewToggle,
    ::testing::Values(ToggleCase{"DisplayIndexes", [](tf_design& w) { w.ChangeDisplayIndexes(true); }, true},
                      ToggleCase{"PhysicalView", [](tf_design& w) { w.ChangePhysicalView(true); }, true},
                      ToggleCase{"DisplayLevel", [](tf_design& w) { w.ChangeDisplayLevel(3); }, true},
                      ToggleCase{"SameDisplayLevel",
                                 [](tf_design& w) { w.ChangeDisplayLevel(w.ViewSettings().displayLevel); }, false},
                      ToggleCase{"StraightLines", [](tf_design& w) { w.ChangeStraightLines(false); }, false},
                      ToggleCase{"Shadow", [](tf_design& w) { w.ChangeShadow(true); }, false},
                      ToggleCase{"RelationshipNames", [](tf_design& w) { w.ChangeRelationshipNames(false); }, false},
                      ToggleCase{"FullRoleNames", [](tf_design& w) { w.ChangeFullRoleNames(true); }, false},
                      ToggleCase{"AttributeHighlighting", [](tf_design& w) { w.ChangeAttributeHighlighting(false); },
                                 false},
                      ToggleCase{"AlignInColumns", [](tf_design& w) { w.ChangeAlignInColumns(true); }, false},
                      ToggleCase{"DictionaryTypes", [](tf_design& w) { w.ChangeDictionaryTypes(true); }, false},
                      ToggleCase{"SameZoom", [](tf_design& w) { w.ChangeZoom(w.Zoom()); }, false},
                      ToggleCase{"Zoom", [](tf_design& w) { w.ZoomIn(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewSettings, ASettingGoesToTheWindowTheSubmodelAndTheShapesAndTellsTheMainWindow) {
    WindowFixture f;
    tf_design& w = f.Open();
    w.Controller().SetModified(true);
    int notified = 0;
    w.OnStateChange = [&] { ++notified; };
    w.ChangeDisplayIndexes(true);
    EXPECT_TRUE(w.ViewSettings().displayIndexes);
    EXPECT_TRUE(w.CurrentSubmodel()->DISPLAYINDEXES);
    EXPECT_TRUE(w.Controller().ViewSettings().displayIndexes);
    EXPECT_EQ(notified, 1);
    w.ChangeStraightLines(false);
    EXPECT_FALSE(w.CurrentSubmodel()->STRAIGHTRELATIONSHIPS);
    EXPECT_EQ(notified, 1);
}

TEST(ViewSettings, TheSubmodelsScriptSetterReachesTheWindow) {
    WindowFixture f;
    tf_design& w = f.Open();
    ASSERT_NE(w.Project().DesignView(), nullptr);
    w.CurrentSubmodel()->DISPLAYLEVEL = 3;
    w.Project().DesignView()->ChangeDisplayLevel(3);
    EXPECT_EQ(w.ViewSettings().displayLevel, 3);
    EXPECT_TRUE(w.Project().IsModified());
}

TEST(Zoom, StepsStopAt10And140) {
    WindowFixture f;
    tf_design& w = f.Open();
    EXPECT_EQ(w.Zoom(), 100);
    for (int i = 0; i < 8; ++i) {
        w.ZoomIn();
    }
    EXPECT_EQ(w.Zoom(), 140);
    EXPECT_EQ(w.CurrentSubmodel()->ZOOM, 140);
    EXPECT_EQ(w.Controller().ViewportExtentX(), 140);
    for (int i = 0; i < 20; ++i) {
        w.ZoomOut();
    }
    EXPECT_EQ(w.Zoom(), 10);
    w.ChangeZoom(0);
    EXPECT_EQ(w.Zoom(), 10);
    w.ChangeZoom(250);
    EXPECT_EQ(w.Zoom(), 140);
    EXPECT_EQ(w.Panel().ContentSize().width(), w.Controller().ExtentX() * 140 / 100);
}

TEST(Scrolling, EachSubmodelKeepsItsScrollPosition) {
    WindowFixture f;
    tf_design& w = f.Open();
    const int32_t orders = w.Project().Submodels.FindByName("Orders")->ID;
    w.SetScrollPosition({120, 340});
    w.SwitchSubmodel(orders);
    EXPECT_EQ(w.ScrollPosition(), QPoint(0, 0));
    w.ScrollDown(50);
    w.ScrollRight(30);
    w.SwitchSubmodel(0);
    EXPECT_EQ(w.ScrollPosition(), QPoint(120, 340));
    w.SwitchSubmodel(orders);
    EXPECT_EQ(w.ScrollPosition(), QPoint(30, 50));
    w.ScrollUp(500);
    w.ScrollLeft(500);
    EXPECT_EQ(w.ScrollPosition(), QPoint(0, 0));
}

TEST(Scrolling, ScrollToEntityBringsTheBoxIntoViewAndSelectsIt) {
    WindowFixture f;
    f.p.model.Entities.FindByName("Line")->POSITION = {1500, 1200};
    tf_design& w = f.Open();
    const TEntita& line = *w.Project().Entities.FindByName("Line");
    w.ScrollToEntity(line.ID);
    const tgraph_entita& box = *w.Controller().FindEntityShape(line.ID);
    const QSize client = w.Panel().viewport()->size();
    EXPECT_EQ(w.ScrollPosition(), QPoint(box.X + box.W - client.width() + 5, box.Y + box.H - client.height() + 5));
    EXPECT_EQ(w.Controller().Selection().Focused(), &box);
    w.ScrollToEntity(w.Project().Entities.FindByName("Customer")->ID);
    EXPECT_EQ(w.ScrollPosition(), QPoint(35, 35));
}

TEST(CloseQuery, AModifiedModelAsksToSave) {
    WindowFixture f;
    tf_design& w = f.Open();
    EXPECT_TRUE(w.QueryClose());  // not modified: no question
    w.ChangeDisplayIndexes(true);
    f.p.global.prompt.answers = {PromptAnswer::Cancel, PromptAnswer::No};
    EXPECT_FALSE(w.QueryClose());
    EXPECT_TRUE(w.QueryClose());
    const std::string question = "Save changes to file " + (f.folder / "shop.dm2").string() + " ?";
    EXPECT_EQ(f.Questions(), (std::vector<std::string>{question, question}));

    f.p.global.prompt.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(w.QueryClose());
    EXPECT_FALSE(w.Project().IsModified());
}

TEST(CloseQuery, BusyAsksWhetherToLeaveWithoutSaving) {
    WindowFixture f;
    tf_design& w = f.Open();
    w.Controller().SetModified(true);
    w.Controller().SetBusy(true);
    f.p.global.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_FALSE(w.QueryClose());
    EXPECT_TRUE(w.QueryClose());
    EXPECT_EQ(f.Questions()[0], "Application is busy.\r\nExit without saving changes ?");
    w.Controller().SetBusy(false);
}

TEST(CloseQuery, TheVersionManagerClosesWithoutAskingAndAsksBeforeSaving) {
    WindowFixture f;
    tf_design& w = f.Open();
    w.SetVersionManagerMode(true);
    w.Controller().SetModified(true);
    EXPECT_TRUE(w.QueryClose());
    f.p.global.prompt.answers = {PromptAnswer::No};
    EXPECT_FALSE(w.Save());
    EXPECT_EQ(f.Questions().size(), 1u);
    EXPECT_TRUE(w.Project().IsModified());
}

TEST(Files, SaveAsTakesTheNewNameAndExportKeepsNameAndModifiedFlag) {
    WindowFixture f;
    tf_design& w = f.Open();
    w.Controller().SetModified(true);
    f.chosenFile = (f.folder / "copy.dmx").string();
    ASSERT_TRUE(w.ExportToXml());
    EXPECT_EQ(f.requests.back().defaultSuffix, "dmx");
    EXPECT_TRUE(std::filesystem::exists(f.folder / "copy.dmx"));
    EXPECT_EQ(w.Project().FileName, f.folder / "shop.dm2");
    EXPECT_TRUE(w.Project().IsModified());

    f.chosenFile = (f.folder / "renamed.dm2").string();
    ASSERT_TRUE(w.SaveAs());
    EXPECT_EQ(w.Project().FileName, f.folder / "renamed.dm2");
    EXPECT_FALSE(w.Project().IsModified());

    f.chosenFile.clear();
    EXPECT_FALSE(w.SaveAs());  // cancelled
}

TEST(Proxy, TheModelRebuildsAndClosesItsWindow) {
    WindowFixture f;
    tf_design& w = f.Open();
    w.Project().AddEntity();
    w.Project().Proxy->Rebuild();
    EXPECT_EQ(f.Count(graph_kind::kEntity), 4);
    w.Project().Proxy->Close();
    f.window = nullptr;  // freed on close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Tools, APlacedObjectResetsTheToolUnlessSticky) {
    WindowFixture f;
    tf_design& w = f.Open();
    w.SelectTool(tgraphcontext2::kEntityTool, false);
    w.Controller().InsertEntityAt(800, 800);
    w.ResetToolAfterUse();
    EXPECT_EQ(w.ToolMode(), 0);
    w.SelectTool(tgraphcontext2::kNoteTool, true);
    w.ResetToolAfterUse();
    EXPECT_EQ(w.ToolMode(), tgraphcontext2::kNoteTool);
    w.SelectTool(0, true);
    w.SelectTool(tgraphcontext2::kNoteTool, false);
    w.ResetToolAfterUse();
    EXPECT_EQ(w.ToolMode(), 0);
}

TEST(TreePanel, VisibilityAndWidthGoToTheModel) {
    WindowFixture f;
    tf_design& w = f.Open();
    EXPECT_TRUE(w.TreeVisible());
    w.SetTreeVisible(false);
    EXPECT_FALSE(w.Project().TreeVisible);
    EXPECT_TRUE(w.Project().IsModified());
    w.SetTreeWidth(150);
    EXPECT_EQ(w.Project().TreeWidth, 150);
}

}  // namespace
}  // namespace zentaro::testing
