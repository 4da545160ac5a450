/*
 * Adapts the script host's engine to the interface the text editor checks syntax through. The
 * factory builds a new engine for each request, with the caller's prompt in place of the context's
 * own and the other settings taken over.
 */
#include "shell/logic/texteditor/HostSyntaxEngine.h"

#include "scripting/host/TScriptEngine.h"

namespace zentaro {

namespace {

class HostSyntaxEngine : public ScriptSyntaxEngine {
public:
    // The engine is built from context_, so context_ must stay declared before engine_: members
    // are initialised in declaration order.
    HostSyntaxEngine(const ScriptingContext& context, UiPrompt& prompt, const std::string& language)
        : context_{prompt,
                   context.languages,
                   context.clock,
                   context.settings,
                   context.processPendingEvents,
                   context.heapLimitBytes},
          engine_(context_, language) {}

    bool Initialized() const { return engine_.Initialized(); }
    bool CheckSyntax(const std::string& code) override { return engine_.CheckSyntax(code); }
    int32_t ErrorLine() const override { return engine_.ErrorLine(); }
    int32_t ErrorColumn() const override { return engine_.ErrorColumn(); }

private:
    ScriptingContext context_;  // with the prompt the editor gives
    TScriptEngine engine_;
};

}  // namespace

ScriptEngineFactory HostSyntaxEngineFactory(const ScriptingContext& context) {
    // The context is captured by reference and read at each call, so it must outlive the returned
    // factory. Callers must expect a null engine.
    return [&context](const std::string& language, UiPrompt& prompt) -> std::unique_ptr<ScriptSyntaxEngine> {
        auto engine = std::make_unique<HostSyntaxEngine>(context, prompt, language);
        if (!engine->Initialized()) {
            return nullptr;
        }
        return engine;
    };
}

}  // namespace zentaro
