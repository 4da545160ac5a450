#pragma once

#include "reveng/engines/mssql/MssqlFrontEnd.h"

namespace zentaro {

class UiPrompt;

namespace access {
class LibraryLoader;
}

namespace mssql {

// The connections of the three readers on this system: the native link opens "server[:database]"
// through the DB-Library client (its absence raises the missing-library error); ODBC opens a data
// source by name with the chosen ODBC version; ADO opens an ODBC connection string (a bare name
// stands for a data source).
MssqlConnector SystemMssqlConnector(access::LibraryLoader& loader, UiPrompt& prompt);

}  // namespace mssql
}  // namespace zentaro
