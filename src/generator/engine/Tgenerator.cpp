/*
 * Turns template expressions and named templates into text by driving the evaluator and answering
 * its callbacks. A public call takes an EvaluationGuard and hands the expression to the evaluator,
 * which comes back through the hooks for macros, variables, literals and functions; those may
 * evaluate again or expand further templates. Two counters bound this recursion, one for
 * evaluations and one for templates. Destructors put back the counters and the current template
 * name and level, so a failure passing through leaves them as they were. Lookups cached from the
 * model are dropped whenever an outermost evaluation begins.
 */
#include "generator/engine/Tgenerator.h"

#include "generator/calc/CalcAbort.h"
#include "generator/engine/FixedVariables.h"
#include "generator/engine/GeneratorFunctions.h"
#include "generator/engine/MacroDispatcher.h"
#include "generator/engine/NameOwner.h"
#include "model/common/Cp1250.h"
#include "model/common/DisplayTables.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// Falls back to the single quote when the model has no type set or its delimiter text is empty; of
// a longer text only the first character counts.
char DelimiterOf(const TProjekt& model) {
    const ttyp_sady* definition = model.TypeSet();
    return definition != nullptr && !definition->DELIMCHARACTERSPARSER.empty() ? definition->DELIMCHARACTERSPARSER[0]
                                                                               : '\'';
}

}  // namespace

class Tgenerator::EvaluationGuard {
public:
    explicit EvaluationGuard(Tgenerator& generator) : generator_(generator) {
        // Checked before the count is raised: a constructor that throws gets no destructor call,
        // so an earlier increment would never be taken back. With 256 evaluations open the next
        // one asks for 257 and fails.
        generator.CheckNesting(generator.evaluationDepth_ + 1, kMaxNestedEvaluations);
        // A generation starts with an outermost evaluation: the model may have changed since the last.
        if (generator.evaluationDepth_++ == 0) {
            generator.ModelMayHaveChanged();
        }
    }
    ~EvaluationGuard() { --generator_.evaluationDepth_; }
    EvaluationGuard(const EvaluationGuard&) = delete;
    EvaluationGuard& operator=(const EvaluationGuard&) = delete;

private:
    Tgenerator& generator_;
};

Tgenerator::Tgenerator(TProjekt& model, GeneratorHost& host)
    : model_(model), host_(host), variables_(model), evaluator_(*this, model.GetRng()) {
    evaluator_.Delimiter = DelimiterOf(model);
    macros_ = std::make_unique<MacroDispatcher>(*this);
}

// Defined here because destroying the unique_ptr needs the complete MacroDispatcher, which the
// header only declares.
Tgenerator::~Tgenerator() = default;

std::string Tgenerator::ExecuteMacro(const MacroCall& call) {
    return macros_->Execute(call);
}

void Tgenerator::ModelMayHaveChanged() {
    variables_.RefreshIndex();
    templates_.Clear();
}

void Tgenerator::OnFunction(uint16_t code, TZasobnik& stack) {
    try {
        // Rethrown as ECalcError, the type the template methods catch to append their context
        // lines. The owner is looked up now, while the context still describes the object being
        // generated; without one the message stays bare.
        ApplyGeneratorFunction(code, stack, variables_.SqlNameRules());
    } catch (const ESqlName& e) {
        const std::string owner = NameOwner(Context(), e.Name());
        throw ECalcError(owner.empty() ? e.what() : "In " + owner + ": " + e.what());
    }
}

void Tgenerator::SetOutputFolder(const std::filesystem::path& folder) {
    outputFolder_ = folder;
    // The folder is kept twice: as a path for OutputFolder() and as CP1250 text for the variables.
    // Both must change together.
    variables_.OutputFolder = cp1250::FromUtf8(folder.string());
}

std::string Tgenerator::EvaluateToText(std::string_view expression) {
    EvaluationGuard guard(*this);
    return evaluator_.EvaluateToText(expression);
}

