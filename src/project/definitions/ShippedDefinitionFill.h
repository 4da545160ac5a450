#pragma once

#include <filesystem>
#include <string>

namespace zentaro {

class tlist_sady;

// A copy of the definitions file that the user keeps (the template manager writes a whole one)
// is read in place of the shipped file, and one made before the program's last changes lacks what
// they added. For each built-in definition of the copy that the shipped file holds too (by ID):
// a variable the copy lacks takes the shipped value (a missing flag would mean "no" where the
// program now needs "yes"), and a data type or kind of text object it lacks (by ID and name)
// is added as shipped, so that models using them keep them. The copy's own values stay. The
// answer is the one message that says so, what was taken and what to do; empty when the copy
// lacks nothing. Both lists' variables must still be in their lines (before ParseAllVariables).
std::string FillFromShipped(tlist_sady& copy, const tlist_sady& shipped, const std::filesystem::path& copyFile,
                            const std::filesystem::path& shippedFile);

}  // namespace zentaro
