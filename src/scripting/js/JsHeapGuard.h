#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "scripting/host/ScriptLimits.h"
#include "scripting/js/JsBlockPool.h"
#include "scripting/js/JsWatchdog.h"
#include "scripting/js/duktape/DuktapeHooks.h"

namespace zentaro::js {

class JsEngine;

enum class StopReason { None, Stopped, TimedOut, OutOfMemory };

// The limits of one engine's heap: its allocator counts the bytes against the cap, and the
// engine's execution check stops a run on the stop signal, the time limit or a refused
// allocation. Once a run is stopped every instruction throws until the outermost entry has left
// the engine; the reason is then forgotten (the stop signal stays). While a run goes on, a
// watchdog makes the check run at every tick whatever the script does, and the check then lets
// the window's events through when the run has a pump (the console's, so that its Stop is seen).
class JsHeapGuard final : public DukExecCheck {
public:
    JsHeapGuard(const ScriptClock& clock, ScriptLimits limits, std::shared_ptr<ScriptStopSignal> stop,
                std::function<void()> pump = {});

    // The heap's memory functions; udata is the guard.
    static void* Alloc(void* udata, size_t size);
    static void* Realloc(void* udata, void* ptr, size_t size);
    static void Free(void* udata, void* ptr);

    bool StopNow() override;
    // The full check at every kNativeChecks-th call; once stopped, every call says stop.
    bool StopFromNative() override;
    // From now on every instruction throws: the heap is going away. The watchdog is stopped.
    void Close() {
        watchdog_.Stop();
        closed_ = true;
        nativeCountdown.store(0, std::memory_order_relaxed);
    }
    // The check at a step of a built-in of our own (a search of a long text): RangeError once the
    // run is to stop.
    static void CheckFromNative(duk_hthread* ctx);

    // The heap, once made: a refused allocation sends the next instruction to the check.
    void SetHeap(duk_hthread* heap) { heap_ = heap; }
    void CheckSoon();

    void SetOwner(JsEngine* owner) { owner_ = owner; }
    JsEngine* Owner() const { return owner_; }

    // A setup entry (see JsEngine::Entry) made from outside any run is not stopped: the stop
    // signal and the time limit wait for the next entry.
    void EnterRun(bool setup = false) {
        if (timer_.Depth() == 0) {
            setup_ = setup;
            watchdog_.RunStarted();
        }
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
        nativeCountdown.store(0, std::memory_order_relaxed);
    }
    // The watchdog's tick, on its thread: the next step of the run checks.
    void Poke();
    // At a tick, the pump.
    void Pump();

    ScriptLimits limits_;
    std::shared_ptr<ScriptStopSignal> stop_;
    ScriptRunTimer timer_;
    JsBlockPool pool_;
    size_t used_ = 0;
    StopReason reason_ = StopReason::None;
    bool closed_ = false;
    bool setup_ = false;
    JsEngine* owner_ = nullptr;
    duk_hthread* heap_ = nullptr;
    std::function<void()> pump_;
    std::atomic<bool> ticked_ = false;
    bool pumping_ = false;
    JsWatchdog watchdog_{[this] { Poke(); }};
};

}  // namespace zentaro::js
