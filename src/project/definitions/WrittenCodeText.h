#pragma once

#include <string>
#include <string_view>

#include "project/definitions/SqlNames.h"

namespace zentaro {

class TTrigger;

// A name put into a code text as the database writes it: a trigger's own name as one name, any other
// (a procedure's, a view's, a table's) perhaps naming its schema first. A name the rules cannot write
// goes in as it stands.
std::string CodeNameInText(const SqlNames& rules, const std::string& name, bool qualified);

// A code object's text as a script writes it: the placeholder of its own name ("%TRIGGERNAME%",
// "%PROCEDURENAME%", "%VIEWNAME%" by its kind) filled with its name, the date and time placeholders
// expanded, and a table's trigger's "%tablename%" filled with tableName where one is given.
std::string WrittenCodeText(const TTrigger& code, const SqlNames& rules, const std::string* tableName);

}  // namespace zentaro
