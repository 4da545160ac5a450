#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reveng/access/DbCursor.h"
#include "reveng/access/TextBridge.h"

// The text forms in which servers hand over their values, read into the cursors' values.
namespace zentaro::access {

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss[.fraction][zone]" (a "T" may stand for the blank) or
// "hh:mm:ss[.fraction]" as an OLE date; a zone suffix is ignored (the session's own time).
std::optional<double> ParseDateTimeText(std::string_view text);
std::optional<double> ParseFloatText(std::string_view text);
// A whole decimal number with an optional sign, nothing else.
std::optional<int64_t> ParseIntegerText(std::string_view text);
// value * 10^scale as exact decimal text, for scale <= 0 ("-1.05" for -105 and -2).
std::string ScaledIntegerText(int64_t value, int scale);
// A value handed over as text, read by its column's class: numbers, dates and Booleans ("t", "1" or
// a non-zero byte) parsed, texts converted to Windows-1250 (fixed-length ones without their pad
// blanks), binaries as they are. Null when a number or date cannot be read.
DbValue ReadTextValue(ColumnClass type, std::string_view raw, TextBridge& text);

// Drops the trailing blanks that pad a fixed-length text.
std::string TrimPadBlanks(std::string_view text);

}  // namespace zentaro::access
