#pragma once

#include <optional>
#include <string>

#include "reveng/connections/TConnection.h"

namespace zentaro::reveng {

// The Oracle homes a session can use, in their listing order.
enum class OracleHome { Default, Home0, Home1, Home2, Home3, Home4, Home5 };

// "host:port:service" for a session without an Oracle client (Net "-1").
std::string OdacServerText(const std::string& host, const std::string& port, const std::string& conString);
// The home at position HomeId + 1; a position outside the list is the default home; a HomeId that
// is not a number leaves the session's home as it is (none).
std::optional<OracleHome> OdacHome(const std::string& homeId);

// Type 2: Oracle through its own client, which this system does not have: the connect ends in
// the library box.
class TConODAC : public TConnection {
public:
    using TConnection::TConnection;

    void Connect() override;
    void Disconnect() override {}
    void InitConnection() override {}
    void DoneConnection() override {}
    std::unique_ptr<TZNAO_Query> CreateQuery() override { return nullptr; }
};

}  // namespace zentaro::reveng
