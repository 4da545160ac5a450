#pragma once

#include <functional>
#include <string>

namespace zentaro {

namespace access {
class DbLink;
}

namespace interbase {

class tRevInterb;

// How the rows are read: through the native client (texts trimmed, roles of InterBase 5 only) or
// as the alias-based front end reads them (texts as delivered, roles always).
enum class CatalogReader { Native, Alias };

// Empties the engine's lists and fills them from the system catalogue of the link's database,
// one query after the other, for the engine's InterbaseType. processEvents runs after the rows
// of the longer queries. Errors of the link (EAccessError) reach the caller with the lists
// emptied again.
void LoadCatalog(access::DbLink& link, tRevInterb& engine, CatalogReader reader,
                 const std::function<void()>& processEvents = {});

}  // namespace interbase
}  // namespace zentaro
