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

// 1 (no frame is that low) where the stack's bounds are unknown.
std::uintptr_t StackFloor() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) {
        return 1;
    }
    void* low = nullptr;
    size_t size = 0;
    const int rc = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return rc == 0 ? reinterpret_cast<std::uintptr_t>(low) + kStackReserve : 1;
}

}  // namespace

std::uintptr_t ZentaroNativeStackFloor() {
    // Set on first use: a thread_local with a constant initial value is read without a call.
    thread_local std::uintptr_t floor = 0;
    if (floor == 0) [[unlikely]] {
        floor = StackFloor();
    }
    return floor;
}

// Nested script calls (a script calling a member that runs a script ...) recurse on the native
// stack; the engine raises a RangeError before it runs out.
bool ZentaroNativeStackLow() {
    // The frame address, not a local's: a sanitizer may keep locals off the stack.
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < ZentaroNativeStackFloor();
}
