#include "scripting/host/ScriptLimits.h"

#include <time.h>

namespace zentaro {

// The coarse monotonic clock: read at the calls of program members once a run is long, it costs a
// fraction of the fine one, and its few milliseconds of resolution are far below any limit or pump interval.
double SteadyScriptClock::Seconds() const {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::function<void()> ThrottledPump(const ScriptClock& clock, std::function<void()> pump, double seconds) {
    if (!pump) {
        return {};
    }
    return [&clock, pump = std::move(pump), seconds, last = -1.0]() mutable {
        const double now = clock.Seconds();
        if (last < 0 || now - last >= seconds) {
            last = now;
            pump();
        }
    };
}

void ScriptRunTimer::EnterScript() {
    if (depth_++ == 0) {
        began_ = clock_.Seconds();
        counting_ = false;
        used_ = 0;
    }
    Resume();
}

void ScriptRunTimer::LeaveScript() {
    Pause();
    --depth_;
}

bool ScriptRunTimer::Exceeds(double limit) {
    const double now = clock_.Seconds();
    if (!counting_) {
        // Until now at most a quarter of the limit (and the script time since the last check) was
        // script time: counting the rest exactly ends the run within half a limit past it.
        if (now - began_ >= limit / 4) {
            counting_ = true;
            used_ = 0;
            since_ = now;
        }
        return false;
    }
    return used_ + (running_ ? now - since_ : 0.0) > limit;
}

void ScriptRunTimer::Pause() {
    if (running_) {
        if (counting_) {
            used_ += clock_.Seconds() - since_;
        }
        running_ = false;
    }
}

void ScriptRunTimer::Resume() {
    if (!running_) {
        if (counting_) {
            since_ = clock_.Seconds();
        }
        running_ = true;
    }
}

}  // namespace zentaro
