/*
 * Drives one script language instance for the program: it loads code, finds global functions and
 * calls them by number. Code and names come in as Windows-1250 or UTF-8 and reach the language as
 * UTF-8. Errors come back through a sink that records them and shows them or hands them to
 * OnScriptError. Code must be loaded before its functions are called, and after ResetEngine calls
 * by name or number throw.
 */
#include "scripting/host/TScriptEngine.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "model/common/Text.h"
#include "project/settings/GlobalSettings.h"
#include "scripting/host/ScriptLanguages.h"

namespace zentaro {

TScriptEngine::TScriptEngine(ScriptingContext& context, std::string language, ScriptRunOptions options)
    : context_(context), languageName_(std::move(language)), options_(std::move(options)) {
    // From here on the signal is set, so CallByName and RequestStop use it without a test, and the
    // language shares it.
    if (!options_.stop) {
        options_.stop = std::make_shared<ScriptStopSignal>();
    }
    ScriptEngineSetup setup;
    setup.clock = &context_.clock;
    // A negative setting becomes 0, which means no limit, the same as when the options switch the
    // limit off.
    setup.limits.timeLimitSeconds = options_.timeLimit ? std::max(0, context_.settings.ScriptTimeLimit) : 0;
    setup.limits.heapLimitBytes = context_.heapLimitBytes;
    setup.stop = options_.stop;
    setup.pump = options_.pump;
    language_ = CreateScriptLanguage(languageName_, std::move(setup));
    // An unknown language does not throw here: the user is told and the object stays without a
    // language, so callers have to ask Initialized before they go on.
    if (!language_) {
        context_.prompt.Ask(Format(kLanguageNotSupportedMessage, languageName_.c_str()), PromptIcon::Error,
                            PromptButtons::Cancel);
        return;
    }
    // The sink holds this object's address, so the engine must not move while the language lives.
    // The counter lets a caller compare before and after to see whether an error came this way.
    language_->SetErrorSink([this](const ScriptErrorInfo& e) {
        ++errorsReported_;
        error_ = e;
        error_.reported = true;
        if (e.stopped && !OnScriptError) {
            // A stop the user asked for is no error of the script's: no source, no line.
            context_.prompt.Ask(e.description, PromptIcon::Information, PromptButtons::Ok);
            return;
        }
        ScriptError(e.source, e.description, e.line, e.column);
    });
}

TScriptEngine::~TScriptEngine() {
    ResetEngine();
}

void TScriptEngine::AddNamedItem(const std::string& name, const DispatchHandle& object, bool global) {
    // Asked before the item is added, or the name would find itself. A later item of the same name
    // is listed, but the script keeps seeing the first object.
    const bool first = items_.IndexOfName(name) < 0;
    items_.AddItem(name, object, global);
    if (first && language_) {
        language_->AddNamedObject(cp1250::ToUtf8(TrimBlanks(name)), object, global);
    }
}

bool TScriptEngine::ParseScriptText(const std::string& code) {
    return code.empty() || ParseUtf8ScriptText(cp1250::ToUtf8(code));
}

bool TScriptEngine::ParseUtf8ScriptText(std::string_view utf8Code) {
    // Empty code counts as loaded even without a language; a method call that follows then throws
    // in CheckInitialized.
    if (utf8Code.empty()) {
        return true;
    }
    if (!language_ || !MayParse()) {
        return false;
    }
    const int reported = errorsReported_;
    const bool loaded = language_->Load(utf8Code, cp1250::ToUtf8(unitName_));
    if (!loaded) {
        KeepErrorShownElsewhere(reported);
    }
    return loaded;
}

bool TScriptEngine::LoadScript(const std::string& code) {
    // A failed load also clears the flag that an earlier successful one had set.
    scriptLoaded_ = ParseScriptText(code);
    return scriptLoaded_;
}

// Nothing runs here, so unlike a load this does not ask MayParse.
bool TScriptEngine::CheckSyntax(std::string_view utf8Code) {
    if (utf8Code.empty()) {
        return true;
    }
    if (!language_) {
        return false;
    }
    return language_->Compile(utf8Code, cp1250::ToUtf8(unitName_));
}

void TScriptEngine::RunMain(const std::string& code, Variant& result) {
    RunMethod(code, "Main", result);
}

void TScriptEngine::RunUtf8Main(std::string_view utf8Code, Variant& result) {
    if (ParseUtf8ScriptText(utf8Code)) {
        ExecuteMethod("Main", result);
    }
}

void TScriptEngine::RunMethod(const std::string& code, const std::string& method, Variant& result) {
    // When the code does not load, the method is not called and result keeps the caller's value,
    // since only CallByName empties it.
    if (ParseScriptText(code)) {
        ExecuteMethod(method, result);
    }
}

DispStatus TScriptEngine::ExecuteMethod(const std::string& name, Variant& result) {
    return CallByName(name, {}, result, kMethodNotFoundQuoted);
}

DispStatus TScriptEngine::CallMethod(const std::string& name, std::span<const Variant> args, Variant& result) {
    return CallByName(name, args, result, kMethodNotFound);
}

DispStatus TScriptEngine::CallByName(const std::string& name, std::span<const Variant> args, Variant& result,
                                     const char* notFoundPattern) {
    // Emptied before the checks, so no old value is left when the call throws or fails.
    result = Variant();
    DispId id = kDispIdUnknown;
    CheckInitialized();
    const int reported = errorsReported_;
    if (GetMethodDispId(name, id) != DispStatus::Ok) {
        if (options_.stop->Requested()) {
            // The lookup was stopped and has said so: the function may well be there.
            KeepErrorShownElsewhere(reported);
            return DispStatus::Exception;
        }
        // A missing function is thrown to the caller, while a fault inside the function comes back
        // as DispStatus::Exception.
        throw EScriptingError(Format(notFoundPattern, name.c_str()));
    }
    return InvokeDispId(id, args, &result);
}

DispStatus TScriptEngine::GetMethodDispId(const std::string& name, DispId& id) {
    id = kDispIdUnknown;
    const std::string utf8 = cp1250::ToUtf8(name);
    if (!language_ || !language_->HasFunction(utf8)) {
        return DispStatus::MemberNotFound;
    }
    auto found = std::find(functionIds_.begin(), functionIds_.end(), utf8);
    if (found == functionIds_.end()) {
        functionIds_.push_back(utf8);
        found = functionIds_.end() - 1;
    }
    // Numbers are positions in functionIds_ plus 1 and stay the same for a name: "Main" looked up
    // first gets 1, "Run" then 2, and "Main" again 1.
    id = static_cast<DispId>(found - functionIds_.begin()) + 1;
    return DispStatus::Ok;
}

DispStatus TScriptEngine::InvokeDispId(DispId id, std::span<const Variant> args, Variant* result) {
    // Throws without a language, so the call below can use language_ untested.
    CheckInitialized();
    if (id < 1 || id > static_cast<DispId>(functionIds_.size())) {
        return DispStatus::MemberNotFound;
    }
    const int reported = errorsReported_;
    if (!language_->CallFunction(functionIds_[id - 1], args, result)) {
        KeepErrorShownElsewhere(reported);
        return DispStatus::Exception;
    }
    return DispStatus::Ok;
}

void TScriptEngine::ResetEngine() {
    language_.reset();
    // The numbers belong to functions of the language just dropped, so they go with it.
    functionIds_.clear();
}

void TScriptEngine::RequestStop() {
    // The shared signal is set first and even without a language, so other engines that hold it
    // see the request too.
    options_.stop->Request();
    if (language_) {
        language_->RequestStop();
    }
}

void TScriptEngine::ScriptError(const std::string& source, const std::string& description, int32_t line,
                                int32_t column) {
    // Filled before the handler or the prompt runs, so the error is complete by then; the reported
    // and stopped marks are left as they were.
    error_.source = source;
    error_.description = description;
    error_.line = line;
    error_.column = column;
    if (OnScriptError) {
        OnScriptError(*this, source, description, line, column);
        return;
    }
    context_.prompt.Ask(ScriptErrorText(source, description, line, column), PromptIcon::Error, PromptButtons::Ok);
}

std::string ScriptErrorText(const std::string& source, const std::string& description, int32_t line, int32_t column) {
    std::string text = Format("Source: %s\r\n", source.c_str()) + Format("Description: %s\r\n", description.c_str()) +
                       Format("Line %d", line + 1);
    if (column >= 0) {
        text += "\r\n" + Format("Column %d", column + 1);
    }
    return text;
}

// An error another engine had shown did not come through the sink; it is still the last error.
void TScriptEngine::KeepErrorShownElsewhere(int reportedBefore) {
    // A higher count means the sink has already filled error_ and marked it reported, so it is not
    // overwritten.
    if (errorsReported_ == reportedBefore) {
        error_ = language_->LastError();
    }
}

void TScriptEngine::CheckInitialized() const {
    if (!language_) {
        throw EScriptingError(Format(kEngineNotInitializedMessage, languageName_.c_str()));
    }
}

}  // namespace zentaro
