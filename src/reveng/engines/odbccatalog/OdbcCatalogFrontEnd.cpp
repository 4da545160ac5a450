#include "reveng/engines/odbccatalog/OdbcCatalogFrontEnd.h"

#include <exception>
#include <memory>

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "project/global/GlobalContext.h"
#include "project/projekt/TProjekt.h"
#include "reveng/access/odbc/OdbcApi.h"
#include "reveng/access/odbc/OdbcLink.h"
#include "reveng/common/NameLimits.h"
#include "reveng/common/OriginalNames.h"
#include "reveng/common/ZeroBytes.h"
#include "reveng/engines/odbccatalog/ConnectionText.h"
#include "reveng/engines/odbccatalog/OdbcCatalogReader.h"
#include "reveng/schema/SchemaRun.h"

namespace zentaro::odbccatalog {

OdbcCatalogFrontEnd::OdbcCatalogFrontEnd(GlobalContext& global, access::LibraryLoader& loader, UiPrompt& prompt,
                                         SchemaRunHost& host)
    : global_(global), loader_(loader), prompt_(prompt), host_(host) {
    engine_.OnLog = [this](const std::string& line) { AddLog(line); };
}

std::optional<std::string> OdbcCatalogFrontEnd::Login(const std::string& connection, const std::string& user,
                                                      const std::string& password) {
    SetState(kBusy);
    incomplete_.clear();
    lossy_.clear();
    AddLog("Connecting to database");
    engine_.Clear();
    std::optional<std::string> error;
    std::unique_ptr<access::OdbcLink> link;
    try {
        link = std::make_unique<access::OdbcLink>(std::make_shared<access::OdbcLibraries>(loader_, prompt_), prompt_);
        link->ConnectString(ConnectionStringOf(connection), user, password);
        AddLog("Connected to database");
        const CatalogReadResult read = ReadOdbcCatalog(
            link->Connection(), engine_, [this](const std::string& line) { AddLog(line); }, ProcessEvents);
        lossy_ = link->Connection().Text().LossyTexts();
        if (!read.incomplete.empty()) {
            incomplete_ = "The catalogue is incomplete: the data source could not give all of it.\r\n" +
                          JoinLines(read.incomplete) + "The model would lack what is missing.";
        }
    } catch (const std::exception& e) {
        error = TrimBlanks(e.what());
        AddLog(*error);
    }
    AddLog("Disconnecting from database");
    link.reset();
    AddLog("Disconnected from database");
    if (error) {
        engine_.Clear();
        SetState(kLoggedOut);
    } else {
        SetState(kLoggedIn);
    }
    Changed();
    return error;
}

void OdbcCatalogFrontEnd::Logout() {
    SetState(kBusy);
    engine_.Clear();
    incomplete_.clear();
    SetState(kLoggedOut);
    Changed();
}

int OdbcCatalogFrontEnd::TableCount() const {
    return engine_.Tables.Count();
}

std::string OdbcCatalogFrontEnd::TableText(int index) const {
    const TAdoTable& table = engine_.Tables.As<TAdoTable>(index);
    return Format("%s.%s.%s", table.TABLE_CATALOG.c_str(), table.TABLE_SCHEMA.c_str(), table.TABLE_NAME.c_str());
}

bool OdbcCatalogFrontEnd::IsTicked(int index) const {
    return engine_.Tables.As<TAdoTable>(index).Selected;
}

void OdbcCatalogFrontEnd::SetTicked(int index, bool ticked) {
    engine_.Tables.As<TAdoTable>(index).Selected = ticked;
}

std::optional<std::string> OdbcCatalogFrontEnd::Run() {
    SetState(kBusy);
    std::optional<std::string> error;
    std::vector<std::string> changed;
    try {
        // Freed on every way out unless its window took it.
        auto model = std::make_unique<TProjekt>(global_);
        model->FONT.name = "Arial";
        model->FONT.size = 10;
        model->SetDatabase(kGenericDatabaseId);
        engine_.Model = model.get();
        engine_.Run();
        engine_.Model = nullptr;
        for (const std::string& line : reveng::DropZeroBytes(*model)) {
            AddLog(line);
        }
        changed = reveng::KeepOriginalNames(*model, lossy_);
        for (const std::string& line : changed) {
            AddLog(line);
        }
        for (const std::string& line : reveng::NamesOverTheLimits(*model)) {
            AddLog(line);
        }
        OpenGriddedModel(std::move(model), host_);
    } catch (const std::exception& e) {
        error = e.what();
    }
    engine_.Model = nullptr;
    for (TAdoTable* table : Rows<TAdoTable>(engine_.Tables)) {
        table->Entity = nullptr;
    }
    for (TAdoColumn* column : Rows<TAdoColumn>(engine_.Columns)) {
        column->Attribute = nullptr;
    }
    SetState(kLoggedIn);
    if (!error && !changed.empty()) {
        prompt_.Ask(reveng::ChangedNamesMessage(changed), PromptIcon::Information, PromptButtons::Ok);
    }
    return error;
}

}  // namespace zentaro::odbccatalog
