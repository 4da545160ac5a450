/*
 * Restarts the statement for each text: deactivated first, then filled, activated and executed.
 */
#include "reveng/engines/mssql/OdbcMssqlStatement.h"

namespace zentaro::mssql {

void OdbcMssqlStatement::Open(const StringList& sql) {
    statement_.SetActive(false);
    statement_.SQL = sql;
    statement_.SetActive(true);
    statement_.Execute();
}

}  // namespace zentaro::mssql
