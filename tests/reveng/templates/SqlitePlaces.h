#pragma once

#include <string>

#include "reveng/templates/RoundTrip.h"
#include "support/TempFolder.h"

// Database files of one test, each a place of the round trip; scripts run with sqlite3 -bail.
namespace zentaro::testing {

class SqliteFiles {
public:
    RoundTripPlace Make(const std::string& name);
    std::string File(const std::string& name) const { return (folder_ / (name + ".db")).string(); }

private:
    TempFolder folder_;
};

}  // namespace zentaro::testing
