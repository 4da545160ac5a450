#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "scripting/host/ScriptLimits.h"
#include "scripting/js/JsBlockPool.h"
#include "scripting/js/duktape/DuktapeHooks.h"

namespace zentaro::js {

class JsEngine;

enum class StopReason { None, Stopped, TimedOut, OutOfMemory };

// The limits of one engine's heap: its allocator counts the bytes against the cap, and the
// engine's execution check stops a run on the stop signal, the time limit or a refused
// allocation. Once a run is stopped every instruction throws until the outermost entry has left
// the engine; the reason is then forgotten (the stop signal stays).
class JsHeapGuard final : public DukExecCheck {
public:
    JsHeapGuard(const ScriptClock& clock, ScriptLimits limits, std::shared_ptr<ScriptStopSignal> stop);

    // The heap's memory functions; udata is the guard.
    static void* Alloc(void* udata, size_t size);
    static void* Realloc(void* udata, void* ptr, size_t size);
    static void Free(void* udata, void* ptr);

    bool StopNow() override;
    // The full check at every kNativeChecks-th call; once stopped, every call says stop.
    bool StopFromNative() override;
    // From now on every instruction throws: the heap is going away.
    void Close() {
        closed_ = true;
        nativeCountdown = 0;
    }

    // The heap, once made: a refused allocation sends the next instruction to the check.
    void SetHeap(duk_hthread* heap) { heap_ = heap; }
    void CheckSoon();

    void SetOwner(JsEngine* owner) { owner_ = owner; }
    JsEngine* Owner() const { return owner_; }

    void EnterRun() {
        timer_.EnterScript();
        stackFloor = ZentaroNativeStackFloor();
    }
    // After the outermost entry the reason of a stop is cleared.
    void LeaveRun();
    int Depth() const { return timer_.Depth(); }
    ScriptRunTimer& Timer() { return timer_; }
    ScriptStopSignal& Signal() { return *stop_; }
    const std::shared_ptr<ScriptStopSignal>& SharedSignal() const { return stop_; }

    StopReason Reason() const { return reason_; }
    std::string StopMessageFor(StopReason reason) const;
    size_t BytesUsed() const { return used_; }

private:
    bool Admits(size_t oldSize, size_t newSize);
    // The next call from the engine's C code runs the full check.
    void Stop(StopReason reason) {
        reason_ = reason;
        nativeCountdown = 0;
    }

    ScriptLimits limits_;
    std::shared_ptr<ScriptStopSignal> stop_;
    ScriptRunTimer timer_;
    JsBlockPool pool_;
    size_t used_ = 0;
    StopReason reason_ = StopReason::None;
    bool closed_ = false;
    JsEngine* owner_ = nullptr;
    duk_hthread* heap_ = nullptr;
};

}  // namespace zentaro::js
