#include "model/common/DayText.h"

#include "model/common/OleDate.h"
#include "model/common/Services.h"

namespace zentaro {

namespace {

// Calendar day of an OLE date as its day number (time dropped), so that days compare by subtraction.
double DayNumber(double date) {
    DateTimeParts parts = DecodeOleDate(date);
    parts.hour = parts.minute = parts.second = parts.millisecond = 0;
    return EncodeOleDate(parts);
}

}  // namespace

std::string DateToDayText(double date, const Clock& clock, const DateFormatter& formatter) {
    const double difference = DayNumber(clock.Now()) - DayNumber(date);
    if (difference == 0) {
        return "Today";
    }
    if (difference == 1) {
        return "Yesterday";
    }
    return formatter.ShortDate(date);
}

}  // namespace zentaro
