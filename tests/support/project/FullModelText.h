#pragma once

#include <string>

namespace zentaro {
class TProjekt;
}

namespace zentaro::testing {

// Every object and every field of the model, as the XML model file writes them, leaving out only
// what differs between two makings of the same model: the GUIDs (new for every object made, the
// model's own among them) and the moments of creation and change. Two models hold the same exactly
// when their texts are equal; a test that compares them sees the first differing line.
std::string FullModelText(TProjekt& model);

}  // namespace zentaro::testing
