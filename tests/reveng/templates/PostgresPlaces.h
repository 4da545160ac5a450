#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reveng/templates/RoundTrip.h"
#include "support/ServerClients.h"

// Databases of the PostgreSQL test server made for one test and dropped after it, each a place of the
// round trip.
namespace zentaro::testing {

class PostgresPlaces {
public:
    PostgresPlaces();
    ~PostgresPlaces();
    PostgresPlaces(const PostgresPlaces&) = delete;
    PostgresPlaces& operator=(const PostgresPlaces&) = delete;

    // False without ZENTARO_TEST_PG.
    bool Available() const { return admin_ != nullptr; }

    // A new empty database.
    RoundTripPlace Make(const std::string& suffix);

    ServerClient& Admin() { return *admin_; }
    // Roles of the server that a test made, dropped after its databases.
    void DropAtEnd(std::vector<std::string> roles) { roles_ = std::move(roles); }

private:
    std::unique_ptr<ServerClient> admin_;
    std::string strategy_;  // how the server makes a database, when the facts name one
    std::vector<std::string> made_;
    std::vector<std::string> roles_;
};

}  // namespace zentaro::testing
