#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "generator/engine/GeneratorHost.h"
#include "generator/engine/TGeneratorKontejner.h"
#include "generator/engine/TemplateLookupCache.h"
#include "generator/engine/TemplateVariables.h"
#include "generator/engine/tsablona.h"
#include "model/automation/Variant.h"
#include "model/common/CalcError.h"
#include "model/common/SqlTextParts.h"
#include "model/common/Text.h"
#include "model/objects/TTemplate.h"

namespace zentaro {

class IScriptHost;
class MacroDispatcher;
class TListScriptLang;
class TProjekt;

// What script macros need of the program: the host that runs scripts (none: every script macro
// gives empty text and a warning), the script languages by number and the user-interface language
// that chooses among templates of one name. Scripts that came with a model run only after the user
// allowed them (AllowModelScripts).
struct GeneratorScripting {
    IScriptHost* host = nullptr;
    const TListScriptLang* languages = nullptr;
    std::string defaultLanguage;
};

// Turns templates into script text. A template is a list of lines: plain text is copied, an
// expression between two "%" is replaced by its text, an "@" macro call by the macro's text
// (indented to the column of the "@"), and a line that begins with a condition in braces switches
// the following lines of its template on or off.
//
// Failures are ECalcError; each named template they pass out of appends a line naming it. A
// stopped generation ends by ECalcAbort. Recursion is bounded: a template that calls itself, or
// evaluations nested too deeply, are an error naming the template, never a stack overflow.
class Tgenerator : private TemplateHooks {
public:
    static constexpr int kMaxNestedTemplates = 64;
    static constexpr int kMaxNestedEvaluations = 256;

    Tgenerator(TProjekt& model, GeneratorHost& host);
    ~Tgenerator() override;
    Tgenerator(const Tgenerator&) = delete;
    Tgenerator& operator=(const Tgenerator&) = delete;

    TProjekt& Model() const { return model_; }
    GeneratorHost& Host() const { return host_; }
    TGeneratorKontejner& Container() { return container_; }
    TemplateVariables& Variables() { return variables_; }
    GenerationContext& Context() { return variables_.context; }
    StringList& OutputLines() { return evaluator_.OutputLines; }
    char Delimiter() const { return evaluator_.Delimiter; }

    std::string EvaluateToText(std::string_view expression);
    bool EvaluateCondition(std::string_view expression);
    // Argument i of a macro call, its program kept with the arguments.
    std::string EvaluateArg(const MacroArgs& args, size_t i);
    bool EvaluateArgCondition(const MacroArgs& args, size_t i);
    Variant EvaluateVariant(const std::string& expression);

    // Every line of a template; each output line ends with one carriage return.
    std::string ExpandTemplateLines(const StringList& lines);
    // One line, with the skip state of its template.
    std::string ExpandLine(std::string_view line, bool& skip);
    // One line on its own: a condition line gives empty text.
    std::string ExpandSingleLine(std::string_view line);
    // The named template (INHERITED: the current template one level further down), looked up from
    // entity templates of the owner down to system templates.
    std::string ExpandNamedTemplate(const std::string& name, int32_t ownerEntityId);

    // The template named as the current one at that level while run runs (counted against the
    // nesting limit); the previous name and level are back afterwards, also after a failure.
    std::string RunAsCurrentTemplate(const std::string& name, int level, const std::function<std::string()>& run);
    // The named template evaluated as one expression, its lines joined by CR LF.
    std::string ExpandMacroTemplate(const std::string& name, int32_t ownerEntityId);

    // Forgets what was looked up in the model (its index, the templates found): at the start of a
    // generation and after a script may have changed the model.
    void ModelMayHaveChanged();

    // The folder the file macros resolve names against and may write in without asking: the
    // script's folder or the report's. Also HTMLDIRECTORY.
    void SetOutputFolder(const std::filesystem::path& folder);
    const std::filesystem::path& OutputFolder() const { return outputFolder_; }
    void SetScripting(GeneratorScripting scripting) { scripting_ = std::move(scripting); }
    const GeneratorScripting& Scripting() const { return scripting_; }
    // The output is SQL read with this lexicon: a macro's line breaks inside its literals, delimited
    // names and dollar-quoted bodies are its values' own and are not indented. None: every CR is.
    // A code object's lone line breaks are then marked as its own (SplitSqlLines keeps them).
    void SetSqlLexicon(std::optional<SqlLexicon> lexicon) {
        sqlLexicon_ = lexicon;
        variables_.markHeldLineBreaks = lexicon.has_value();
    }

    // Set by the owner (Stop); asked about at the next macro call.
    void SetStopRequest(bool stop) { stopRequest_ = stop; }
    const std::string& CurrentTemplateName() const { return currentName_; }
    int CurrentTemplateLevel() const { return currentLevel_; }

protected:
    // A nested named template: found (or not) by name and owner, made the current template for
    // the scope's life, counted against the nesting limit. The current name and level are back
    // when the scope ends, also after a failure.
    class TemplateScope {
    public:
        TemplateScope(Tgenerator& generator, const std::string& name, int32_t ownerEntityId);
        ~TemplateScope();
        TemplateScope(const TemplateScope&) = delete;
        TemplateScope& operator=(const TemplateScope&) = delete;

        // nullptr when there is none.
        TTemplate* Found() const { return template_; }
        const std::string& Name() const { return name_; }
        // Appends the context line of this template to a failure passing out of it.
        void AddContext(ECalcError& error) const;

    private:
        Tgenerator& generator_;
        std::string name_;
        std::string savedName_;
        int savedLevel_;
        int searchLevel_ = 0;
        TTemplate* template_ = nullptr;
    };

    // The macro dispatcher and the variable resolver; tests replace them.
    virtual std::string ExecuteMacro(const MacroCall& call);
    // bound: the fixed variable the name was bound to when its expression was scanned, if any.
    virtual bool ResolveVariable(const std::string& name, const CalcPrepared* bound, TZasobnik& stack);

    // "Templates are nested too deeply: NAME" past the limit.
    void CheckNesting(int depth, int limit) const;

private:
    std::string OnMacro(const MacroCall& call) override;
    bool OnVariable(const std::string& name, const CalcPrepared* bound, TZasobnik& stack) override;
    std::shared_ptr<const CalcPrepared> PrepareVariable(const std::string& name) override;
    void OnStringLiteral(std::string& text) override;
    bool LiteralExpands(const std::string& text) override;
    void OnMessage(const std::string& text) override;
    // A name the database refuses stops the generation with the object it belongs to.
    void OnFunction(uint16_t code, TZasobnik& stack) override;

    // Counts one evaluation against the nesting limit for the guard's life.
    class EvaluationGuard;

    const CalcProgram& ArgProgram(const MacroArgs& args, size_t i);
    std::string ExpandLineText(std::string_view line, bool& skip, bool& isCondition);
    std::string ExpandMacroCall(std::string_view line, size_t& pos);
    std::string LineError(const char* pattern) const;

    TProjekt& model_;
    GeneratorHost& host_;
    TGeneratorKontejner container_;
    TemplateVariables variables_;
    tsablona evaluator_;
    TemplateLookupCache templates_;
    bool stopRequest_ = false;
    std::string currentName_;
    int currentLevel_ = TTemplate::kSystem;
    int currentLine_ = 1;
    int templateDepth_ = 0;
    int evaluationDepth_ = 0;
    std::filesystem::path outputFolder_;
    GeneratorScripting scripting_;
    std::optional<SqlLexicon> sqlLexicon_;
    std::unique_ptr<MacroDispatcher> macros_;
};

}  // namespace zentaro
