#include <gtest/gtest.h>

#include "scripting/host/TemplateFixture.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/runner/ScriptTemplateRunner.h"

namespace zentaro::testing {
namespace {

// Templates found by the runner; what the scripts want seen they add as captions of the shared
// add-in menu ("MenuManager").
struct RunnerFixture : TemplateFixture {
    RunnerFixture() {
        context.ui = &ui;
        context.dates = &dates;
    }
    std::vector<std::string> Seen() const {
        std::vector<std::string> captions;
        for (const TMMItem& item : context.menuManager.Items()) {
            captions.push_back(item.Caption);
        }
        return captions;
    }
    static std::string Says(const std::string& text) {
        return "function Main() { MenuManager.AddMenuItem('" + text + "', ''); }";
    }
    TTemplate& Event(const std::string& name, const std::string& text) {
        TTemplate& t = System(name, text);
        t.EVENTSCRIPTTYPE = kEventAppStart;
        t.MAINSCRIPT = true;
        return t;
    }

    FakeScriptUi ui;
    FakeDateFormatter dates;
};

struct RunnerLanguageCase {
    bool withModel;
    const char* expected;
};

class RunnerLanguage : public ::testing::TestWithParam<RunnerLanguageCase> {};

TEST_P(RunnerLanguage, FallsBackByModel) {
    RunnerFixture f;
    f.settings.defaultlanguage = "deu";
    f.System("X", RunnerFixture::Says("enu"), "enu");
    f.System("X", RunnerFixture::Says("any"), "---");
    RunScriptTemplate(f.context, "X", "Main", GetParam().withModel ? &f.p.model : nullptr);
    EXPECT_EQ(f.Seen(), std::vector<std::string>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerLanguage,
                         ::testing::Values(RunnerLanguageCase{false, "enu"}, RunnerLanguageCase{true, "any"}));

TEST(Runner, AMissingTemplateDoesNothing) {
    RunnerFixture f;
    RunScriptTemplate(f.context, "Nowhere", "Main", &f.p.model);
    EXPECT_TRUE(f.Boxes().empty());
}

TEST(Runner, ScriptsSeeTheStandardObjectsInOrder) {
    RunnerFixture f;
    f.System("T",
             "function Main() { var want = ['Template', 'Scripting', 'TextStream', 'Log', 'SysUtils', 'MenuManager',\n"
             "  'InterfaceList', 'System', 'Variables', 'Translator', 'Model'];\n"
             "  var seen = []; for (var k in this) { if (want.indexOf(k) >= 0) seen.push(k); }\n"
             "  MenuManager.AddMenuItem(seen.join(','), ''); MenuManager.AddMenuItem(typeof Model, ''); }");
    RunScriptTemplate(f.context, "T", "Main", &f.p.model);
    RunScriptTemplate(f.context, "T", "Main", nullptr);
    EXPECT_EQ(f.Seen(), (std::vector<std::string>{
                            "Template,Scripting,TextStream,Log,SysUtils,MenuManager,InterfaceList,System,Variables,"
                            "Translator,Model",
                            "object",
                            "Template,Scripting,TextStream,Log,SysUtils,MenuManager,InterfaceList,System,Variables,"
                            "Translator",
                            "undefined"}));
    EXPECT_EQ(f.p.model.RunningScripts, 0);
}

TEST(Runner, WithoutAModelUsingItIsTheEnginesError) {
    RunnerFixture f;
    f.System("T", "function Main() { Model.EntityCount(); }");
    RunScriptTemplate(f.context, "T", "Main", nullptr);
    ASSERT_EQ(f.Boxes().size(), 1u);
    EXPECT_NE(f.Boxes()[0].find("Model"), std::string::npos) << f.Boxes()[0];
}

TEST(Runner, SharedObjectsOutliveTheRun) {
    RunnerFixture f;
    f.System("Keep", "function Main() { InterfaceList.AddInterface('kept', Template); }");
    f.System("Read", "function Main() { MenuManager.AddMenuItem(InterfaceList.GetInterfaceByName('kept').Name, ''); }");
    RunScriptTemplate(f.context, "Keep", "Main", nullptr);
    RunScriptTemplate(f.context, "Read", "Main", nullptr);
    EXPECT_EQ(f.Seen(), std::vector<std::string>{"Keep"});
}

TEST(Runner, AProvidedObjectIsNamedAndFreedAfterTheRun) {
    RunnerFixture f;
    int made = 0;
    std::vector<DispatchHandle> handed;
    f.context.runObjects.Register("Schema", [&](TProjekt* model) -> std::unique_ptr<TZNAO> {
        ++made;
        auto recorder = std::make_unique<TRecorder>();
        handed.push_back(recorder->GetDispatch());
        return model != nullptr ? std::move(recorder) : nullptr;
    });
    f.System("T", "function Main() { MenuManager.AddMenuItem(typeof Schema, ''); }");
    RunScriptTemplate(f.context, "T", "Main", &f.p.model);
    RunScriptTemplate(f.context, "T", "Main", nullptr);
    EXPECT_EQ(f.Seen(), (std::vector<std::string>{"object", "undefined"}));
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(handed[0].IsAlive());
}

TEST(Runner, EventTemplatesRunOnceByNameAndOnlyWhenExecutable) {
    RunnerFixture f;
    f.Event("One", RunnerFixture::Says("one"));
    TTemplate& user = f.UserSystem("ONE", RunnerFixture::Says("user one"));
    user.EVENTSCRIPTTYPE = kEventAppStart;
    user.MAINSCRIPT = true;
    f.Event("Disabled", RunnerFixture::Says("disabled")).ENABLED = false;
    f.Event("NotMain", RunnerFixture::Says("not main")).MAINSCRIPT = false;
    f.Event("NoScript", RunnerFixture::Says("no script")).LANGUAGE = TTemplate::kNoLanguage;
    f.Event("Other", RunnerFixture::Says("other")).EVENTSCRIPTTYPE = kEventHtmlTemplateLoad;
    f.Event("Two", RunnerFixture::Says("two"));
    RunEventScripts(f.context, kEventAppStart, nullptr);
    EXPECT_EQ(f.Seen(), (std::vector<std::string>{"one", "two"})) << "the built-in template wins its name";
}

TEST(Runner, ATemplateWithoutMainEndsTheSeries) {
    RunnerFixture f;
    f.Event("First", "function NotMain() {}");
    f.Event("Second", RunnerFixture::Says("second"));
    EXPECT_THROW(RunEventScripts(f.context, kEventAppStart, &f.p.model), EScriptingError);
    EXPECT_TRUE(f.Seen().empty());
    EXPECT_EQ(f.p.model.RunningScripts, 0);
}

TEST(Runner, AModelTemplateRunsOnlyWithConsentAskedOnce) {
    RunnerFixture f;
    f.Model("Add", RunnerFixture::Says("model"));
    f.prompt.answers = {PromptAnswer::No};
    RunScriptTemplate(f.context, "Add", "Main", &f.p.model);
    RunScriptTemplate(f.context, "Add", "Main", &f.p.model);
    EXPECT_TRUE(f.Seen().empty());
    EXPECT_EQ(f.prompt.shown.size(), 3u) << "the question once, the refusal at each click";
}

}  // namespace
}  // namespace zentaro::testing
