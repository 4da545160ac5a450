#include "scripting/host/ScriptLimits.h"

#include <time.h>

namespace zentaro {

// The coarse monotonic clock: read at every call of a program member, it costs a fraction of the
// fine one, and its few milliseconds of resolution are far below any limit or pump interval.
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
        used_ = 0;
    }
    Resume();
}

void ScriptRunTimer::LeaveScript() {
    Pause();
    --depth_;
}

double ScriptRunTimer::Elapsed() const {
    return used_ + (running_ ? clock_.Seconds() - since_ : 0.0);
}

void ScriptRunTimer::Pause() {
    if (running_) {
        used_ += clock_.Seconds() - since_;
        running_ = false;
    }
}

void ScriptRunTimer::Resume() {
    if (!running_) {
        since_ = clock_.Seconds();
        running_ = true;
    }
}

}  // namespace zentaro
