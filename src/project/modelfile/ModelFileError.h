#pragma once

#include <stdexcept>
#include <string>

#include "model/xml/XmlParser.h"

namespace zentaro {

// A model that cannot be stored in the form asked for, or an XML model file without its MODEL
// element; the message says which and what to do.
class EModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Process levels deeper than this would nest elements beyond what the tag-text reader accepts
// (each level adds one element; a process's fields add three more). Both forms refuse deeper ones.
inline constexpr int kMaxProcessDepth = TXmlParser::kMaxDepth - 10;
// The refusal of such a chain, the same for reading and writing either form.
std::string ProcessDepthMessage();

class TProjekt;
// Raises EModelFileError with ProcessDepthMessage when the model's processes nest deeper.
void CheckProcessDepth(const TProjekt& model);

}  // namespace zentaro
