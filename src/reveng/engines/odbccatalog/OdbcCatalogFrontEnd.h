#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reveng/access/TextBridge.h"
#include "reveng/common/CatalogSession.h"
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
class OdbcCatalogFrontEnd : public CatalogSession {
public:
    static constexpr int32_t kGenericDatabaseId = 180;

    OdbcCatalogFrontEnd(GlobalContext& global, access::LibraryLoader& loader, UiPrompt& prompt, SchemaRunHost& host);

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
    // no model left behind; the state is logged in afterwards in both cases. Names the database
    // spells with characters the model lacks are told in the log and in a closing box.
    std::optional<std::string> Run();

    tRevAdo& Engine() { return engine_; }

private:
    GlobalContext& global_;
    access::LibraryLoader& loader_;
    UiPrompt& prompt_;
    SchemaRunHost& host_;
    tRevAdo engine_;
    std::string incomplete_;
    std::vector<access::LossyText> lossy_;  // of the last catalogue read
};

}  // namespace odbccatalog
}  // namespace zentaro
