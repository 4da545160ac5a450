#pragma once

#include <cstdint>
#include <string>

namespace zentaro {

// A font as the model stores it: face name, size in points, style bits and the Windows
// character-set code.
struct Font {
    enum Style : uint8_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

    std::string name;
    int32_t size = 0;
    uint8_t style = 0;    // Style bits; other bits stay 0
    uint8_t charset = 1;  // DEFAULT_CHARSET

    bool Has(Style s) const { return (style & s) != 0; }
    void Set(Style s, bool on) { style = static_cast<uint8_t>(on ? (style | s) : (style & ~s)); }

    bool operator==(const Font&) const = default;
};

// The font of a new diagram or submodel until the user or the settings give it another.
inline Font DefaultDiagramFont() {
    Font font;
    font.name = "MS Sans Serif";
    font.size = 8;
    return font;
}

}  // namespace zentaro
