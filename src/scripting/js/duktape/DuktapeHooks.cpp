#include "scripting/js/duktape/DuktapeHooks.h"

#include <pthread.h>

#include <cstddef>
#include <cstdint>

// The functions the derived duk_config.h binds to the engine's checks.

int ZentaroDukExecCheck(void* udata) {
    return udata != nullptr && static_cast<zentaro::js::DukExecCheck*>(udata)->StopNow() ? 1 : 0;
}

namespace {

// Room kept free below the deepest script frame: enough for a member call and the error path,
// also with the larger frames of a sanitizer build.
constexpr std::uintptr_t kStackReserve = 1024 * 1024;

std::uintptr_t StackFloor() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) {
        return 0;
    }
    void* low = nullptr;
    size_t size = 0;
    const int rc = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return rc == 0 ? reinterpret_cast<std::uintptr_t>(low) + kStackReserve : 0;
}

}  // namespace

// Nested script calls (a script calling a member that runs a script ...) recurse on the native
// stack; the engine raises a RangeError before it runs out.
bool ZentaroNativeStackLow() {
    thread_local const std::uintptr_t floor = StackFloor();
    // The frame address, not a local's: a sanitizer may keep locals off the stack.
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < floor;
}
