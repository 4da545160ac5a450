#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// What the engine's execution check asks of the heap that runs it. The heap's user data points to
// one of these; the engine calls it every few hundred thousand instructions, and once it answers
// true every further instruction throws until the run has left the engine.
namespace zentaro::js {

class DukExecCheck {
public:
    virtual ~DukExecCheck() = default;
    virtual bool StopNow() = 0;
    // Asked from the engine's C code (its calls, property reads and writes, the steps of a regular
    // expression, JSON nesting) far more often than StopNow, once the countdown below has run out:
    // the full check, which sets the countdown again (to zero once the run is to stop).
    virtual bool StopFromNative() = 0;

    // Calls from the engine's C code left before the next StopFromNative; counted down inline. The
    // watchdog thread sets it to zero: a relaxed atomic, read and written with plain moves.
    std::atomic<int> nativeCountdown = 0;
    // The lowest frame address the running entry's thread may reach (ZentaroNativeStackFloor), so
    // that most checks compare one address; the greatest value outside an entry: every check is
    // then the full one.
    std::uintptr_t stackFloor = UINTPTR_MAX;
};

}  // namespace zentaro::js

struct duk_hthread;
void ZentaroDukCheckSoon(duk_hthread* ctx);
// The next instruction of the heap's thread runs the execution check; safe from any thread while
// the heap lives (the watchdog's call).
void ZentaroDukInterruptNow(duk_hthread* heapThread);
// The byte offset of a character offset in the string at idx, through the engine's string cache
// (a walk from the nearest offset it knows).
size_t ZentaroDukCharToByte(duk_hthread* ctx, int idx, size_t charOffset);
// The string at the top of the stack replaced by its upper- or lower-case form, as the engine's
// own toUpperCase and toLowerCase write it; check runs after every part of partBytes bytes of the
// string (it may raise an error, which leaves the stack as it was).
void ZentaroDukConvertCase(duk_hthread* ctx, bool uppercase, size_t partBytes, void (*check)(duk_hthread* ctx));
// The value at idx is a RegExp object.
bool ZentaroDukIsRegExp(duk_hthread* ctx, int idx);
// The references the heap counts to one of its objects (a heap pointer), the value stacks' among them.
unsigned long ZentaroDukRefCount(void* heapPtr);
// The target of a Proxy (a heap pointer); nullptr for any other object.
void* ZentaroDukProxyTarget(void* heapPtr);
// The running thread's native stack is nearly used up.
bool ZentaroNativeStackLow();
// The lowest frame address the running thread may reach before that.
std::uintptr_t ZentaroNativeStackFloor();
