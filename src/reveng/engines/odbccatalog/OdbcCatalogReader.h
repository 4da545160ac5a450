#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zentaro {

namespace access {
class TOdbcConnect;
}

namespace odbccatalog {

class tRevAdo;

// What the catalogue read says beyond its rows.
struct CatalogReadResult {
    // The rowsets that failed, each with the driver's error and the rows read of it.
    std::vector<std::string> incomplete;
    // How the table constraints were found (information schema or derived from keys and indexes).
    std::string constraintSource;
};

// Fills the engine's six lists through the catalogue functions of the open connection: tables of
// type TABLE, then per table its columns, primary key, foreign keys and indexes; the table
// constraints from INFORMATION_SCHEMA.TABLE_CONSTRAINTS where the server has one, else from the
// key names and the unique indexes the driver made for unique constraints. Each rowset starts with
// its log line; a rowset that fails is logged and the read goes on with the next.
CatalogReadResult ReadOdbcCatalog(access::TOdbcConnect& connect, tRevAdo& engine,
                                  const std::function<void(const std::string&)>& log,
                                  const std::function<void()>& pump);

// The ADO type code of an ODBC data type; 0 for a type without one.
int32_t AdoTypeOfOdbc(int odbcType);
// "CASCADE", "SET NULL", "SET DEFAULT", "NO ACTION" or "RESTRICT" for an ODBC rule code.
std::string RuleText(int64_t odbcRule);

}  // namespace odbccatalog
}  // namespace zentaro
