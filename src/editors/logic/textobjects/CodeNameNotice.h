#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentaro {

class TProjekt;

// What the editor of a view, procedure or trigger (TTrigger TYPE) says when its label and the name
// its text makes (SqlCreatedName) are not one name to the model's database (SameSqlName): scripts
// drop and make the object by the name its text makes. Empty when they agree or the text makes
// none of its own.
std::string CodeNameNotice(TProjekt& model, uint8_t type, std::string_view label, std::string_view text);

}  // namespace zentaro
