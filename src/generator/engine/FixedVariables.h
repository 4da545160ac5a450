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

// The fixed name bound once (nullptr for any other name), and what it pushes when read: the same
// as PushFixedVariable without the lookup.
std::shared_ptr<const CalcPrepared> BindFixedVariable(const std::string& name);
void PushBoundVariable(const CalcPrepared& bound, TemplateVariables& variables, TZasobnik& stack);

}  // namespace zentaro
