#pragma once

namespace zentaro {

class tgraphcontext;

// Moves the name label of each relationship that lies over an entity box or over a label placed
// before it along its own line, to the first place there that is free (the middle first, then
// ever further out); a label with no free place on its line stays. For a diagram whose lines
// were all laid out at once, such as one read from a database.
void SpreadRelationshipLabels(tgraphcontext& context);

}  // namespace zentaro
