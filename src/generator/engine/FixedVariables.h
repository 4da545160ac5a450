#pragma once

#include <memory>
#include <string>

#include "generator/calc/CalcHost.h"

namespace zentaro {

class TemplateVariables;
class TZasobnik;

// Pushes the value of one of the template language's fixed names (upper case) and answers true;
// false for any other name. The names are looked up in a table built once.
bool PushFixedVariable(const std::string& name, TemplateVariables& variables, TZasobnik& stack);
// Whether the name (upper case) is one of those fixed names.
bool IsFixedVariable(const std::string& name);

// The name bound once: a fixed name to what it pushes, any other name without a "." to the
// user-defined variables (TemplateVariables::ResolveUserVariable); nullptr for a name with a ".",
// which may read a member of an object.
std::shared_ptr<const CalcPrepared> BindVariable(const std::string& name);
// What TemplateVariables::Resolve does for the bound name, without the lookups: pushes its value
// and answers true, or answers false for a user-defined variable that no list holds.
bool PushBoundVariable(const CalcPrepared& bound, const std::string& name, TemplateVariables& variables,
                       TZasobnik& stack);

}  // namespace zentaro
