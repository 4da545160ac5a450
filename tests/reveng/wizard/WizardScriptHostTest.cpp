#include <gtest/gtest.h>

#include "project/projekt/TProjekt.h"
#include "reveng/support/KeepingRunHost.h"
#include "reveng/wizard/WizardFixture.h"
#include "reveng/wizard/WizardScriptHost.h"
#include "scripting/host/HostFixture.h"
#include "support/FakeModel.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

using reveng::RevEngSession;

const char* const kStubScript = R"(
function DefineVariables() { Schema.DatabaseId = 110; }
function Connect() {
  Database.Connect();
  var rows = [['c2', 's', 'a'], ['c1', 't', 'b'], ['c1', 's', 'c']];
  for (var i = 0; i < rows.length; i++) {
    var t = Schema.AddTable();
    t.TableCatalog = rows[i][0]; t.TableSchema = rows[i][1]; t.TableName = rows[i][2]; t.Selected = true;
  }
  Log.Write('read '); Log.Write('3'); Log.Writeln('done');
}
function Disconnect() { Database.Disconnect(); }
)";

// The wizard on the real script host, with a template of "other connection type" whose Main
// is the test's.
struct HostedWizard {
    explicit HostedWizard(
        const std::string& script, std::function<void()> pump = [] {}) {
        host.context.dates = &dates;
        host.context.processPendingEvents = std::move(pump);
        scripts = std::make_unique<reveng::WizardScriptHost>(host.context, project.global, &runHost,
                                                             reveng::ConnectionServices{loader, host.prompt});
        scripts->Log().OnWrite = [this](TConsole&, const std::string& text) { memo.push_back("W:" + text); };
        scripts->Log().OnWriteln = [this](TConsole&, const std::string& text) { memo.push_back("L:" + text); };
        scripts->Log().OnClear = [this](TConsole&) { memo.push_back("C"); };
        TTemplate* t = templates.AddNew();
        t->NAME = "Stub";
        t->LANGUAGE = TTemplate::kJScript;
        t->VALUE = SplitLines(script);
        session = HostedSession(*scripts, settings, secrets, host.prompt, {t});
        session->Open();
        session->SelectTemplate(t);
    }

    HostFixture host;
    FakeDateFormatter dates;
    TestProject project;  // its definition is the one the model is built for
    KeepingRunHost runHost;
    RefusingLoader loader;
    TempFolder root;
    SettingsHive settings{root / "zentaro2.ini"};
    FakeSecretStore secrets;
    TTemplateList templates{nullptr};
    std::unique_ptr<reveng::WizardScriptHost> scripts;
    std::unique_ptr<RevEngSession> session;
    std::vector<std::string> memo;
};

TEST(WizardScriptHost, MainBuildsAModelOfTheSelectedTablesOnly) {
    HostedWizard w(std::string(kStubScript) +
                   "function Main() { Schema.DatabaseId = " + std::to_string(kTestDatabaseId) + "; Schema.Run(); }");
    RevEngSession& s = *w.session;
    EXPECT_EQ(s.ConnectionTypes(), (std::vector<int>{10}));
    ASSERT_TRUE(s.Connect()) << (s.Log().empty() ? "" : s.Log().back());
    EXPECT_EQ(s.Catalogs(), (StringList{"All", "c1", "c2"}));
    EXPECT_EQ(w.memo, (std::vector<std::string>{"W:read ", "W:3", "L:done"}));
    s.FilterTables("c1", "All");
    s.TableLines()[0].checked = false;  // c1.t.b
    ASSERT_TRUE(s.Execute()) << s.Log().back();
    ASSERT_EQ(w.runHost.models.size(), 1u);
    std::vector<std::string> entities;
    for (TEntita* e : w.runHost.models[0]->Entities.Items()) {
        entities.push_back(e->NAME);
    }
    EXPECT_EQ(entities, (std::vector<std::string>{"c"}));
    EXPECT_TRUE(w.host.prompt.shown.empty());
}

