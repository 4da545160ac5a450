#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/logic/highlight/HighlighterDef.h"

namespace zentaro {

// The styles of one line's bytes (the line without its break), and the span that is still open
// at its end and goes on in the next line (-1 for none).
struct LineStyles {
    std::vector<uint8_t> styles;
    int openSpan = -1;
};

// Styles one line. openSpan is the span carried over from the line before, or -1. Spans start
// anywhere outside another span, the first of the table that matches winning; keywords only
// where a word starts, the longest matching one winning.
LineStyles ScanLine(const HighlighterDef& def, std::string_view line, int openSpan = -1);

}  // namespace zentaro
