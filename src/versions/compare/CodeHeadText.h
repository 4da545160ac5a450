#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// The phrases a database assumes in a trigger's head when the text leaves them out, each as its
// upper-case words, from a definition's list ("ACTIVE, POSITION 0"); empty for none.
std::vector<std::vector<std::string>> ReadTriggerDefaults(std::string_view list);

// A view's, routine's or trigger's text with its head in one form: what the database keeps does not
// say how the statement made it, so "CREATE OR ALTER", "CREATE OR REPLACE" and "RECREATE" read as
// "CREATE"; in a trigger's head (up to its AS) the phrases the database assumes are left out. The
// text as it stands where it holds none of these.
std::string PlainCodeHead(std::string_view text, const std::vector<std::vector<std::string>>& triggerDefaults,
                          const SqlLexicon& lexicon = {});

}  // namespace zentaro
