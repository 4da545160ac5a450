#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generator/calc/CalcHost.h"
#include "generator/calc/CalcProgram.h"
#include "generator/engine/MacroCall.h"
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
    virtual std::string OnMacro(const MacroCall& call) = 0;
    // Pushes one value for the upper-cased name, or answers false. bound: what PrepareVariable
    // gave for the name when its program was scanned (nullptr: nothing, or not scanned so).
    virtual bool OnVariable(const std::string& name, const CalcPrepared* bound, TZasobnik& stack) = 0;
    virtual std::shared_ptr<const CalcPrepared> PrepareVariable(const std::string& name) { return nullptr; }
    // Replaces a string literal by its expansion; LiteralExpands false: the literal stays as it is.
    virtual void OnStringLiteral(std::string& text) = 0;
    virtual bool LiteralExpands(const std::string& text) { return true; }
    virtual void OnMessage(const std::string& text) = 0;
    // A function of the generator's own table (GeneratorFunctions): pops its arguments, pushes its result.
    virtual void OnFunction(uint16_t code, TZasobnik& stack) = 0;
};

// The evaluator of template expressions: a fresh calculator for every evaluation, its failures
// raised, its literals quoted by the definition's delimiter.
class tsablona : private CalcHost {
public:
    tsablona(TemplateHooks& hooks, Rng& rng);
    ~tsablona();
    tsablona(const tsablona&) = delete;
    tsablona& operator=(const tsablona&) = delete;

    char Delimiter = '\'';
    // The generated text, filled by the generator's owner.
    StringList OutputLines;

    // The expression scanned (once: the program is kept for the same text).
    std::shared_ptr<const CalcProgram> Program(std::string_view expression);

    // text is the string result (empty for any other type), truth the boolean result.
    void EvaluateText(const CalcProgram& program, std::string& text, bool& truth);
    std::string EvaluateToText(std::string_view expression);
    std::string EvaluateToText(const CalcProgram& program);
    // True for a boolean true or for a text that is exactly "1" or "-1".
    bool EvaluateCondition(std::string_view expression);
    bool EvaluateCondition(const CalcProgram& program);
    // A real as R8, a text as BStr, a boolean as Bool, an object as Dispatch.
    Variant EvaluateVariant(std::string_view expression);

private:
    class CalcLease;

    void Run(TCalc& calc, const CalcProgram& program);
    bool ResolveVariable(const std::string& name, TZasobnik& stack) override;
    std::shared_ptr<const CalcPrepared> PrepareVariable(const std::string& name) override {
        return hooks_.PrepareVariable(name);
    }
    bool ResolvePreparedVariable(const std::string& name, const CalcPrepared& prepared, TZasobnik& stack) override {
        return hooks_.OnVariable(name, &prepared, stack);
    }
    bool HasMacroHandler() const override { return true; }
    std::shared_ptr<const CalcPrepared> PrepareMacro(const std::string& callText) override;
    std::string ExpandMacro(const std::string& callText, const CalcPrepared* prepared) override;
    std::shared_ptr<const MacroCall> SplitCall(const std::string& callText);
    void RewriteString(std::string& text) override;
    bool RewritesString(const std::string& text) override { return hooks_.LiteralExpands(text); }
    void ApplyUserFunction(uint16_t code, TZasobnik& stack) override;
    void ShowMessage(const std::string& text) override;

    TemplateHooks& hooks_;
    Rng& rng_;
    // The generator evaluates the same texts for every item: each is scanned and split once, and
    // the macro calls of a scanned text keep their split form.
    CalcProgramCache programs_;
    // One calculator per nesting depth (macros and literals evaluate inside an evaluation), kept
    // with its stacks' room for the next evaluation at that depth.
    std::vector<std::unique_ptr<TCalc>> calcs_;
    size_t calcDepth_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const MacroCall>> macroCalls_;
    char macroCallDelimiter_ = '\0';
};

}  // namespace zentaro
