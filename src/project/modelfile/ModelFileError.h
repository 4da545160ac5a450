#pragma once

#include <stdexcept>

namespace zentaro {

// A model that cannot be stored in the form asked for, or an XML model file without its MODEL
// element; the message says which and what to do.
class EModelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zentaro
