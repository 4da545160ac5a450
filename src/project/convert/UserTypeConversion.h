#pragma once

#include "model/common/Text.h"

namespace zentaro {

class TProjekt;
class ttyp_sady;

// Whether the target takes a user type text written for the source as SQL that stands: the same
// definition, or two that name one SQL dialect (variable "SqlDialect"); where either names none,
// nothing tells them apart and the text is kept.
bool TakesUserTypesOf(ttyp_sady& target, ttyp_sady* source);

// After the types of a model on `source` moved to `target`'s: where the target does not take the
// source's user types, each dictionary type's and attribute's user type text is cleared (its
// type, converted already, stands), one log line each naming the object, the text and the type it
// keeps. A list of values that the new type takes (an ENUM's) is not the database's own and stays.
void ClearForeignUserTypes(TProjekt& project, ttyp_sady& target, ttyp_sady* source, StringList& log);

}  // namespace zentaro
