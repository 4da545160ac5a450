#include "scripting/js/JsErrors.h"

#include <cctype>
#include <string>

#include "model/automation/DispatchHandle.h"
#include "model/common/Cp1250.h"
#include "scripting/js/JsText.h"

namespace zentaro::js {

namespace {

constexpr const char* kReportedKey = DUK_HIDDEN_SYMBOL("reported");

[[noreturn]] void ThrowTop(duk_context* ctx) {
    duk_throw_raw(ctx);
    __builtin_unreachable();  // the header's declaration does not say it never returns
}

// Without a C file name the engine blames the innermost script line.
void PushError(duk_context* ctx, duk_errcode_t code, std::string_view programText) {
    const std::string utf8 = cp1250::ToUtf8(programText);
    duk_push_error_object_raw(ctx, code, nullptr, 0, "%s", utf8.c_str());
}

std::string StringProp(duk_context* ctx, duk_idx_t idx, const char* key) {
    duk_get_prop_string(ctx, idx, key);
    std::string value = duk_is_string(ctx, -1) ? ProgramTextAt(ctx, -1) : std::string();
    duk_pop(ctx);
    return value;
}

// The compiler appends " (line N)" or " (line N, end of input)"; the line is reported on its own.
std::string WithoutLineSuffix(std::string message) {
    const size_t at = message.rfind(" (line ");
    if (at == std::string::npos || message.empty() || message.back() != ')') {
        return message;
    }
    size_t pos = at + 7;
    while (pos < message.size() && std::isdigit(static_cast<unsigned char>(message[pos]))) {
        ++pos;
    }
    const std::string rest = message.substr(pos);
    if (rest == ")") {
        return message.substr(0, at);
    }
    if (rest == ", end of input)") {
        return message.substr(0, at) + " (end of input)";
    }
    return message;
}

}  // namespace

void ThrowText(duk_context* ctx, duk_errcode_t code, std::string_view programText) {
    PushError(ctx, code, programText);
    ThrowTop(ctx);
}

void ThrowObjectGone(duk_context* ctx) {
    ThrowText(ctx, DUK_ERR_ERROR, kObjectGoneMessage);
}

void ThrowCallFailure(duk_context* ctx, const DispResult& result, std::string_view interfaceName,
                      std::string_view memberName) {
    switch (result.status) {
        case DispStatus::MemberNotFound: {
            std::string text(interfaceName);
            text += " has no member ";
            text += memberName;
            ThrowText(ctx, DUK_ERR_TYPE_ERROR, text);
        }
        case DispStatus::Exception:
            PushError(ctx, DUK_ERR_ERROR, result.excepInfo.description);
            if (!result.excepInfo.source.empty()) {
                PushProgramText(ctx, result.excepInfo.source);
                duk_put_prop_string(ctx, -2, "source");
            }
            if (result.excepInfo.reported) {
                duk_push_true(ctx);
                duk_put_prop_string(ctx, -2, kReportedKey);
            }
            ThrowTop(ctx);
        default: {
            std::string text(memberName);
            text += ": the call failed";
            ThrowText(ctx, DUK_ERR_ERROR, text);
        }
    }
}

void ReadErrorValue(duk_context* ctx, duk_idx_t idx, ScriptErrorInfo& info) {
    idx = duk_normalize_index(ctx, idx);
    if (!duk_is_object(ctx, idx)) {
        info.description = ProgramTextAt(ctx, idx);
        return;
    }
    duk_get_prop_string(ctx, idx, kReportedKey);
    info.reported = duk_get_boolean_default(ctx, -1, false);
    duk_pop(ctx);
    const std::string source = StringProp(ctx, idx, "source");
    if (!source.empty()) {
        info.source = source;
    }
    if (!duk_is_error(ctx, idx)) {
        info.description = ProgramTextAt(ctx, idx);
        return;
    }
    const std::string name = StringProp(ctx, idx, "name");
    const std::string message = StringProp(ctx, idx, "message");
    info.description = name.empty() || name == "Error" ? message : name + ": " + message;
    if (name == "SyntaxError") {
        info.description = WithoutLineSuffix(info.description);
    }
    duk_get_prop_string(ctx, idx, "lineNumber");
    const double line = duk_get_number_default(ctx, -1, 0);
    duk_pop(ctx);
    info.line = line >= 1 && line < 2147483647.0 ? static_cast<int32_t>(line) - 1 : 0;
}

}  // namespace zentaro::js
