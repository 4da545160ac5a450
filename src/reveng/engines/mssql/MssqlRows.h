#pragma once

#include <string>
#include <string_view>

namespace zentaro {

class TBase;

namespace mssql {

// Sets a user variable of the object and writes its variables back into its lines.
void SetUserString(TBase& object, std::string_view name, std::string value);
void SetUserBoolean(TBase& object, std::string_view name, bool value);

// An object type code as delivered, without trailing blanks.
std::string_view TypeCode(std::string_view type);

}  // namespace mssql
}  // namespace zentaro
