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

// The engine's own conversion, each character with the ones beside it (a final sigma), checked
// part by part.
void ZentaroDukConvertCase(duk_hthread* ctx, bool uppercase, size_t partBytes, void (*check)(duk_hthread* ctx)) {
    duk_hstring* input = duk_require_hstring(ctx, -1);
    duk_bufwriter_ctx writer;
    DUK_BW_INIT_PUSHBUF(ctx, &writer, DUK_HSTRING_GET_BYTELEN(input));
    const duk_uint8_t* start = DUK_HSTRING_GET_DATA(input);
    const duk_uint8_t* end = start + DUK_HSTRING_GET_BYTELEN(input);
    const duk_uint8_t* p = start;
    size_t partLeft = partBytes;
    duk_codepoint_t prev = -1;
    duk_codepoint_t curr = -1;
    duk_codepoint_t next = -1;
    for (;;) {
        prev = curr;
        curr = next;
        next = -1;
        if (p < end) {
            const duk_uint8_t* before = p;
            next = static_cast<duk_codepoint_t>(duk_unicode_decode_xutf8_checked(ctx, &p, start, end));
            const size_t read = static_cast<size_t>(p - before);
            if (read >= partLeft) {
                check(ctx);
                partLeft = partBytes;
            } else {
                partLeft -= read;
            }
        } else if (curr < 0) {
            break;
        }
        if (curr >= 0) {
            DUK_BW_ENSURE(ctx, &writer, 8 * DUK_UNICODE_MAX_XUTF8_LENGTH);
            duk__case_transform_helper(ctx, &writer, curr, prev, next, uppercase ? 1 : 0);
        }
    }
    DUK_BW_COMPACT(ctx, &writer);
    (void)duk_buffer_to_string(ctx, -1);
    duk_remove_m2(ctx);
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
