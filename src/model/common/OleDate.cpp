/*
 * Turns calendar fields into OLE date numbers and back, and reads and writes the fixed XML forms
 * of both. Both directions go through a count of days from 1970-01-01, which kOleEpoch shifts to
 * the OLE day zero. The parsers split a text into numbers and hand them to TryEncodeDate or
 * TryEncodeTime, which check the ranges and give nullopt for a value outside them. EncodeOleDate
 * takes its parts unchecked, so fields from outside belong in the Try functions.
 */
#include "model/common/OleDate.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the last months of the year before, so that a leap day is the
    // last day of the counted year and shifts no other month.
    y -= m <= 2;
    // Integer division truncates toward zero; taking 399 off first makes it round down, so year -1
    // falls in era -1 and yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The day of a year that starts on 1 March: 1 March gives 0, 31 December gives (153 * 9 + 2) /
    // 5 + 30 = 305.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days; 719468 is the number of days from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same years from March; it sets the date fields only and
// leaves the time fields as they are.
void CivilFromDays(int64_t z, DateTimeParts& parts) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The leap days passed so far are taken out before dividing by 365; otherwise the last days of
    // an era would count as a further year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    parts.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    parts.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    parts.year = static_cast<int>(yoe + era * 400 + (parts.month <= 2));
}

// A constant, so that other files' static objects may use the dates before this file's are made.
constexpr int64_t kOleEpoch = DaysFromCivil(1899, 12, 30);

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must be 1 to 12; TryEncodeDate tests it before it calls this.
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Splits "a<sep>b<sep>c" into unsigned decimal fields; false on anything else.
bool SplitNumbers(std::string_view text, char separator, std::vector<int>& fields) {
    fields.clear();
    const std::string trimmed = TrimBlanks(text);
    std::string_view rest = trimmed;
    while (true) {
        const size_t sep = rest.find(separator);
        const std::string_view field = rest.substr(0, sep);
        // Nine digits at most keep the value within an int; the empty field refuses "1//2" and a
        // separator at either end.
        if (field.empty() || field.size() > 9) {
            return false;
        }
        int value = 0;
        for (char c : field) {
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        fields.push_back(value);
        if (sep == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(sep + 1);
    }
}

}  // namespace

double EncodeOleDate(const DateTimeParts& parts) {
    const int64_t days = DaysFromCivil(parts.year, parts.month, parts.day) - kOleEpoch;
    const double time = static_cast<double>(parts.hour * 3600000LL + parts.minute * 60000LL + parts.second * 1000LL +
                                            parts.millisecond) /
                        static_cast<double>(kMsPerDay);
    // Before the epoch the time moves the number away from zero: day -1 at 06:00 is -1 - 0.25 =
    // -1.25.
    return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

DateTimeParts DecodeOleDate(double value) {
    DateTimeParts parts;
    // Must come before the cast below, which is undefined for NaN, an infinity or a number that
    // int64_t cannot hold.
    if (!std::isfinite(value) || std::fabs(value) > 3e6) {
        return parts;  // outside every representable date: the epoch
    }
    int64_t days = static_cast<int64_t>(std::trunc(value));
    // The distance from the whole part is the time on both sides of the epoch: -1.25 leaves 0.25,
    // 21600000 ms, 06:00.
    int64_t ms = std::llround(std::fabs(value - static_cast<double>(days)) * kMsPerDay);
    // Rounding can reach a full day: 1.9999999999 gives 86400000 ms and becomes midnight of day 2
    // instead of hour 24.
    if (ms >= kMsPerDay) {
        ++days;
        ms -= kMsPerDay;
    }
    CivilFromDays(days + kOleEpoch, parts);
    parts.hour = static_cast<int>(ms / 3600000);
    parts.minute = static_cast<int>(ms / 60000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.millisecond = static_cast<int>(ms % 1000);
    return parts;
}

std::optional<double> TryEncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    return EncodeOleDate(parts);
}

std::optional<double> TryEncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    return static_cast<double>(hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond) /
           static_cast<double>(kMsPerDay);
}

std::string FormatXmlDate(double value) {
    const DateTimeParts p = DecodeOleDate(value);
    return Format("%d/%d/%04d", p.month, p.day, p.year);
}

// Milliseconds are cut off, not rounded: 06:00:59.900 shows as 6:00:59.
std::string FormatXmlTime(double value) {
    const DateTimeParts p = DecodeOleDate(value);
    return Format("%d:%02d:%02d", p.hour, p.minute, p.second);
}

std::optional<double> ParseXmlDate(std::string_view text) {
    std::vector<int> f;
    if (!SplitNumbers(text, '/', f) || f.size() != 3) {
        return std::nullopt;
    }
    // The text has the month first, then the day, then the year.
    return TryEncodeDate(f[2], f[0], f[1]);
}

std::optional<double> ParseXmlTime(std::string_view text) {
    std::vector<int> f;
    if (!SplitNumbers(text, ':', f) || f.size() < 2 || f.size() > 3) {
        return std::nullopt;
    }
    // The seconds may be left out: "7:05" reads as 7:05:00.
    return TryEncodeTime(f[0], f[1], f.size() == 3 ? f[2] : 0);
}

}  // namespace zentaro
