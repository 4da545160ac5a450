#pragma once

#include <exception>
#include <functional>

namespace zentaro {

// What the application does with an exception that escapes one of its events: the UI's event
// loop hands every such exception to the current handler. Start-up replaces it for a while.
using ApplicationExceptionHandler = std::function<void(const std::exception& error)>;

ApplicationExceptionHandler& CurrentExceptionHandler();

}  // namespace zentaro
