#pragma once

#include <string>

namespace zentaro {
class TProjekt;
}

namespace zentaro::testing {

// A model as text, one line per object, in list order, naming objects by name instead of id: what
// a reverse-engineering test compares with the model its database must give.
std::string ModelText(const TProjekt& model);

}  // namespace zentaro::testing
