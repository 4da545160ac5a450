#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/ServerClients.h"

// What the catalogue of a scratch place holds after a script of the hostile model (HostileModel.h)
// ran there, for PostgreSQL (500), MariaDB (410), SQLite (4000) and Firebird (520).
namespace zentaro::testing {

// Creates the canary table zt_victim with one row in the scratch place (enter: what opens a script
// run there).
void MakeCanary(ServerClient& db, const std::string& enter);

// The canary keeps its row; the tables, their columns ("table|column"), views, triggers and domains
// are exactly the model's (changed: after ChangeHostileModel) and the canary's, as the database
// stores them; the indexes, the alternate key and the foreign key are there by their names; the
// login is a member of the role (not on SQLite).
void ExpectHostileCatalogue(ServerClient& db, int32_t databaseId, const std::string& login, bool changed);

}  // namespace zentaro::testing
