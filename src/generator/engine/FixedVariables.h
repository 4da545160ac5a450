#pragma once

#include <string>

namespace zentaro {

class TemplateVariables;
class TZasobnik;

// Pushes the value of one of the template language's fixed names (upper case) and answers true;
// false for any other name. The names are looked up in a table built once.
bool PushFixedVariable(const std::string& name, TemplateVariables& variables, TZasobnik& stack);

}  // namespace zentaro
