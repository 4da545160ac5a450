#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zentaro::reveng {

// The server families that connection type 0 reaches by their own client library, and ODBC for
// type 3.
enum class ServerType { Oracle, Sybase, PostgreSQL, SQLServer, Informix, InterBase, MySQL, DB2, Firebird, Odbc };

// The family of a target database id; none for an id that type 0 cannot serve.
std::optional<ServerType> NativeServerOf(int32_t databaseId);

// The client library such a connection loads (Oracle, Informix and DB2 have no link here: for them
// it is the library a link would need; Sybase shares SQL Server's).
const char* ClientLibraryOf(ServerType type);

// The box shown when the client library cannot be loaded, with its help page (0: none); for a
// family without a link it says why and what reaches the server instead.
struct LibraryErrorBox {
    std::string text;
    int32_t helpContext = 0;
};
LibraryErrorBox LibraryErrorOf(ServerType type);

// The remote database text of type 0: the connection string, and for DB2 (when it names a
// HOSTNAME) and Informix (always) the user and password added as attributes of their own.
std::string NativeRemoteDatabase(ServerType type, const std::string& conString, const std::string& user,
                                 const std::string& password);

}  // namespace zentaro::reveng
