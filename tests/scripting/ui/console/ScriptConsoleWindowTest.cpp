#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "generator/ui/TemplateEditorEntries.h"
#include "project/files/TextFile.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/ExceptionHandler.h"
#include "scripting/dialogs/ScriptConsole.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/objects/TVariables.h"
#include "scripting/ui/console/Tf_RunScript.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/SourceFolder.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

// The log of a console sample as the runner's tests keep it, with the log page's line feeds.
std::string SampleLog(const std::string& name) {
    const fs::path golden = testing::SourceFolder() / "tests/scripting/runner/golden" / name;
    std::string text;
    for (const char c : ReadTextFile(golden)) {
        if (c != '\r') {
            text += c;
        }
    }
    return text;
}

class ScriptConsoleWindowTest : public testing::MainWindowFixture {
protected:
    ScriptConsoleWindowTest() {
        global->Settings.files = root.Path().string();
        context.definitions = &global->Definitions();
        context.ui = &ui;
        context.dates = &dates;
        context.wallClock = &clock;
        if (!LoadFromFile(model, testing::SourceData() / "samples" / "sample.dm2")) {
            throw std::runtime_error("the sample model did not load");
        }
        CurrentExceptionHandler() = [this](const std::exception& error) { escaped.emplace_back(error.what()); };
    }
    ~ScriptConsoleWindowTest() override {
        CurrentExceptionHandler() = nullptr;
        DesignDialogs() = DesignEntries();
        TemplateEditorDialogs() = TemplateEditorEntries();
    }

    static std::string Log(const Tf_RunScript& console) { return console.LogPage()->toPlainText().toStdString(); }

    void Run(Tf_RunScript& console, const char* script) {
        console.Editor()->setText(script);
        console.RunAction()->trigger();
    }

    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& shown : prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    SteadyScriptClock scriptClock;
    testing::FakeScriptUi ui;
    ScriptingContext context{.prompt = prompt,
                             .languages = global->ScriptLanguages,
                             .clock = scriptClock,
                             .settings = global->Settings,
                             .processPendingEvents = [] { QCoreApplication::processEvents(); }};
    TProjekt model{*global};
    std::vector<std::string> escaped;
};

TEST_F(ScriptConsoleWindowTest, EachSampleLoadedAndRunWritesItsLogAfterThePreviousRuns) {
    Tf_RunScript console(*global, context, &model);
    console.show();
    EXPECT_EQ(console.windowTitle(), "Script console");
    EXPECT_EQ(console.Languages()->currentText(), "JScript");
    EXPECT_FALSE(console.SaveAction()->isEnabled());
    std::string expected;
    for (const char* sample : {"ListEntities", "SortByColumns", "ExportCsv", "ListEntities"}) {
        ui.chosen = testing::SourceData() / "samples" / "scripts" / (std::string(sample) + ".js");
        console.LoadAction()->trigger();
        EXPECT_EQ(console.windowTitle().toStdString(), "Script console - " + ui.chosen.string());
        EXPECT_FALSE(console.Console().Modified());
        console.RunAction()->trigger();
        expected += SampleLog(std::string(sample) + ".log");
        EXPECT_EQ(Log(console), expected) << sample;
    }
    EXPECT_EQ(console.Pages()->currentWidget(), console.LogPage());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(escaped.empty());
    EXPECT_TRUE(fs::exists(root / "entities.csv"));
    EXPECT_EQ(model.RunningScripts, 0);
}

TEST_F(ScriptConsoleWindowTest, WriteContinuesTheLineWritelnEndsAndClearEmptiesThePage) {
    Tf_RunScript console(*global, context, &model);
    Run(console,
        "function Main() { Log.Writeln('first'); Log.Write('a'); Log.Write('b'); Log.Writeln('c'); "
        "Log.Write('d'); }");
    EXPECT_EQ(Log(console), "first\nabc\nd");
    Run(console, "function Main() { Log.Write('e'); Log.SaveToFile('log.txt'); Log.Clear(); Log.Writeln('new'); }");
    EXPECT_EQ(Log(console), "new\n");
    EXPECT_EQ(ReadTextFile(root / "log.txt"), "first\r\nabc\r\nde\r\n");
}

