#include "generator/engine/tsablona.h"

#include "generator/calc/TCalc.h"
#include "generator/engine/GeneratorFunctions.h"
#include "generator/engine/MacroCall.h"

namespace zentaro {

void tsablona::Evaluate(TCalc& calc, const std::string& expression) {
    calc.RaiseError = true;
    calc.StringTerm = Delimiter;
    calc.Expression = expression;
    calc.Evaluate();
}

void tsablona::EvaluateText(const std::string& expression, std::string& text, bool& truth) {
    TCalc calc(*this, rng_, GeneratorFunctions());
    Evaluate(calc, expression);
    text = std::move(calc.ResultString);
    truth = calc.ResultBool;
}

std::string tsablona::EvaluateToText(const std::string& expression) {
    std::string text;
    bool truth = false;
    EvaluateText(expression, text, truth);
    return text;
}

bool tsablona::EvaluateCondition(const std::string& expression) {
    std::string text;
    bool truth = false;
    EvaluateText(expression, text, truth);
    return truth || text == "1" || text == "-1";
}

Variant tsablona::EvaluateVariant(const std::string& expression) {
    TCalc calc(*this, rng_, GeneratorFunctions());
    Evaluate(calc, expression);
    switch (calc.ResultType) {
        case CalcType::Real:
            return Variant::FromR8(calc.ResultReal);
        case CalcType::String:
            return Variant::FromString(calc.ResultString);
        case CalcType::Boolean:
            return Variant::FromBool(calc.ResultBool);
        case CalcType::Object:
            return Variant::FromDispatch(calc.ResultObject);
    }
    return Variant::MakeNull();
}

bool tsablona::ResolveVariable(const std::string& name, TZasobnik& stack) {
    return hooks_.OnVariable(name, stack);
}

std::string tsablona::ExpandMacro(const std::string& callText) {
    MacroCall call = SplitMacroCall(callText, Delimiter);
    return hooks_.OnMacro(call.name, call.args);
}

void tsablona::RewriteString(std::string& text) {
    hooks_.OnStringLiteral(text);
}

void tsablona::ApplyUserFunction(uint16_t code, TZasobnik& stack) {
    ApplyGeneratorFunction(code, stack);
}

void tsablona::ShowMessage(const std::string& text) {
    hooks_.OnMessage(text);
}

}  // namespace zentaro
