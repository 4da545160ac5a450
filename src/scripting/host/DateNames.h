#pragma once

#include <string>

namespace zentaro {

// The locale's names and separators that date patterns of scripts use. The defaults are the
// English ones with "/" and ":"; the UI gives the user's locale.
class DateNames {
public:
    virtual ~DateNames() = default;
    // month 1..12
    virtual std::string ShortMonthName(int month) const;
    virtual std::string LongMonthName(int month) const;
    // dayOfWeek 1 (Sunday) .. 7 (Saturday)
    virtual std::string ShortDayName(int dayOfWeek) const;
    virtual std::string LongDayName(int dayOfWeek) const;
    virtual std::string DateSeparator() const { return "/"; }
    virtual std::string TimeSeparator() const { return ":"; }
};

}  // namespace zentaro
