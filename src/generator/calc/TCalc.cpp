/*
 * Runs a scanned expression over the value stack and puts the outcome into the result fields.
 * Evaluate wraps Run with the handling of failures; Run takes the steps in order, and each one
 * pushes an operand or replaces the values on top by a result, until the End step hands the last
 * value to TakeResult. The operand on top mostly decides how an operator reads the one below.
 * Names, macros and functions that are not built in are passed to the host, which may push onto
 * the same stack.
 */
#include "generator/calc/TCalc.h"

#include <cmath>
#include <utility>

#include "generator/calc/CalcAbort.h"
#include "generator/calc/CalcArith.h"
#include "generator/calc/CalcBuiltins.h"
#include "generator/calc/CalcHost.h"
#include "model/common/CalcError.h"

namespace zentaro {

using namespace calc;

void TCalc::Evaluate() {
    // The scanned program lives until the inner call returns, which stack entries that point to
    // its literals depend on.
    Evaluate(ScanCalcProgram(Expression, StringTerm, functions_));
}

void TCalc::Evaluate(const CalcProgram& program) {
    Failed = false;
    // Run in each handler before anything is thrown on, so the caller finds Failed set and no
    // entry left that points into the program.
    auto fail = [this] {
        Failed = true;
        stack_.Clear();
    };
    try {
        Run(program);
    } catch (const ECalcAbort&) {
        // An abort goes on unchanged, whatever RaiseError says.
        fail();
        throw;
    } catch (const ECalcError&) {
        fail();
        if (RaiseError) {
            throw;
        }
        throw ECalcAbort();
    } catch (const std::exception& e) {
        fail();
        if (RaiseError) {
            throw ECalcError(e.what());
        }
        throw ECalcAbort();
    }
    stack_.Clear();
}

// For 1 + 2 the steps are two operands, the operator and End. The End step is the only regular way
// out. When the steps run out without it, the program's fault is thrown, but only after the steps
// before it have run, including their calls to the host.
void TCalc::Run(const CalcProgram& program) {
    for (const CalcStep& step : program.steps) {
        switch (step.kind) {
            case CalcStep::Kind::Operand:
                PushOperand(program.tokens[step.token]);
                break;
            case CalcStep::Kind::Operator:
                ApplyOperator(step.op);
                break;
            case CalcStep::Kind::Function:
                ApplyFunction(step.code);
                break;
            case CalcStep::Kind::End:
                TakeResult();
                return;
        }
    }
    throw ECalcError(program.fault.value_or("Error "));
}

void TCalc::PushOperand(const CalcToken& token) {
    switch (token.kind) {
        case CalcTokenKind::Number:
            stack_.PushReal(token.number);
            break;
        case CalcTokenKind::String:
            if (token.rewritten) {
                // The host rewrites a copy, so the token keeps its text and the program can be run
                // again.
                std::string text = token.text;
                host_.RewriteString(text);
                stack_.PushString(std::move(text));
            } else {
                // The program outlives the run, and the stack is emptied when the run ends.
                stack_.PushLiteral(token.text);
            }
            break;
        case CalcTokenKind::Variable:
            // A prepared name goes straight to the host and skips the built-in names that
            // ResolveName tests first.
            if (token.prepared == nullptr) {
                ResolveName(token.text);
            } else if (!host_.ResolvePreparedVariable(token.text, *token.prepared, stack_)) {
                throw ECalcError("Variable \"" + token.text + "\" not found");
            }
            break;
        case CalcTokenKind::Macro:
            // Without a handler nothing is pushed, so an expression made of one macro call alone
            // ends in the "Empty stack" error of TakeResult.
            if (host_.HasMacroHandler()) {
                stack_.PushString(host_.ExpandMacro(token.text, token.prepared.get()));
            }
            break;
        default:
            break;
    }
}

void TCalc::ApplyOperator(CalcOperator op) {
    switch (op) {
        case CalcOperator::Not:
            stack_.PushBool(!stack_.PopBool());
            return;
        case CalcOperator::UnaryMinus:
            stack_.PushReal(-stack_.PopReal());
            return;
        case CalcOperator::UnaryPlus:
            // The value stays the same; the pop is there to insist on a real.
            stack_.PushReal(stack_.PopReal());
            return;
        case CalcOperator::And:
        case CalcOperator::Or: {
            // Both operands were evaluated by earlier steps, so there is no short circuit: an
            // error on the right is raised even when the left one would settle the result.
            const bool b = stack_.PopBool();
            const bool a = stack_.PopBool();
            stack_.PushBool(op == CalcOperator::And ? a && b : a || b);
            return;
        }
        case CalcOperator::Plus:
            // By the type of the right operand; a boolean or object right does nothing at all.
            if (stack_.TopKind() == CalcType::String) {
                // The left operand must be readable as a string. A real is not, so 1 + 'a' is an
                // error and the number is not turned into text.
                stack_.AppendTopToNext();
                return;
            }
            if (stack_.TopKind() != CalcType::Real) {
                return;
            }
            break;
        case CalcOperator::Multiply:
        case CalcOperator::Divide:
        case CalcOperator::Power:
        case CalcOperator::Minus:
            break;
        default:
            // What remains here are the six comparisons.
            ApplyComparison(op);
            return;
    }
    // The right operand was pushed last: for 7 - 2, b is 2 and a is 7.
    const double b = stack_.PopReal();
    const double a = stack_.PopReal();
    switch (op) {
        case CalcOperator::Plus:
            stack_.PushReal(Checked(a + b));
            break;
        case CalcOperator::Minus:
            stack_.PushReal(Checked(a - b));
            break;
        case CalcOperator::Multiply:
            stack_.PushReal(Checked(a * b));
            break;
        case CalcOperator::Power:
            stack_.PushReal(IntPower(a, b));
            break;
        default:
            // Only Divide gets here. 0 / 0 is an invalid operation whatever ErrDivZero says; 5 / 0
            // is an error when it is set and gives 0 otherwise.
            if (b != 0) {
                stack_.PushReal(Checked(a / b));
            } else if (a == 0 || std::isnan(a)) {
                throw ECalcError(kInvalidOperation);
            } else if (ErrDivZero) {
                throw ECalcError(kDivisionByZero);
            } else {
                stack_.PushReal(0);
            }
            break;
    }
}

void TCalc::ApplyComparison(CalcOperator op) {
    bool result = false;
    // Equality is decided in the type of the right operand, and the left one must be readable as
    // that type. The sides are therefore not interchangeable: a string variable holding "1" equals
    // TRUE when TRUE stands on the right, but with TRUE on the left the pop as a string fails.
    if (op == CalcOperator::Equal || op == CalcOperator::NotEqual) {
        switch (stack_.TopKind()) {
            case CalcType::Real: {
                const double b = stack_.PopReal();
                result = stack_.PopReal() == b;
                break;
            }
            case CalcType::String: {
                const std::string b = stack_.PopString();
                result = stack_.PopString() == b;
                break;
            }
            case CalcType::Boolean: {
                const bool b = stack_.PopBool();
                result = stack_.PopBool() == b;
                break;
            }
            case CalcType::Object: {
                // Popping checks that the object is still alive, so comparing with a freed one is
                // an error and not simply unequal.
                const DispatchHandle b = stack_.PopObject();
                result = stack_.PopObject() == b;
                break;
            }
        }
        stack_.PushBool(op == CalcOperator::Equal ? result : !result);
        return;
    }
    // Ordering exists for reals only; 'a' < 'b' fails in the first pop.
    const double b = stack_.PopReal();
    const double a = stack_.PopReal();
    switch (op) {
        case CalcOperator::Less:
            result = a < b;
            break;
        case CalcOperator::LessEqual:
            result = a <= b;
            break;
        case CalcOperator::Greater:
            result = a > b;
            break;
        default:
            result = a >= b;
            break;
    }
    stack_.PushBool(result);
}

// The code ranges decide who does the work: below Upper the numeric functions, from there up to
// kFirstHostFunctionCode the text functions, and above that the host. A new built-in code must be
// placed in the right range or it reaches the wrong handler.
void TCalc::ApplyFunction(uint16_t code) {
    if (code < static_cast<uint16_t>(CalcCode::Upper)) {
        ApplyNumericFunction(code, stack_, rng_);
    } else if (code < kFirstHostFunctionCode) {
        ApplyTextFunction(code, stack_, host_);
    } else {
        host_.ApplyUserFunction(code, stack_);
    }
    // A value that passed through a function can no longer be read as another type.
    if (!stack_.IsEmpty()) {
        stack_.MakeTopPlain();
    }
}

void TCalc::ResolveName(const std::string& name) {
    // The built-in names win over the host's variables and are matched in this exact spelling.
    if (name == "TRUE" || name == "FALSE") {
        stack_.PushBool(name == "TRUE");
    } else if (name == "CR") {
        stack_.PushString("\r");
    } else if (name == "TB") {
        stack_.PushString("\t");
    } else if (!host_.ResolveVariable(name, stack_)) {
        throw ECalcError("Variable \"" + name + "\" not found");
    }
}

void TCalc::TakeResult() {
    // Cleared before the first check, so a failed run does not show the values of an earlier one.
    // ResultType keeps its old value when the stack is empty.
    ResultReal = 0;
    ResultString.clear();
    ResultBool = false;
    if (stack_.IsEmpty()) {
        throw ECalcError("Empty stack");
    }
    ResultType = stack_.TopKind();
    switch (ResultType) {
        case CalcType::Real:
            ResultReal = stack_.PopReal();
            break;
        case CalcType::String:
            stack_.PopStringInto(ResultString);
            break;
        case CalcType::Boolean:
            ResultBool = stack_.PopBool();
            break;
        case CalcType::Object:
            ResultObject = stack_.PopObject();
            break;
    }
    // Checked after the result was taken, so on this error the result fields already hold the top
    // value and Failed is what tells the caller not to use it.
    if (!stack_.IsEmpty()) {
        throw ECalcError("Stack is not empty.");
    }
}

}  // namespace zentaro