TEST(WizardScriptHost, ErrorsOfAStepReachTheLogAndMainsAlsoTheBox) {
    HostedWizard w(std::string(kStubScript) + "function Main() { throw new Error('boom'); }");
    RevEngSession& s = *w.session;
    ASSERT_TRUE(s.Connect());
    EXPECT_FALSE(s.Execute());
    // The log names where the template stopped, for its author; the box says what the user needs.
    EXPECT_NE(s.Log().back().find("boom"), std::string::npos) << s.Log().back();
    EXPECT_NE(s.Log().back().find("(template \"Stub\", line "), std::string::npos) << s.Log().back();
    ASSERT_EQ(w.host.prompt.shown.size(), 1u);
    const std::string& box = w.host.prompt.shown[0].text;
    EXPECT_EQ(box.rfind("The database was not read: ", 0), 0u) << box;
    EXPECT_NE(box.find("boom"), std::string::npos) << box;
    EXPECT_EQ(box.find("line"), std::string::npos) << box;
    EXPECT_FALSE(s.Busy());
    EXPECT_TRUE(s.Connected());

    // A script without the function: the step fails in the log, without a box.
    HostedWizard missing("function DefineVariables() { Schema.DatabaseId = 110; }");
    EXPECT_FALSE(missing.session->Connect());
    EXPECT_EQ(missing.session->Log().back(), "Connection unsuccessful");
    EXPECT_NE(missing.session->Log()[1].find("Connect"), std::string::npos) << missing.session->Log()[1];
}

// A script that names tables exactly (as PostgreSQL's does) must not leave its settings to the
// template chosen after it, whose script leaves them as a new schema has them.
TEST(WizardScriptHost, AnotherTemplateStartsFromANewSchemasSettings) {
    HostedWizard w(
        "function DefineVariables() { Schema.DatabaseId = 500; Schema.CaseSensitive = true;\n"
        "  Schema.UniqueAsAlterKey = true; Schema.Terminator = '^'; Schema.AutoLayout = false;\n"
        "  Schema.BeforeScript = 'b'; Schema.AfterScript = 'a'; }");
    const TSchema& schema = w.scripts->Schema();
    ASSERT_TRUE(schema.CaseSensitive);
    ASSERT_EQ(schema.Terminator, "^");
    TTemplate* plain = w.templates.AddNew();
    plain->NAME = "Plain";
    plain->LANGUAGE = TTemplate::kJScript;
    plain->VALUE = SplitLines("function DefineVariables() { Schema.DatabaseId = 110; }");
    w.session->ChangeTemplate(plain);
    EXPECT_EQ(schema.DatabaseId, 110);
    EXPECT_FALSE(schema.CaseSensitive);
    EXPECT_FALSE(schema.UniqueAsAlterKey);
    EXPECT_EQ(schema.Terminator, ";");
    EXPECT_TRUE(schema.AutoLayout);
    EXPECT_EQ(schema.BeforeScript, "");
    EXPECT_EQ(schema.AfterScript, "");
}

TEST(WizardScriptHost, ClosingDuringALoopingMainAsksAndYesStopsTheScriptBeforeTheWindowCloses) {
    RevEngSession* session = nullptr;
    int lines = 0;
    bool closedEarly = false;
    HostedWizard w(std::string(kStubScript) + "function Main() { while (true) { Log.Writeln('x'); } }", [&] {
        if (session == nullptr || !session->Busy()) {
            return;
        }
        ++lines;
        if (lines == 3 || lines == 6) {
            closedEarly = session->QueryClose() || closedEarly;
        }
    });
    session = w.session.get();
    w.host.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
    ASSERT_TRUE(session->Connect());
    EXPECT_FALSE(session->Execute());
    EXPECT_FALSE(closedEarly) << "the window never closes while the step runs";
    EXPECT_GE(lines, 6);
    EXPECT_TRUE(session->CloseRequested());
    EXPECT_FALSE(session->Busy());
    ASSERT_EQ(w.host.prompt.shown.size(), 2u) << "the two questions, no error box";
    EXPECT_EQ(w.host.prompt.shown[0].text, reveng::kCancelWhileBusyQuestion);
    session->Close();  // disconnects through the script and stores the aliases
    EXPECT_FALSE(w.scripts->Database().Connected());
}

}  // namespace
}  // namespace zentaro::testing
