#include "scripting/js/JsText.h"

#include "model/common/Cp1250.h"

namespace zentaro::js {

namespace {

// The lead bytes of a surrogate's three-byte form: ED A0..AF (high), ED B0..BF (low).
bool IsSurrogateAt(std::string_view text, size_t pos) {
    return pos + 2 < text.size() && static_cast<unsigned char>(text[pos]) == 0xED &&
           (static_cast<unsigned char>(text[pos + 1]) & 0xE0) == 0xA0;
}

bool IsHighSurrogateAt(std::string_view text, size_t pos) {
    return IsSurrogateAt(text, pos) && static_cast<unsigned char>(text[pos + 1]) < 0xB0;
}

// Most texts are ASCII, which reads the same on both sides.
bool IsAscii(std::string_view text) {
    return cp1250::AsciiPrefix(text) == text.size();
}

}  // namespace

std::string ToProgramText(std::string_view engineText, bool* lossy) {
    // Surrogates are no UTF-8 and never in the code page: one '?' per pair or lone half, then the
    // shared decoder for the rest.
    if (IsAscii(engineText)) {
        return std::string(engineText);
    }
    std::string utf8;
    utf8.reserve(engineText.size());
    bool lost = false;
    for (size_t pos = 0; pos < engineText.size();) {
        if (IsSurrogateAt(engineText, pos)) {
            const bool pair = IsHighSurrogateAt(engineText, pos) && IsSurrogateAt(engineText, pos + 3) &&
                              !IsHighSurrogateAt(engineText, pos + 3);
            pos += pair ? 6 : 3;
            utf8 += '?';
            lost = true;
        } else {
            utf8 += engineText[pos++];
        }
    }
    std::string text = cp1250::FromUtf8(utf8, lossy);
    if (lost && lossy != nullptr) {
        *lossy = true;
    }
    return text;
}

std::string ProgramTextAt(duk_context* ctx, duk_idx_t idx, bool* lossy) {
    duk_size_t length = 0;
    if (const char* text = duk_get_lstring(ctx, idx, &length)) {
        return ToProgramText(std::string_view(text, length), lossy);
    }
    // Other values by their own conversion, which is script code and may fail.
    duk_dup(ctx, idx);
    const char* text = duk_safe_to_lstring(ctx, -1, &length);
    std::string result = ToProgramText(std::string_view(text, length), lossy);
    duk_pop(ctx);
    return result;
}

void PushProgramText(duk_context* ctx, std::string_view text) {
    if (IsAscii(text)) {
        duk_push_lstring(ctx, text.data(), text.size());
        return;
    }
    const std::string utf8 = cp1250::ToUtf8(text);
    duk_push_lstring(ctx, utf8.data(), utf8.size());
}

}  // namespace zentaro::js
