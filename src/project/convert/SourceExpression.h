#pragma once

#include <string_view>

namespace zentaro {

// Whether an expression calls a function or casts with "::" outside its quoted parts: the SQL that
// differs from one database to another, where literals, names and operators mostly do not.
bool CallsOrCasts(std::string_view expression);

}  // namespace zentaro
