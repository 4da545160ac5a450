#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>

#include "WindowFixture.h"
#include "diagram/qt/QtConversions.h"
#include "project/global/TListModels.h"

// The window around its document: what the document decides reaches the widgets. The decisions
// themselves are tested headless with the document.
namespace zentaro::testing {
namespace {

TEST(OpenModelFile, TheWindowShowsTheModelUnderItsFileName) {
    WindowFixture f;
    tf_design& w = f.Open();
    EXPECT_EQ(f.Count(graph_kind::kEntity), 3);
    EXPECT_EQ(f.Count(graph_kind::kRelationship), 2);
    EXPECT_FALSE(w.Project().IsModified());
    EXPECT_EQ(w.Project().Observer(), &w.Document());
    EXPECT_EQ(w.windowTitle().toStdString(), (f.folder / "shop.dm2").string());
    w.Controller().SetModified(true);
    EXPECT_EQ(w.windowTitle().toStdString(), (f.folder / "shop.dm2").string() + " *");
}

TEST(OpenModelFile, AMissingOrDamagedFileGivesNoWindow) {
    WindowFixture f;
    const int open = f.p.global.OpenModels().Count();
    EXPECT_EQ(tf_design::OpenModelFile(nullptr, f.environment, f.folder / "nothing.dm2"), nullptr);
    EXPECT_EQ(f.Questions(),
              std::vector<std::string>{"File " + (f.folder / "nothing.dm2").string() + " doesn't exist."});
    WriteFile(f.folder / "bad.dm2", "not a model");
    EXPECT_EQ(tf_design::OpenModelFile(nullptr, f.environment, f.folder / "bad.dm2"), nullptr);
    EXPECT_EQ(f.p.global.OpenModels().Count(), open);
}

TEST(NewProjectWindow, AnEmptyModelOnItsDatabase) {
    WindowFixture f;
    f.p.global.defaultColor = 0x00C0FFEE;
    f.window = tf_design::NewProjectWindow(nullptr, f.environment, kTestDatabaseId);
    EXPECT_EQ(f.window->Project().DATABASEID, kTestDatabaseId);
    EXPECT_EQ(f.window->Panel().BackgroundColor(), ToQColor(0x00C0FFEE));
    EXPECT_EQ(f.window->Controller().Shapes().Count(), 0);
    EXPECT_FALSE(f.window->Project().IsModified());
}

TEST(OpenProjectWindow, AModelBuiltElsewhereTakesItsDatabaseDefaultsAndShowsItsEntities) {
    WindowFixture f;
    auto model = std::make_unique<TProjekt>(f.p.global);
    model->SetDatabase(kTestDatabaseId);
    ModelBuilder(*model).Entity("Imported");
    model->DEFAULTPHRELNAME.clear();
    f.window = tf_design::OpenProjectWindow(nullptr, f.environment, std::move(model));
    ASSERT_NE(f.window, nullptr);
    EXPECT_EQ(f.window->Project().DEFAULTPHRELNAME, "fk_%childtablename%_%parenttablename%");
    EXPECT_EQ(f.Count(graph_kind::kEntity), 1);
    EXPECT_FALSE(f.window->Project().IsModified());
}

TEST(WindowPanel, ZoomSizesTheSurfaceAndEachSubmodelKeepsItsScrollPosition) {
    WindowFixture f;
    tf_design& w = f.Open();
    ModelDocument& d = w.Document();
    d.ChangeZoom(140);
    EXPECT_EQ(w.Panel().ContentSize().width(), w.Controller().ExtentX() * 140 / 100);
    const int32_t orders = w.Project().Submodels.FindByName("Orders")->ID;
    d.ScrollTo({120, 340});
    d.SwitchSubmodel(orders);
    EXPECT_EQ(w.Panel().ScrollPosition(), QPoint(0, 0));
    d.ScrollBy(30, 50);
    d.SwitchSubmodel(0);
    EXPECT_EQ(w.Panel().ScrollPosition(), QPoint(120, 340));
    d.SwitchSubmodel(orders);
    EXPECT_EQ(w.Panel().ScrollPosition(), QPoint(30, 50));
}

TEST(WindowPanel, TreeAndBackgroundFollowTheDocument) {
    WindowFixture f;
    tf_design& w = f.Open();
    EXPECT_TRUE(w.Tree().isVisible());
    w.Document().SetTreeVisible(false);
    EXPECT_FALSE(w.Tree().isVisible());
    w.Document().SetBackgroundColor(0x00336699);
    EXPECT_EQ(w.Panel().BackgroundColor(), ToQColor(0x00336699));
    EXPECT_EQ(w.Panel().horizontalScrollBar()->hasTracking(), f.environment.scrollTracking);
}

TEST(CloseEvent, AModifiedModelAsksOnceAndTheWindowStaysOnCancel) {
    WindowFixture f;
    tf_design& w = f.Open();
    w.Document().ChangeViewFlag(ViewFlag::DisplayIndexes, true);
    f.p.global.prompt.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    f.p.global.prompt.answers = {PromptAnswer::No};
    EXPECT_TRUE(w.close());
    f.window = nullptr;  // freed on close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.Questions().size(), 2u);
}

TEST(Observer, TheModelClosesItsWindowWithoutAsking) {
    WindowFixture f;
    tf_design& w = f.Open();
    w.Controller().SetModified(true);
    w.Project().CloseDesignWindow();
    f.window = nullptr;  // freed on close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.Questions().empty());
}

}  // namespace
}  // namespace zentaro::testing
