#pragma once

#include <exception>

namespace zentaro {

// The silent end of a calculation or a whole generation: a calculator whose RaiseError is off
// leaves by it, and so does a generation the user stopped. Hosts end their run and show nothing.
class ECalcAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace zentaro
