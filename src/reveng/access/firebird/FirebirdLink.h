#pragma once

#include <memory>

#include "reveng/access/DbCursor.h"
#include "reveng/access/LibraryLoader.h"

namespace zentaro::access {

inline constexpr const char* kFirebirdLibrary = "libfbclient.so.2";

// Attaches to a Firebird or InterBase database through the Firebird client. values.database is
// the whole "host[/port]:path-or-alias" text (a bare path opens locally); user and password go
// into the parameter block item by item, with the UTF8 character set. Everything is read in one
// read-only, read-committed transaction. Raises ELibraryLoadError without the client library,
// EAccessError with the server's text otherwise.
std::unique_ptr<DbLink> ConnectFirebird(LibraryLoader& loader, const ConnectValues& values);

}  // namespace zentaro::access
