#pragma once

#include <cstdint>

#include "generator/calc/CalcFunctionTable.h"

namespace zentaro {

class TZasobnik;

// The functions the generator adds to the calculator's own (codes from kFirstHostFunctionCode):
// REPLACE(text, old, new) replaces every occurrence of old, case counting; an empty old changes
// nothing.
const CalcFunctionTable& GeneratorFunctions();
void ApplyGeneratorFunction(uint16_t code, TZasobnik& stack);

}  // namespace zentaro
