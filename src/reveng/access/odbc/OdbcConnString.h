#pragma once

#include <string>
#include <string_view>

namespace zentaro::access {

// "key=value" for an ODBC connection string; a value holding ';', '{', '}' or a blank (or
// starting with one) is braced, with '}' doubled, so it stays one attribute.
std::string OdbcAttribute(std::string_view key, std::string_view value);

}  // namespace zentaro::access