bool Tgenerator::EvaluateCondition(std::string_view expression) {
    EvaluationGuard guard(*this);
    return evaluator_.EvaluateCondition(expression);
}

// The scanner runs only when the arguments ask for the program of argument i. The result is a
// reference, so the arguments must outlive its use.
const CalcProgram& Tgenerator::ArgProgram(const MacroArgs& args, size_t i) {
    return args.Program(i, [this](const std::string& text) { return evaluator_.Program(text); });
}

std::string Tgenerator::EvaluateArg(const MacroArgs& args, size_t i) {
    EvaluationGuard guard(*this);
    return evaluator_.EvaluateToText(ArgProgram(args, i));
}

bool Tgenerator::EvaluateArgCondition(const MacroArgs& args, size_t i) {
    EvaluationGuard guard(*this);
    return evaluator_.EvaluateCondition(ArgProgram(args, i));
}

Variant Tgenerator::EvaluateVariant(const std::string& expression) {
    EvaluationGuard guard(*this);
    return evaluator_.EvaluateVariant(expression);
}

void Tgenerator::CheckNesting(int depth, int limit) const {
    // depth already includes the level being entered, so a depth equal to the limit passes: the
    // 64th nested template runs and the 65th fails. The message uses the current name, which
    // callers entering a template set before they check.
    if (depth > limit) {
        throw ECalcError("Templates are nested too deeply: " + currentName_);
    }
}

std::string Tgenerator::OnMacro(const MacroCall& call) {
    host_.Breathe();
    // Read after Breathe, so a stop requested during that call takes effect at this macro and not
    // at the next.
    if (stopRequest_) {
        // Cleared before asking, so that after a No the generation goes on without the same
        // question at each following macro.
        stopRequest_ = false;
        if (host_.Prompt().Ask("Abort script generating ?", PromptIcon::Question, PromptButtons::YesNo) ==
            PromptAnswer::Yes) {
            throw ECalcAbort();
        }
    }
    return ExecuteMacro(call);
}

bool Tgenerator::OnVariable(const std::string& name, const CalcPrepared* bound, TZasobnik& stack) {
    return ResolveVariable(name, bound, stack);
}

std::shared_ptr<const CalcPrepared> Tgenerator::PrepareVariable(const std::string& name) {
    return BindVariable(name);
}

bool Tgenerator::ResolveVariable(const std::string& name, const CalcPrepared* bound, TZasobnik& stack) {
    // A name bound at scan time skips the lookup by name; the name is still passed along with it.
    if (bound != nullptr) {
        return PushBoundVariable(*bound, name, variables_, stack);
    }
    return variables_.Resolve(name, stack);
}

bool Tgenerator::LiteralExpands(const std::string& text) {
    return text.find_first_of("%@{") != std::string::npos;
}

void Tgenerator::OnStringLiteral(std::string& text) {
    // Most literals hold nothing to expand.
    if (LiteralExpands(text)) {
        // This may run further evaluations while the one that owns the literal is still open, so
        // they count as nested.
        text = ExpandSingleLine(text);
    }
}

void Tgenerator::OnMessage(const std::string& text) {
    host_.ShowMessage(text);
}

