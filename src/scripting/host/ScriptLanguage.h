#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "model/automation/DispatchHandle.h"
#include "model/automation/Variant.h"
#include "scripting/host/ScriptLimits.h"

namespace zentaro {

// A script error as an engine reports it: texts in Windows-1250, line and column from 0; a
// column of -1 is not known.
struct ScriptErrorInfo {
    std::string source;
    std::string description;
    int32_t line = 0;
    int32_t column = -1;
    // Shown already by the engine that raised it, so the host that receives it stays quiet.
    bool reported = false;
    // The run ended on the program's stop request (the user's Stop), not on a fault of the script.
    bool stopped = false;
};

// What an engine is made with.
struct ScriptEngineSetup {
    // The name the program asked for ("JScript"): error sources are "<name> runtime error".
    std::string languageName;
    const ScriptClock* clock = nullptr;  // none: the steady clock
    ScriptLimits limits;
    // Shared by an engine and the engines it nests; none: the engine makes its own.
    std::shared_ptr<ScriptStopSignal> stop;
    // Lets the window's events through every few hundredths of a second while a run goes on,
    // whatever the script does (the console's, so that its Stop is seen); none: no events.
    std::function<void()> pump{};
};

// One instance of a script language, with its own globals and heap: what the script host asks of
// a language. Code and names are UTF-8.
//
// Every failure leaves its error in LastError. An error nobody has shown yet also goes to the error
// sink: that of a compile, a load or a call, and that of a call that the program makes into one of
// the engine's own objects (a function or object the script handed out).
class ScriptLanguage {
public:
    using ErrorSink = std::function<void(const ScriptErrorInfo&)>;

    virtual ~ScriptLanguage() = default;

    // Compiles without running anything. `unitName` names the code in the engine's errors.
    virtual bool Compile(std::string_view code, std::string_view unitName) = 0;
    // Compiles and runs the global code.
    virtual bool Load(std::string_view code, std::string_view unitName) = 0;
    // Whether the global object holds a function of that name (compared exactly).
    virtual bool HasFunction(std::string_view name) = 0;
    // Calls a global function with positional arguments; result may be nullptr.
    virtual bool CallFunction(std::string_view name, std::span<const Variant> args, Variant* result) = 0;
    // Makes the object a global of the script; a null handle is null. With globalMembers every
    // registered member is also a global of its own name, unless the language defines that name.
    virtual void AddNamedObject(std::string_view name, const DispatchHandle& object, bool globalMembers) = 0;
    // Stops the running script (and every later run of the engines sharing its stop signal).
    virtual void RequestStop() = 0;

    virtual const ScriptErrorInfo& LastError() const = 0;
    virtual void SetErrorSink(ErrorSink sink) = 0;
};

}  // namespace zentaro
