/*
 * Turns a date number into text by walking a pattern from left to right. Quoted text, twelve-hour
 * markers and separators are dealt with first, then runs of one repeated letter, whose length
 * selects the form. Two pieces of context steer the letters: whether a twelve-hour marker occurs
 * anywhere, found by a scan beforehand, and whether the last letter field was an hour. Names,
 * separators and whole dates come from the two locale objects passed in.
 */
#include "scripting/objects/DateTimePattern.h"

#include <cctype>
#include <cmath>

#include "model/common/Ascii.h"
#include "model/common/Cp1250.h"
#include "model/common/OleDate.h"
#include "model/common/Services.h"
#include "model/common/Text.h"
#include "scripting/host/DateNames.h"

namespace zentaro {

namespace {

// The prefix must be given in lower case, as only the text is folded. The position must not exceed
// the text's length, or the unsigned subtraction would wrap.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) {
        return false;
    }
    for (size_t k = 0; k < prefix.size(); ++k) {
        if (AsciiLower(text[at + k]) != prefix[k]) {
            return false;
        }
    }
    return true;
}

// Case is ignored, so "Mm" is a run of 2. For a valid position the result is at least 1, which
// keeps the caller's loop moving.
size_t RunLength(std::string_view text, size_t at) {
    const char letter = AsciiLower(text[at]);
    size_t n = 0;
    while (at + n < text.size() && AsciiLower(text[at + n]) == letter) {
        ++n;
    }
    return n;
}

// Pads to two digits at most: 5 gives "5" for one letter and "05" for two or more.
std::string Number(int value, size_t digits) {
    return digits >= 2 ? Format("%02d", value) : std::to_string(value);
}

// Needed before formatting starts, because the marker usually stands after the hour it affects.
// Quoted text is skipped, so a literal 'a/p' does not switch the clock.
bool HasTwelveHourMarker(std::string_view pattern) {
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (quote != 0) {
            quote = pattern[i] == quote ? 0 : quote;
        } else if (pattern[i] == '\'' || pattern[i] == '"') {
            quote = pattern[i];
        } else if (StartsWithNoCase(pattern, i, "am/pm") || StartsWithNoCase(pattern, i, "a/p")) {
            return true;
        }
    }
    return false;
}

// Sunday = 1; OLE day 1 (1899-12-31) was a Sunday.
int DayOfWeek(double oleDate) {
    const auto days = static_cast<long long>(std::floor(oleDate));
    // The second % 7 keeps days before the epoch in range: day 1 gives 1 (Sunday), and day 0 gives
    // -1, then 6, then 7 (Saturday).
    return static_cast<int>(((days - 1) % 7 + 7) % 7) + 1;
}

}  // namespace

std::string DateTimeText(double oleDate, const DateFormatter& formatter) {
    const double time = oleDate - std::floor(oleDate);
    return time == 0 ? formatter.ShortDate(oleDate) : formatter.ShortDate(oleDate) + " " + formatter.LongTime(oleDate);
}

std::string FormatDateTimePattern(std::string_view pattern, double oleDate, const DateFormatter& formatter,
                                  const DateNames& names) {
    const DateTimeParts p = DecodeOleDate(oleDate);
    const bool twelveHours = HasTwelveHourMarker(pattern);
    std::string out;
    bool afterHour = false;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char letter = AsciiLower(c);
        if (c == '\'' || c == '"') {
            const size_t end = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            const size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out += pattern.substr(i + 1, stop - i - 1);
            i = end == std::string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        if (letter == 'a' && (StartsWithNoCase(pattern, i, "am/pm") || StartsWithNoCase(pattern, i, "a/p"))) {
            const bool full = StartsWithNoCase(pattern, i, "am/pm");
            // The first letter alone sets the case of the whole marker, so "Am/pm" yields "AM" or
            // "PM".
            const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
            std::string marker = p.hour < 12 ? (full ? "am" : "a") : (full ? "pm" : "p");
            out += upper ? cp1250::UpperAscii(marker) : marker;
            i += full ? 5 : 3;
            continue;
        }
        if (c == '/') {
            out += names.DateSeparator();
            ++i;
            continue;
        }
        // Like the other literal branches, this one leaves afterHour alone, so the "mm" in "hh:mm"
        // still means minutes.
        if (c == ':') {
            out += names.TimeSeparator();
            ++i;
            continue;
        }
        if (std::string_view("dmnyhsc").find(letter) == std::string_view::npos || c == '\0') {
            out += c;
            ++i;
            continue;
        }
        const size_t n = RunLength(pattern, i);
        i += n;
        bool hour = false;
        switch (letter) {
            case 'd':
                out += n <= 2   ? Number(p.day, n)
                       : n == 3 ? names.ShortDayName(DayOfWeek(oleDate))
                       : n == 4 ? names.LongDayName(DayOfWeek(oleDate))
                                : formatter.ShortDate(oleDate);
                break;
            case 'm':
                // Only m and mm can be minutes; a longer run is a month name even right after an
                // hour.
                if (afterHour && n <= 2) {
                    out += Number(p.minute, n);
                } else {
                    out += n <= 2   ? Number(p.month, n)
                           : n == 3 ? names.ShortMonthName(p.month)
                                    : names.LongMonthName(p.month);
                }
                break;
            case 'n':
                out += Number(p.minute, n);
                break;
            case 'y':
                out += n <= 2 ? Format("%02d", p.year % 100) : Format("%04d", p.year);
                break;
            case 'h': {
                int h = p.hour;
                if (twelveHours) {
                    // Hours 0 and 12 both show as 12, and 13 shows as 1.
                    h = h % 12 == 0 ? 12 : h % 12;
                }
                out += Number(h, n);
                hour = true;
                break;
            }
            case 's':
                out += Number(p.second, n);
                break;
            default:  // 'c'
                out += DateTimeText(oleDate, formatter);
                break;
        }
        // Any other letter field clears the flag: in "hh:ss mm" the "mm" is the month.
        afterHour = hour;
    }
    return out;
}

}  // namespace zentaro
