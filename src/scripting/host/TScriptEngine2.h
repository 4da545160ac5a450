#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scripting/host/TScriptEngine.h"

namespace zentaro {

class TProjekt;
class TTemplate;

inline constexpr const char* kTemplatesTooDeepMessage = "Templates call each other too deeply (more than 32 levels).";
inline constexpr const char* kModelTemplateNotRunMessage = "The script template %s of the model was not run.";
inline constexpr int kMaxTemplateNesting = 32;

// The engine of a script template. Through the named item "Scripting" (the engine itself) the
// script reaches its own functions, the template of the same name one level lower ("inherited")
// and any other script template by name; the engines of those templates are nested engines, made
// at first use with this engine's named objects and kept until this engine is freed. Errors name
// the template.
//
// A template stored in a model (levels 4 and 5) runs only once the user has allowed the scripts
// of that model; the engine asks before it parses such a template's text.
class TScriptEngine2 : public TScriptEngine {
public:
    // template may be nullptr (a script without a template of its own: the console).
    TScriptEngine2(ScriptingContext& context, std::string language, TTemplate* templ, ScriptRunOptions options = {});
    // The engine's own script goes first, then the nested engines.
    ~TScriptEngine2() override;

    const char* ClassName() const override { return "TScriptEngine2"; }
    MemberShape ShapeOfId(DispId id) override;

    // Every named item of the parent, in its order, with "Scripting" (the parent itself) and
    // "Template" (the parent's template) replaced by this engine and its template.
    void CopyNamedItems(const TScriptEngine& parent);
    // A template reached by a member name: with a model through the model's search, without one in
    // the user-defined and then the built-in system templates; for the language, then for "---".
    TTemplate* FindTemplateByName(std::string_view name, std::string_view language) const;
    // The effective current language of the named item "Translator" (the name exactly); empty
    // without one.
    std::string GetTranslatorLanguage() const;

    // Appends "\r\nTemplate <name>" to the source, or the line SetErrorUnit gave.
    void ScriptError(const std::string& source, const std::string& description, int32_t line, int32_t column) override;
    // What the errors name in place of the template (a script of the console is none).
    void SetErrorUnit(std::string line) { errorUnit_ = std::move(line); }

    TTemplate* Template() const;
    TProjekt* Model() const;
    void SetModel(TProjekt* model);
    // The script text of a nested engine, parsed at its first member lookup.
    std::string ScriptText;

private:
    std::string errorUnit_;

public:
protected:
    DispId LookupName(std::string_view name) override;
    DispStatus InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) override;
    bool MayParse() override;

private:
    enum class NestedKind : uint8_t { OwnFunction = 0, OtherTemplate = 1, Inherited = 2 };
    struct TNestedMethod {
        std::string Name;
        DispId ScriptDispId = kDispIdUnknown;
        NestedKind Kind = NestedKind::OwnFunction;
        DispatchHandle Template;  // kinds 1 and 2
    };

    DispId RecordId(size_t index) const { return kFirstNestedDispId + static_cast<DispId>(index); }
    DispId AddRecord(TNestedMethod record);
    DispId LookupInherited();
    TTemplate* FindLowerTemplate(const TTemplate& own) const;
    TScriptEngine2* FindNestedEngine(std::string_view name, int level) const;
    TScriptEngine2& NestedEngineFor(const TNestedMethod& record);
    [[noreturn]] void ThrowShownError() const;
    DispStatus CallOwnFunction(const TNestedMethod& record, std::span<const Variant> args, Variant* result);

    static constexpr DispId kFirstNestedDispId = 4006;
    static constexpr DispId kLastNestedDispId = 5006;

    DispatchHandle template_;
    DispatchHandle model_;
    int depth_ = 0;  // 0 for an engine a runner made
    bool parseFailed_ = false;
    bool refusalReported_ = false;
    std::vector<TNestedMethod> NestedMethods;
    std::vector<std::pair<std::string, std::unique_ptr<TScriptEngine2>>> NestedEngines;
};

}  // namespace zentaro
