#include "scripting/js/JsWatchdog.h"

namespace zentaro::js {

namespace {

// Ticks without a run before the thread waits for the next one: runs that follow one another
// closely (a template's macros) do not wake it each time.
constexpr int kIdleTicks = 40;

}  // namespace

void JsWatchdog::RunStarted() {
    running_ = true;
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Watch(); });
    } else if (waiting_) {
        const std::lock_guard lock(mutex_);
        wake_.notify_one();
    }
}

void JsWatchdog::Stop() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void JsWatchdog::Watch() {
    std::unique_lock lock(mutex_);
    int idle = 0;
    while (!quit_) {
        if (running_) {
            idle = 0;
            // Under the lock: Stop waits for a poke under way.
            poke_();
        } else if (++idle > kIdleTicks) {
            waiting_ = true;
            wake_.wait(lock, [this] { return quit_ || running_; });
            waiting_ = false;
            idle = 0;
            continue;
        }
        wake_.wait_for(lock, kTick, [this] { return quit_; });
    }
}

}  // namespace zentaro::js
