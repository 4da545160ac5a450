#pragma once

#include <cstdint>

#include "generator/calc/CalcFunctionTable.h"

namespace zentaro {

class SqlNames;
class TZasobnik;

// The functions the generator adds to the calculator's own (codes from kFirstHostFunctionCode):
// REPLACE(text, old, new) replaces every occurrence of old, case counting; an empty old changes
// nothing. SQLNAME(name) gives the name as the model's database writes it in SQL (SQLTYPENAME(name)
// the name of a type, a domain), SQLSTOREDNAME(name) as its catalogue holds it (for look-ups in the
// catalogue), SQLTEXT(text) the text as a complete string literal, SQLCOMMENT(text) the text on one
// line for a "--" comment; a name the database cannot write raises ESqlName (SqlNames.h).
// SQLQUALIFIEDNAME(name) writes a name that names its owner first ("sales.customer") part by part
// (SQLQUALIFIEDTYPENAME(name) a domain's name so), SQLOWNER(name) gives that owner as the name
// holds it, empty for a name without one (SqlQualifiedNames.h). SQLCLAUSE(text) gives an SQL text
// that the template goes on after (a type's or column's clause) without the blanks around it, and
// with a line break after it where it ends in a line comment. SQLTERMINATED(text) tells whether a code
// text ends its statement (EndsItsStatement: a ";" outside literals and comments, or no statement at
// all), so that a template appends a terminator to one that does not.
const CalcFunctionTable& GeneratorFunctions();
void ApplyGeneratorFunction(uint16_t code, TZasobnik& stack, const SqlNames& names);

}  // namespace zentaro
