#pragma once

#include <string_view>

namespace zentaro {

// A comment is text for people: two are the same when their lines are, whatever ends each line
// (CR LF, a lone LF, a lone CR: a client may drop or keep the CR on its way into the database)
// and whatever blanks stand around the whole. Letter case and every other character count.
bool SameComment(std::string_view a, std::string_view b);

}  // namespace zentaro
