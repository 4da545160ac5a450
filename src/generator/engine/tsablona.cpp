#include "generator/engine/tsablona.h"

#include "generator/calc/TCalc.h"
#include "generator/engine/GeneratorFunctions.h"
#include "generator/engine/MacroCall.h"

namespace zentaro {

tsablona::tsablona(TemplateHooks& hooks, Rng& rng) : hooks_(hooks), rng_(rng) {}

tsablona::~tsablona() = default;

void tsablona::Run(TCalc& calc, const std::string& expression) {
    calc.RaiseError = true;
    calc.StringTerm = Delimiter;
    const std::shared_ptr<const CalcProgram> program = programs_.Get(expression, Delimiter, GeneratorFunctions());
    calc.Evaluate(*program);
}

class tsablona::CalcLease {
public:
    explicit CalcLease(tsablona& owner) : owner_(owner) {
        if (owner.calcDepth_ == owner.calcs_.size()) {
            owner.calcs_.push_back(
                std::make_unique<TCalc>(static_cast<CalcHost&>(owner), owner.rng_, GeneratorFunctions()));
        }
        calc_ = owner.calcs_[owner.calcDepth_++].get();
    }
    ~CalcLease() {
        calc_->ResultObject = DispatchHandle();
        --owner_.calcDepth_;
    }
    CalcLease(const CalcLease&) = delete;
    CalcLease& operator=(const CalcLease&) = delete;

    TCalc& Calc() { return *calc_; }

private:
    tsablona& owner_;
    TCalc* calc_ = nullptr;
};

void tsablona::EvaluateText(const std::string& expression, std::string& text, bool& truth) {
    CalcLease lease(*this);
    TCalc& calc = lease.Calc();
    Run(calc, expression);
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
    CalcLease lease(*this);
    TCalc& calc = lease.Calc();
    Run(calc, expression);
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
    if (macroCallDelimiter_ != Delimiter || macroCalls_.size() >= CalcProgramCache::kMaxEntries) {
        macroCalls_.clear();
        macroCallDelimiter_ = Delimiter;
    }
    auto found = macroCalls_.find(callText);
    if (found == macroCalls_.end()) {
        found =
            macroCalls_.emplace(callText, std::make_shared<const MacroCall>(SplitMacroCall(callText, Delimiter))).first;
    }
    // Held here too: a nested call may empty the map.
    const std::shared_ptr<const MacroCall> call = found->second;
    return hooks_.OnMacro(call->name, call->args);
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
