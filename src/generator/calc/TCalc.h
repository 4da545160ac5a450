#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generator/calc/CalcFunctionTable.h"
#include "generator/calc/CalcProgram.h"
#include "generator/calc/TZasobnik.h"
#include "model/automation/DispatchHandle.h"

namespace zentaro {

class CalcHost;
class Rng;

// The expression engine of the template language. A text is scanned once into tokens and the
// steps of a run in postfix order (CalcPostfix.h); a run pushes operands and applies operators
// and functions in that order. Whatever is not arithmetic, comparison, logic or a built-in
// function goes to the host.
//
// The generator makes a calculator per expression, so one costs its value stack and nothing more:
// the function table is shared.
class TCalc {
public:
    static constexpr int kMaxBracketDepth = kMaxCalcBracketDepth;

    TCalc(CalcHost& host, Rng& rng, const CalcFunctionTable& functions = CalcFunctionTable::Builtin())
        : host_(host), rng_(rng), functions_(functions) {}

    bool ErrDivZero = false;  // "/" by zero fails instead of giving 0
    // Off: a failure leaves Evaluate by ECalcAbort, the silent end, instead of the error itself.
    bool RaiseError = false;
    char StringTerm = '\'';
    std::string Expression;

    // Evaluates Expression into the result fields. Failures are ECalcError (or ECalcAbort, see
    // RaiseError); a host's own exception that is not one of them arrives as an ECalcError with
    // its message. The value stack is empty afterwards either way.
    void Evaluate();
    // The same for an expression scanned before; Expression is not read.
    void Evaluate(const CalcProgram& program);

    CalcType ResultType = CalcType::Real;
    double ResultReal = 0;
    std::string ResultString;
    bool ResultBool = false;
    DispatchHandle ResultObject;  // kept from an earlier evaluation when the result is no object
    bool Failed = false;

private:
    void Run(const CalcProgram& program);
    void PushOperand(const CalcToken& token);
    void ApplyOperator(CalcOperator op);
    void ApplyFunction(uint16_t code);
    void ApplyComparison(CalcOperator op);
    void ResolveName(const std::string& name);
    void TakeResult();

    CalcHost& host_;
    Rng& rng_;
    const CalcFunctionTable& functions_;
    TZasobnik stack_;
};

}  // namespace zentaro
