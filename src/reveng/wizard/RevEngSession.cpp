#include "reveng/wizard/RevEngSession.h"

#include <strings.h>
#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <optional>

#include "model/common/Services.h"
#include "model/objects/TTemplate.h"
#include "project/settings/SettingsHive.h"
#include "reveng/access/odbc/OdbcConnString.h"
#include "reveng/connections/CommaText.h"
#include "reveng/connections/NativeServers.h"
#include "reveng/connections/TZNAO_Connection.h"
#include "reveng/schema/TSchema.h"
#include "reveng/wizard/SecretStore.h"
#include "reveng/wizard/SessionPasswords.h"
#include "reveng/wizard/SetUpStrings.h"
#include "reveng/wizard/StepError.h"

namespace zentaro::reveng {
namespace {

// A connection string's further passwords of one attribute are kept as "key.attribute.2" ...: at
// most this many in all.
constexpr int kMaxSecretsOfAnAttribute = 16;

// Puts a kept secret back where it was taken from (at the end of its connection string).
void RestoreSecret(StringList& params, const std::string& key, const std::string& secret) {
    size_t dot = key.find('.');
    if (dot == std::string::npos) {
        if (key != "Password") {
            SetParamValue(params, key, secret);
        }
        return;
    }
    std::string line = key.substr(0, dot);
    std::string text = ValueOfName(params, line);
    if (!text.empty() && text.back() != ';') {
        text += ';';
    }
    const std::string attribute = key.substr(dot + 1, key.find('.', dot + 1) - dot - 1);
    SetParamValue(params, line, text + access::OdbcAttribute(attribute, secret) + ";");
}

// The same connection: every line of each is the other's too (the stored one's names may come back
// in another letter case), SavePwd and the name aside.
bool SameSettings(const RevEngAlias& stored, const RevEngAlias& current) {
    const auto covered = [](const RevEngAlias& a, const RevEngAlias& b) {
        return std::all_of(a.lines.begin(), a.lines.end(), [&b](const std::string& line) {
            const std::string name = line.substr(0, line.find('='));
            return strcasecmp(name.c_str(), "SavePwd") == 0 ||
                   (line.find('=') != std::string::npos && AliasValue(b, name) == line.substr(line.find('=') + 1));
        });
    };
    return covered(stored, current) && covered(current, stored);
}

// Puts back the passwords kept of the connection string of that line ("ConString"), in the order
// they stood: "line.Order" names their attributes in order where it is not every PWD before every
// Password, the order of an alias kept without it.
void RestoreConnectionSecrets(StringList& params, SecretStore& secrets, const std::string& aliasName,
                              const std::string& line) {
    std::map<std::string, std::deque<std::string>> kept;
    for (const std::string attribute : {"PWD", "Password"}) {
        for (int n = 1; n <= kMaxSecretsOfAnAttribute; ++n) {
            const std::string name = line + "." + attribute + (n == 1 ? "" : "." + std::to_string(n));
            std::optional<std::string> secret = secrets.Fetch(aliasName, name);
            if (!secret) {
                break;
            }
            kept[attribute].push_back(std::move(*secret));
        }
    }
    if (kept.empty()) {
        return;
    }
    StringList order = FromCommaText(secrets.Fetch(aliasName, line + ".Order").value_or(""));
    // Whatever the order does not name goes after it.
    order.insert(order.end(), kept["PWD"].size(), "PWD");
    order.insert(order.end(), kept["Password"].size(), "Password");
    for (const std::string& attribute : order) {
        std::deque<std::string>& left = kept[attribute];
        if (!left.empty()) {
            RestoreSecret(params, line + "." + attribute, left.front());
            left.pop_front();
        }
    }
}

// One database: the same definition, or two of the same server family.
bool SameDatabase(int32_t a, int32_t b) {
    if (a == 0 || b == 0) {
        return false;
    }
    const std::optional<ServerType> family = NativeServerOf(a);
    return a == b || (family && family == NativeServerOf(b));
}

}  // namespace

RevEngSession::RevEngSession(RevEngServices services, std::vector<TTemplate*> templates, int aliasesMax)
    : services_(std::move(services)), templates_(std::move(templates)), aliasesMax_(std::max(aliasesMax, 1)) {}

void RevEngSession::Open(int32_t modelDatabaseId) {
    bool found = false;
    aliases_ = LoadAliases(services_.settings, aliasesMax_, found);
    if (!found) {
        aliases_ = ExampleAliases([this](std::string_view name) {
            auto t = std::find_if(templates_.begin(), templates_.end(),
                                  [name](const TTemplate* c) { return c->NAME == name; });
            return t == templates_.end() ? std::string{} : (*t)->GetGuidString();
        });
    }
    appliedAlias_.reset();
    if (modelDatabaseId != 0) {
        for (size_t i = 0; i < aliases_.size(); ++i) {
            TTemplate* t = TemplateOf(aliases_[i]);
            if (t != nullptr && SameDatabase(TemplateDatabase(*t), modelDatabaseId)) {
                ApplyAlias(i);
                Changed();
                return;
            }
        }
        for (TTemplate* t : templates_) {
            if (SameDatabase(TemplateDatabase(*t), modelDatabaseId)) {
                params_.clear();
                user.clear();
                password.clear();
                savePassword = false;
                SelectTemplate(t);
                Changed();
                return;
            }
        }
    }
    if (!aliases_.empty()) {
        ApplyAlias(0);
    }
    Changed();
}

TTemplate* RevEngSession::TemplateOf(const RevEngAlias& alias) const {
    const std::string guid = AliasValue(alias, "Template");
    auto chosen = std::find_if(templates_.begin(), templates_.end(), [&guid](const TTemplate* t) {
        return !guid.empty() && strcasecmp(t->GetGuidString().c_str(), guid.c_str()) == 0;
    });
    return chosen == templates_.end() ? nullptr : *chosen;
}

int32_t RevEngSession::TemplateDatabase(TTemplate& t) {
    if (const auto known = templateDatabases_.find(&t); known != templateDatabases_.end()) {
        return known->second;
    }
    int32_t id = 0;
    if (t.LANGUAGE != TTemplate::kNoLanguage) {
        services_.schema.DatabaseId = 0;
        try {
            services_.runScript(t, "DefineVariables");
            id = services_.schema.DatabaseId;
        } catch (const std::exception&) {
            id = 0;  // said when the template is chosen
        }
        services_.schema.DatabaseId = databaseId_;
    }
    templateDatabases_[&t] = id;
    return id;
}

std::string RevEngSession::LoginKey(const StringList& lines) const {
    StringList secrets;
    StringList params = DatabaseParams(WithoutSecrets(lines, secrets));
    std::erase_if(params, [](const std::string& line) { return strncasecmp(line.c_str(), "ConType=", 8) == 0; });
    std::sort(params.begin(), params.end());
    params.erase(std::unique(params.begin(), params.end()), params.end());
    std::string key = (template_ != nullptr ? template_->GetGuidString() : std::string()) + "\n" +
                      std::to_string(type_) + "\n" + user;
    for (const std::string& line : params) {
        key += "\n" + line;
    }
    return key;
}

void RevEngSession::MoveAliasUp(size_t index) {
    if (index >= aliases_.size()) {
        return;
    }
    MoveAliasToTop(aliases_, index);
    if (appliedAlias_ == index) {
        appliedAlias_ = 0;
    } else if (appliedAlias_ && *appliedAlias_ < index) {
        ++*appliedAlias_;
    }
}

void RevEngSession::Close() {
    if (connected_) {
        Disconnect();
    }
    try {
        SaveAliases(services_.settings, aliases_);
    } catch (const std::exception& e) {
        services_.prompt.ShowError(e.what());
    }
}

bool RevEngSession::QueryClose() {
    if (!busy_) {
        return true;
    }
    if (services_.prompt.Ask(kCancelWhileBusyQuestion, PromptIcon::Warning, PromptButtons::YesNoCancel) ==
        PromptAnswer::Yes) {
        closeRequested_ = true;
        if (services_.stopScript) {
            services_.stopScript();
        }
    }
    return false;
}

void RevEngSession::ApplyAlias(size_t index) {
    if (index >= aliases_.size() || busy_ || connected_) {
        return;
    }
    const RevEngAlias& alias = aliases_[index];
    appliedAlias_ = index;
    recalledKey_.clear();
    params_ = alias.lines;
    SelectTemplate(TemplateOf(alias));
    int32_t wanted = 0;
    bool typed = TryStrToInt(AliasValue(alias, "ConType"), wanted);
    type_ = types_.empty() ? -1 : types_.front();
    if (typed && std::find(types_.begin(), types_.end(), wanted) != types_.end()) {
        type_ = wanted;
    }
    UpdateSetupForm();
    user.clear();
    password.clear();
    savePassword = false;
    if (type_ >= 0) {
        user = AliasValue(alias, "User");
        savePassword = AliasValue(alias, "SavePwd") == "-1";
        if (savePassword) {
            FetchSecrets(alias.name);
        }
        if (password.empty() && services_.passwords != nullptr) {
            const std::string key = LoginKey(alias.lines);
            if (std::optional<std::string> kept = services_.passwords->Find(key)) {
                password = *kept;
                recalledKey_ = key;
            }
        }
    }
    if (!LoginAllowed()) {
        user.clear();
        password.clear();
    }
    Changed();
}

void RevEngSession::FetchSecrets(const std::string& aliasName) {
    if (!services_.secrets.Available()) {
        return;
    }
    if (std::optional<std::string> secret = services_.secrets.Fetch(aliasName, "Password")) {
        password = *secret;
    }
    if (std::optional<std::string> secret = services_.secrets.Fetch(aliasName, "DbPwd")) {
        RestoreSecret(params_, "DbPwd", *secret);
    }
    for (const std::string line : {"ConString", "AdoConString"}) {
        RestoreConnectionSecrets(params_, services_.secrets, aliasName, line);
    }
}

bool RevEngSession::SaveAlias(const std::string& name, const StringList& setupParams) {
    const bool kept = KeepAlias(name, setupParams);
    if (!kept) {
        services_.prompt.Ask(kNoSecretStoreMessage, PromptIcon::Warning, PromptButtons::Ok);
    }
    return kept;
}

void RevEngSession::RememberConnection(const std::string& aliasName, const StringList& setupParams) {
    if (services_.passwords != nullptr && !password.empty()) {
        services_.passwords->Remember(LoginKey(AliasLines(aliasName, setupParams)), password);
    }
    StringList secrets;
    const RevEngAlias current{aliasName, WithoutSecrets(AliasLines(aliasName, setupParams), secrets)};
    const auto named = std::find_if(aliases_.begin(), aliases_.end(),
                                    [&aliasName](const RevEngAlias& a) { return a.name == aliasName; });
    if (named != aliases_.end() && SameSettings(*named, current)) {
        MoveAliasToTop(aliases_, static_cast<size_t>(named - aliases_.begin()));
        appliedAlias_ = 0;
        Changed();
        return;
    }
    const bool ownName = !aliasName.empty() && aliasName != kLastConnectionAlias && named == aliases_.end() &&
                         !AliasListFull(aliases_, aliasesMax_);
    KeepAlias(ownName ? aliasName : std::string(kLastConnectionAlias), setupParams);
}

StringList RevEngSession::AliasLines(const std::string& name, const StringList& setupParams) const {
    StringList lines{"Name=" + name};
    if (template_ != nullptr) {
        lines.push_back("Template=" + template_->GetGuidString());
    }
    if (type_ >= 0) {
        lines.push_back("ConType=" + std::to_string(type_));
    }
    lines.push_back("User=" + user);
    lines.push_back("Password=" + password);
    lines.insert(lines.end(), setupParams.begin(), setupParams.end());
    return lines;
}

bool RevEngSession::KeepAlias(const std::string& name, const StringList& setupParams) {
    StringList secrets;
    RevEngAlias alias{name, WithoutSecrets(AliasLines(name, setupParams), secrets)};
    bool kept = true;
    if (savePassword && services_.secrets.Available()) {
        services_.secrets.Remove(name);
        for (const std::string& secret : secrets) {
            size_t eq = secret.find('=');
            kept = services_.secrets.Store(name, secret.substr(0, eq), secret.substr(eq + 1)) && kept;
        }
    } else {
        kept = !savePassword;
        if (services_.secrets.Available()) {
            services_.secrets.Remove(name);
        }
    }
    auto afterUser = std::find_if(alias.lines.begin(), alias.lines.end(),
                                  [](const std::string& line) { return line.rfind("User=", 0) == 0; });
    alias.lines.insert(afterUser + 1, std::string("SavePwd=") + (savePassword && kept ? "-1" : "0"));
    InsertAlias(aliases_, std::move(alias), aliasesMax_);
    appliedAlias_ = 0;
    Changed();
    return kept;
}

void RevEngSession::SelectTemplate(TTemplate* chosen) {
    if (chosen == template_ && chosen != nullptr) {
        return;
    }
    template_ = chosen;
    databaseId_ = 0;
    // Each template starts from a new schema's settings, whatever the one before set.
    services_.schema.ResetSettings();
    types_.clear();
    type_ = -1;
    if (chosen != nullptr) {
        if (chosen->LANGUAGE != TTemplate::kNoLanguage) {
            try {
                services_.runScript(*chosen, "DefineVariables");
            } catch (const std::exception& e) {
                LogLine(e.what());
                services_.prompt.ShowError(e.what());
                UpdateSetupForm();
                Changed();
                return;
            }
        }
        databaseId_ = services_.schema.DatabaseId;
        OfferTypes();
    }
    UpdateSetupForm();
    Changed();
}

void RevEngSession::ChangeTemplate(TTemplate* chosen) {
    if (chosen == template_ || busy_ || connected_) {
        return;
    }
    const int type = type_;
    const SetUpForm form = setupForm_;
    SelectTemplate(chosen);
    if (type >= 0 && type != type_ && std::find(types_.begin(), types_.end(), type) != types_.end()) {
        type_ = type;
        UpdateSetupForm();
    }
    if (setupForm_ != form || form == SetUpForm::None) {
        params_.clear();
        UpdateSetupForm();
    }
    Changed();
}

void RevEngSession::OfferTypes() {
    if (databaseId_ == 0) {
        services_.prompt.Ask(kNoDatabaseIdMessage, PromptIcon::Error, PromptButtons::Cancel);
    }
    ConnectionTypeSet offered = AllowedConnectionTypes(databaseId_);
    for (int t = 0; t < kConnectionTypeCount; ++t) {
        if (offered.test(static_cast<size_t>(t))) {
            types_.push_back(t);
        }
    }
    type_ = types_.empty() ? -1 : types_.front();
}

void RevEngSession::ChooseConnectionType(int type) {
    if (std::find(types_.begin(), types_.end(), type) != types_.end()) {
        type_ = type;
        UpdateSetupForm();
        Changed();
    }
}

void RevEngSession::UpdateSetupForm() {
    setupForm_ = type_ < 0 ? SetUpForm::None : SetUpFormClassFor(type_, databaseId_);
    if (type_ >= 0) {
        SetParamValue(params_, "ConType", std::to_string(type_));
    }
}

bool RevEngSession::LoginAllowed() const {
    return setupForm_ != SetUpForm::Dao || !ValueOfName(params_, "SystemDb").empty();
}

WizardControls RevEngSession::Controls() const {
    WizardFlags flags;
    flags.busy = busy_;
    flags.connected = connected_;
    flags.loginAllowed = LoginAllowed();
    flags.hasTemplates = !templates_.empty();
    flags.hasConnectionTypes = !types_.empty();
    flags.hasTables = !tables_.empty();
    flags.databaseId = databaseId_;
    return ControlStates(flags);
}

void RevEngSession::Changed() {
    if (onChange) {
        onChange();
    }
}

void RevEngSession::LogLine(const std::string& text) {
    log_.push_back(text);
    Changed();
}

void RevEngSession::RunStep(const char* function) {
    services_.runScript(*template_, function);
}

bool RevEngSession::Connect() {
    if (busy_ || connected_ || template_ == nullptr || type_ < 0) {
        return false;
    }
    LogLine("Connecting to database (" + services_.timeText() + ")");
    busy_ = true;
    Changed();
    bool ok = false;
    try {
        TZNAO_Connection& db = services_.database;
        db.SetDatabaseId(databaseId_);
        db.SetConnectionType(type_);
        db.SetParams(ToCommaText(DatabaseParams(params_)));
        db.SetUserName(user);
        db.SetPassword(password);
        RunStep("Connect");
        ok = db.Connected();
    } catch (const std::exception& e) {
        LogLine(e.what());
    }
    busy_ = false;
    if (ok) {
        LogLine("Connected to database (" + services_.timeText() + ")");
        connected_ = true;
        catalogs_ = CatalogFilter(services_.schema);
        schemas_ = SchemaFilter(services_.schema);
        tables_ = FillTableList(services_.schema, kAllFilter, kAllFilter);
    } else {
        LogLine("Connection unsuccessful");
        if (!recalledKey_.empty() && services_.passwords != nullptr) {
            if (services_.passwords->Find(recalledKey_) == password) {
                password.clear();
            }
            services_.passwords->Forget(recalledKey_);
            recalledKey_.clear();
        }
    }
    Changed();
    return ok;
}

void RevEngSession::FilterTables(const std::string& catalog, const std::string& schemaName) {
    tables_ = FillTableList(services_.schema, catalog, schemaName);
    Changed();
}

bool RevEngSession::Execute() {
    if (busy_ || !connected_) {
        return false;
    }
    busy_ = true;
    Changed();
    ApplyTableSelection(services_.schema, tables_);
    try {
        RunStep("Main");
        if (saveXml && services_.chooseXmlFile) {
            if (std::optional<std::filesystem::path> file = services_.chooseXmlFile()) {
                services_.schema.SaveToXmlFile(*file);
            }
        }
    } catch (const std::exception& e) {
        log_.push_back(e.what());
        busy_ = false;
        Changed();
        // A session the server or the network ended can do nothing more: the wizard lets it go, so
        // that it no longer offers to read and the user connects again.
        const bool lost = services_.database.Lost();
        if (!closeRequested_) {
            const auto* step = dynamic_cast<const EStepError*>(&e);
            services_.prompt.ShowError(kNotReadMessage + (step != nullptr ? step->Reason() : std::string(e.what())) +
                                       (lost ? kConnectionLostHint : ""));
        }
        if (lost) {
            LogLine(kConnectionLostLine);
            const bool closing = closeRequested_;  // a failed read keeps the window open
            Disconnect();
            closeRequested_ = closing;
        }
        return false;
    }
    busy_ = false;
    Changed();
    if (closeWhenFinished) {
        Disconnect();
    }
    return true;
}

bool RevEngSession::Disconnect() {
    if (busy_ || !connected_) {
        return false;
    }
    busy_ = true;
    LogLine("Disconnecting from database (" + services_.timeText() + ")");
    bool ok = false;
    try {
        RunStep("Disconnect");
        ok = !services_.database.Connected();
    } catch (const std::exception& e) {
        LogLine(e.what());
    }
    busy_ = false;
    if (ok) {
        connected_ = false;
        LogLine("Disconnected from database (" + services_.timeText() + ")");
        tables_.clear();
        catalogs_.clear();
        schemas_.clear();
    } else {
        LogLine("Disconnection unsuccessful");
    }
    if (!connected_ && closeWhenFinished) {
        closeRequested_ = true;
    }
    Changed();
    return ok;
}

}  // namespace zentaro::reveng
