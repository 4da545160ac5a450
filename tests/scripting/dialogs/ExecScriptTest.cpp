#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/common/Text.h"
#include "scripting/dialogs/ExecScript.h"
#include "scripting/dialogs/ExecScriptFixture.h"
#include "scripting/dialogs/ExecuteScript.h"
#include "scripting/host/RunObjectProviders.h"
#include "scripting/objects/TVariables.h"
#include "scripting/runner/ScriptObjects.h"

namespace zentaro::testing {
namespace {

// Offers every enabled, runnable template and records the hooks as they are called.
class RecordingDialog : public ExecScript {
public:
    using ExecScript::ExecScript;
    std::vector<std::string> hooks;
    std::vector<std::string> objectNames;

protected:
    void UpdateControls() override {
        hooks.push_back("UpdateControls");
        ExecScript::UpdateControls();
    }
    void PrepareRun(bool definition) override {
        hooks.push_back(definition ? "PrepareRun(definition)" : "PrepareRun(run)");
        ExecScript::PrepareRun(definition);
    }
    bool AcceptTemplate(const TTemplate& candidate) override {
        if (hooks.empty() || hooks.back() != "AcceptTemplate") {
            hooks.push_back("AcceptTemplate");
        }
        return candidate.MAINSCRIPT && candidate.ENABLED;
    }
    void RegisterScriptObjects(ScriptObjects& objects) override {
        hooks.push_back("RegisterScriptObjects");
        ExecScript::RegisterScriptObjects(objects);
        objectNames.clear();
        for (const ScriptObjects::Item& item : objects.Items()) {
            objectNames.push_back(item.name);
        }
    }
    void TemplateChanged() override {
        hooks.push_back("TemplateChanged");
        ExecScript::TemplateChanged();
    }
    void RunWithoutScript() override { hooks.push_back("RunWithoutScript"); }
};

struct DialogFixture : ExecScriptFixture {
    RecordingDialog& Open(bool withModel = false) {
        dialog = std::make_unique<RecordingDialog>(SetupFor(withModel));
        dialog->Init();
        return *dialog;
    }

