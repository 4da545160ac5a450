#include "generator/calc/TCalc.h"

#include <cmath>
#include <limits>
#include <utility>

#include "generator/calc/CalcAbort.h"
#include "generator/calc/CalcArith.h"
#include "generator/calc/CalcBuiltins.h"
#include "generator/calc/CalcHost.h"
#include "model/common/CalcError.h"

namespace zentaro {

using namespace calc;

namespace {

// Each bracket level adds this to the priorities of what it holds.
constexpr int kBracketStep = 9;
constexpr int kCommaPriority = 1;
constexpr int kFunctionPriority = 8;

int BasePriority(CalcOperator op) {
    switch (op) {
        case CalcOperator::Equal:
        case CalcOperator::NotEqual:
        case CalcOperator::Less:
        case CalcOperator::LessEqual:
        case CalcOperator::Greater:
        case CalcOperator::GreaterEqual:
            return 2;
        case CalcOperator::Plus:
        case CalcOperator::Minus:
        case CalcOperator::Or:
            return 3;
        case CalcOperator::Multiply:
        case CalcOperator::Divide:
        case CalcOperator::And:
            return 4;
        case CalcOperator::Not:
            return 5;
        case CalcOperator::Power:
            return 6;
        case CalcOperator::UnaryPlus:
        case CalcOperator::UnaryMinus:
            return 7;
    }
    return 0;
}

bool IsPrefix(CalcOperator op) {
    return op == CalcOperator::Not || op == CalcOperator::UnaryMinus || op == CalcOperator::UnaryPlus;
}

}  // namespace

void TCalc::Evaluate() {
    Evaluate(ScanCalcProgram(Expression, StringTerm, functions_));
}

void TCalc::Evaluate(const CalcProgram& program) {
    Failed = false;
    auto fail = [this] {
        Failed = true;
        stack_.Clear();
        operators_.clear();
    };
    try {
        Run(program);
    } catch (const ECalcAbort&) {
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

void TCalc::Run(const CalcProgram& program) {
    operators_.clear();
    int depth = 0;
    // Where an operand must come, every pending operator still waits for it.
    bool operandDue = true;
    for (const CalcToken& token : program.tokens) {
        const bool prefixDue = operandDue;
        operandDue = token.kind == CalcTokenKind::Operator || token.kind == CalcTokenKind::Function ||
                     token.kind == CalcTokenKind::Comma || token.kind == CalcTokenKind::OpenBracket;
        switch (token.kind) {
            case CalcTokenKind::Number:
                stack_.PushReal(token.number);
                break;
            case CalcTokenKind::String:
                if (token.rewritten) {
                    std::string text = token.text;
                    host_.RewriteString(text);
                    stack_.PushString(std::move(text));
                } else {
                    stack_.PushString(token.text);
                }
                break;
            case CalcTokenKind::Variable:
                if (token.prepared == nullptr) {
                    ResolveName(token.text);
                } else if (!host_.ResolvePreparedVariable(token.text, *token.prepared, stack_)) {
                    throw ECalcError("Variable \"" + token.text + "\" not found");
                }
                break;
            case CalcTokenKind::Operator: {
                const int priority = BasePriority(token.op) + kBracketStep * depth;
                // A prefix operator in an operand's place completes nothing: "2+--3", "NOT NOT x".
                if (!(prefixDue && IsPrefix(token.op))) {
                    Reduce(priority);
                }
                operators_.push_back({false, token.op, 0, priority});
                break;
            }
            case CalcTokenKind::Function: {
                const int priority = kFunctionPriority + kBracketStep * depth;
                Reduce(priority);
                operators_.push_back({true, CalcOperator::Plus, token.code, priority});
                break;
            }
            case CalcTokenKind::Macro:
                if (host_.HasMacroHandler()) {
                    stack_.PushString(host_.ExpandMacro(token.text, token.prepared.get()));
                }
                break;
            case CalcTokenKind::Comma:
                Reduce(kCommaPriority + kBracketStep * depth);
                break;
            case CalcTokenKind::OpenBracket:
                ++depth;
                break;
            case CalcTokenKind::CloseBracket:
                --depth;
                break;
            case CalcTokenKind::None:
            case CalcTokenKind::End:
                Reduce(std::numeric_limits<int>::min());
                TakeResult();
                return;
        }
    }
    throw ECalcError(program.fault.value_or("Error "));
}

void TCalc::Reduce(int priority) {
    while (!operators_.empty() && operators_.back().priority >= priority) {
        const PendingOperator entry = operators_.back();
        operators_.pop_back();
        Apply(entry);
    }
}

void TCalc::Apply(const PendingOperator& entry) {
    if (entry.isFunction) {
        ApplyFunction(entry.code);
    } else {
        ApplyOperator(entry.op);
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
            stack_.PushReal(stack_.PopReal());
            return;
        case CalcOperator::And:
        case CalcOperator::Or: {
            const bool b = stack_.PopBool();
            const bool a = stack_.PopBool();
            stack_.PushBool(op == CalcOperator::And ? a && b : a || b);
            return;
        }
        case CalcOperator::Plus:
            // By the type of the right operand; a boolean or object right does nothing at all.
            if (stack_.TopKind() == CalcType::String) {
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
            ApplyComparison(op);
            return;
    }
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
                const DispatchHandle b = stack_.PopObject();
                result = stack_.PopObject() == b;
                break;
            }
        }
        stack_.PushBool(op == CalcOperator::Equal ? result : !result);
        return;
    }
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
            ResultString = stack_.PopString();
            break;
        case CalcType::Boolean:
            ResultBool = stack_.PopBool();
            break;
        case CalcType::Object:
            ResultObject = stack_.PopObject();
            break;
    }
    if (!stack_.IsEmpty()) {
        throw ECalcError("Stack is not empty.");
    }
}

}  // namespace zentaro
