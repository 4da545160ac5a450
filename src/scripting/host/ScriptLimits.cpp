#include "scripting/host/ScriptLimits.h"

#include <chrono>

namespace zentaro {

double SteadyScriptClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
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
