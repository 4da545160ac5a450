#pragma once

#include <memory>

#include "reveng/access/DbCursor.h"
#include "reveng/access/LibraryLoader.h"

namespace zentaro::access {

inline constexpr const char* kMariaDbLibrary = "libmariadb.so.3";

// Opens a MariaDB or MySQL connection through the MariaDB client with each value passed by
// itself, in utf8mb4, without LOCAL INFILE. Raises ELibraryLoadError without the library,
// EAccessError with the server's text when the connection is refused.
std::unique_ptr<DbLink> ConnectMariaDb(LibraryLoader& loader, const ConnectValues& values);

}  // namespace zentaro::access
