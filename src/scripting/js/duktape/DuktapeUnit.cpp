// The engine's amalgamated source (the copy beside the derived duk_config.h), compiled in this
// unit so that the hooks below can reach the running thread and its heap.
#include "duktape.c"

#include "scripting/js/duktape/DuktapeHooks.h"

// The next instruction of the running script goes through the execution check. Without it a
// script that keeps catching refused allocations runs up to a full countdown, with a garbage
// collection per refusal, before the check sees the stop.
void ZentaroDukCheckSoon(duk_context* ctx) {
    duk_hthread* running = ctx->heap->curr_thread;
    if (running != NULL) {
        running->interrupt_counter = 0;
    }
}

void ZentaroDukInterruptNow(duk_hthread* heapThread) {
    heapThread->interrupt_counter = 0;
}

size_t ZentaroDukCharToByte(duk_hthread* ctx, int idx, size_t charOffset) {
    return duk_heap_strcache_offset_char2byte(ctx, duk_require_hstring(ctx, idx),
                                              static_cast<duk_uint_fast32_t>(charOffset));
}

bool ZentaroDukIsRegExp(duk_hthread* ctx, int idx) {
    return duk_get_class_number(ctx, idx) == DUK_HOBJECT_CLASS_REGEXP;
}

unsigned long ZentaroDukRefCount(void* heapPtr) {
    return static_cast<unsigned long>(DUK_HEAPHDR_GET_REFCOUNT(static_cast<duk_heaphdr*>(heapPtr)));
}

void* ZentaroDukProxyTarget(void* heapPtr) {
    auto* object = static_cast<duk_hobject*>(heapPtr);
    return DUK_HOBJECT_IS_PROXY(object) ? reinterpret_cast<duk_hproxy*>(object)->target : NULL;
}

namespace {

// One call less before the full check; true while some are left. A load and a store, not one
// atomic step: a zero the watchdog writes in between is lost, and written again at its next tick.
inline bool CountDown(zentaro::js::DukExecCheck& check) {
    const int left = check.nativeCountdown.load(std::memory_order_relaxed) - 1;
    check.nativeCountdown.store(left, std::memory_order_relaxed);
    return left > 0;
}

// The check with the thread's own stack bounds, and the execution check once the countdown is out.
__attribute__((noinline)) int FullNativeStackCheck(duk_hthread* thr) {
    if (ZentaroNativeStackLow()) {
        return 1;
    }
    auto* check = static_cast<zentaro::js::DukExecCheck*>(thr->heap->heap_udata);
    if (check == NULL || CountDown(*check)) {
        return 0;
    }
    return check->StopFromNative() ? 1 : 0;
}

}  // namespace

// Stops the running C code of a built-in (it raises a RangeError) when the native stack runs low
// or when the heap's execution check says the run is to end. Small enough to be inlined at every
// call and property access of the engine: within an entry the stack's bound is the heap's.
int ZentaroDukNativeStackCheck(duk_hthread* thr) {
    auto* check = static_cast<zentaro::js::DukExecCheck*>(thr->heap->heap_udata);
    if (check != NULL && reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) >= check->stackFloor &&
        CountDown(*check)) {
        return 0;
    }
    return FullNativeStackCheck(thr);
}
