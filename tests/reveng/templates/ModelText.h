#pragma once

#include <string>

namespace zentaro {
class TProjekt;
}

namespace zentaro::testing {

// A model as text, one line per object, in list order, naming objects by name instead of id: what
// a reverse-engineering test compares with the model its database must give.
std::string ModelText(const TProjekt& model);

// ModelText in UTF-8 with `scratch` (the test's own schema or database) as S, leaving out the users
// and roles that other tests of a shared server made: only those named with `own` stay.
std::string ScratchModelText(const TProjekt& model, const std::string& scratch, const std::string& own);

// The code object of that label, its text changed from `from` to `to`; fails the test where it has no
// such object or text.
void ReplaceInCode(TProjekt& model, const std::string& label, const std::string& from, const std::string& to);

}  // namespace zentaro::testing
