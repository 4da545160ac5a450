#pragma once

#include <string>
#include <string_view>

#include "project/definitions/SqlNames.h"

namespace zentaro {

class ttyp_sady;

// A column's constraint name as a script writes it: the pattern's "%tablename%" and "%colname%"
// filled with the names as they stand, then made a constraint name of the definition
// (ttyp_sady::MakeConstraintName: squeezed, cut to its length). Empty stays empty; without a
// definition the filled pattern.
std::string WrittenColumnConstraintName(ttyp_sady* definition, const SqlNames& rules, std::string_view pattern,
                                        const std::string& tableName, const std::string& columnName);

}  // namespace zentaro
