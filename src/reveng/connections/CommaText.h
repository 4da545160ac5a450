#pragma once

#include <string>
#include <string_view>

#include "model/common/Text.h"

// The comma text of a text list: lines joined with ",", a line holding a blank, a control
// character, a comma or a double quote written in double quotes (inner ones doubled), and a list
// of one empty line written as "". Reading splits at commas and at blanks outside quotes.
namespace zentaro::reveng {

std::string ToCommaText(const StringList& lines);
StringList FromCommaText(std::string_view text);

// The value of the line "name=value" whose name matches without regard to case; empty when none.
std::string ValueOfName(const StringList& lines, std::string_view name);

}  // namespace zentaro::reveng
