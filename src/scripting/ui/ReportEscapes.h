#pragma once

#include <functional>

namespace zentaro {

// Runs the work from a window's event; an exception that leaves it goes to the program's
// exception handler, as an exception that escapes any event does.
void ReportEscapes(const std::function<void()>& work);

}  // namespace zentaro
