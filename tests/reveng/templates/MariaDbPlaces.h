#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reveng/templates/RoundTrip.h"
#include "support/ServerClients.h"

// Databases of the MariaDB test server made for one test and dropped after it, each a place of the
// round trip.
namespace zentaro::testing {

class MariaDbPlaces {
public:
    MariaDbPlaces();
    ~MariaDbPlaces();
    MariaDbPlaces(const MariaDbPlaces&) = delete;
    MariaDbPlaces& operator=(const MariaDbPlaces&) = delete;

    // False without ZENTARO_TEST_MARIADB.
    bool Available() const { return admin_ != nullptr; }

    // A new empty database.
    RoundTripPlace Make(const std::string& suffix);

    // What the catalogue holds of the database's tables, columns, keys, indexes, checks, views,
    // routines, triggers and privileges, its name written as DB; what the model cannot hold (the
    // partitions, grant options and column privileges of the store) left out.
    std::vector<std::string> Catalogue(const std::string& database);

    // The rows of a query run in the database.
    std::vector<std::string> Rows(const std::string& database, const std::string& query);

    ServerClient& Admin() { return *admin_; }

private:
    std::unique_ptr<ServerClient> admin_;
    std::vector<std::string> made_;
};

}  // namespace zentaro::testing
