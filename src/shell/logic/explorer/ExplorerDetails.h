#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zentaro {

class TBase;
class TProjekt;

// The details of a tree node's object: caption and value per row, below the header row "Name",
// "Value". An object of a kind the details do not describe gets no rows.
using ExplorerDetailRows = std::vector<std::pair<std::string, std::string>>;
ExplorerDetailRows BuildDetails(const TProjekt& model, const TBase& object);

}  // namespace zentaro
