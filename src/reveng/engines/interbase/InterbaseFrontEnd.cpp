/*
 * Connects to a database, reads its catalogue into the engine, lets tables be ticked and turns the
 * result into a new project. Login fills the engine's lists, which the tick methods change and Run
 * converts, so it has to succeed before either is of use; Logout empties them. The connection is
 * closed before Login returns, so Run has just the lists to work from. Login and Run set the state
 * to kBusy while they work and return an error text, or nothing on success.
 */
#include "reveng/engines/interbase/InterbaseFrontEnd.h"

#include <cmath>
#include <exception>
#include <memory>

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "project/global/GlobalContext.h"
#include "project/projekt/TProjekt.h"
#include "reveng/access/AccessError.h"
#include "reveng/access/firebird/FirebirdLink.h"
#include "reveng/common/NameLimits.h"
#include "reveng/common/OriginalNames.h"
#include "reveng/common/ZeroBytes.h"
#include "reveng/connections/NativeServers.h"
#include "reveng/engines/interbase/InterbaseRows.h"
#include "reveng/schema/SchemaRun.h"

namespace zentaro::interbase {

namespace {

// The index is the same as in TypeItems, so both must change together: index 2, "InterBase 6
// dialect 1", gives 130. InterbaseTypeOf keeps the index within 0 to 3.
constexpr int32_t kDatabaseIds[] = {10, 80, 130, 120};

// "h:mm:ss" of a span of days.
std::string ElapsedText(double days) {
    // A clock set back gives a negative span, which max turns into 0:00:00. For 0.0425 days the
    // seconds are 3672, shown as 1:01:12.
    const auto seconds = static_cast<int64_t>(std::llround(std::max(0.0, days) * 86400.0));
    return Format("%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}

}  // namespace

InterbaseFrontEnd::InterbaseFrontEnd(CatalogReader reader, GlobalContext& global, access::LibraryLoader& loader,
                                     SchemaRunHost& host)
    : reader_(reader), global_(global), loader_(loader), host_(host) {
    // The callbacks hold this, so the object must stay at its address while the engine can call
    // them. ProcessEvents is looked up at each call and may be set or changed after construction.
    engine_.OnLog = [this](const std::string& line) { AddLog(line); };
    engine_.ProcessEvents = [this] {
        if (ProcessEvents) {
            ProcessEvents();
        }
    };
}

const std::vector<std::string>& InterbaseFrontEnd::TypeItems() const {
    // The names of the definitions the items pick (kDatabaseIds).
    static const std::vector<std::string> kItems = {"InterBase 4", "InterBase 5", "InterBase 6 dialect 1",
                                                    "InterBase 6 dialect 3"};
    return kItems;
}

uint8_t InterbaseFrontEnd::InterbaseTypeOf(int typeIndex) {
    // An index outside 0 to 3, such as -1, falls back to 1, the InterBase 5 item, whereas
    // StartTypeIndex falls back to 0.
    return typeIndex >= 0 && typeIndex <= 3 ? static_cast<uint8_t>(typeIndex) : 1;
}

int InterbaseFrontEnd::StartTypeIndex(int32_t stored) const {
    return stored >= 0 && stored < static_cast<int32_t>(TypeItems().size()) ? static_cast<int>(stored) : 0;
}

int32_t InterbaseFrontEnd::DatabaseIdOf(int typeIndex) {
    return kDatabaseIds[InterbaseTypeOf(typeIndex)];
}

std::optional<std::string> InterbaseFrontEnd::Login(const std::string& database, const std::string& user,
                                                    const std::string& password, int typeIndex) {
    SetState(kBusy);
    engine_.Clear();
    Changed();
    std::optional<std::string> error;
    loginErrorHelp_ = 0;
    lossy_.clear();
    std::unique_ptr<access::DbLink> link;
    try {
        access::ConnectValues values;
        values.database = database;
        values.user = user;
        values.password = password;
        AddLog("Connecting to database");
        link = access::ConnectFirebird(loader_, values);
        AddLog("Connected to database");
        engine_.InterbaseType = InterbaseTypeOf(typeIndex);
        LoadCatalog(*link, engine_, reader_, ProcessEvents);
        // Taken while the link still lives, since it is released further down; Run passes the list
        // to KeepOriginalNames.
        lossy_ = link->LossyTexts();
        // The catalogue's names come padded with blanks, which the engine trims.
        for (access::LossyText& text : lossy_) {
            text.form = TrimBlanks(text.form);
            text.original = TrimBlanks(text.original);
        }
    } catch (const access::ELibraryLoadError&) {
        const reveng::LibraryErrorBox box = reveng::LibraryErrorOf(reveng::ServerType::InterBase);
        error = box.text;
        loginErrorHelp_ = box.helpContext;
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (link != nullptr || reader_ == CatalogReader::Alias) {
        AddLog("Disconnecting from database");
        link.reset();
        AddLog("Disconnected from database");
    }
    if (error) {
        engine_.Clear();
        SetState(kLoggedOut);
    } else {
        SetState(kLoggedIn);
    }
    Changed();
    return error;
}

void InterbaseFrontEnd::Logout() {
    engine_.Clear();
    SetState(kLoggedOut);
    Changed();
}

int InterbaseFrontEnd::TableCount() const {
    return engine_.Relations.Count();
}

const std::string& InterbaseFrontEnd::TableName(int index) const {
    return engine_.Relations.As<Relation>(index).relationName;
}

bool InterbaseFrontEnd::IsTicked(int index) const {
    return engine_.Relations.As<Relation>(index).selected;
}

void InterbaseFrontEnd::SetTicked(int index, bool ticked) {
    // Changed is not called here, so the bulk methods below report once instead of once per table.
    engine_.Relations.As<Relation>(index).selected = ticked;
}

void InterbaseFrontEnd::TickAll() {
    for (int i = 0; i < TableCount(); ++i) {
        SetTicked(i, true);
    }
    Changed();
}

void InterbaseFrontEnd::UntickAll() {
    for (int i = 0; i < TableCount(); ++i) {
        SetTicked(i, false);
    }
    Changed();
}

void InterbaseFrontEnd::InvertTicks() {
    for (int i = 0; i < TableCount(); ++i) {
        SetTicked(i, !IsTicked(i));
    }
    Changed();
}

std::optional<std::string> InterbaseFrontEnd::Run(const InterbaseOptions& options, int typeIndex) {
    SetState(kBusy);
    ClearLog();
    AddLog("Beginning");
    const double start = global_.GetClock().Now();
    std::optional<std::string> error;
    std::vector<std::string> changed;
    try {
        // Freed on every way out unless its window took it.
        auto model = std::make_unique<TProjekt>(global_);
        model->FONT.name = "Arial";
        model->FONT.size = 8;
        model->SetDatabase(DatabaseIdOf(typeIndex));
        engine_.Model = model.get();
        engine_.LoadTriggers = options.triggers;
        engine_.LoadProcedures = options.procedures;
        engine_.LoadIndexes = options.indexes;
        engine_.LoadCollation = options.collation;
        engine_.LoadCharacterSet = options.characterSet;
        engine_.LoadViews = options.views;
        engine_.LoadPermissions = options.permissions;
        // The type is set again because the index given here can differ from the one at Login.
        engine_.InterbaseType = InterbaseTypeOf(typeIndex);
        engine_.Run();
        // The engine holds a bare pointer, so it is cleared before the model is handed on to an
        // owner that may free it.
        engine_.Model = nullptr;
        for (const std::string& line : reveng::DropZeroBytes(*model)) {
            AddLog(line);
        }
        changed = reveng::KeepOriginalNames(*model, lossy_);
        engine_.KeepCaseOfNames(*model);
        for (const std::string& line : changed) {
            AddLog(line);
        }
        // Names are checked against the limits last, after the original texts and the case have
        // been dealt with, so the lines speak of the final names.
        for (const std::string& line : reveng::NamesOverTheLimits(*model)) {
            AddLog(line);
        }
        OpenGriddedModel(std::move(model), host_);
        AddLog(ElapsedText(global_.GetClock().Now() - start));
    } catch (const std::exception& e) {
        engine_.Model = nullptr;
        // If the model was not yet handed on, it was freed when the exception left the try block,
        // and the entity pointers in the table rows would dangle. The rows and their ticks stay,
        // so Run can be called again.
        for (Relation* table : Rows<Relation>(engine_.Relations)) {
            table->entity = nullptr;
        }
        error = e.what();
    }
    SetState(kLoggedIn);
    if (!error && !changed.empty()) {
        global_.GetPrompt().Ask(reveng::ChangedNamesMessage(changed), PromptIcon::Information, PromptButtons::Ok);
    }
    return error;
}

}  // namespace zentaro::interbase
