#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/settings/ExceptionHandler.h"
#include "scripting/dialogs/ExecScript.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/ui/dialogs/DialogWindowFixture.h"
#include "scripting/ui/dialogs/Tf_ExecuteScript.h"

namespace zentaro {
namespace {

// Runs the action on the first modal window other than `outer` once it is shown; a run going on
// in `outer` lets events through before the inner window opens.
void OnInnerModal(QWidget* outer, std::function<void(QWidget&)> action) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, outer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == outer || !modal->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        action(*modal);
    });
    poll->start(5);
}

class ExecScriptWindowTest : public testing::DialogWindowFixture {};

const char* const kLooping = "function Main() { for (var i = 0; i < %d; i++) { Log.Writeln(i); } Log.Writeln('end'); }";

TEST_F(ExecScriptWindowTest, ShowExecuteScriptRunsMainAndShowsItsLogWithTheCaptionGiven) {
    Script("Job", "function Main() { Log.Writeln('first'); Log.Write('second'); Log.Write(''); }");
    std::string title;
    std::string openingLog;
    std::string log;
    bool logShown = false;
    testing::OnNextModal([&](QWidget& modal) {
        auto& dialog = dynamic_cast<Tf_ExecuteScript&>(modal);
        title = dialog.windowTitle().toStdString();
        openingLog = dialog.LogText();
        dialog.RunButton()->click();
        log = dialog.LogText();
        logShown = dialog.Pages()->currentWidget() == dialog.LogPage();
        dialog.ExitButton()->click();
    });
    ShowExecuteScript(*global, context, nullptr,
                      "Nightly \x8A"
                      "ablona",
                      "Job", "", 0, 0);
    EXPECT_EQ(title,
              "Nightly \xC5\xA0"
              "ablona");
    EXPECT_EQ(openingLog, "The method \"DefineVariables\" was not found in the script...");
    EXPECT_EQ(log, openingLog + "\nfirst\nsecond");
    EXPECT_TRUE(logShown);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(escaped.empty());
}

TEST_F(ExecScriptWindowTest, TheSettingsPageEditsTheVariablesTheRunReads) {
    TTemplate& job = Script("Job",
                            "function DefineVariables() { Variables.DefineVariable('Target', 'Target file', 0); }\n"
                            "function Other() { Log.Writeln('other ' + Variables.Target); }");
    job.AUTHOR = "Ann";
    job.DESCRIPTION = "Writes the target";
    Tf_ExecuteScript dialog(*global, context, nullptr, "Job");
    dialog.Dialog().EntryFunction = "Other";
    EXPECT_EQ(dialog.Templates()->currentText(), "Job caption");
    EXPECT_EQ(dialog.Languages()->currentText(), "Language independent");
    EXPECT_EQ(dialog.PropertyText("Template name :"), "Job");
    EXPECT_EQ(dialog.PropertyText("Author :"), "Ann");
    auto* edit = dialog.SettingsPage()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText("out.txt");
    dialog.RunButton()->click();
    EXPECT_EQ(dialog.LogText(), "other out.txt");
    EXPECT_TRUE(dialog.RunButton()->isEnabled());
}

TEST_F(ExecScriptWindowTest, AnUnknownTemplateOpensAnEmptyDialog) {
    Script("Job", "function Main() {}");
    Tf_ExecuteScript dialog(*global, context, nullptr, "job");  // names compare exactly
    EXPECT_EQ(dialog.windowTitle(), "Execute script");
    EXPECT_EQ(dialog.Templates()->count(), 0);
    EXPECT_FALSE(dialog.Templates()->isEnabled());
    EXPECT_FALSE(dialog.Languages()->isEnabled());
    EXPECT_FALSE(dialog.RunButton()->isEnabled());
    EXPECT_TRUE(dialog.ExitButton()->isEnabled());
    EXPECT_EQ(dialog.PropertyText("Template name :"), "");
}

