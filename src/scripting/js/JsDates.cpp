/*
 * Converts between a script's millisecond times and OLE day numbers by way of the local calendar
 * fields.
 */
#include "scripting/js/JsDates.h"

#include <cmath>
#include <ctime>

#include "model/common/OleDate.h"

namespace zentaro::js {

double OleDateFromScriptTime(double milliseconds) {
    // Rounding down keeps the remainder between 0 and 999 before 1970 too: -1 gives second -1 and
    // millisecond 999.
    const double seconds = std::floor(milliseconds / 1000.0);
    const time_t whole = static_cast<time_t>(seconds);
    std::tm local{};
    localtime_r(&whole, &local);
    DateTimeParts parts;
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec;
    parts.millisecond = static_cast<int>(milliseconds - seconds * 1000.0);
    return EncodeOleDate(parts);
}

double ScriptTimeFromOleDate(double oleDate) {
    const DateTimeParts parts = DecodeOleDate(oleDate);
    std::tm local{};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = parts.hour;
    local.tm_min = parts.minute;
    local.tm_sec = parts.second;
    // A negative value lets mktime work out for itself whether daylight saving time holds at that
    // date.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local)) * 1000.0 + parts.millisecond;
}

}  // namespace zentaro::js
