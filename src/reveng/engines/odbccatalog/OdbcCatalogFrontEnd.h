#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reveng/engines/odbccatalog/TRevAdo.h"

namespace zentaro {

class GlobalContext;
class SchemaRunHost;
class UiPrompt;

namespace access {
class LibraryLoader;
}

namespace odbccatalog {

// What the dialog for any data source decides: log in and read the catalogue, the table ticks,
// log out, and Run, which builds a model for the generic definition and hands it to its window.
class OdbcCatalogFrontEnd {
public:
    enum State : uint8_t { kLoggedOut = 0, kBusy = 1, kLoggedIn = 2 };
    static constexpr int32_t kGenericDatabaseId = 180;

    OdbcCatalogFrontEnd(GlobalContext& global, access::LibraryLoader& loader, UiPrompt& prompt, SchemaRunHost& host);

    State GetState() const { return state_; }
    const std::vector<std::string>& LogLines() const { return log_; }
    // Called after every change of the state, the table list or the log.
    std::function<void()> OnChanged;
    std::function<void()> ProcessEvents;

    // Opens the connection string ("DSN=..." or "Driver=...;...", a bare name meaning a data source)
    // with the user and password as braced attributes, reads the catalogue and closes it again.
    // The driver's text when the connection fails, with the state logged out.
    std::optional<std::string> Login(const std::string& connection, const std::string& user,
                                     const std::string& password);
    // After a login whose catalogue read failed in part: what the box says; empty otherwise.
    const std::string& IncompleteText() const { return incomplete_; }
    void Logout();

    int TableCount() const;
    // "catalogue.schema.name"
    std::string TableText(int index) const;
    bool IsTicked(int index) const;
    void SetTicked(int index, bool ticked);

    // Builds the model of the ticked tables and opens its window. The error text on failure, with
    // no model left behind; the state is logged in afterwards in both cases.
    std::optional<std::string> Run();

    bool LoginEnabled() const { return state_ == kLoggedOut; }
    bool SessionEnabled() const { return state_ == kLoggedIn; }

    tRevAdo& Engine() { return engine_; }

private:
    void SetState(State state);
    void AddLog(const std::string& line);
    void Changed() const;

    GlobalContext& global_;
    access::LibraryLoader& loader_;
    UiPrompt& prompt_;
    SchemaRunHost& host_;
    tRevAdo engine_;
    State state_ = kLoggedOut;
    std::vector<std::string> log_;
    std::string incomplete_;
};

}  // namespace odbccatalog
}  // namespace zentaro
