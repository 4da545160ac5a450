#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/common/Text.h"

namespace zentaro {

class TTyp;

// Types whose values a column lists in its user type text, as quoted SQL literals:
// "'small','large'". A value of a one-of type (transform code ENUM) is one of them, a value of a
// set type (SET) any of them joined by commas.
enum class ValueListKind { kNone, kOneOf, kSetOf };

ValueListKind ValueListKindOf(const TTyp& type);

// The values of a list of quoted literals separated by commas (blanks around them allowed, a quote
// inside a value doubled); nullopt when the text is no such list.
std::optional<StringList> ParseValueList(std::string_view text);

// The list written back as quoted literals separated by commas.
std::string FormatValueList(const StringList& values);

// The length a column needs to hold every value of the list: the longest value of a one-of list,
// all values joined by commas for a set.
int32_t ValueListLength(ValueListKind kind, const StringList& values);

}  // namespace zentaro