TEST_F(ScriptConsoleWindowTest, TheSchemasMessagesGoToTheLogPage) {
    context.runObjects.Register("Schema", [](TProjekt*, const RunObjectProviders::RunLog& log) {
        log("Table \x8Akoda skipped");  // Windows-1250 text
        return std::make_unique<TVariables>();
    });
    Tf_RunScript console(*global, context, &model);
    Run(console, "function Main() { Log.Writeln(typeof Schema); }");
    EXPECT_EQ(Log(console), "Table \xC5\xA0koda skipped\nobject\n");
}

TEST_F(ScriptConsoleWindowTest, TheImageExportsMessagesGoToTheLogPage) {
    context.runObjects.Register("ExportImage", [](TProjekt*, const RunObjectProviders::RunLog& log) {
        if (log) {
            log("The image was made smaller");
        }
        return std::make_unique<TVariables>();
    });
    Tf_RunScript console(*global, context, &model);
    Run(console, "function Main() { Log.Writeln(typeof ExportImage); }");
    EXPECT_EQ(Log(console), "The image was made smaller\nobject\n");
}

TEST_F(ScriptConsoleWindowTest, WithoutAModelModelIsNullAndExportImageIsNotNamed) {
    // The program's provider falls back to the active window's diagram when a run has no model.
    context.runObjects.Register("ExportImage", [](TProjekt*) { return std::make_unique<TVariables>(); });
    const char* script =
        "function Main() { Log.Writeln(String(Model === null) + ' ' + typeof ExportImage + ' ' + "
        "typeof Template + ' ' + typeof InterfaceList); }";
    Tf_RunScript without(*global, context, nullptr);
    Run(without, script);
    EXPECT_EQ(Log(without), "true undefined undefined object\n");
    Tf_RunScript with(*global, context, &model);
    Run(with, script);
    EXPECT_EQ(Log(with), "false object undefined object\n");
}

TEST_F(ScriptConsoleWindowTest, ErrorsShowTheirBoxAndTheWindowStaysUsable) {
    Tf_RunScript console(*global, context, &model);
    console.Languages()->setCurrentIndex(console.Languages()->findText("VBScript"));
    Run(console, "Sub Main\nLog.Writeln \"vb\"\nEnd Sub");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Scriping language VBScript is not supported."});
    EXPECT_EQ(Log(console), "");

    console.Languages()->setCurrentIndex(0);
    Run(console, "function Main() { Log.Writeln('x' ");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[1].find("\r\nScript of the console, not saved\r\n"), std::string::npos) << Boxes()[1];

    Run(console, "Log.Writeln('global code');");
    EXPECT_EQ(escaped, std::vector<std::string>{"The method \"Main\" was not found in the script..."});
    EXPECT_EQ(Log(console), "global code\n");
    EXPECT_EQ(console.RunAction()->text(), "Run");
    EXPECT_TRUE(console.LoadAction()->isEnabled());
    EXPECT_EQ(model.RunningScripts, 0);
}

