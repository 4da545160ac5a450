#pragma once

#include <string>
#include <string_view>

namespace zentaro::access {

struct HostAndDatabase {
    std::string host;
    std::string database;
};

// The connection text of a PostgreSQL or MariaDB server: "host:database", "[ipv6]:database", or
// a bare database name on "localhost". The port is a value of its own.
HostAndDatabase ParseHostAndDatabase(std::string_view text);

}  // namespace zentaro::access
