#include "scripting/js/JsHeapGuard.h"

#include <cstdlib>
#include <cstring>

#include "duktape.h"
#include "model/common/Text.h"

namespace zentaro::js {

namespace {

// Calls from the engine's C code between two full checks: a clock reading costs about as much as
// a step of a regular expression.
constexpr int kNativeChecks = 256;

// Each block starts with its size; the header keeps the block's alignment.
constexpr size_t kHeader = alignof(std::max_align_t);

size_t& SizeOf(void* block) {
    return *static_cast<size_t*>(block);
}

}  // namespace

JsHeapGuard::JsHeapGuard(const ScriptClock& clock, ScriptLimits limits, std::shared_ptr<ScriptStopSignal> stop,
                         std::function<void()> pump)
    : limits_(limits),
      stop_(stop ? std::move(stop) : std::make_shared<ScriptStopSignal>()),
      timer_(clock),
      pump_(std::move(pump)) {}

void JsHeapGuard::Poke() {
    ticked_.store(true, std::memory_order_relaxed);
    nativeCountdown.store(0, std::memory_order_relaxed);
    if (heap_ != nullptr) {
        ZentaroDukInterruptNow(heap_);
    }
}

// The window's events may start nothing that runs in this engine (the console's Run is its Stop
// meanwhile); a pump inside the pump is not started.
void JsHeapGuard::Pump() {
    if (ticked_.load(std::memory_order_relaxed) && ticked_.exchange(false) && pump_ && !pumping_ && !closed_) {
        pumping_ = true;
        pump_();
        pumping_ = false;
    }
}

void JsHeapGuard::CheckFromNative(duk_hthread* ctx) {
    duk_memory_functions functions;
    duk_get_memory_functions(ctx, &functions);
    auto& guard = *static_cast<JsHeapGuard*>(functions.udata);
    guard.Pump();
    if (guard.StopNow()) {
        guard.CheckSoon();
        duk_range_error(ctx, "execution timeout");
    }
}

bool JsHeapGuard::Admits(size_t oldSize, size_t newSize) {
    if (newSize > oldSize && newSize - oldSize > limits_.heapLimitBytes - used_) {
        Stop(StopReason::OutOfMemory);
        CheckSoon();
        return false;
    }
    return true;
}

void* JsHeapGuard::Alloc(void* udata, size_t size) {
    auto& self = *static_cast<JsHeapGuard*>(udata);
    if (size == 0 || !self.Admits(0, size)) {
        return nullptr;
    }
    void* block = self.pool_.Allocate(kHeader + size);
    if (block == nullptr) {
        return nullptr;
    }
    SizeOf(block) = size;
    self.used_ += size;
    return static_cast<char*>(block) + kHeader;
}

void* JsHeapGuard::Realloc(void* udata, void* ptr, size_t size) {
    if (ptr == nullptr) {
        return Alloc(udata, size);
    }
    if (size == 0) {
        Free(udata, ptr);
        return nullptr;
    }
    auto& self = *static_cast<JsHeapGuard*>(udata);
    void* block = static_cast<char*>(ptr) - kHeader;
    const size_t oldSize = SizeOf(block);
    if (!self.Admits(oldSize, size)) {
        return nullptr;
    }
    void* grown = self.pool_.Resize(block, kHeader + oldSize, kHeader + size);
    if (grown == nullptr) {
        return nullptr;
    }
    SizeOf(grown) = size;
    self.used_ = self.used_ - oldSize + size;
    return static_cast<char*>(grown) + kHeader;
}

void JsHeapGuard::Free(void* udata, void* ptr) {
    if (ptr == nullptr) {
        return;
    }
    auto& self = *static_cast<JsHeapGuard*>(udata);
    void* block = static_cast<char*>(ptr) - kHeader;
    self.used_ -= SizeOf(block);
    self.pool_.Release(block, kHeader + SizeOf(block));
}

bool JsHeapGuard::StopNow() {
    if (closed_ || reason_ != StopReason::None) {
        return true;
    }
    if (setup_) {
        return false;
    }
    Pump();
    // The clock first: a stop asked while it is read is seen by this check.
    const bool late = limits_.timeLimitSeconds > 0 && timer_.Exceeds(limits_.timeLimitSeconds);
    if (stop_->Requested()) {
        Stop(StopReason::Stopped);
    } else if (late) {
        Stop(StopReason::TimedOut);
    }
    return reason_ != StopReason::None;
}

bool JsHeapGuard::StopFromNative() {
    // Making the heap runs the engine's C code outside any run, where a stop has no one to catch it.
    if (timer_.Depth() == 0 && !closed_) {
        nativeCountdown.store(kNativeChecks, std::memory_order_relaxed);
        return false;
    }
    if (closed_ || reason_ != StopReason::None) {
        nativeCountdown.store(0, std::memory_order_relaxed);
        return true;
    }
    nativeCountdown.store(kNativeChecks, std::memory_order_relaxed);
    if (!StopNow()) {
        return false;
    }
    CheckSoon();
    return true;
}

void JsHeapGuard::CheckSoon() {
    if (heap_ != nullptr) {
        ZentaroDukCheckSoon(heap_);
    }
}

void JsHeapGuard::LeaveRun() {
    timer_.LeaveScript();
    if (timer_.Depth() == 0) {
        watchdog_.RunEnded();
        reason_ = StopReason::None;
        setup_ = false;
        stackFloor = UINTPTR_MAX;
    }
}

std::string JsHeapGuard::StopMessageFor(StopReason reason) const {
    switch (reason) {
        case StopReason::Stopped:
            return kScriptStoppedMessage;
        case StopReason::TimedOut:
            return Format(kScriptTimeLimitMessage, limits_.timeLimitSeconds);
        case StopReason::OutOfMemory:
            return kScriptOutOfMemoryMessage;
        case StopReason::None:
            break;
    }
    return {};
}

}  // namespace zentaro::js
