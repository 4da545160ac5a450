/*
 * Calls the work and hands a std::exception that leaves it to the current exception handler, if
 * one is set.
 */
#include "scripting/ui/ReportEscapes.h"

#include <exception>

#include "project/settings/ExceptionHandler.h"

namespace zentaro {

void ReportEscapes(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        if (CurrentExceptionHandler()) {
            CurrentExceptionHandler()(error);
        }
    }
}

}  // namespace zentaro
