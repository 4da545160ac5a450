/*
 * Reads values that a server hands over as text into numbers, OLE dates, Booleans and strings, and
 * writes scaled integers as exact decimal text. ReadTextValue picks the parser by the column's
 * class; a parser returns an empty optional for text it cannot read, and ReadTextValue turns that
 * into an empty value. The date parser moves one position through the text with small readers that
 * step past what they accept, so their calls must follow the order of the text. No state is kept
 * between calls.
 */
#include "reveng/access/ValueText.h"

#include <charconv>
#include <cmath>

#include "model/common/OleDate.h"

namespace zentaro::access {

namespace {

// Reads exactly `digits` decimal digits at pos.
bool ReadDigits(std::string_view text, size_t& pos, size_t digits, int& value) {
    // On failure pos stays where it was, though value may already hold the digits read so far.
    if (pos + digits > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return true;
}

// Steps past c only when it is there, so a caller can use it for a required separator as well as
// for an optional one, such as the point before a fraction.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// "hh:mm:ss[.fraction]" at pos into the parts' time fields.
bool ReadTime(std::string_view text, size_t& pos, DateTimeParts& parts) {
    if (!ReadDigits(text, pos, 2, parts.hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, parts.minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, parts.second)) {
        return false;
    }
    // Only three digits count, since scale reaches 0 after them: ".5" gives 500 and ".123456"
    // gives 100 + 20 + 3 = 123, cut and not rounded.
    if (Expect(text, pos, '.')) {
        int scale = 100;
        parts.millisecond = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            parts.millisecond += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
    }
    return parts.hour < 24 && parts.minute < 60 && parts.second < 60;
}

}  // namespace

std::optional<double> ParseDateTimeText(std::string_view text) {
    DateTimeParts parts;
    size_t pos = 0;
    // A colon in third place tells a time from a date, which has a digit there; the size test
    // comes first to keep the index in range.
    if (text.size() >= 8 && text[2] == ':') {
        parts = {};
        if (!ReadTime(text, pos, parts)) {
            return std::nullopt;
        }
        return TryEncodeTime(parts.hour, parts.minute, parts.second, parts.millisecond);
    }
    if (!ReadDigits(text, pos, 4, parts.year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, parts.month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, parts.day)) {
        return std::nullopt;
    }
    const std::optional<double> date = TryEncodeDate(parts.year, parts.month, parts.day);
    if (!date) {
        return std::nullopt;
    }
    // Without a blank or "T" here the rest is ignored: "2024-05-17+02" gives the date alone.
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) {
        ++pos;
        if (!ReadTime(text, pos, parts)) {
            return std::nullopt;
        }
        return EncodeOleDate(parts);
    }
    return date;
}

std::optional<double> ParseFloatText(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number must fill the whole text, so "1.5x" fails although its start can be read.
    if (ec != std::errc() || end != text.data() + text.size()) {
        // Spelled-out values of the servers.
        if (text == "NaN") {
            return std::nan("");
        }
        if (text == "Infinity" || text == "inf") {
            return HUGE_VAL;
        }
        if (text == "-Infinity" || text == "-inf") {
            return -HUGE_VAL;
        }
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> ParseIntegerText(std::string_view text) {
    // std::from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string ScaledIntegerText(int64_t value, int scale) {
    const bool negative = value < 0;
    // The magnitude as unsigned text, so the lowest value has one too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    const size_t places = scale < 0 ? static_cast<size_t>(-scale) : 0;
    if (places > 0) {
        // At least one digit must stand before the point: 5 with scale -3 is padded to "0005" and
        // becomes "0.005".
        if (digits.size() <= places) {
            digits.insert(0, places + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - places, 1, '.');
    } else {
        digits.append(static_cast<size_t>(scale), '0');
    }
    return negative ? "-" + digits : digits;
}

DbValue ReadTextValue(ColumnClass type, std::string_view raw, TextBridge& text) {
    switch (type) {
        case ColumnClass::Integer:
        case ColumnClass::BigInt:
            if (const auto value = ParseIntegerText(raw)) {
                return *value;
            }
            return {};
        case ColumnClass::Float:
            if (const auto value = ParseFloatText(raw)) {
                return *value;
            }
            return {};
        case ColumnClass::DateTime:
            if (const auto value = ParseDateTimeText(raw)) {
                return *value;
            }
            return {};
        case ColumnClass::Boolean:
            // One byte decides: "f", "0" and a zero byte are false, as is an empty text.
            return raw.size() == 1 && raw != "f" && raw != "0" && raw.front() != '\0';
        case ColumnClass::Binary:
            return std::string(raw);
        case ColumnClass::FixedText:
            return TrimPadBlanks(text.FromServer(raw));
        case ColumnClass::Decimal:
        case ColumnClass::Text:
            return text.FromServer(raw);
    }
    return {};
}

std::string TrimPadBlanks(std::string_view text) {
    // A text of blanks alone finds no position and gives an empty string.
    const size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace zentaro::access
