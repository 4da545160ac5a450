/*
 * Shares one replaceable handler, created empty on the first call.
 */
#include "project/settings/ExceptionHandler.h"

namespace zentaro {

ApplicationExceptionHandler& CurrentExceptionHandler() {
    static ApplicationExceptionHandler handler;
    return handler;
}

}  // namespace zentaro
