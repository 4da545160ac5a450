#pragma once

#include <array>
#include <string>
#include <vector>

#include "versions/comparison/ComparisonTree.h"

namespace zentaro {

// One cell of the comparison grid: its text and its background.
struct GridCell {
    std::string text;
    CompareColour colour = CompareColour::None;
    bool operator==(const GridCell&) const = default;
};
// The property (or item) name, the old value and the new value.
using GridRow = std::array<GridCell, 3>;

// The grid rows below the two header rows for a node of the comparison tree. A list node (a root,
// a text-object type root, a part list) lists every pair of its list, changed or not, with the
// status text in the "New" column; an item node lists the pair's properties: names on the button
// face, values on the window colour, and in a changed pair a value only the new model has yellow,
// one only the old model has aqua and two different values lime (compared after trimming). Names
// count as the comparison counts them: a name, physical name or constraint name that differs only as
// the database does not store it (the letter case it folds) stays on the window colour. The
// permissions node lists a row per changed grantee of an object ("Table t: Role r"), its rights in the
// old and the new model coloured as a changed pair's values.
std::vector<GridRow> ComparisonGrid(const CompareNode& node, const TProjZmeny& changes);

}  // namespace zentaro
