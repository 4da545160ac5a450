/*
 * Provides the fakes and fixtures for running a wizard session in tests. HostedSession ties a
 * session to a real script host, while WizardFixture replaces the template scripts with test
 * functions. With the fixture a test adds templates, sets actions, calls Make, and then opens the
 * session itself. The settings, secrets and passwords belong to the fixture and not to the
 * session, so they survive Reopen, which lets a test see what one session leaves for the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "project/settings/SettingsHive.h"
#include "project/templates/TTemplateList.h"
#include "reveng/connections/TZNAO_Connection.h"
#include "reveng/schema/TSchema.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/wizard/RevEngSession.h"
#include "reveng/wizard/SecretStore.h"
#include "reveng/wizard/SessionPasswords.h"
#include "reveng/wizard/WizardScriptHost.h"
#include "support/ServiceFakes.h"
#include "support/TempFolder.h"
#include "support/project/FakeGlobal.h"

namespace zentaro::testing {

// Keeps secrets in a map under "alias/key", which tests read directly to see what was stored. The
// available flag is only reported: Store and Fetch work whatever it says.
class FakeSecretStore : public reveng::SecretStore {
public:
    bool Available() override { return available; }
    bool Store(const std::string& alias, const std::string& key, const std::string& secret) override {
        kept[alias + "/" + key] = secret;
        return true;
    }
    std::optional<std::string> Fetch(const std::string& alias, const std::string& key) override {
        auto found = kept.find(alias + "/" + key);
        return found == kept.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void Remove(const std::string& alias) override {
        // The slash is part of the prefix, so removing "pg" erases "pg/password" but leaves
        // "pg2/password".
        std::erase_if(kept, [&alias](const auto& entry) { return entry.first.rfind(alias + "/", 0) == 0; });
    }
    bool available = true;
    std::map<std::string, std::string> kept;
};

// A wizard session (not yet opened) on the real script host: the template functions run there
// with no model, the log's time is "12:00", no "Save XML" file.
inline std::unique_ptr<reveng::RevEngSession> HostedSession(reveng::WizardScriptHost& scripts, SettingsHive& settings,
                                                            reveng::SecretStore& secrets, UiPrompt& prompt,
                                                            std::vector<TTemplate*> templates) {
    // The run and stop callbacks refer to scripts, so the script host must outlive the returned
    // session. No password keeper is passed, unlike in WizardFixture::Make.
    return std::make_unique<reveng::RevEngSession>(
        reveng::RevEngServices{
            settings,
            secrets,
            prompt,
            scripts.Database(),
            scripts.Schema(),
            [&scripts](TTemplate& t, const std::string& function) { scripts.Run(t, function, nullptr); },
            [] { return std::string("12:00"); },
            {},
            [&scripts] { scripts.RequestStop(); }},
        std::move(templates), 10);
}

// A wizard session whose template scripts are test functions: "DefineVariables" sets the
// template's database id, the other functions do what `actions` says.
struct WizardFixture {
    // Call it before Make, which copies the list of templates; one added later is seen only by the
    // next session. Ids are stored by name, so two templates of the same name would share the
    // later id.
    TTemplate& AddTemplate(const std::string& name, int32_t databaseId) {
        TTemplate* t = templates.AddNew();
        t->NAME = name;
        t->CAPTION = name;
        t->LANGUAGE = TTemplate::kJScript;
        ids[name] = databaseId;
        return *t;
    }

    // Builds a session that is not yet open and destroys the previous one, so references from an
    // earlier Make or Reopen are no longer valid. The script callback captures this fixture, which
    // must stay where it is while the session lives.
    reveng::RevEngSession& Make(int aliasesMax = 10) {
        std::vector<TTemplate*> list;
        for (TTemplate* t : templates.Items()) {
            list.push_back(t);
        }
        reveng::RevEngServices services{hive,
                                        secrets,
                                        prompt,
                                        db,
                                        schema,
                                        [this](TTemplate& t, const std::string& function) {
                                            // Noted before anything runs, as in
                                            // "PostgreSQL.Connect", so functions without an action
                                            // show up too.
                                            calls.push_back(t.NAME + "." + function);
                                            if (function == "DefineVariables") {
                                                schema.DatabaseId = ids[t.NAME];
                                            } else if (actions.count(function) != 0) {
                                                // Looked up at the time of the call, so a test can
                                                // set or change an action after Make; a function
                                                // with no action does nothing.
                                                actions[function]();
                                            }
                                        },
                                        [] { return std::string("12:00"); },
                                        {},
                                        {},
                                        &passwords};
        session = std::make_unique<reveng::RevEngSession>(std::move(services), list, aliasesMax);
        return *session;
    }

    // Closes the session and opens a new one on the stored aliases (for a model on that database).
    reveng::RevEngSession& Reopen(int aliasesMax = 10, int32_t modelDatabaseId = 0) {
        // Needs a session from an earlier Make. It is closed before the new one opens, so that the
        // new one starts from what closing left behind.
        session->Close();
        Make(aliasesMax).Open(modelDatabaseId);
        return *session;
    }

    std::string FileText() const {
        // Reads the settings file from disk, so it shows what was really written; a file that does
        // not exist gives an empty text.
        std::ifstream in(hive.File());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The order of the members matters: root comes before hive, loader and prompt before db, and
    // global before schema, as each is used to build the later one. The session is last and so is
    // destroyed first, while all it refers to still exists.
    TempFolder root;
    SettingsHive hive{root / "zentaro2.ini"};
    FakeSecretStore secrets;
    reveng::SessionPasswords passwords;  // the program's, outliving each session
    FakeUiPrompt prompt;
    RefusingLoader loader;
    reveng::TZNAO_Connection db{{loader, prompt}};
    FakeGlobal global;
    TSchema schema{global};
    TTemplateList templates{nullptr};
    std::map<std::string, int32_t> ids;
    std::map<std::string, std::function<void()>> actions;
    std::vector<std::string> calls;
    std::unique_ptr<reveng::RevEngSession> session;
};

}  // namespace zentaro::testing
