#pragma once

#include <string>
#include <vector>

namespace zentaro {

class TProjekt;

namespace reveng {

// After a model was read from a database: the zero bytes of every text of every object are
// dropped, as the model files drop them (a binary file would end the text there, and no script or
// SQL text carries one). Returns one line per object that held any, naming its fields.
std::vector<std::string> DropZeroBytes(TProjekt& model);

}  // namespace reveng
}  // namespace zentaro
