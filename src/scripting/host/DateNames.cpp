/*
 * Turns one-based month and weekday numbers into English names, counting Sunday as day 1. Short
 * names are the first three letters of the long ones.
 */
#include "scripting/host/DateNames.h"

#include <array>

namespace zentaro {

namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// Index 1 is the first name, so 7 in kDays gives "Saturday", while 0 or 8 gives an empty string.
// The callers' substr(0, 3) accepts that and stays empty.
std::string Pick(const auto& names, int index) {
    return index >= 1 && index <= static_cast<int>(names.size()) ? std::string(names[index - 1]) : std::string();
}

}  // namespace

std::string DateNames::ShortMonthName(int month) const {
    return Pick(kMonths, month).substr(0, 3);
}

std::string DateNames::LongMonthName(int month) const {
    return Pick(kMonths, month);
}

std::string DateNames::ShortDayName(int dayOfWeek) const {
    return Pick(kDays, dayOfWeek).substr(0, 3);
}

std::string DateNames::LongDayName(int dayOfWeek) const {
    return Pick(kDays, dayOfWeek);
}

}  // namespace zentaro
