#pragma once

#include <string>
#include <vector>

#include "reveng/access/TextBridge.h"

namespace zentaro {

class TProjekt;

namespace reveng {

// The user variable in which an object keeps the original of its name; a further name of the
// object (a constraint name) keeps its own in "Original" and the field's name.
inline constexpr const char* kOriginalNameVariable = "OriginalName";

// After a model was read from a database: every name of the model that the database spells with
// characters Windows-1250 lacks (read in another form, `lossy`) is told, and its object keeps the
// original, written with "\uXXXX" escapes. A form that equals another name of its kind in the
// same owner (table, or the model) takes "_2", "_3" ... Returns one line per changed name.
std::vector<std::string> KeepOriginalNames(TProjekt& model, const std::vector<access::LossyText>& lossy);

// The final message of a run that changed names: a heading and the lines.
std::string ChangedNamesMessage(const std::vector<std::string>& lines);

}  // namespace reveng
}  // namespace zentaro
