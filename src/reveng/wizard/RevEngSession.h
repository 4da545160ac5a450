#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "reveng/wizard/AliasList.h"
#include "reveng/wizard/ConnectionTypes.h"
#include "reveng/wizard/TableChoice.h"
#include "reveng/wizard/WizardControls.h"

namespace zentaro {
class SettingsHive;
class TSchema;
class TTemplate;
class UiPrompt;
}  // namespace zentaro

namespace zentaro::reveng {

class SecretStore;
class SessionPasswords;
class TZNAO_Connection;

// What the wizard works with: the settings store of its aliases, the secret store of their
// passwords, the user's boxes, the "Database" and "Schema" objects of its scripts and the run of
// one function of the chosen template (errors pass on).
struct RevEngServices {
    SettingsHive& settings;
    SecretStore& secrets;
    UiPrompt& prompt;
    TZNAO_Connection& database;
    TSchema& schema;
    std::function<void(TTemplate& scriptTemplate, const std::string& function)> runScript;
    // The time shown in the log lines.
    std::function<std::string()> timeText;
    // The file the schema dump goes to after a run with "Save XML"; nothing: not saved.
    std::function<std::optional<std::filesystem::path>()> chooseXmlFile{};
    // Ends the running script at its next interrupt check.
    std::function<void()> stopScript{};
    // The passwords of this program's run; none: nothing is kept between openings.
    SessionPasswords* passwords = nullptr;
};

inline constexpr const char* kCancelWhileBusyQuestion = "Reverse engineering in process!\r\nCancel dialog anyway?";
// Before the reason of a failed read in the box; the log also names where the script stopped.
inline constexpr const char* kNotReadMessage = "The database was not read: ";
// After the reason, when the connection is gone.
inline constexpr const char* kConnectionLostHint = "\r\n\r\nThe connection to the database was lost: connect again.";
inline constexpr const char* kConnectionLostLine = "The connection to the database was lost.";
inline constexpr const char* kNoDatabaseIdMessage =
    "Database id definition was not found in function \"DefineVariables\"!";

// The reverse-engineering wizard without its window: the stored connections, the template and
// connection type chosen, the login, the table pick, the log and the four steps of a template
// script. A step never starts while another runs.
class RevEngSession {
public:
    RevEngSession(RevEngServices services, std::vector<TTemplate*> templates, int aliasesMax);

    // Loads the aliases (the examples when none is stored) and applies the newest of the active
    // model's database (modelDatabaseId; 0: no model): its newest alias, else its script alone.
    // Without one, the newest alias. The order of the aliases stays.
    void Open(int32_t modelDatabaseId = 0);
    // Disconnects when connected and stores the aliases.
    void Close();
    // Whether the window may close now. While a step runs the user is asked; Yes stops the
    // script, and the window closes once the step has ended (CloseRequested).
    bool QueryClose();

    const AliasList& Aliases() const { return aliases_; }
    // The alias the window shows as chosen; none when the choices come from no alias.
    std::optional<size_t> AppliedAlias() const { return appliedAlias_; }
    // The alias's choices; its password from the secret store when it keeps one, else the one that
    // logged in on this connection while the program runs.
    void ApplyAlias(size_t index);
    void MoveAliasUp(size_t index);
    // Stores the current choices under the name, with the setup form's values. False with the
    // reason in the prompt (the secret store unreachable: the alias is kept without password).
    bool SaveAlias(const std::string& name, const StringList& setupParams);
    // After a successful connection: the password is kept in memory for the program's run (see
    // RevEngServices::passwords), and the current choices become the first alias, so that the
    // wizard opens on them next time. The alias of that name moves first when it holds these very
    // choices; a name of no alias takes them (as "Save alias" would) while the list has room for
    // it; otherwise they go under kLastConnectionAlias, so that no alias the user saved changes or
    // goes unasked. Nothing is asked.
    void RememberConnection(const std::string& aliasName, const StringList& setupParams);

    const std::vector<TTemplate*>& Templates() const { return templates_; }
    TTemplate* ChosenTemplate() const { return template_; }
    // Runs "DefineVariables" of a newly chosen template and offers its connection types.
    void SelectTemplate(TTemplate* chosen);
    // The user's choice of another template: the connection type stays where the template offers
    // it, and the connection's parameters stay where its setup form is the same.
    void ChangeTemplate(TTemplate* chosen);
    int32_t DatabaseId() const { return databaseId_; }

    // The offered types in ascending order; -1: none chosen.
    const std::vector<int>& ConnectionTypes() const { return types_; }
    int ChosenType() const { return type_; }
    void ChooseConnectionType(int type);
    SetUpForm SetupForm() const { return setupForm_; }

    StringList& WorkingParams() { return params_; }
    std::string user;
    std::string password;
    bool savePassword = false;
    bool closeWhenFinished = false;
    bool saveXml = false;

    // The steps; false when the step failed (logged, and reported where it says so). A password
    // kept for the run that fails to log in is forgotten and the field emptied.
    bool Connect();
    bool Execute();
    bool Disconnect();
    bool Busy() const { return busy_; }
    bool Connected() const { return connected_; }
    // Asked when the step ends: the wizard then closes.
    bool CloseRequested() const { return closeRequested_; }

    // The table pick.
    const StringList& Catalogs() const { return catalogs_; }
    const StringList& Schemas() const { return schemas_; }
    void FilterTables(const std::string& catalog, const std::string& schemaName);
    std::vector<TableLine>& TableLines() { return tables_; }

    WizardControls Controls() const;
    StringList& Log() { return log_; }
    // Called whenever busy changes or the log grows.
    std::function<void()> onChange;

private:
    void RunStep(const char* function);
    void Changed();
    void LogLine(const std::string& text);
    void OfferTypes();
    void UpdateSetupForm();
    bool LoginAllowed() const;
    void FetchSecrets(const std::string& aliasName);
    TTemplate* TemplateOf(const RevEngAlias& alias) const;
    // The database id the template's "DefineVariables" sets; 0 when it fails. Run once per template.
    int32_t TemplateDatabase(TTemplate& t);
    // The connection of an alias's lines with the current template, type and user, its secrets left
    // out: what the password kept for the run belongs to.
    std::string LoginKey(const StringList& lines) const;
    // The lines an alias of the current choices holds, passwords included.
    StringList AliasLines(const std::string& name, const StringList& setupParams) const;
    // SaveAlias without its warning: false when a password to keep could not be.
    bool KeepAlias(const std::string& name, const StringList& setupParams);

    RevEngServices services_;
    std::vector<TTemplate*> templates_;
    int aliasesMax_;
    AliasList aliases_;
    TTemplate* template_ = nullptr;
    int32_t databaseId_ = 0;
    std::vector<int> types_;
    int type_ = -1;
    SetUpForm setupForm_ = SetUpForm::None;
    StringList params_;
    StringList catalogs_;
    StringList schemas_;
    std::vector<TableLine> tables_;
    StringList log_;
    bool busy_ = false;
    bool connected_ = false;
    bool closeRequested_ = false;
    std::optional<size_t> appliedAlias_;
    std::map<const TTemplate*, int32_t> templateDatabases_;
    std::string recalledKey_;  // of the password filled in from the run's keeper
};

}  // namespace zentaro::reveng
