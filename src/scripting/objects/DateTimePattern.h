#pragma once

#include <string>
#include <string_view>

namespace zentaro {

class DateFormatter;
class DateNames;

// The date and time as text by a pattern of scripts (letters of either case):
// d dd ddd dddd (day, two digits, short and long day name), m mm mmm mmmm (month; m and mm right
// after h or hh are minutes), n nn (minutes), yy yyyy, h hh, s ss, am/pm and a/p (twelve hours),
// c (DateTimeText), texts in '...' or "..." as they are, "/" and ":" the locale's separators;
// anything else is copied.
std::string FormatDateTimePattern(std::string_view pattern, double oleDate, const DateFormatter& formatter,
                                  const DateNames& names);

// The short date, and the long time unless the time is midnight.
std::string DateTimeText(double oleDate, const DateFormatter& formatter);

}  // namespace zentaro
