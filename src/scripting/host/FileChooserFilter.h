#pragma once

#include <string>
#include <string_view>

namespace zentaro {

// A chooser filter of scripts, "description|mask|description|mask" (the masks of one pair
// separated by ';'), in Qt's form "description (mask mask);;description (mask)". A description
// without its mask stands alone, one that ends with its masks in brackets keeps them once; an
// empty filter stays empty.
std::string ToQtFileFilter(std::string_view filter);

}  // namespace zentaro
