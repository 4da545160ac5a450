#include "reveng/engines/mssql/MssqlFrontEnd.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "project/global/GlobalContext.h"
#include "project/projekt/TProjekt.h"
#include "reveng/access/AccessError.h"
#include "reveng/common/NameLimits.h"
#include "reveng/common/OriginalNames.h"
#include "reveng/common/ZeroBytes.h"
#include "reveng/connections/NativeServers.h"
#include "reveng/engines/mssql/Tdma.h"
#include "reveng/schema/SchemaRun.h"

namespace zentaro::mssql {

namespace {

std::string MssqlTableText(const tSpTable& table) {
    return Format("%s.%s.%s", table.table_qualifier.c_str(), table.table_owner.c_str(), table.table_name.c_str());
}

}  // namespace

MssqlFrontEnd::MssqlFrontEnd(ReaderKind kind, GlobalContext& global, SchemaRunHost& host, MssqlConnector connector)
    : kind_(kind), global_(global), host_(host), connector_(std::move(connector)) {
    engine_.OnLog = [this](const std::string& line) { AddLog(line); };
    engine_.ProcessEvents = [this] {
        if (ProcessEvents) {
            ProcessEvents();
        }
    };
}

MssqlFrontEnd::~MssqlFrontEnd() {
    engine_.Catalog = nullptr;
    connection_.reset();
}

const std::vector<std::string>& MssqlFrontEnd::VersionItems() const {
    static const std::vector<std::string> kNative = {"6.5", "7"};
    static const std::vector<std::string> kOdbc = {"6.5", "7", "2000 (obsolete)"};
    static const std::vector<std::string> kAdo = {"7", "2000 (obsolete)"};
    switch (kind_) {
        case ReaderKind::Native:
            return kNative;
        case ReaderKind::Odbc:
            return kOdbc;
        case ReaderKind::Ado:
            break;
    }
    return kAdo;
}

int MssqlFrontEnd::StartVersionIndex() const {
    return kind_ == ReaderKind::Ado ? 1 : 0;
}

uint8_t MssqlFrontEnd::ServerVersionOf(int versionIndex) const {
    if (versionIndex < 0 || versionIndex >= static_cast<int>(VersionItems().size())) {
        return Tdma::kVersion65;
    }
    return static_cast<uint8_t>(kind_ == ReaderKind::Ado ? versionIndex + 1 : versionIndex);
}

int32_t MssqlFrontEnd::DatabaseIdOf(uint8_t serverVersion) {
    switch (serverVersion) {
        case Tdma::kVersion7:
            return 60;
        case Tdma::kVersion2000:
            return 160;
        default:
            return 170;
    }
}

void MssqlFrontEnd::Clear() {
    engine_.Catalog = nullptr;
    engine_.ClearAll();
    listed_.clear();
    owners_.clear();
    chosenOwner_ = 0;
}

std::optional<std::string> MssqlFrontEnd::Login(const MssqlLogin& login, int versionIndex) {
    SetState(kBusy);
    Clear();
    connection_.reset();
    loginErrorHelp_ = 0;
    Changed();
    std::optional<std::string> error;
    try {
        AddLog("Connecting to database");
        connection_ = connector_(kind_, login);
        AddLog("Connected to database");
        Tdma& reader = connection_->Reader();
        reader.ServerVersion = ServerVersionOf(versionIndex);
        reader.LoadCatalog(engine_);
        engine_.Catalog = &reader;
        if (ProcessEvents) {
            ProcessEvents();
        }
        FillOwners();
        FillEntityList(std::nullopt);
    } catch (const access::ELibraryLoadError& e) {
        if (kind_ == ReaderKind::Native) {
            const reveng::LibraryErrorBox box = reveng::LibraryErrorOf(reveng::ServerType::SQLServer);
            error = box.text;
            loginErrorHelp_ = box.helpContext;
        } else {
            error = TrimBlanks(e.what());
        }
    } catch (const std::exception& e) {
        error = TrimBlanks(e.what());
    }
    if (error) {
        Clear();
        connection_.reset();
        AddLog(*error);
        SetState(kLoggedOut);
    } else {
        SetState(kLoggedIn);
    }
    Changed();
    return error;
}

void MssqlFrontEnd::Logout() {
    AddLog("Disconnecting from database");
    Clear();
    connection_.reset();
    AddLog("Disconnected from database");
    SetState(kLoggedOut);
    Changed();
}

void MssqlFrontEnd::FillOwners() {
    owners_ = {{kAllUsers, 0}};
    for (const tSpTable* table : Rows<tSpTable>(engine_.Tables)) {
        const bool known = std::any_of(owners_.begin(), owners_.end(),
                                       [table](const auto& owner) { return owner.second == table->uid; });
        if (!known) {
            owners_.emplace_back(table->table_owner, table->uid);
        }
    }
    chosenOwner_ = 0;
}

void MssqlFrontEnd::ChooseOwner(int index) {
    if (index < 0 || index >= static_cast<int>(owners_.size())) {
        return;
    }
    chosenOwner_ = index;
    FillEntityList(index == 0 ? std::nullopt : std::optional<int32_t>(owners_[index].second));
    Changed();
}

void MssqlFrontEnd::FillEntityList(std::optional<int32_t> ownerId) {
    listed_.clear();
    for (tSpTable* table : Rows<tSpTable>(engine_.Tables)) {
        table->selected = false;
        if (table->type == "U" && (!ownerId || table->uid == *ownerId)) {
            table->selected = true;
            listed_.push_back(table);
        }
    }
    std::stable_sort(listed_.begin(), listed_.end(),
                     [](const tSpTable* a, const tSpTable* b) { return MssqlTableText(*a) < MssqlTableText(*b); });
}

std::string MssqlFrontEnd::TableText(int index) const {
    return MssqlTableText(*listed_.at(static_cast<size_t>(index)));
}

bool MssqlFrontEnd::IsTicked(int index) const {
    return listed_.at(static_cast<size_t>(index))->selected;
}

void MssqlFrontEnd::SetTicked(int index, bool ticked) {
    listed_.at(static_cast<size_t>(index))->selected = ticked;
}

void MssqlFrontEnd::TickAll() {
    for (tSpTable* table : listed_) {
        table->selected = true;
    }
    Changed();
}

void MssqlFrontEnd::UntickAll() {
    for (tSpTable* table : listed_) {
        table->selected = false;
    }
    Changed();
}

void MssqlFrontEnd::InvertTicks() {
    for (tSpTable* table : listed_) {
        table->selected = !table->selected;
    }
    Changed();
}

std::optional<std::string> MssqlFrontEnd::Run(const MssqlOptions& options) {
    SetState(kBusy);
    std::optional<std::string> error;
    std::vector<std::string> changed;
    try {
        // Freed on every way out unless its window took it.
        if (engine_.Catalog == nullptr) {
            throw std::logic_error("Not logged in");
        }
        auto model = std::make_unique<TProjekt>(global_);
        model->FONT.name = "Arial";
        model->FONT.size = 10;
        model->SetDatabase(DatabaseIdOf(engine_.Catalog->ServerVersion));
        engine_.WithTriggers = options.triggers;
        engine_.WithProcedures = options.procedures;
        engine_.WithViews = options.views;
        engine_.WithIndexes = options.indexes;
        engine_.WithPermissions = options.permissions;
        engine_.Project = model.get();
        engine_.OwnerName = owners_.empty() ? std::string() : owners_[static_cast<size_t>(chosenOwner_)].first;
        engine_.OwnerFilter = chosenOwner_ != 0;
        engine_.Run();
        engine_.Project = nullptr;
        for (const std::string& line : reveng::DropZeroBytes(*model)) {
            AddLog(line);
        }
        changed = reveng::KeepOriginalNames(*model,
                                            connection_ ? connection_->LossyTexts() : std::vector<access::LossyText>{});
        for (const std::string& line : changed) {
            AddLog(line);
        }
        for (const std::string& line : reveng::NamesOverTheLimits(*model)) {
            AddLog(line);
        }
        OpenGriddedModel(std::move(model), host_);
        AddLog("Processing finished");
    } catch (const std::exception& e) {
        error = TrimBlanks(e.what());
        AddLog(*error);
    }
    engine_.Project = nullptr;
    SetState(kLoggedIn);
    if (!error && !changed.empty()) {
        global_.GetPrompt().Ask(reveng::ChangedNamesMessage(changed), PromptIcon::Information, PromptButtons::Ok);
    }
    return error;
}

}  // namespace zentaro::mssql
