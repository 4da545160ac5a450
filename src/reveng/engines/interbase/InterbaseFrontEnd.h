#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reveng/access/TextBridge.h"
#include "reveng/common/CatalogSession.h"
#include "reveng/engines/interbase/InterbaseCatalog.h"
#include "reveng/engines/interbase/TRevInterb.h"

namespace zentaro {

class GlobalContext;
class SchemaRunHost;

namespace access {
class LibraryLoader;
}

namespace interbase {

// The options of the "Settings" page.
struct InterbaseOptions {
    bool triggers = true;
    bool procedures = true;
    bool indexes = true;
    bool collation = false;
    bool characterSet = false;
    bool views = true;
    bool permissions = false;
};

// What the two InterBase dialogs decide: log in and read the catalogue, the table ticks, log out,
// and Run, which builds the new model and hands it to its window. The dialogs show the state,
// the table list and the log and forward the user's actions.
class InterbaseFrontEnd : public CatalogSession {
public:
    InterbaseFrontEnd(CatalogReader reader, GlobalContext& global, access::LibraryLoader& loader, SchemaRunHost& host);

    // The items of "Interbase Type", index = InterbaseType.
    const std::vector<std::string>& TypeItems() const;
    // The target database of a new model for the item (any other index counts as item 1).
    static int32_t DatabaseIdOf(int typeIndex);
    static uint8_t InterbaseTypeOf(int typeIndex);
    // The item a dialog opens on: the one stored at its last closing where that is an item, else
    // the first.
    int StartTypeIndex(int32_t stored) const;

    // The log is cleared at the start of a run.
    std::function<void()> ProcessEvents;

    // Connects to the database ("host/port:path", an alias or a path) and reads its catalogue
    // for the type item; the connection is closed again in any case. The error text on failure,
    // with the state logged out and no tables.
    std::optional<std::string> Login(const std::string& database, const std::string& user, const std::string& password,
                                     int typeIndex);
    // The help page of the last login error: that of the missing client library, else 0.
    int32_t LoginErrorHelp() const { return loginErrorHelp_; }
    void Logout();

    // The tables read, with their ticks.
    int TableCount() const;
    const std::string& TableName(int index) const;
    bool IsTicked(int index) const;
    void SetTicked(int index, bool ticked);
    void TickAll();
    void UntickAll();
    void InvertTicks();

    // Builds the model of the ticked tables and opens its window. The error text on failure, with
    // no model left behind; the state is logged in afterwards in both cases.
    std::optional<std::string> Run(const InterbaseOptions& options, int typeIndex);

    tRevInterb& Engine() { return engine_; }

private:
    CatalogReader reader_;
    GlobalContext& global_;
    access::LibraryLoader& loader_;
    SchemaRunHost& host_;
    tRevInterb engine_;
    std::vector<access::LossyText> lossy_;  // of the last catalogue read
    int32_t loginErrorHelp_ = 0;
};

}  // namespace interbase
}  // namespace zentaro
