#pragma once

#include <string>

namespace zentaro {

class Clock;
class DateFormatter;

// "Today", "Yesterday" or the platform's short date of an OLE date.
std::string DateToDayText(double date, const Clock& clock, const DateFormatter& formatter);

}  // namespace zentaro