    std::unique_ptr<RecordingDialog> dialog;
};

TEST(ExecScript, EntriesAreOnePerNameCaptionedInTheUsersLanguageSortedWithTheFirstSelected) {
    DialogFixture f;
    f.Global("Zeta", "Zeta report");  // first found: selected after sorting
    f.Global("Both", "Independent", "---");
    f.Global("BOTH", "Englisch", "enu");  // same name ignoring case: renames the entry
    f.Global("Both", "Deutsch", "DEU");   // the entry keeps its independent version: renamed again
    f.Global("Off", "Disabled").ENABLED = false;
    f.Global("NotMain", "Not main").MAINSCRIPT = false;
    f.Global("Alpha", "alpha");
    RecordingDialog& d = f.Open();
    EXPECT_EQ(d.TemplateCaptions(), (std::vector<std::string>{"alpha", "Deutsch", "Zeta report"}));
    EXPECT_EQ(d.SelectedTemplate(), 2);
    EXPECT_EQ(f.view.templates, d.TemplateCaptions());
    EXPECT_EQ(f.view.selectedTemplate, 2);
}

TEST(ExecScript, AModelVersionComesFirstAndAUserLanguageVersionRenamesTheEntry) {
    DialogFixture f;
    f.settings.defaultlanguage = "CSY";
    f.Script(f.p.model.ModelTemplates, TTemplate::kModel, "R", "Model any", "---");
    f.Global("R", "Global english", "enu");
    RecordingDialog& d = f.Open(true);
    EXPECT_EQ(d.TemplateCaptions(), std::vector<std::string>{"Global english"});
}

struct ExecLanguageCase {
    const char* name;
    std::vector<const char*> stored;  // LANGUAGEWIN in list order
    const char* defaultLanguage;
    std::vector<std::string> items;
    int selected;
};

class ExecScriptLanguages : public ::testing::TestWithParam<ExecLanguageCase> {};

TEST_P(ExecScriptLanguages, ListsEachKnownLanguageOnceAndPreselectsInOrder) {
    const ExecLanguageCase& c = GetParam();
    DialogFixture f;
    f.settings.defaultlanguage = c.defaultLanguage;
    for (const char* code : c.stored) {
        f.Global("T", std::string("T ") + code, code);
    }
    RecordingDialog& d = f.Open();
    EXPECT_EQ(d.LanguageNames(), c.items);
    EXPECT_EQ(d.SelectedLanguage(), c.selected);
    EXPECT_EQ(f.view.selectedLanguage, c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecScriptLanguages,
    ::testing::Values(
        ExecLanguageCase{
            "DefaultFirstSortedByName", {"---", "enu", "deu"}, "DEU", {"English", "German", "Language independent"}, 1},
        ExecLanguageCase{"EnglishLowerCaseStored", {"---", "enu"}, "ENU", {"English", "Language independent"}, 0},
        ExecLanguageCase{"EnglishWithoutDefault", {"csy", "enu"}, "DEU", {"Czech", "English"}, 1},
        ExecLanguageCase{"ElseTheFirstByName", {"---", "csy"}, "DEU", {"Czech", "Language independent"}, 0},
        ExecLanguageCase{"UnknownCodeListedAsItStands", {"xyz"}, "DEU", {"xyz"}, 0},
        ExecLanguageCase{"OneItemPerLanguage", {"enu", "ENU"}, "DEU", {"English"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExecScript, TheRememberedCodeIsPreselectedWhenNeitherDefaultNorEnglishExists) {
    DialogFixture f;
    f.Global("A", "A", "---");
    f.Global("B", "B", "csy");
    f.Global("B", "B2", "---");
    RecordingDialog& d = f.Open();
    EXPECT_EQ(d.SelectedLanguage(), 0);  // A: ---
    d.ChooseTemplate(1);                 // B: --- remembered, though Czech sorts first
    EXPECT_EQ(d.LanguageNames(), (std::vector<std::string>{"Czech", "Language independent"}));
    EXPECT_EQ(d.SelectedLanguage(), 1);
    EXPECT_EQ(f.view.page, ExecScriptView::Page::Settings);
}

TEST(ExecScript, WithoutAnAcceptedTemplateEverythingIsDisabledAndEmpty) {
    DialogFixture f;
    f.Global("Off", "Off").ENABLED = false;
    RecordingDialog& d = f.Open();
    EXPECT_TRUE(d.TemplateCaptions().empty());
    EXPECT_TRUE(d.LanguageNames().empty());
    EXPECT_FALSE(d.TemplatesEnabled());
    EXPECT_FALSE(d.LanguagesEnabled());
    EXPECT_FALSE(d.RunEnabled());
    EXPECT_TRUE(d.ExitEnabled());
    EXPECT_EQ(f.view.properties, "");
    EXPECT_EQ(d.CurrentTemplate(), nullptr);
    EXPECT_FALSE(d.Run());
}

const char* const kDefining =
    "var count = 0;\n"
    "function DefineVariables() { Variables.DefineVariable('V' + Translator.CurrentLng, 'v', 0);\n"
    "  Log.Writeln('dropped'); }\n"
    "function Main() { Log.Writeln('main ' + Variables.Venu + ' ' + Translator.CurrentLng); }";

TEST(ExecScript, ALanguageChangeRedefinesTheVariablesAndClearsTheVocabulary) {
    DialogFixture f;
    f.Global("T", "T", "enu", kDefining);
    f.Global("T", "T", "deu", kDefining);
    RecordingDialog& d = f.Open();
    ASSERT_EQ(d.SelectedLanguage(), 1);  // German
    ASSERT_EQ(d.Variables().Variables().Count(), 1) << ::testing::PrintToString(f.Boxes());
    EXPECT_NE(d.Variables().Variables().FindByName("Vdeu"), nullptr);
    EXPECT_EQ(f.view.builds, 1);
    EXPECT_TRUE(f.view.log.empty());  // the definition pass's output is dropped

    d.Translator().Add("k", "v");
    d.ChooseLanguage(0);
    EXPECT_EQ(d.Variables().Variables().Count(), 1);
    EXPECT_NE(d.Variables().Variables().FindByName("Venu"), nullptr);
    EXPECT_EQ(d.Translator().Translate("k", 0), "Undef_Voc:'k'");
    EXPECT_EQ(f.view.builds, 2);
    EXPECT_EQ(f.view.properties, "T");
}

TEST(ExecScript, TheRunReadsTheEditorFirstAndItsLogGoesToTheView) {
    DialogFixture f;
    f.Global("T", "T", "enu", kDefining);
    RecordingDialog& d = f.Open();
    f.view.onRead = [&] { d.Variables().Variables().FindByName("Venu")->Value = Variant::FromString("typed"); };
    EXPECT_TRUE(d.Run());
    EXPECT_EQ(f.view.reads, 1);
    ASSERT_EQ(f.view.log, std::vector<std::string>{"main typed enu"}) << ::testing::PrintToString(f.Boxes());
    EXPECT_EQ(f.view.page, ExecScriptView::Page::Log);
    EXPECT_EQ(d.LastTemplate, "T");
    // Values survive to the next run.
    f.view.onRead = {};
    d.Run();
    EXPECT_EQ(f.view.log.back(), "main typed enu");
}

TEST(ExecScript, MissingFunctionsGoToTheLogAndScriptErrorsToTheBox) {
    DialogFixture f;
    f.Global("T", "T", "---", "function Main() { nosuch(); }");
    RecordingDialog& d = f.Open();
    ASSERT_EQ(f.view.log.size(), 1u);
    EXPECT_NE(f.view.log[0].find("DefineVariables"), std::string::npos) << f.view.log[0];
    d.EntryFunction = "Other";
    d.Run();
    ASSERT_EQ(f.view.log.size(), 2u);
    EXPECT_NE(f.view.log[1].find("Other"), std::string::npos) << f.view.log[1];
    EXPECT_TRUE(f.Boxes().empty());
    d.EntryFunction = "Main";
    d.Run();
    ASSERT_EQ(f.Boxes().size(), 1u);
    EXPECT_NE(f.Boxes()[0].find("nosuch"), std::string::npos) << f.Boxes()[0];
}

TEST(ExecScript, ARefusedModelTemplateIsListedWithoutVariablesAndDoesNotRun) {
    DialogFixture f;
    f.Script(f.p.model.ModelTemplates, TTemplate::kModel, "M", "M", "---", kDefining);
    f.prompt.answers = {PromptAnswer::No};
    RecordingDialog& d = f.Open(true);
    EXPECT_EQ(d.TemplateCaptions(), std::vector<std::string>{"M"});
    EXPECT_EQ(d.Variables().Variables().Count(), 0);
    EXPECT_EQ(f.view.log, std::vector<std::string>{"The script template M of the model was not run."});
    EXPECT_FALSE(d.Run());
    EXPECT_EQ(f.view.log.size(), 2u);
    EXPECT_EQ(f.view.log[1], f.view.log[0]);
}

TEST(ExecScript, AStoredLastTemplateSelectsItsEntry) {
    DialogFixture f;
    f.Global("A", "A", "---", "function DefineVariables() {}");
    f.Global("B", "B", "---", "function DefineVariables() {}");
    RecordingDialog& d = f.Open();
    ASSERT_EQ(d.SelectedTemplate(), 0);
    d.LastTemplate = "b";  // names match exactly
    d.RestoreLastTemplate();
    EXPECT_EQ(d.SelectedTemplate(), 0);
    d.LastTemplate = "B";
    d.RestoreLastTemplate();
    EXPECT_EQ(d.SelectedTemplate(), 1);
    EXPECT_EQ(f.view.selectedTemplate, 1);
    EXPECT_EQ(d.CurrentTemplate()->CAPTION, "B");
}

TEST(ExecScript, TheHooksComeInTheirOrderAndTheObjectsAreNamedInTheirs) {
    DialogFixture f;
    f.Global("T", "T", "---", "function DefineVariables() {} function Main() {}");
    f.Global("N", "N", "---").LANGUAGE = TTemplate::kNoLanguage;
    RecordingDialog& d = f.Open();
    EXPECT_EQ(d.hooks, (std::vector<std::string>{"AcceptTemplate", "TemplateChanged", "AcceptTemplate",
                                                 "PrepareRun(definition)", "RegisterScriptObjects", "UpdateControls"}));
    d.hooks.clear();
    d.Run();
    EXPECT_EQ(d.hooks, (std::vector<std::string>{"UpdateControls", "PrepareRun(run)", "RegisterScriptObjects",
                                                 "UpdateControls"}));
    EXPECT_EQ(d.objectNames,
              (std::vector<std::string>{"Template", "Model", "Log", "Scripting", "TextStream", "Variables",
                                        "Translator", "Storage", "SysUtils", "ObjectLists"}));
    d.ChooseTemplate(0);  // "N": without a script
    d.hooks.clear();
    d.Run();
    EXPECT_EQ(d.hooks, (std::vector<std::string>{"UpdateControls", "RunWithoutScript", "UpdateControls"}));
}

// What one script set on its "Schema" (names compared exactly, records) must not reach the next
// template's: each chosen template gets a new one, which its runs then share.
TEST(ExecScript, AnotherTemplateGetsANewSchemaWhichItsRunsShare) {
    DialogFixture f;
    f.Global("A", "A", "---", "function DefineVariables() {} function Main() {}");
    f.Global("B", "B", "---", "function DefineVariables() {} function Main() {}");
    int made = 0;
    f.context.runObjects.Register("Schema", [&made](TProjekt*, const RunObjectProviders::RunLog&) {
        ++made;
        return std::unique_ptr<TZNAO>(std::make_unique<TVariables>());
    });
    RecordingDialog& d = f.Open();
    const int opened = made;
    EXPECT_TRUE(d.Run());
    EXPECT_TRUE(d.Run());
    d.ChooseTemplate(0);
    EXPECT_EQ(made, opened) << "runs and a choice of the same template keep it";
    d.ChooseTemplate(1);
    EXPECT_EQ(made, opened + 1);
    EXPECT_TRUE(d.Run());
    EXPECT_EQ(d.objectNames.front(), "Schema");
    d.ChooseTemplate(0);
    EXPECT_EQ(made, opened + 2);
}

TEST(ExecScript, TheImageExportWritesItsMessagesToTheLog) {
    DialogFixture f;
    f.Global("T", "T", "---", "function DefineVariables() {} function Main() {}");
    RunObjectProviders::RunLog given;
    f.context.runObjects.Register("ExportImage", [&given](TProjekt*, const RunObjectProviders::RunLog& log) {
        given = log;
        return std::unique_ptr<TZNAO>(std::make_unique<TVariables>());
    });
    f.Open();
    ASSERT_TRUE(given);
    // Model text in Windows-1250: "\x9a" is a small s with caron.
    given("made smaller for \x9a");
    EXPECT_EQ(f.view.log, std::vector<std::string>{"made smaller for \u0161"});
    EXPECT_TRUE(f.Boxes().empty());
}

TEST(ExecScript, ACloseAskedDuringARunStopsTheScriptOnYesAndClosesOnlyAfterTheRun) {
    struct Case {
        PromptAnswer answer;
        bool finished;
        int closes;
    };
    for (const Case c :
         {Case{PromptAnswer::Yes, false, 1}, Case{PromptAnswer::No, true, 0}, Case{PromptAnswer::Cancel, true, 0}}) {
        DialogFixture f;
        f.Global("T", "T", "---",
                 "function DefineVariables() {}\n"
                 "function Main() { for (var i = 0; i < 50; i++) Log.Writeln('line ' + i); Log.Writeln('done'); }");
        int pumps = 0;
        f.context.processPendingEvents = [&] {
            RecordingDialog& d = *f.dialog;
            if (d.Running() && ++pumps == 5) {
                EXPECT_FALSE(d.TemplatesEnabled() || d.LanguagesEnabled() || d.RunEnabled() || d.ExitEnabled());
                f.prompt.answers = {c.answer};
                EXPECT_FALSE(d.MayClose());
                EXPECT_EQ(f.view.closes, 0);  // never from inside the run
                d.ChooseLanguage(-1);         // ignored while running
            }
        };
        RecordingDialog& d = f.Open();
        d.Run();
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].text, kAbortRunQuestion);
        EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(f.view.log.back() == "done", c.finished) << f.view.log.back();
        EXPECT_EQ(f.view.log.back() == "The script was stopped.", !c.finished) << f.view.log.back();
        EXPECT_EQ(f.view.closes, c.closes);
        EXPECT_NE(d.CurrentTemplate(), nullptr);
        EXPECT_FALSE(d.Running());
        EXPECT_TRUE(d.RunEnabled());
        EXPECT_TRUE(d.MayClose());
    }
}

// A close answered Yes at any moment of a run ends it with one line saying so, and with nothing
// else: while its engine is made, while each object is named, while the script loads, while its
// function is looked up, when it is called and during its call. The close comes at each reading of
// the run's clock in turn (the engine reads it at every entry and check) until a run reads it no
// more, and last as the call writes its line. The function is the log's Writeln, which runs no step
// of script code before or after it.
TEST(ExecScript, ACloseAnsweredYesAtAnyMomentOfARunEndsItWithOneLineSayingSo) {
    struct Run {
        std::vector<std::string> log;
        std::vector<std::string> boxes;
        int closes = 0;
        bool closed = false;
    };
    // The close at the given reading of the clock, or (0) as the call writes its line.
    const auto runClosedAt = [](int at) {
        DialogFixture f;
        f.Global("T", "T", "---", "function DefineVariables() {}\nvar Main = Log.Writeln;");
        RecordingDialog& d = f.Open();
        EXPECT_TRUE(f.view.log.empty());
        Run run;
        const auto close = [&] {
            run.closed = true;
            f.prompt.answers = {PromptAnswer::Yes};
            EXPECT_FALSE(d.MayClose());
        };
        int readings = 0;
        f.clock.onReading = [&] {
            if (d.Running() && ++readings == at) {
                close();
            }
        };
        if (at == 0) {
            f.view.onLog = close;
        }
        d.Run();
        run.log = f.view.log;
        run.boxes = f.Boxes();
        run.closes = f.view.closes;
        return run;
    };
    const std::vector<std::string> stopped{kScriptStoppedMessage};
    const std::vector<std::string> calledAndStopped{"", kScriptStoppedMessage};
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        ASSERT_LT(at, 1000) << "the run never ended without a close";
        const Run run = runClosedAt(at);
        if (!run.closed) {
            // No reading was left for the close: the run wrote its line and ended.
            EXPECT_EQ(run.log, std::vector<std::string>{""});
            EXPECT_TRUE(run.boxes.empty());
            break;
        }
        EXPECT_TRUE(run.log == stopped || run.log == calledAndStopped) << ::testing::PrintToString(run.log);
        EXPECT_EQ(run.boxes, std::vector<std::string>{kAbortRunQuestion});
        EXPECT_EQ(run.closes, 1);
    }
    SCOPED_TRACE("in the call");
    const Run run = runClosedAt(0);
    EXPECT_EQ(run.log, calledAndStopped);
    EXPECT_EQ(run.boxes, std::vector<std::string>{kAbortRunQuestion});
    EXPECT_EQ(run.closes, 1);
}

TEST(ExecuteScript, OffersTheRunnableEnabledScriptTemplatesOfExactlyItsName) {
    DialogFixture f;
    f.Global("Job", "right");
    f.Global("JOB", "other case");
    f.Global("Job", "off", "enu").ENABLED = false;
    f.Global("Job", "not main", "deu").MAINSCRIPT = false;
    f.Global("Job", "no script", "csy").LANGUAGE = TTemplate::kNoLanguage;
    for (const char* name : {"Job", "", "Nowhere"}) {
        ExecuteScript dialog(f.SetupFor(false));
        dialog.TemplateName = name;
        dialog.Init();
        EXPECT_EQ(dialog.TemplateCaptions(),
                  std::string(name) == "Job" ? std::vector<std::string>{"right"} : std::vector<std::string>{})
            << name;
        EXPECT_EQ(dialog.LanguageNames().size(), std::string(name) == "Job" ? 1u : 0u) << name;
    }
}

}  // namespace
}  // namespace zentaro::testing
