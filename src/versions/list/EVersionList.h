#pragma once

#include <stdexcept>

namespace zentaro {

// A project file that cannot be read, locked or used as it stands; the message says which file
// or version and why.
class EVersionList : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zentaro
