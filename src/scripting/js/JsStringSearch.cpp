#include "scripting/js/JsStringSearch.h"

#include <string.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "scripting/js/JsHeapGuard.h"
#include "scripting/js/JsStringMethods.h"
#include "scripting/js/duktape/DuktapeHooks.h"

namespace zentaro::js {

namespace {

// Bytes searched or written between two checks of the run's limits.
constexpr size_t kPart = size_t{1} << 20;
constexpr size_t kNone = std::string_view::npos;
// The engine's split and replace, kept in the global stash for a RegExp.
constexpr const char* kEngineSplit = "engineSplit";
constexpr const char* kEngineReplace = "engineReplace";

// The text at idx as the engine keeps it (CESU-8: one lead byte per character); valid while the
// value stays on the stack.
std::string_view TextAt(duk_context* ctx, duk_idx_t idx) {
    duk_size_t size = 0;
    const char* data = duk_get_lstring(ctx, idx, &size);
    return {data, size};
}

bool IsLeadByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The characters among the bytes [from, to).
size_t CharsIn(std::string_view text, size_t from, size_t to) {
    return static_cast<size_t>(std::count_if(text.begin() + static_cast<std::ptrdiff_t>(from),
                                             text.begin() + static_cast<std::ptrdiff_t>(to), IsLeadByte));
}

// A text on the stack with its length in characters: its byte offsets of character offsets.
struct Offsets {
    Offsets(duk_context* c, duk_idx_t i) : ctx(c), idx(i), text(TextAt(c, i)), chars(duk_get_length(c, i)) {}
    size_t ByteOf(size_t charOffset) const {
        return chars == text.size() ? charOffset : ZentaroDukCharToByte(ctx, idx, charOffset);
    }
    duk_context* ctx;
    duk_idx_t idx;
    std::string_view text;
    size_t chars;
};

// ToInteger of the value at idx, within [0, most]; NaN (and so undefined) gives nanValue.
size_t PositionAt(duk_context* ctx, duk_idx_t idx, size_t most, size_t nanValue) {
    const double value = duk_to_number(ctx, idx);
    if (std::isnan(value)) {
        return nanValue;
    }
    return value <= 0 ? 0 : value >= static_cast<double>(most) ? most : static_cast<size_t>(value);
}

// The first match of needle (not empty) starting at or after the byte from, a part at a time.
size_t FindForward(duk_context* ctx, std::string_view text, std::string_view needle, size_t from) {
    const size_t step = std::max(kPart, needle.size());
    for (size_t start = from; start + needle.size() <= text.size(); start += step) {
        const size_t end = std::min(text.size(), start + step + needle.size() - 1);
        if (const void* hit = ::memmem(text.data() + start, end - start, needle.data(), needle.size())) {
            return static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        }
        JsHeapGuard::CheckFromNative(ctx);
    }
    return kNone;
}

// The last match of needle (not empty, not longer than the text) starting at or before the byte
// last: the same forward search in the reversed text, a part at a time from the end.
size_t FindBackward(duk_context* ctx, std::string_view text, std::string_view needle, size_t last) {
    const std::string reversedNeedle(needle.rbegin(), needle.rend());
    const size_t step = std::max(kPart, needle.size());
    std::string part;
    // Matches starting in [low, high): the bytes [low, high - 1 + needle.size()).
    for (size_t high = std::min(last, text.size() - needle.size()) + 1; high > 0;) {
        const size_t low = high > step ? high - step : 0;
        const size_t end = high - 1 + needle.size();
        part.assign(text.rbegin() + static_cast<std::ptrdiff_t>(text.size() - end),
                    text.rbegin() + static_cast<std::ptrdiff_t>(text.size() - low));
        if (const void* hit = ::memmem(part.data(), part.size(), reversedNeedle.data(), reversedNeedle.size())) {
            return end - static_cast<size_t>(static_cast<const char*>(hit) - part.data()) - needle.size();
        }
        JsHeapGuard::CheckFromNative(ctx);
        high = low;
    }
    return kNone;
}

// The engine's own function of that stash key, on `this` and the arguments.
duk_ret_t CallEngines(duk_context* ctx, const char* key) {
    const duk_idx_t args = duk_get_top(ctx);
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, key);
    duk_push_this(ctx);
    for (duk_idx_t i = 0; i < args; ++i) {
        duk_dup(ctx, i);
    }
    duk_call_method(ctx, args);
    return 1;
}

duk_ret_t IndexOf(duk_context* ctx) {
    const duk_idx_t self = PushThisText(ctx);
    duk_to_string(ctx, 0);
    const Offsets s(ctx, self);
    const size_t start = PositionAt(ctx, 1, s.chars, 0);
    const std::string_view needle = TextAt(ctx, 0);
    if (needle.empty()) {
        duk_push_number(ctx, static_cast<double>(start));
        return 1;
    }
    const size_t from = s.ByteOf(start);
    const size_t found = FindForward(ctx, s.text, needle, from);
    duk_push_number(ctx, found == kNone ? -1.0 : static_cast<double>(start + CharsIn(s.text, from, found)));
    return 1;
}

duk_ret_t LastIndexOf(duk_context* ctx) {
    const duk_idx_t self = PushThisText(ctx);
    duk_to_string(ctx, 0);
    const Offsets s(ctx, self);
    const size_t start = PositionAt(ctx, 1, s.chars, s.chars);
    const std::string_view needle = TextAt(ctx, 0);
    if (needle.empty() || needle.size() > s.text.size()) {
        duk_push_number(ctx, needle.empty() ? static_cast<double>(start) : -1.0);
        return 1;
    }
    const size_t from = s.ByteOf(start);
    const size_t found = FindBackward(ctx, s.text, needle, from);
    duk_push_number(ctx, found == kNone ? -1.0 : static_cast<double>(start - CharsIn(s.text, found, from)));
    return 1;
}

duk_ret_t Includes(duk_context* ctx) {
    const duk_idx_t self = PushThisText(ctx);
    if (ZentaroDukIsRegExp(ctx, 0)) {
        duk_type_error(ctx, "invalid args");
    }
    duk_to_string(ctx, 0);
    const Offsets s(ctx, self);
    const size_t start = PositionAt(ctx, 1, s.chars, 0);
    const std::string_view needle = TextAt(ctx, 0);
    duk_push_boolean(ctx, needle.empty() || FindForward(ctx, s.text, needle, s.ByteOf(start)) != kNone);
    return 1;
}

duk_ret_t Split(duk_context* ctx) {
    if (duk_is_undefined(ctx, 0) || ZentaroDukIsRegExp(ctx, 0)) {
        return CallEngines(ctx, kEngineSplit);
    }
    const duk_idx_t self = PushThisText(ctx);
    const uint32_t limit = duk_is_undefined(ctx, 1) ? UINT32_MAX : duk_to_uint32(ctx, 1);
    duk_to_string(ctx, 0);
    const duk_idx_t parts = duk_push_array(ctx);
    const std::string_view text = TextAt(ctx, self);
    const std::string_view separator = TextAt(ctx, 0);
    uint32_t count = 0;
    // The part [from, to); true once the limit is reached.
    const auto add = [&](size_t from, size_t to) {
        duk_push_lstring(ctx, text.data() + from, to - from);
        duk_put_prop_index(ctx, parts, count++);
        return count == limit;
    };
    if (limit == 0 || (text.empty() && separator.empty())) {
        return 1;
    }
    if (separator.empty()) {
        // A part per character.
        size_t from = 0;
        for (size_t to = 1; to <= text.size(); ++to) {
            if (to < text.size() && !IsLeadByte(text[to])) {
                continue;
            }
            if (add(from, to)) {
                return 1;
            }
            from = to;
        }
        return 1;
    }
    size_t from = 0;
    for (size_t found = 0; (found = FindForward(ctx, text, separator, from)) != kNone;) {
        if (add(from, found)) {
            return 1;
        }
        from = found + separator.size();
    }
    add(from, text.size());
    return 1;
}

// The result of replace, in a buffer of the engine's heap (its cap counts it) that becomes a text.
class ResultWriter {
public:
    explicit ResultWriter(duk_context* ctx) : ctx_(ctx), idx_(duk_get_top(ctx)) { duk_push_dynamic_buffer(ctx, 0); }
    void Append(std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        if (size_ + piece.size() > room_) {
            room_ = std::max(2 * room_, size_ + piece.size());
            data_ = static_cast<char*>(duk_resize_buffer(ctx_, idx_, room_));
        }
        std::copy(piece.begin(), piece.end(), data_ + size_);
        if ((size_ + piece.size()) / kPart != size_ / kPart) {
            JsHeapGuard::CheckFromNative(ctx_);
        }
        size_ += piece.size();
    }
    void PushText() {
        duk_resize_buffer(ctx_, idx_, size_);
        duk_buffer_to_string(ctx_, idx_);
        duk_dup(ctx_, idx_);
    }

private:
    duk_context* ctx_;
    duk_idx_t idx_;
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t room_ = 0;
};

duk_ret_t Replace(duk_context* ctx) {
    if (ZentaroDukIsRegExp(ctx, 0)) {
        return CallEngines(ctx, kEngineReplace);
    }
    const duk_idx_t self = PushThisText(ctx);
    duk_to_string(ctx, 0);
    const bool byFunction = duk_is_function(ctx, 1);
    if (!byFunction) {
        duk_to_string(ctx, 1);
    }
    const std::string_view text = TextAt(ctx, self);
    const std::string_view needle = TextAt(ctx, 0);
    const size_t found = needle.empty() ? 0 : FindForward(ctx, text, needle, 0);
    if (found == kNone) {
        duk_dup(ctx, self);
        return 1;
    }
    const std::string_view before = text.substr(0, found);
    const std::string_view after = text.substr(found + needle.size());
    ResultWriter out(ctx);
    out.Append(before);
    if (byFunction) {
        duk_dup(ctx, 1);
        duk_dup(ctx, 0);
        duk_push_number(ctx, static_cast<double>(CharsIn(text, 0, found)));
        duk_dup(ctx, self);
        duk_call(ctx, 3);
        duk_to_string(ctx, -1);
        out.Append(TextAt(ctx, -1));
        duk_pop(ctx);
    } else {
        // $$, $&, $` and $' as the engine reads them for a text searched (no captures).
        const std::string_view with = TextAt(ctx, 1);
        for (size_t i = 0; i < with.size(); ++i) {
            const char next = with[i] == '$' && i + 1 < with.size() ? with[i + 1] : '\0';
            const std::string_view piece = next == '$'    ? with.substr(i, 1)
                                           : next == '&'  ? needle
                                           : next == '`'  ? before
                                           : next == '\'' ? after
                                                          : with.substr(i, 1);
            out.Append(piece);
            i += next == '$' || next == '&' || next == '`' || next == '\'' ? 1 : 0;
        }
    }
    out.Append(after);
    out.PushText();
    return 1;
}

}  // namespace

void InstallStringSearches(duk_context* ctx) {
    duk_get_global_string(ctx, "String");
    duk_get_prop_string(ctx, -1, "prototype");
    const duk_idx_t prototype = duk_get_top_index(ctx);
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, prototype, "split");
    duk_put_prop_string(ctx, -2, kEngineSplit);
    duk_get_prop_string(ctx, prototype, "replace");
    duk_put_prop_string(ctx, -2, kEngineReplace);
    duk_pop(ctx);
    DefineStringMethod(ctx, prototype, "indexOf", IndexOf, 2, 1);
    DefineStringMethod(ctx, prototype, "lastIndexOf", LastIndexOf, 2, 1);
    DefineStringMethod(ctx, prototype, "includes", Includes, 2, 1);
    DefineStringMethod(ctx, prototype, "split", Split, 2, 2);
    DefineStringMethod(ctx, prototype, "replace", Replace, 2, 2);
    duk_pop_2(ctx);
}

}  // namespace zentaro::js
