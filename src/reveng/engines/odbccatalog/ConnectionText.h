#pragma once

#include <string>
#include <string_view>

namespace zentaro::odbccatalog {

// The connection string to open: a bare name stands for "DSN=name".
std::string ConnectionStringOf(std::string_view text);

// The connection string without its PWD and Password attributes in any letter case (braced values
// read as the driver manager reads them), as it may be stored.
std::string WithoutPassword(std::string_view connectionString);

}  // namespace zentaro::odbccatalog
