#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "generator/ui/Tf_template.h"
#include "project/files/TextFile.h"
#include "project/projekt/TProjekt.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

class ScriptGenerationDialogTest : public testing::MainWindowFixture {
protected:
    ScriptGenerationDialogTest() {
        model.FileName = root / "model.dm2";
        TTemplate& create = *model.ModelTemplates.AddNew();
        create.NAME = "createdatabase";
        create.LEVEL = TTemplate::kModel;
        create.VALUE = {"create table t (x int);"};
        model.SCRIPTFILENAME = "out.sql";
    }
    ~ScriptGenerationDialogTest() override { DesignDialogs() = DesignEntries(); }

    // A template that runs long: many macro calls, each a breath. The window gets its first breath
    // after 50 ms and the run ends there, so the length costs only memory.
    void MakeLongRun() {
        StringList& lines = model.ModelTemplates.FindByName("createdatabase")->VALUE;
        lines.assign(2000000, "@MACRO2('x')");
    }

    TProjekt model{*global};
};

TEST_F(ScriptGenerationDialogTest, GenerateScriptOfTheMainWindowOpensTheDialogOnTheActiveModel) {
    InstallScriptGenerationDialog(*global, {});
    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    window.show();
    IDesignWindow* design = window.OpenFile(SampleCopy("gen.dm2"));
    ASSERT_NE(design, nullptr);
    window.UpdateCommands();
    ASSERT_TRUE(window.Action(Command::BtnGenerateScript)->isEnabled());
    TProjekt* shown = nullptr;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tf_template*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = &dialog->Job().Model();
        dialog->reject();
    });
    window.Action(Command::BtnGenerateScript)->trigger();
    EXPECT_EQ(shown, &design->Project());
}

TEST_F(ScriptGenerationDialogTest, GenerateWritesTheFileAndShowsTheTime) {
    Tf_template dialog(*global, nullptr, model, prompt, {});
    dialog.show();
    QTest::mouseClick(dialog.GenerateButton(), Qt::LeftButton);
    EXPECT_EQ(ReadTextFile(root / "out.sql"), "create table t (x int);\r\n");
    EXPECT_FALSE(dialog.ElapsedLabel()->text().isEmpty());
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ScriptGenerationDialogTest, StopDuringARunAsksAndYesLeavesNoFileAndTheDialogUsable) {
    MakeLongRun();
    Tf_template dialog(*global, nullptr, model, prompt, {});
    dialog.show();
    bool runningSeen = false;
    bool closeRefused = false;
    QTimer::singleShot(0, [&] {
        runningSeen = dialog.Job().Running() && !dialog.GenerateButton()->isEnabled();
        dialog.close();
        closeRefused = dialog.isVisible();
        QTest::mouseClick(dialog.StopButton(), Qt::LeftButton);
    });
    prompt.answers = {PromptAnswer::Yes};
    QTest::mouseClick(dialog.GenerateButton(), Qt::LeftButton);
    EXPECT_TRUE(runningSeen);
    EXPECT_TRUE(closeRefused);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Abort script generating ?");
    EXPECT_FALSE(fs::exists(root / "out.sql"));
    EXPECT_TRUE(dialog.Memo()->toPlainText().contains("stopped"));
    EXPECT_TRUE(dialog.GenerateButton()->isEnabled());
    EXPECT_FALSE(dialog.StopButton()->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace zentaro
