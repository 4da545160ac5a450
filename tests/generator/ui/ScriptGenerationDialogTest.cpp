/*
 * Drives the script generation dialog by clicks and keys on a small model with one template, and
 * checks the file, the memo, the boxes and the buttons afterwards. One test reaches the dialog
 * through the main window's command; the others construct it on the fixture's model. A click on
 * Generate returns when the run is over, so results can be read on the next line, while anything
 * meant to happen during a run has to be queued with a timer beforehand. Prompt answers likewise
 * have to be in place before the click that leads to the question.
 */
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "generator/job/GenerationChoices.h"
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

// Catches the local pages the dialog hands to the desktop.
class GenerationHelpCatcher : public QObject {
    Q_OBJECT

public:
    // The handler is registered for the whole process and catches file URLs, so no viewer opens
    // during a test. The destructor takes it back, or later tests would have their pages caught
    // too.
    GenerationHelpCatcher() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~GenerationHelpCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;

public slots:
    // Qt calls this by the name given to setUrlHandler, so it has to stay a slot taking a QUrl,
    // and a new name has to be changed in that string as well.
    void Open(const QUrl& url) { opened << url; }
};

// Gives the captions in tab order, so one comparison checks both which pages exist and where they
// stand.
QStringList TabCaptions(const QTabWidget& tabs) {
    QStringList captions;
    for (int i = 0; i < tabs.count(); ++i) {
        captions << tabs.tabText(i);
    }
    return captions;
}

class ScriptGenerationDialogTest : public testing::MainWindowFixture {
protected:
    ScriptGenerationDialogTest() {
        // SCRIPTFILENAME below is a bare name; the tests look for out.sql in root, the folder of
        // this path.
        model.FileName = root / "model.dm2";
        TTemplate& create = *model.ModelTemplates.AddNew();
        create.NAME = "createdatabase";
        create.LEVEL = TTemplate::kModel;
        create.VALUE = {"create table t (x int);"};
        model.SCRIPTFILENAME = "out.sql";
    }
    // Empties the process-wide dialog entries, so that a dialog installed by one test does not
    // answer commands in the next.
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
    // trigger() does not return while the modal dialog is open, so the check is queued before it.
    // A failed ASSERT in the lambda leaves just the lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tf_template*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = &dialog->Job().Model();
        dialog->reject();
    });
    window.Action(Command::BtnGenerateScript)->trigger();
    // Compares addresses: the dialog has to work on the design window's own project, not on a copy
    // of it.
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

// The run disables Generate, which hands the focus on; once the run is over, Return must run it
// again rather than press whatever button the focus reached (Help).
TEST_F(ScriptGenerationDialogTest, ReturnAfterARunGeneratesAgain) {
    GenerationHelpCatcher help;
    Tf_template dialog(*global, nullptr, model, prompt, {});
    dialog.show();
    dialog.activateWindow();
    // Qt gives a focus widget for the active window; without this wait focusWidget() could be null
    // when the key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.GenerateButton()->setFocus();
    for (int run = 0; run < 2; ++run) {
        // Removing the file first means that finding it afterwards proves this pass wrote it. In
        // the first pass there is nothing to remove, which fs::remove accepts.
        fs::remove(root / "out.sql");
        // The key goes to whatever holds the focus, not straight to Generate, so a focus left on
        // another button shows up as a missing file.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(fs::exists(root / "out.sql")) << run;
        EXPECT_EQ(QApplication::focusWidget(), dialog.GenerateButton()) << run;
    }
    EXPECT_TRUE(help.opened.isEmpty());
}

// Reads the dialog's memo when a box is shown.
class MemoAtBoxPrompt : public testing::FakeUiPrompt {
public:
    // Takes the memo's text before handing the call on, which fixes what the user would see behind
    // the box at the moment it appears.
    PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override {
        memoAtBox = memo != nullptr ? memo->toPlainText() : QString();
        return testing::FakeUiPrompt::Ask(text, icon, buttons);
    }
    // Set after construction, since the dialog takes the prompt in its constructor and its memo
    // does not exist before that. Until then a box records an empty text.
    QPlainTextEdit* memo = nullptr;
    QString memoAtBox;
};

