#pragma once

#include <cstdint>

namespace zentaro {

class CalcHost;
class Rng;
class TZasobnik;

// The action of a built-in function on the value stack: its arguments were pushed left to
// right, so the last one is popped first. Codes without a built-in action do nothing.
void ApplyNumericFunction(uint16_t code, TZasobnik& stack, Rng& rng);
// The string functions and the logical ones (IF, TRUE, FALSE).
void ApplyTextFunction(uint16_t code, TZasobnik& stack, CalcHost& host);

}  // namespace zentaro
