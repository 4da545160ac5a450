#pragma once

#include <optional>
#include <string>
#include <string_view>

// OLE dates: whole days since 1899-12-30 with the time of day as the fraction. Before that day
// the whole part counts backwards and the fraction still adds time (-1.25 is 1899-12-29 06:00).
namespace zentaro {

struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

double EncodeOleDate(const DateTimeParts& parts);
DateTimeParts DecodeOleDate(double value);
std::optional<double> TryEncodeDate(int year, int month, int day);
std::optional<double> TryEncodeTime(int hour, int minute, int second, int millisecond = 0);

// The fixed XML forms: "M/d/yyyy" and "h:nn:ss".
std::string FormatXmlDate(double value);
std::string FormatXmlTime(double value);
std::optional<double> ParseXmlDate(std::string_view text);
std::optional<double> ParseXmlTime(std::string_view text);

}  // namespace zentaro
