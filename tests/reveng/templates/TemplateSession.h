#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/objects/TTemplate.h"
#include "reveng/support/KeepingRunHost.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/wizard/RevEngSession.h"
#include "reveng/wizard/WizardFixture.h"
#include "reveng/wizard/WizardScriptHost.h"
#include "scripting/host/HostFixture.h"
#include "support/TempFolder.h"
#include "support/project/FakeGlobal.h"

namespace zentaro::testing {

// The wizard without its window on a shipped reverse-engineering template, with the real script
// host and a window host that keeps the models.
struct TemplateSession {
    explicit TemplateSession(const std::string& templateName);

    // Chooses the connection type and its parameters (name=value lines separated by "\n").
    void Login(int type, const std::string& params, const std::string& user = {}, const std::string& password = {});
    void SetVariable(const std::string& name, const Variant& value);
    // The model of the last run; fails the test when there is none.
    const TProjekt& Model() const;
    std::string LogText() const;

    FakeGlobal global;
    HostFixture host;
    FakeDateFormatter dates;
    KeepingRunHost runHost;
    RefusingLoader loader;
    TempFolder root;
    SettingsHive settings{root / "zentaro2.ini"};
    FakeSecretStore secrets;
    TTemplate* chosen = nullptr;
    TTemplate* chosenByExample = nullptr;  // by the alias applied at opening
    std::unique_ptr<reveng::WizardScriptHost> scripts;
    std::unique_ptr<reveng::RevEngSession> session;
    std::vector<std::string> memo;  // the script's Log lines
};

// A "Main" whose connection the server ends (`end` runs when the log shows "Columns:"): the run
// fails with one box that is the log's last line and holds `text`, makes no model, and Disconnect
// still works.
void ExpectRunEndedByTheServer(TemplateSession& s, const std::function<void()>& end, const std::string& text,
                               bool toldLost);

// The shipped template of that name among the system templates; nullptr when there is none.
TTemplate* ShippedTemplate(FakeGlobal& global, const std::string& name);

}  // namespace zentaro::testing
