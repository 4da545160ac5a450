#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// A CREATE FUNCTION or CREATE PROCEDURE statement with a quoted body, in one form whatever the order
// and layout of its clauses: a database that rebuilds the statement from its catalogue ("OR REPLACE"
// added, its clauses on lines of their own, LANGUAGE before AS, the body's quotes its own) keeps
// what it says. The body counts as written, the clauses that say what the database assumes anyway
// (VOLATILE, CALLED ON NULL INPUT, SECURITY INVOKER, NOT LEAKPROOF, PARALLEL UNSAFE, the default COST
// and ROWS, an argument's IN) count as left out. nullopt for another statement or one not read here.
// nameKey gives the key of the routine's name as the database stores it.
std::optional<std::string> RoutineKey(std::string_view statement,
                                      const std::function<std::string(std::string_view)>& nameKey,
                                      const SqlLexicon& lexicon = {});

}  // namespace zentaro
