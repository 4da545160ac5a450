#pragma once

#include <memory>
#include <string_view>

#include "reveng/access/DbCursor.h"
#include "reveng/access/LibraryLoader.h"

namespace zentaro::access {

inline constexpr const char* kSybdbLibrary = "libsybdb.so.5";

// Opens an SQL Server connection through the DB-Library client (FreeTDS) with each value passed
// by itself, asking for UTF-8 texts. The host may carry an instance ("host\instance"); the port,
// when given, goes with the host. Raises ELibraryLoadError without the library, EAccessError
// with the server's (or the client's) text when the connection is refused.
std::unique_ptr<DbLink> ConnectSqlServer(LibraryLoader& loader, const ConnectValues& values);
// The same for a Sybase server (Adaptive Server), which the same client reaches in the older
// protocol (TDS 5.0) that such servers speak.
std::unique_ptr<DbLink> ConnectSybase(LibraryLoader& loader, const ConnectValues& values);

// The server text of the native SQL Server connection: "server[:database]", where the server is
// "host", "host,port" or "host\instance"; an empty server stands for localhost.
ConnectValues ParseSqlServerText(std::string_view text);

}  // namespace zentaro::access
