#pragma once

#include <cstdint>
#include <vector>

#include "generator/calc/CalcScanner.h"

namespace zentaro {

// One step of an expression in postfix order: push the operand of a token, apply an operator or a
// function to the values on the stack, or take the result.
struct CalcStep {
    enum class Kind : uint8_t { Operand, Operator, Function, End };

    Kind kind = Kind::End;
    CalcOperator op = CalcOperator::Plus;
    uint16_t code = 0;   // of a function
    uint32_t token = 0;  // of an operand: its index among the tokens
};

// The tokens in the order a run uses them. Operators wait on an operator stack and are applied as
// soon as an operator of lower or equal priority (or the end) follows; brackets never go on the
// stack but raise the priority of everything inside them. Tokens that stop before End (a lexical
// fault) give the steps up to that point and no End step.
std::vector<CalcStep> PostfixSteps(const std::vector<CalcToken>& tokens);

}  // namespace zentaro