TEST_F(ScriptConsoleWindowTest, StopEndsALoopThatWritesToTheLogAndTheWindowStaysUsable) {
    Tf_RunScript console(*global, context, &model);
    console.show();
    bool stateWhileRunning = false;
    // Stop is pressed in the window's events once the loop has written some lines: the run's first
    // turn of events may come before its first line.
    QTimer press;
    press.setInterval(0);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (console.LogPage()->document()->blockCount() <= 3) {
            return;
        }
        press.stop();
        stateWhileRunning = console.RunAction()->text() == "Stop" && !console.LoadAction()->isEnabled() &&
                            !console.SaveAction()->isEnabled() && !console.Languages()->isEnabled();
        console.RunAction()->trigger();
        console.close();  // refused: the script has not ended yet
    });
    press.start();
    Run(console, "function Main() { for (var i = 0; ; i++) { Log.Writeln(i); } }");
    press.stop();
    EXPECT_TRUE(stateWhileRunning);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("The script was stopped."), std::string::npos);
    EXPECT_TRUE(console.isVisible());
    EXPECT_GT(console.LogPage()->document()->blockCount(), 1);
    EXPECT_EQ(console.RunAction()->text(), "Run");
    EXPECT_TRUE(console.LoadAction()->isEnabled());
    EXPECT_EQ(model.RunningScripts, 0);

    console.LogPage()->clear();
    Run(console, "function Main() { Log.Writeln('again'); }");
    EXPECT_EQ(Log(console), "again\n");
}

// One long step of a script (the upper case of millions of letters) lets the window's events
// through as it goes: Stop, pressed while the text is converted, ends the run there.
TEST_F(ScriptConsoleWindowTest, StopEndsALongCaseConversionWhileItRuns) {
    Tf_RunScript console(*global, context, &model);
    console.show();
    int pumpsWhileConverting = 0;
    context.processPendingEvents = [&] {
        QCoreApplication::processEvents();
        if (Log(console) == "converting\n" && ++pumpsWhileConverting == 5) {
            console.RunAction()->trigger();
        }
    };
    Run(console,
        "function Main() { var s = '\\u010d'.repeat(6e6); Log.Writeln('converting'); s = s.toUpperCase(); "
        "Log.Writeln('converted'); }");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("The script was stopped."), std::string::npos);
    EXPECT_EQ(Log(console), "converting\n");
    EXPECT_EQ(console.RunAction()->text(), "Run");
    EXPECT_EQ(model.RunningScripts, 0);
}

TEST_F(ScriptConsoleWindowTest, ALanguageChangeAloneAsksToSaveOnClose) {
    Tf_RunScript console(*global, context, &model);
    console.show();
    console.Languages()->setCurrentIndex(1);
    EXPECT_TRUE(console.SaveAction()->isEnabled());
    prompt.answers = {PromptAnswer::Cancel, PromptAnswer::No};
    console.close();
    EXPECT_TRUE(console.isVisible());
    console.close();
    EXPECT_FALSE(console.isVisible());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Save the script to a file?", "Save the script to a file?"}));
}

TEST_F(ScriptConsoleWindowTest, ThePlacementIsRestored) {
    const QRect placed(120, 90, 500, 360);
    {
        Tf_RunScript console(*global, context, &model);
        console.show();
        console.setGeometry(placed);
        console.close();
    }
    Tf_RunScript console(*global, context, &model);
    console.show();
    EXPECT_EQ(console.size(), placed.size());
}

TEST_F(ScriptConsoleWindowTest, TheDiagramWindowOpensTheConsoleOnItsModel) {
    InstallScriptConsole(*global, context);
    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    window.show();
    IDesignWindow* design = window.OpenFile(SampleCopy("console.dm2"));
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(design->CanRun(DesignAction::ShowScriptConsole));
    std::string log;
    QPointer<Tf_RunScript> shown;
    testing::OnNextModal([&](QWidget& modal) {
        shown = qobject_cast<Tf_RunScript*>(&modal);
        ASSERT_NE(shown, nullptr);
        Run(*shown, "function Main() { Log.Writeln(Model.EntityCount()); }");
        log = Log(*shown);
        shown->Console().ChooseLanguage(1);
        prompt.answers = {PromptAnswer::No};
        shown->close();
    });
    design->Run(DesignAction::ShowScriptConsole);
    EXPECT_EQ(log, "4\n");
    EXPECT_TRUE(shown.isNull());
    ASSERT_TRUE(static_cast<bool>(TemplateEditorDialogs().scriptConsole));
}

}  // namespace
}  // namespace zentaro
