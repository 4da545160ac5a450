#pragma once

#include <stdexcept>

namespace zentaro {

// A class was asked for something only its descendants supply (an item class, a class token, an
// element name).
class EAbstractError : public std::logic_error {
public:
    EAbstractError() : std::logic_error("Abstract Error") {}
};

[[noreturn]] inline void RaiseAbstractError() {
    throw EAbstractError();
}

}  // namespace zentaro
