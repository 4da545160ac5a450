#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/common/Text.h"

namespace zentaro {

class TAtribut;
class TDict_item;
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

// After a column or dictionary type moved from oldType to newType of another database: when
// oldType took a list of values in the user type text and newType does not take the same kind,
// the list becomes the length it needs (within newType's bounds) and, for a one-of list, a check
// "%colname% IN (...)" joined to any check it had; the user type text is cleared. A text that is
// no list of literals is left as it is.
void ResolveValueList(TAtribut& column, const TTyp& oldType, const TTyp& newType);
void ResolveValueList(TDict_item& dictType, const TTyp& oldType, const TTyp& newType);

}  // namespace zentaro