TEST_F(ScriptGenerationDialogTest, TheMemoShowsWhatARunLogsInOrderAndBeforeItsErrorBox) {
    // A reference into the model's template, so the line added further down reaches the second run
    // without building a new dialog.
    StringList& lines = model.ModelTemplates.FindByName("createdatabase")->VALUE;
    lines = {"%SHOWMESSAGE('first')%%SHOWMESSAGE('second')%create table t (x int);"};
    MemoAtBoxPrompt boxes;
    Tf_template dialog(*global, nullptr, model, boxes, {});
    boxes.memo = dialog.Memo();
    dialog.show();
    QTest::mouseClick(dialog.GenerateButton(), Qt::LeftButton);
    QStringList shown = dialog.Memo()->toPlainText().split('\n');
    // Two messages and the closing line make three; the size is asserted because shown[2] is read
    // next.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.mid(0, 2), (QStringList{"first", "second"}));
    EXPECT_TRUE(shown[2].startsWith("The script of 0 tables (1 line) was written to ")) << shown[2].toStdString();

    // The unknown variable makes the second run end in an error box, after the messages of the
    // first line have been logged.
    lines.push_back("%NOSUCHVARIABLE%");
    QTest::mouseClick(dialog.GenerateButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    shown = dialog.Memo()->toPlainText().split('\n');
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.mid(0, 2), (QStringList{"first", "second"}));
    // Equal texts mean that the log was complete when the box came up and that nothing was added
    // after it.
    EXPECT_EQ(boxes.memoAtBox, dialog.Memo()->toPlainText());
}

TEST_F(ScriptGenerationDialogTest, StopDuringARunAsksAndYesLeavesNoFileAndTheDialogUsable) {
    MakeLongRun();
    Tf_template dialog(*global, nullptr, model, prompt, {});
    dialog.show();
    bool runningSeen = false;
    bool closeRefused = false;
    // Fires while the run is going on. It notes the state, tries to close the window, which has to
    // be refused, and then clicks Stop; the flags are checked after the run has returned.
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
    // One box in all: the refused close asks nothing, and the single question comes from Stop.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Abort script generating ?");
    EXPECT_FALSE(fs::exists(root / "out.sql"));
    EXPECT_TRUE(dialog.Memo()->toPlainText().contains("stopped"));
    EXPECT_TRUE(dialog.GenerateButton()->isEnabled());
    EXPECT_FALSE(dialog.StopButton()->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ScriptGenerationDialogTest, AdvancedHoldsTheGenerationFieldsAndIsThereOnlyWithThem) {
    {
        // The first dialog is gone before the model gets its generator field; the second is built
        // afterwards and has the extra page.
        Tf_template dialog(*global, nullptr, model, prompt, {});
        EXPECT_EQ(TabCaptions(*dialog.Pages()), (QStringList{"What to generate", "How to generate", "Entity list"}));
    }
    TUserEdit& schema = *model.UserEditors.AddNew();
    schema.NAME = "Schema";
    schema.CAPTION = "Schema";
    schema.LEVEL = static_cast<uint8_t>(UserEditLevel::Generator);
    Tf_template dialog(*global, nullptr, model, prompt, {});
    EXPECT_EQ(TabCaptions(*dialog.Pages()),
              (QStringList{"What to generate", "How to generate", "Advanced", "Entity list"}));
    // Index 2 is the Advanced page in the list above, and the added field has to appear there as a
    // line edit.
    EXPECT_NE(dialog.Pages()->widget(2)->findChild<QLineEdit*>(), nullptr);
}

TEST_F(ScriptGenerationDialogTest, HelpOpensTheDialogsPage) {
    GenerationHelpCatcher catcher;
    Tf_template dialog(*global, nullptr, model, prompt, {});
    dialog.show();
    QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_TRUE(catcher.opened[0].toLocalFile().endsWith("/help/scriptgeneration.html"))
        << catcher.opened[0].toString().toStdString();
    // Checks the page on disk as well, since a well-formed link to a missing file would pass the
    // test above.
    EXPECT_TRUE(fs::is_regular_file(catcher.opened[0].toLocalFile().toStdString()));
}

// A new model's choices come up ticked; "Default" stores them without marking the model modified
// unless a choice changed.
TEST_F(ScriptGenerationDialogTest, ANewModelComesUpWithItsCreateScriptChoicesAndDefaultKeepsThem) {
    ApplyGenerationDefaults(model);
    // Clears the mark left by the setup, so a mark seen later comes from the Default button.
    model.SetModified(false);
    Tf_template dialog(*global, nullptr, model, prompt, {});
    EXPECT_TRUE(dialog.Job().Choices().Option(GenerationBox::Tables).checked);
    EXPECT_FALSE(dialog.Job().Choices().Option(GenerationBox::DropTable).checked);
    // Stores the choices as they came up; equal values must leave the model unmodified.
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_FALSE(model.IsModified());
    // DropTable goes from unticked to ticked, so the next press on Default has a change to store:
    // the model is marked and LDROPTABLESGENER becomes true.
    dialog.Job().Choices().SetOption(GenerationBox::DropTable, true);
    QTest::mouseClick(dialog.DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(model.IsModified());
    EXPECT_TRUE(model.Generation.LDROPTABLESGENER);
}

}  // namespace
}  // namespace zentaro

#include "ScriptGenerationDialogTest.moc"
