#pragma once

#include <stdexcept>
#include <string>

namespace zentaro {

// A text that should hold a number does not, e.g. "'abc' is not a valid integer value".
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zentaro
