#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reveng/access/TextBridge.h"
#include "reveng/common/CatalogSession.h"
#include "reveng/engines/mssql/MssqlStatements.h"
#include "reveng/engines/mssql/TRevBdeMSSQL.h"

namespace zentaro {

class GlobalContext;
class SchemaRunHost;

namespace mssql {

class Tdma;

// What the user typed to log in.
struct MssqlLogin {
    std::string server;  // database server, data source name or connection string
    std::string user;
    std::string password;
    bool odbcVersion3 = false;
};

// An open connection of a window, with its reader bound to it; closed when freed.
class MssqlConnection {
public:
    virtual ~MssqlConnection() = default;
    virtual Tdma& Reader() = 0;
    // The texts read in another form than the server's (TextBridge).
    virtual std::vector<access::LossyText> LossyTexts() const { return {}; }
};

// Opens the connection of a reader; raises the access layer's error when it is refused.
using MssqlConnector = std::function<std::unique_ptr<MssqlConnection>(ReaderKind, const MssqlLogin&)>;

// The options of the "Settings" page.
struct MssqlOptions {
    bool triggers = true;
    bool procedures = true;
    bool indexes = true;
    bool views = true;
    bool permissions = false;
};

// What the three SQL Server windows decide: log in and read the catalogue, the owners and the
// table ticks, Run into a new model and its window, log out. The connection stays open from login
// to logout, as the run asks the server about every table.
class MssqlFrontEnd : public CatalogSession {
public:
    static constexpr const char* kAllUsers = "All users";

    MssqlFrontEnd(ReaderKind kind, GlobalContext& global, SchemaRunHost& host, MssqlConnector connector);
    ~MssqlFrontEnd();

    ReaderKind Kind() const { return kind_; }
    // The items of "MS SQL version" and the one chosen at start.
    const std::vector<std::string>& VersionItems() const;
    int StartVersionIndex() const;
    // The server version of an item; 6.5 for any index the window does not have.
    uint8_t ServerVersionOf(int versionIndex) const;
    // The definition of a new model: 170 for 6.5, 60 for 7, 160 for 2000.
    static int32_t DatabaseIdOf(uint8_t serverVersion);

    std::function<void()> ProcessEvents;

    // Connects and reads the catalogue. The error text on failure, with the connection closed,
    // the text in the log and the state logged out.
    std::optional<std::string> Login(const MssqlLogin& login, int versionIndex);
    // The help page of the last login error: that of a missing client library, else 0.
    int32_t LoginErrorHelp() const { return loginErrorHelp_; }
    void Logout();

    // "All users" first, then every owner once, in catalogue order.
    const std::vector<std::pair<std::string, int32_t>>& Owners() const { return owners_; }
    int ChosenOwner() const { return chosenOwner_; }
    // Lists and ticks only that owner's tables (all for "All users"); the others lose their tick.
    void ChooseOwner(int index);

    // The listed user tables, sorted by "qualifier.owner.name".
    int TableCount() const { return static_cast<int>(listed_.size()); }
    std::string TableText(int index) const;
    bool IsTicked(int index) const;
    void SetTicked(int index, bool ticked);
    void TickAll();
    void UntickAll();
    void InvertTicks();

    // Builds the model of the ticked tables and opens its window. The error text on failure, with
    // no model left behind and the text in the log; logged in afterwards in both cases. Names the
    // server spells with characters the model lacks are told in the log and in a closing box.
    std::optional<std::string> Run(const MssqlOptions& options);

    TRevBdeMSSQL& Engine() { return engine_; }

private:
    void FillOwners();
    void FillEntityList(std::optional<int32_t> ownerId);
    void Clear();

    ReaderKind kind_;
    GlobalContext& global_;
    SchemaRunHost& host_;
    MssqlConnector connector_;
    TRevBdeMSSQL engine_;
    std::unique_ptr<MssqlConnection> connection_;
    std::vector<std::pair<std::string, int32_t>> owners_;
    int chosenOwner_ = 0;
    std::vector<tSpTable*> listed_;
    int32_t loginErrorHelp_ = 0;
};

}  // namespace mssql
}  // namespace zentaro
