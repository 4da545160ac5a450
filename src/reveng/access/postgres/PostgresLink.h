#pragma once

#include <memory>

#include "reveng/access/DbCursor.h"
#include "reveng/access/LibraryLoader.h"

namespace zentaro::access {

inline constexpr const char* kPostgresLibrary = "libpq.so.5";

// Opens a PostgreSQL connection through libpq with each value passed by itself, asking for
// UTF-8 and ISO dates. Raises ELibraryLoadError without libpq, EAccessError with the server's
// text when the connection is refused.
std::unique_ptr<DbLink> ConnectPostgres(LibraryLoader& loader, const ConnectValues& values);

}  // namespace zentaro::access
