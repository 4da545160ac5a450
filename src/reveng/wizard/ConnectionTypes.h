#pragma once

#include <bitset>
#include <cstdint>

#include "model/common/DisplayTables.h"

namespace zentaro::reveng {

// The connection types of the "Database" object, 0 to 10, as a set of offered ones; their names
// are ConnectionKindName's.
inline constexpr int kConnectionTypeCount = kConnectionKindCount;
using ConnectionTypeSet = std::bitset<kConnectionTypeCount>;

// The types offered for a target database. Id 0 (no database defined) offers none; type 1 is
// never offered.
ConnectionTypeSet AllowedConnectionTypes(int32_t databaseId);

// The setup dialog of a connection type.
enum class SetUpForm : uint8_t {
    None,
    Nat,
    NatPort,
    Interbase,
    Db2,
    Informix,
    Firebird,
    Odac,
    Odbc,
    OdbcKv,
    Ado,
    Dao,
    Dbisam,
    DbisamRemote,
};

// Which setup dialog a connection type takes; for the native type 0 the target database decides.
SetUpForm SetUpFormClassFor(int type, int32_t databaseId);

}  // namespace zentaro::reveng
