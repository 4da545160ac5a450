#pragma once

#include "support/project/ModelBuilder.h"

// A model on the test database that uses every list the model files hold, with every stored
// field of every object away from its default: Windows-1250 letters, negative numbers, values at
// the 255/256 boundaries, multi-line texts, a text of exactly 10000 characters, CDATA breakers,
// user variables. It is sound (every reference resolves, every placement the loader would add or
// drop is already right), so writing it, reading it back and writing again gives the same file.
//
// Several lists are out of the order the XML tree nests them in (an attribute added to the first
// entity last, a procedure of an entity before the triggers, the top level's terminator before
// the processes), so reading an XML file back must restore each list's order.
namespace zentaro::testing {

void BuildFullModel(TestProject& p);
// Flips the model's integrity, generation and check switches: a Boolean left at its default
// cannot show that a reader lost it, so round trips run once more with the other half set.
void FlipModelSwitches(TProjekt& model);

}  // namespace zentaro::testing