// The constructor raises the depth but leaves the check to its callers. If it threw from its own
// body, the destructor would not run and the depth and name would stay changed.
Tgenerator::TemplateScope::TemplateScope(Tgenerator& generator, const std::string& name, int32_t ownerEntityId)
    : generator_(generator), savedName_(generator.currentName_), savedLevel_(generator.currentLevel_) {
    ++generator.templateDepth_;
    name_ = TrimBlanks(name);
    if (cp1250::SameText(name_, "INHERITED")) {
        // The current template one level down; there is nothing below the system templates, nor
        // before the first named template.
        if (!generator.currentName_.empty()) {
            name_ = generator.currentName_;
            // With the current template at level 2 the search starts at 1; at level 0 it becomes
            // -1, which the test below treats as nothing to find.
            searchLevel_ = generator.currentLevel_ - 1;
        } else {
            searchLevel_ = -1;
        }
    } else {
        // Here kError means that no start level is given. It must not be negative, or the test
        // below would turn away every plain name.
        searchLevel_ = TTemplate::kError;
    }
    // Set even when the lookup then finds nothing, so the nesting error names the template that
    // was asked for.
    generator.currentName_ = name_;
    if (searchLevel_ < 0) {
        searchLevel_ = TTemplate::kError;
        return;
    }
    // The cache serves only plain names; an INHERITED search depends on its start level and goes
    // to the model each time.
    int level = searchLevel_;
    // Inside an evaluation the model stays as the generation found it.
    template_ = generator.evaluationDepth_ > 0 && level == TTemplate::kError
                    ? generator.templates_.Find(generator.model_, name_, ownerEntityId, level)
                    : generator.model_.FindTemplate(name_, ownerEntityId, level);
    if (template_ != nullptr) {
        searchLevel_ = level;
        // Changed only on a hit: after a miss the caller's level stays current.
        generator.currentLevel_ = level;
    }
}

Tgenerator::TemplateScope::~TemplateScope() {
    --generator_.templateDepth_;
    generator_.currentName_ = savedName_;
    generator_.currentLevel_ = savedLevel_;
}

void Tgenerator::TemplateScope::AddContext(ECalcError& error) const {
    error.AppendToMessage("\rTemplate: " + std::string(TemplateKindName(searchLevel_)) + "." + name_);
}

std::string Tgenerator::RunAsCurrentTemplate(const std::string& name, int level,
                                             const std::function<std::string()>& run) {
    // Declared before the changes below, so that a failed nesting check is undone as well. Nothing
    // between this and the increment can throw, which keeps the decrement matched.
    struct Restore {
        Tgenerator& g;
        std::string name;
        int level;
        ~Restore() {
            --g.templateDepth_;
            g.currentName_ = name;
            g.currentLevel_ = level;
        }
    } restore{*this, currentName_, currentLevel_};
    ++templateDepth_;
    currentName_ = name;
    currentLevel_ = level;
    CheckNesting(templateDepth_, kMaxNestedTemplates);
    return run();
}

std::string Tgenerator::ExpandMacroTemplate(const std::string& name, int32_t ownerEntityId) {
    TemplateScope scope(*this, name, ownerEntityId);
    CheckNesting(templateDepth_, kMaxNestedTemplates);
    if (scope.Found() == nullptr) {
        throw ECalcError("Macro " + scope.Name() + " doesn't exist");
    }
    // A missing macro or too deep nesting is thrown before this block and gets no Makro line from
    // this call; only failures of the body do.
    try {
        // Must come before the body is fetched: an outermost guard empties the template cache, and
        // the body is kept there.
        EvaluationGuard guard(*this);
        // Held by a shared pointer for the whole run, since a script inside the body may lead to
        // ModelMayHaveChanged, which clears the cache.
        const std::shared_ptr<const CalcProgram> body =
            templates_.MacroBody(*scope.Found(), [this](const std::string& text) { return evaluator_.Program(text); });
        return evaluator_.EvaluateToText(*body);
    } catch (ECalcError& e) {
        e.AppendToMessage("\rMakro: " + name);
        throw;
    }
}

std::string Tgenerator::ExpandNamedTemplate(const std::string& name, int32_t ownerEntityId) {
    TemplateScope scope(*this, name, ownerEntityId);
    try {
        // Inside the try block, unlike in ExpandMacroTemplate, so nesting and lookup failures also
        // get the context line of this template.
        CheckNesting(templateDepth_, kMaxNestedTemplates);
        if (scope.Found() == nullptr) {
            throw ECalcError("Template " + scope.Name() + " doesn't exist");
        }
        return ExpandTemplateLines(scope.Found()->VALUE);
    } catch (ECalcError& e) {
        scope.AddContext(e);
        throw;
    }
}

}  // namespace zentaro
