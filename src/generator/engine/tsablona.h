#pragma once

#include <string>

#include "generator/calc/CalcHost.h"
#include "model/automation/Variant.h"
#include "model/common/Text.h"

namespace zentaro {

class Rng;
class TCalc;
class TZasobnik;

// Where an evaluation sends what the calculator cannot do itself: the generator.
class TemplateHooks {
public:
    virtual ~TemplateHooks() = default;
    // The text of a macro call (arguments raw, as SplitMacroCall gives them).
    virtual std::string OnMacro(const std::string& name, StringList& args) = 0;
    // Pushes one value for the upper-cased name, or answers false.
    virtual bool OnVariable(const std::string& name, TZasobnik& stack) = 0;
    // Replaces a string literal by its expansion.
    virtual void OnStringLiteral(std::string& text) = 0;
    virtual void OnMessage(const std::string& text) = 0;
};

// The evaluator of template expressions: a fresh calculator for every evaluation, its failures
// raised, its literals quoted by the definition's delimiter.
class tsablona : private CalcHost {
public:
    tsablona(TemplateHooks& hooks, Rng& rng) : hooks_(hooks), rng_(rng) {}

    char Delimiter = '\'';
    // The generated text, filled by the generator's owner.
    StringList OutputLines;

    // text is the string result (empty for any other type), truth the boolean result.
    void EvaluateText(const std::string& expression, std::string& text, bool& truth);
    std::string EvaluateToText(const std::string& expression);
    // True for a boolean true or for a text that is exactly "1" or "-1".
    bool EvaluateCondition(const std::string& expression);
    // A real as R8, a text as BStr, a boolean as Bool, an object as Dispatch.
    Variant EvaluateVariant(const std::string& expression);

private:
    void Evaluate(TCalc& calc, const std::string& expression);
    bool ResolveVariable(const std::string& name, TZasobnik& stack) override;
    bool HasMacroHandler() const override { return true; }
    std::string ExpandMacro(const std::string& callText) override;
    void RewriteString(std::string& text) override;
    void ApplyUserFunction(uint16_t code, TZasobnik& stack) override;
    void ShowMessage(const std::string& text) override;

    TemplateHooks& hooks_;
    Rng& rng_;
};

}  // namespace zentaro
