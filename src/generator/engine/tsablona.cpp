/*
 * Scans template expressions into cached programs and runs them on pooled calculators. The
 * calculator calls back into this class for macros, variables, literals and functions, and these
 * calls are passed on to the hooks, which may start another evaluation before the first one ends.
 * Each running evaluation therefore leases its own calculator by depth, and leases end in reverse
 * order.
 */
#include "generator/engine/tsablona.h"

#include "generator/calc/TCalc.h"
#include "generator/engine/GeneratorFunctions.h"
#include "generator/engine/MacroCall.h"

namespace zentaro {

tsablona::tsablona(TemplateHooks& hooks, Rng& rng) : hooks_(hooks), rng_(rng) {}

tsablona::~tsablona() = default;

std::shared_ptr<const CalcProgram> tsablona::Program(std::string_view expression) {
    // Passing this as the host lets the scan call PrepareMacro and PrepareVariable, whose results
    // then stay with the program.
    return programs_.Get(expression, Delimiter, GeneratorFunctions(), this);
}

void tsablona::Run(TCalc& calc, const CalcProgram& program) {
    calc.RaiseError = true;
    calc.StringTerm = Delimiter;
    calc.Evaluate(program);
}

class tsablona::CalcLease {
public:
    explicit CalcLease(tsablona& owner) : owner_(owner) {
        // The first evaluation takes calculator 0 and a macro evaluating inside it takes 1; a new
        // one is made only when the depth is reached for the first time. They sit behind
        // unique_ptr so that growing the vector doesn't move calculators that are running.
        if (owner.calcDepth_ == owner.calcs_.size()) {
            owner.calcs_.push_back(
                std::make_unique<TCalc>(static_cast<CalcHost&>(owner), owner.rng_, GeneratorFunctions()));
        }
        calc_ = owner.calcs_[owner.calcDepth_++].get();
    }
    ~CalcLease() {
        // The calculator outlives the lease, so the reference to a result object is dropped here
        // and not held until the next run at this depth.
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

void tsablona::EvaluateText(const CalcProgram& program, std::string& text, bool& truth) {
    CalcLease lease(*this);
    TCalc& calc = lease.Calc();
    Run(calc, program);
    text = std::move(calc.ResultString);
    truth = calc.ResultBool;
}

std::string tsablona::EvaluateToText(std::string_view expression) {
    // The temporary shared pointer lives until the call returns, so the program survives even if a
    // nested evaluation pushes it out of the cache.
    return EvaluateToText(*Program(expression));
}

std::string tsablona::EvaluateToText(const CalcProgram& program) {
    std::string text;
    bool truth = false;
    EvaluateText(program, text, truth);
    return text;
}

bool tsablona::EvaluateCondition(std::string_view expression) {
    return EvaluateCondition(*Program(expression));
}

bool tsablona::EvaluateCondition(const CalcProgram& program) {
    std::string text;
    bool truth = false;
    EvaluateText(program, text, truth);
    // The text must match exactly: "1" and "-1" are true, while "01" or "2" is not.
    return truth || text == "1" || text == "-1";
}

Variant tsablona::EvaluateVariant(std::string_view expression) {
    CalcLease lease(*this);
    TCalc& calc = lease.Calc();
    Run(calc, *Program(expression));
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
    // No binding is passed, so the hook has to resolve the variable by its name.
    return hooks_.OnVariable(name, nullptr, stack);
}

std::shared_ptr<const MacroCall> tsablona::SplitCall(const std::string& callText) {
    // The map is keyed by the text alone, but the split depends on the delimiter, so a changed
    // delimiter makes every entry stale. Emptying the map when it is full also bounds its size.
    if (macroCallDelimiter_ != Delimiter || macroCalls_.size() >= CalcProgramCache::kMaxEntries) {
        macroCalls_.clear();
        macroCallDelimiter_ = Delimiter;
    }
    auto found = macroCalls_.find(callText);
    if (found == macroCalls_.end()) {
        found =
            macroCalls_.emplace(callText, std::make_shared<const MacroCall>(SplitMacroCall(callText, Delimiter))).first;
    }
    return found->second;
}

std::shared_ptr<const CalcPrepared> tsablona::PrepareMacro(const std::string& callText) {
    return SplitCall(callText);
}

std::string tsablona::ExpandMacro(const std::string& callText, const CalcPrepared* prepared) {
    // A prepared call lives in its program's token while the program runs.
    if (prepared != nullptr) {
        // The cast relies on prepared calls coming from PrepareMacro, which returns nothing but
        // MacroCall objects.
        const auto& call = static_cast<const MacroCall&>(*prepared);
        return hooks_.OnMacro(call);
    }
    // Held here: a nested call may empty the map.
    const std::shared_ptr<const MacroCall> call = SplitCall(callText);
    return hooks_.OnMacro(*call);
}

void tsablona::RewriteString(std::string& text) {
    hooks_.OnStringLiteral(text);
}

void tsablona::ApplyUserFunction(uint16_t code, TZasobnik& stack) {
    hooks_.OnFunction(code, stack);
}

void tsablona::ShowMessage(const std::string& text) {
    hooks_.OnMessage(text);
}

}  // namespace zentaro
