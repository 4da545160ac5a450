#pragma once

#include <string>

namespace zentaro {

class DateFormatter;
class Variant;

// A script value as text: a number in decimal (a real as its shortest round-trip form), a Boolean
// as "true" or "false", a date as the short date, an object as its script text form (its toString
// when it has one, else "[object <interface name>]"), nothing for Empty, Null and an empty
// reference. A reference whose object is gone raises "Object no longer exists".
std::string ScriptValueText(const Variant& value, const DateFormatter& dates);

}  // namespace zentaro
