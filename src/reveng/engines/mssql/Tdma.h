#pragma once

#include <cstdint>
#include <string>

#include "reveng/engines/TRVList.h"

namespace zentaro::mssql {

class TRevBdeMSSQL;
struct tSpTable;

// What the SQL Server engine asks of a catalogue reader: the whole catalogue once after login, and
// four questions per table during a run. Each call appends records to the list it is given and
// leaves the earlier ones; errors of the database reach the caller.
class Tdma {
public:
    enum Version : uint8_t { kVersion65 = 0, kVersion7 = 1, kVersion2000 = 2 };

    virtual ~Tdma() = default;

    uint8_t ServerVersion = kVersion65;

    // Fills the engine's ten catalogue lists, which the caller has emptied.
    virtual void LoadCatalog(TRevBdeMSSQL& engine) = 0;
    // tSpPKey records of the table's primary key.
    virtual void LoadPrimaryKeys(TRVList& list, const tSpTable& table) = 0;
    // tSpStatistic records of the index, in key order.
    virtual void LoadIndexColumns(TRVList& list, const tSpTable& table, const std::string& indexName) = 0;
    // tSpStatistic records of the index named exactly as the constraint object.
    virtual void LoadConstraintColumns(TRVList& list, const tSpTable& table, const tSpTable& constraint) = 0;
    // tSpFKey records of every foreign key that references the table.
    virtual void LoadForeignKeys(TRVList& list, const tSpTable& table) = 0;
};

}  // namespace zentaro::mssql