TEST_F(ExecScriptWindowTest, ACloseDuringARunAsksAndOnlyYesStopsTheScriptAndClosesAfterTheRun) {
    Script("Finite", Format(kLooping, 300));
    Script("Endless", "function Main() { for (var i = 0; ; i++) { Log.Writeln(i); } }");
    struct Case {
        const char* templ;
        PromptAnswer answer;
        bool closes;
    };
    for (const Case& c : {Case{"Finite", PromptAnswer::No, false}, Case{"Finite", PromptAnswer::Cancel, false},
                          Case{"Endless", PromptAnswer::Yes, true}}) {
        prompt.shown.clear();
        prompt.answers = {c.answer};
        Tf_ExecuteScript dialog(*global, context, nullptr, c.templ);
        dialog.show();
        bool disabledWhileRunning = false;
        // At the run's first letting through of the window's events, however fast the run.
        QTimer::singleShot(0, [&] {
            disabledWhileRunning = !dialog.Templates()->isEnabled() && !dialog.Languages()->isEnabled() &&
                                   !dialog.RunButton()->isEnabled() && !dialog.ExitButton()->isEnabled() &&
                                   !dialog.HelpButton()->isEnabled();
            dialog.close();
            EXPECT_TRUE(dialog.isVisible()) << "never from inside the run";
        });
        dialog.RunButton()->click();
        EXPECT_TRUE(disabledWhileRunning) << c.templ;
        EXPECT_EQ(Boxes(), std::vector<std::string>{kAbortRunQuestion});
        const QStringList lines = dialog.LogPage()->toPlainText().split('\n');
        if (c.closes) {
            EXPECT_EQ(lines.back(), "The script was stopped.");
            WaitUntilHidden(dialog);
            EXPECT_FALSE(dialog.isVisible());
        } else {
            EXPECT_EQ(lines.back(), "end");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.RunButton()->isEnabled());
        }
    }
    EXPECT_TRUE(escaped.empty());
}

TEST_F(ExecScriptWindowTest, SysUtilsExecuteScriptOpensTheDialogModallyAndTheCallerGoesOnAfterIt) {
    InstallExecuteScript(*global, context, [] { return nullptr; });
    Script("Outer",
           "function Main() { Log.Writeln('before'); SysUtils.ExecuteScript('Inner box', 'Inner', 'Go', 500, 0);"
           " Log.Writeln('after'); }");
    Script("Inner", "function Go() { Log.Writeln('inner'); }");
    std::string innerLog;
    std::string innerTitle;
    int innerWidth = 0;
    std::string outerLogMeanwhile;
    std::string outerLog;
    testing::OnNextModal([&](QWidget& outer) {
        auto& dialog = dynamic_cast<Tf_ExecuteScript&>(outer);
        OnInnerModal(&outer, [&](QWidget& modal) {
            auto& inner = dynamic_cast<Tf_ExecuteScript&>(modal);
            innerTitle = inner.windowTitle().toStdString();
            innerWidth = inner.width();
            inner.RunButton()->click();
            innerLog = inner.LogText();
            outerLogMeanwhile = dialog.LogText();
            inner.ExitButton()->click();
        });
        dialog.RunButton()->click();
        outerLog = dialog.LogText();
        dialog.ExitButton()->click();
    });
    ShowExecuteScript(*global, context, nullptr, "", "Outer", "", 0, 0);
    EXPECT_EQ(innerTitle, "Inner box");
    EXPECT_EQ(innerWidth, 500);
    EXPECT_EQ(innerLog, "The method \"DefineVariables\" was not found in the script...\ninner");
    EXPECT_EQ(outerLogMeanwhile.substr(outerLogMeanwhile.rfind('\n') + 1), "before");
    EXPECT_EQ(outerLog, outerLogMeanwhile + "\nafter");
    EXPECT_TRUE(escaped.empty());
}

TEST_F(ExecScriptWindowTest, PlacementAndThePanelHeightAreRestored) {
    Script("Job", "function Main() {}");
    const QRect placed(110, 80, 520, 610);
    {
        Tf_ExecuteScript dialog(*global, context, nullptr, "Job");
        dialog.show();
        dialog.setGeometry(placed);
        dialog.Pages()->setCurrentWidget(dialog.PropertiesPage());
        auto* splitter = qobject_cast<QSplitter*>(dialog.PropertiesPage());
        ASSERT_NE(splitter, nullptr);
        splitter->setSizes({150, splitter->height() - 150});
        emit splitter->splitterMoved(150, 1);
        dialog.close();
    }
    Tf_ExecuteScript dialog(*global, context, nullptr, "Job");
    dialog.show();
    dialog.Pages()->setCurrentWidget(dialog.PropertiesPage());
    QApplication::processEvents();
    EXPECT_EQ(dialog.size(), placed.size());
    EXPECT_EQ(dialog.PropertiesPanel()->height(), 150);
}

}  // namespace
}  // namespace zentaro
