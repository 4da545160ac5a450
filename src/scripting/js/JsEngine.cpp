/*
 * Carries the program's calls into a duktape heap through one protected entry, Run, which turns a
 * thrown error into lastError_ and a false result. Run takes the depth and the stop reason from
 * guard_, DescribeError reads the thrown value, and FinishError decides whether the sink hears of
 * it. The constructor makes the heap and Initialize fills the stash before scripts can run; the
 * stash keeps alive the values whose raw heap pointers the engine stores. Source text is kept by
 * unit name before compiling, so that an error can be given a column on its line.
 */
#include "scripting/js/JsEngine.h"

#include <cstdio>
#include <cstdlib>

#include "model/common/Cp1250.h"
#include "scripting/js/JsCaseConversion.h"
#include "scripting/js/JsErrors.h"
#include "scripting/js/JsForeignObject.h"
#include "scripting/js/JsLanguage.h"
#include "scripting/js/JsObjects.h"
#include "scripting/js/JsStringSearch.h"
#include "scripting/js/JsText.h"

namespace zentaro::js {

namespace {

// Entries are protected calls, so this means the heap itself is broken: nothing can go on.
void FatalError(void*, const char* message) {
    std::fprintf(stderr, "script engine: fatal error: %s\n", message != nullptr ? message : "");
    std::abort();
}

// The line (from 0) of a text whose lines end in LF, CR LF or CR; empty past the end.
std::string_view LineOf(std::string_view text, int32_t line) {
    size_t start = 0;
    for (int32_t i = 0; i < line; ++i) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            return {};
        }
        // CR LF counts as one line end: in "a", CR, LF, "b" the next line starts at 3, not at 2.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    const size_t end = text.find_first_of("\r\n", start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Compiles the code on top of the stack (the unit name below it) into a function.
void CompileTop(duk_context* ctx, std::string_view code, std::string_view unitName) {
    // duktape takes the name off the stack and makes it the function's fileName, which
    // DescribeError reads from an error to find the source. Flag 0 compiles global code, so
    // calling the function runs the unit's top level.
    duk_push_lstring(ctx, unitName.data(), unitName.size());
    duk_compile_lstring_filename(ctx, 0, code.data(), code.size());
}

}  // namespace

// steadyClock_ must stay declared before guard_, which is given it when the setup brings no clock.
// If the heap cannot be made, ctx_ stays null and Run answers each entry with the out-of-memory
// error.
JsEngine::JsEngine(ScriptEngineSetup setup)
    : languageName_(std::move(setup.languageName)),
      guard_(setup.clock != nullptr ? *setup.clock : steadyClock_, setup.limits, std::move(setup.stop),
             std::move(setup.pump)) {
    // Of() finds the engine through the guard's owner, so the owner is set before Initialize lets
    // native code run.
    guard_.SetOwner(this);
    ctx_ = duk_create_heap(&JsHeapGuard::Alloc, &JsHeapGuard::Realloc, &JsHeapGuard::Free, &guard_, &FatalError);
    if (ctx_ != nullptr) {
        guard_.SetHeap(ctx_);
        Initialize();
    }
}

JsEngine::~JsEngine() {
    // Calls into the engine end here; finalizers that scripts left stop at their first step.
    for (ForeignValue& f : foreign_) {
        f.object.reset();
    }
    guard_.Close();
    // The heap gives its memory back through guard_, so it has to go here, while the members still
    // exist.
    if (ctx_ != nullptr) {
        duk_destroy_heap(ctx_);
    }
}

void JsEngine::RequestStop() {
    guard_.Signal().Request();
    guard_.CheckSoon();
}

JsEngine& JsEngine::Of(duk_context* ctx) {
    // The memory functions belong to the heap, not to one context; their udata is the guard passed
    // to duk_create_heap.
    duk_memory_functions functions;
    duk_get_memory_functions(ctx, &functions);
    return *static_cast<JsHeapGuard*>(functions.udata)->Owner();
}

bool JsEngine::Run(const std::function<void(duk_context*)>& body, Entry entry) {
    if (ctx_ == nullptr) {
        lastError_ = {languageName_ + " runtime error", kScriptOutOfMemoryMessage};
        FinishError(lastError_, true, StopReason::None);
        return false;
    }
    guard_.EnterRun(entry == Entry::Setup);
    // duk_safe_call takes a plain function pointer, so the lambda can capture nothing and gets the
    // body through udata.
    struct Call {
        const std::function<void(duk_context*)>& body;
        bool check;
    } call{body, entry == Entry::Script};
    // A body may leave values on the stack: with no arguments and one result, exactly one value
    // replaces them, the error on failure or undefined on success. The single duk_pop below
    // balances both cases.
    const duk_int_t rc = duk_safe_call(
        ctx_,
        [](duk_context* ctx, void* udata) -> duk_ret_t {
            const auto& c = *static_cast<const Call*>(udata);
            if (c.check) {
                JsHeapGuard::CheckFromNative(ctx);
            }
            c.body(ctx);
            if (c.check) {
                JsHeapGuard::CheckFromNative(ctx);
            }
            return 0;
        },
        &call, 0, 1);
    ScriptErrorInfo error;
    // The error is described while it is still on the stack and before compiling_ is reset, since
    // DescribeError names the source by that flag.
    if (rc != DUK_EXEC_SUCCESS) {
        error = DescribeError(-1);
    }
    duk_pop(ctx_);
    compiling_ = false;
    // Depth and reason are read before LeaveRun ends this entry. A depth above 1 means that a
    // script called the program, which called back into the engine.
    const bool outermost = guard_.Depth() == 1;
    const StopReason reason = guard_.Reason();
    guard_.LeaveRun();
    if (rc != DUK_EXEC_SUCCESS) {
        FinishError(std::move(error), outermost, reason);
    }
    return rc == DUK_EXEC_SUCCESS;
}

// A stop is reported once: by the outermost entry of the engine that stopped, and for the stop
// signal by the first engine of those sharing it.
void JsEngine::FinishError(ScriptErrorInfo error, bool outermost, StopReason reason) {
    if (reason != StopReason::None) {
        error.source = languageName_ + " runtime error";
        error.description = guard_.StopMessageFor(reason);
        error.column = -1;
        error.stopped = reason == StopReason::Stopped;
        error.reported = !outermost || (reason == StopReason::Stopped && !guard_.Signal().ClaimReport());
    }
    // The sink gets the error only if nobody has shown it yet. The mark set afterwards travels
    // with the error when InvokeId throws it on to the program, so an outer entry does not show it
    // again.
    lastError_ = std::move(error);
    if (!lastError_.reported && sink_) {
        sink_(lastError_);
    }
    lastError_.reported = true;
}

// Reading properties of a thrown value can run script getters, so it happens in a protected call
// of its own, on a copy of the value. If that fails, info keeps what was read so far, at worst
// "Unknown error".
ScriptErrorInfo JsEngine::DescribeError(duk_idx_t idx) {
    struct Reading {
        JsEngine* engine;
        ScriptErrorInfo info;
        std::string unit;  // the name the failing code was compiled under
    } reading{this, {}, {}};
    reading.info.source = languageName_ + (compiling_ ? " compilation error" : " runtime error");
    reading.info.description = "Unknown error";
    duk_dup(ctx_, idx);
    duk_safe_call(
        ctx_,
        [](duk_context* ctx, void* udata) -> duk_ret_t {
            auto& r = *static_cast<Reading*>(udata);
            ReadErrorValue(ctx, -1, r.info);
            if (duk_is_error(ctx, -1)) {
                duk_get_prop_string(ctx, -1, "fileName");
                if (duk_is_string(ctx, -1)) {
                    r.unit = duk_get_string(ctx, -1);
                }
                duk_pop(ctx);
            }
            return 0;
        },
        &reading, 1, 1);
    duk_pop(ctx_);
    if (const auto source = sources_.find(reading.unit); source != sources_.end()) {
        reading.info.column = ErrorColumnOnLine(LineOf(source->second, reading.info.line), reading.info);
    }
    return reading.info;
}

void JsEngine::Initialize() {
    RunSetup([this](duk_context* ctx) {
        duk_push_global_stash(ctx);
        duk_push_array(ctx);
        // The raw pointer stays valid because the array is reachable from the stash; this holds
        // for each pointer stored below.
        objectsArray_ = duk_get_heapptr(ctx, -1);
        duk_put_prop_string(ctx, -2, "objects");
        duk_push_array(ctx);
        foreignArray_ = duk_get_heapptr(ctx, -1);
        duk_put_prop_string(ctx, -2, "foreign");
        PushProxyHandler(ctx);
        handler_ = duk_get_heapptr(ctx, -1);
        duk_put_prop_string(ctx, -2, "handler");
        duk_get_global_string(ctx, "Date");
        dateCtor_ = duk_get_heapptr(ctx, -1);
        duk_get_prop_string(ctx, -1, "prototype");
        duk_get_prop_string(ctx, -1, "getTime");
        dateGetTime_ = duk_get_heapptr(ctx, -1);
        // The stack is stash, Date, prototype, getTime, so -4 is the stash.
        duk_put_prop_string(ctx, -4, "dateGetTime");
        duk_pop(ctx);
        duk_put_prop_string(ctx, -2, "dateCtor");
        duk_pop(ctx);
        InstallStringSearches(ctx);
        InstallCaseConversions(ctx);
        // Coroutines run on threads of their own, which the watchdog does not reach; scripts of
        // this program have no use for them.
        duk_get_global_string(ctx, "Duktape");
        duk_del_prop_string(ctx, -1, "Thread");
        duk_pop(ctx);
    });
}

void JsEngine::KeepSource(std::string_view code, std::string_view unitName) {
    // Stored in a one-byte encoding, so that an offset in the line is a column. Using a unit name
    // again replaces the older text.
    sources_.insert_or_assign(std::string(unitName), cp1250::FromUtf8(code));
}

bool JsEngine::Compile(std::string_view code, std::string_view unitName) {
    KeepSource(code, unitName);
    // Run drops the compiled function, so this only checks the syntax and executes nothing.
    return Run([&](duk_context* ctx) {
        compiling_ = true;
        CompileTop(ctx, code, unitName);
        compiling_ = false;
    });
}

bool JsEngine::Load(std::string_view code, std::string_view unitName) {
    KeepSource(code, unitName);
    return Run([&](duk_context* ctx) {
        compiling_ = true;
        CompileTop(ctx, code, unitName);
        // Cleared before the call, so that errors thrown by the running unit count as runtime
        // errors. If compiling throws, this line is skipped and Run clears the flag.
        compiling_ = false;
        duk_call(ctx, 0);
    });
}

bool JsEngine::HasFunction(std::string_view name) {
    bool found = false;
    // Reading a global may run a getter, hence the full entry; a getter that throws makes the
    // answer false and is reported like other errors.
    const bool ok = Run([&](duk_context* ctx) {
        duk_push_global_object(ctx);
        duk_push_lstring(ctx, name.data(), name.size());
        found = duk_get_prop(ctx, -2) && duk_is_function(ctx, -1);
    });
    return ok && found;
}

bool JsEngine::CallFunction(std::string_view name, std::span<const Variant> args, Variant* result) {
    return Run([&](duk_context* ctx) {
        duk_push_global_object(ctx);
        duk_push_lstring(ctx, name.data(), name.size());
        duk_get_prop(ctx, -2);
        if (!duk_is_function(ctx, -1)) {
            ThrowText(ctx, DUK_ERR_TYPE_ERROR, std::string(name) + " is not a function");
        }
        for (const Variant& arg : args) {
            PushVariant(arg);
        }
        duk_call(ctx, static_cast<duk_idx_t>(args.size()));
        // The result is converted inside the protected call, while it is on the stack. Run's
        // closing check can still fail after this, so a caller must go by the returned value and
        // not by *result.
        if (result != nullptr) {
            *result = ToVariant(-1);
        }
    });
}

void JsEngine::AddNamedObject(std::string_view name, const DispatchHandle& object, bool globalMembers) {
    RunSetup([&](duk_context* ctx) {
        PushObject(object);
        duk_put_global_lstring(ctx, name.data(), name.size());
        // An object that is already gone still gets its name, but no global members.
        if (globalMembers && object.IsAlive()) {
            DefineGlobalMembers(object);
        }
    });
}

void JsEngine::PushStashed(void* heapPtr) {
    duk_push_heapptr(ctx_, heapPtr);
}

// Keeps the value on top alive in one of the stash's arrays (objectsArray_, foreignArray_).
void JsEngine::KeepAlive(void* stashArray, int slot) {
    // The value stays on top for the caller to pop. Storing into a used slot lets go of the value
    // that was there.
    duk_push_heapptr(ctx_, stashArray);
    duk_dup(ctx_, -2);
    duk_put_prop_index(ctx_, -2, static_cast<duk_uarridx_t>(slot));
    duk_pop(ctx_);
}

std::unique_ptr<ScriptLanguage> CreateJsLanguage(ScriptEngineSetup setup) {
    return std::make_unique<JsEngine>(std::move(setup));
}

}  // namespace zentaro::js
