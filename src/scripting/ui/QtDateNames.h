#pragma once

#include "scripting/host/DateNames.h"

namespace zentaro {

// The names and separators of the user's locale (QLocale::system()), in Windows-1250.
class QtDateNames : public DateNames {
public:
    std::string ShortMonthName(int month) const override;
    std::string LongMonthName(int month) const override;
    std::string ShortDayName(int dayOfWeek) const override;
    std::string LongDayName(int dayOfWeek) const override;
    std::string DateSeparator() const override;
    std::string TimeSeparator() const override;
};

}  // namespace zentaro
