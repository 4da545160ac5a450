#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/automation/TZNAO.h"
#include "scripting/host/ScriptLanguage.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/host/TInterfacesList.h"

namespace zentaro {

// A script function that does not exist was called.
class EScriptingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kLanguageNotSupportedMessage = "Scriping language %s is not supported.";
inline constexpr const char* kMethodNotFoundQuoted = "The method \"%s\" was not found in the script...";
inline constexpr const char* kMethodNotFound = "The method %s was not found in the script...";
inline constexpr const char* kEngineNotInitializedMessage = "The script engine for %s is not initialized.";

// How a run may end besides its own end.
struct ScriptRunOptions {
    // Runs nobody can stop (add-in clicks, start-up events, generator macros, automation) stop after
    // the setting ScriptTimeLimit; runs in a dialog or the console have their Stop instead.
    bool timeLimit = true;
    // Shared with the engine that nests this one, so one Stop ends both; none: the engine's own.
    std::shared_ptr<ScriptStopSignal> stop;
    // See ScriptEngineSetup::pump.
    std::function<void()> pump{};
};

// One script engine for one language, with the objects named to it. Construction never fails: a
// language the host does not run shows "Scriping language %s is not supported." and leaves the
// engine not Initialized; such an engine refuses every run.
//
// Texts (code of LoadScript, names, errors) are Windows-1250 like every model text; CheckSyntax
// takes the text editor's UTF-8. Runners hand the engine itself to scripts as "Scripting".
// The text of the engine's error box; a column not known (-1) is left out.
std::string ScriptErrorText(const std::string& source, const std::string& description, int32_t line, int32_t column);

class TScriptEngine : public TZNAO2 {
public:
    using ErrorHandler = std::function<void(TScriptEngine& sender, const std::string& source,
                                            const std::string& description, int32_t line, int32_t column)>;

    TScriptEngine(ScriptingContext& context, std::string language, ScriptRunOptions options = {});
    ~TScriptEngine() override;

    const char* ClassName() const override { return "TScriptEngine"; }

    bool Initialized() const { return language_ != nullptr; }
    const std::string& Language() const { return languageName_; }
    // Whether the last LoadScript (or a nested engine's own parse) succeeded.
    bool ScriptLoaded() const { return scriptLoaded_; }

    // The object becomes a global of the script under the name (trimmed); of two items of one name
    // the first wins; a null handle is null. With global, its members are globals too.
    void AddNamedItem(const std::string& name, const DispatchHandle& object, bool global);
    const TInterfacesList& Items() const { return items_; }

    // Runs the script's global code. An empty text answers true without touching the engine.
    bool ParseScriptText(const std::string& code);
    // The same for a text that is no model text: the user's own, as the console's editor holds it.
    bool ParseUtf8ScriptText(std::string_view utf8Code);
    bool LoadScript(const std::string& code);
    // Compiles the text without running anything: the syntax checks of the editors.
    bool CheckSyntax(std::string_view utf8Code);
    // ParseScriptText, then the function without arguments when the text parsed. A missing function
    // raises EScriptingError ("The method "%s" was not found in the script...").
    void RunMain(const std::string& code, Variant& result);
    void RunUtf8Main(std::string_view utf8Code, Variant& result);
    void RunMethod(const std::string& code, const std::string& method, Variant& result);
    // Calls a script function; a runtime error goes to ScriptError and answers Exception, and so
    // does a stop, also one that ends the lookup of the function.
    DispStatus ExecuteMethod(const std::string& name, Variant& result);
    // The same with positional arguments; the "not found" text has no quotes.
    DispStatus CallMethod(const std::string& name, std::span<const Variant> args, Variant& result);
    // Script functions have ids from a table of this engine; -1 and MemberNotFound for none.
    DispStatus GetMethodDispId(const std::string& name, DispId& id);
    DispStatus InvokeDispId(DispId id, std::span<const Variant> args, Variant* result);
    // Frees the script and everything it made; the engine is not Initialized afterwards.
    void ResetEngine();
    // Stops the running script and the engines sharing its stop signal.
    void RequestStop();
    const std::shared_ptr<ScriptStopSignal>& StopSignal() const { return options_.stop; }

    // The last script error: the engine's source and description, line and column from 0 (the
    // column 0 also where it is not known).
    const std::string& ErrorSource() const { return error_.source; }
    const std::string& ErrorDescription() const { return error_.description; }
    int32_t ErrorLine() const { return error_.line; }
    int32_t ErrorColumn() const { return std::max(error_.column, 0); }
    // The whole last error, with its mark when another engine had shown it already.
    const ScriptErrorInfo& LastError() const { return error_; }

    // Set: every script error goes to it instead of the error box.
    ErrorHandler OnScriptError;

    // The error sink: keeps the error, then calls OnScriptError or shows the box.
    virtual void ScriptError(const std::string& source, const std::string& description, int32_t line, int32_t column);

protected:
    // Asked before a text is parsed (and so runs); false refuses it.
    virtual bool MayParse() { return true; }
    void SetScriptLoaded(bool loaded) { scriptLoaded_ = loaded; }
    ScriptingContext& Context() const { return context_; }
    const ScriptRunOptions& Options() const { return options_; }
    // The name the engine compiles the code under, shown in its stack traces.
    void SetUnitName(std::string name) { unitName_ = std::move(name); }

private:
    // A call on an engine that is not Initialized raises EScriptingError.
    void CheckInitialized() const;
    void KeepErrorShownElsewhere(int reportedBefore);
    DispStatus CallByName(const std::string& name, std::span<const Variant> args, Variant& result,
                          const char* notFoundPattern);

    ScriptingContext& context_;
    std::string languageName_;
    ScriptRunOptions options_;
    std::unique_ptr<ScriptLanguage> language_;
    TInterfacesList items_;
    bool scriptLoaded_ = false;
    ScriptErrorInfo error_;
    int errorsReported_ = 0;
    std::string unitName_ = "script";
    std::vector<std::string> functionIds_;  // id = index + 1
};

}  // namespace zentaro
