#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class TProjekt;

// One row of a dictionary type's "Used in" list.
struct DictUsageRow {
    int number;  // from 1
    std::string entity;
    std::string attribute;  // the role name, or the name without one
};

// The model's attributes that take their type from the dictionary type (DATATYPEID 0), in model
// order; working copies of open dialogs are not looked at.
std::vector<DictUsageRow> DictTypeUsage(const TProjekt& project, int32_t dictTypeId);

}  // namespace zentaro
