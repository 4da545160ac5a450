/*
 * Turns failures of program calls into script errors and thrown script values back into
 * ScriptErrorInfo. ThrowCallFailure puts the member's source and the reported mark on the error
 * object as properties, and ReadErrorValue picks them up when the error reaches the engine's
 * entry. ErrorColumnOnLine then looks for a name from the description or source on the failing
 * line. Messages and source lines are both in the program's encoding by then, so names can be
 * compared byte by byte.
 */
#include "scripting/js/JsErrors.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "model/automation/DispatchHandle.h"
#include "model/common/Ascii.h"
#include "model/common/Cp1250.h"
#include "scripting/js/JsText.h"

namespace zentaro::js {

namespace {

// A hidden symbol cannot be spelled by script code, so a script can neither see nor set the mark.
constexpr const char* kReportedKey = DUK_HIDDEN_SYMBOL("reported");

[[noreturn]] void ThrowTop(duk_context* ctx) {
    duk_throw_raw(ctx);
    __builtin_unreachable();  // the header's declaration does not say it never returns
}

// Without a C file name the engine blames the innermost script line.
void PushError(duk_context* ctx, duk_errcode_t code, std::string_view programText) {
    const std::string utf8 = cp1250::ToUtf8(programText);
    // The text goes in through "%s", so percent signs in a message are not taken for formats.
    duk_push_error_object_raw(ctx, code, nullptr, 0, "%s", utf8.c_str());
}

std::string StringProp(duk_context* ctx, duk_idx_t idx, const char* key) {
    duk_get_prop_string(ctx, idx, key);
    // A missing property and one that is not a string both read as empty.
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

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// The first place outside string literals where the name stands as a whole word; npos when nowhere.
size_t WordAt(std::string_view line, std::string_view name, bool ignoreCase) {
    if (name.empty()) {
        return std::string_view::npos;
    }
    const auto same = [ignoreCase](char a, char b) { return ignoreCase ? AsciiLower(a) == AsciiLower(b) : a == b; };
    char quote = 0;
    for (size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (quote != 0) {
            // An escaped character is skipped, so \' does not end the string. A string left open
            // hides the rest of the line.
            if (c == '\\') {
                ++at;
            } else if (c == quote) {
                quote = 0;
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        // Both neighbours must be no name characters: "Bar" is found at 8 in "x = foo.Bar()", but
        // not in "foo.Bars()".
        if (at + name.size() <= line.size() &&
            std::equal(name.begin(), name.end(), line.begin() + static_cast<std::ptrdiff_t>(at), same) &&
            (at == 0 || !IsNameCharacter(line[at - 1])) &&
            (at + name.size() == line.size() || !IsNameCharacter(line[at + name.size()]))) {
            return at;
        }
    }
    return std::string_view::npos;
}

bool IsMemberSource(std::string_view source) {
    // Tells a member name such as "ITEM_1" from the engine's own sources, whose " runtime error"
    // ending fails on its blanks and small letters.
    return !source.empty() && std::all_of(source.begin(), source.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

}  // namespace

int32_t ErrorColumnOnLine(std::string_view line, const ScriptErrorInfo& error) {
    // Names are tried in the order they are added, so a quoted name found on the line wins over
    // the source, even when the source stands further left.
    std::vector<std::pair<std::string_view, bool>> names;  // with "ignore case"
    const std::string_view text = error.description;
    for (size_t open = text.find('\''); open != std::string_view::npos; open = text.find('\'', open + 1)) {
        const size_t close = text.find('\'', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        names.emplace_back(text.substr(open + 1, close - open - 1), false);
        // The search goes on after the closing quote, so quotes are taken in pairs: 'a' and 'b'
        // give a and b, not the text between them.
        open = close;
    }
    constexpr std::string_view kNoMember = " has no member ";
    if (const size_t at = text.find(kNoMember); at != std::string_view::npos) {
        const std::string_view rest = text.substr(at + kNoMember.size());
        names.emplace_back(rest.substr(0, std::find_if_not(rest.begin(), rest.end(), IsNameCharacter) - rest.begin()),
                           false);
    }
    if (IsMemberSource(error.source)) {
        // The source is in capitals whatever case the script used, so only this name is compared
        // without regard to case.
        names.emplace_back(error.source, true);
    }
    for (const auto& [name, ignoreCase] : names) {
        if (const size_t at = WordAt(line, name, ignoreCase); at != std::string_view::npos) {
            return static_cast<int32_t>(at);
        }
    }
    return -1;
}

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
                // Each put takes its value off the stack, which leaves the error on top, where
                // ThrowTop needs it.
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
    // The reads below push values, which would shift a negative index.
    idx = duk_normalize_index(ctx, idx);
    // A script may throw a plain value, such as a string: its text becomes the description, and
    // line and source stay as given.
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
    // Other thrown objects may carry a source and the mark, but their line is not read.
    if (!duk_is_error(ctx, idx)) {
        info.description = ProgramTextAt(ctx, idx);
        return;
    }
    const std::string name = StringProp(ctx, idx, "name");
    const std::string message = StringProp(ctx, idx, "message");
    // The plain name "Error" says nothing and is left out: a TypeError reads "TypeError: text", an
    // Error just "text".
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
