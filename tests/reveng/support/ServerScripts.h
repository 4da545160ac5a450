#pragma once

#include <string>

#include "definitions/support/ClientProgram.h"

namespace zentaro::testing {

// Runs a script on a test server through its own command-line client (psql, mariadb, or isql-fb
// in UTF8), stopping at the first error. `facts` names the server's facts variable.
ProgramResult RunServerScript(const std::string& facts, const std::string& script);

}  // namespace zentaro::testing
