#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace zentaro {

// The messages of a run that a limit stopped.
inline constexpr const char* kScriptStoppedMessage = "The script was stopped.";
inline constexpr const char* kScriptTimeLimitMessage = "The script ran longer than %d seconds and was stopped.";
inline constexpr const char* kScriptOutOfMemoryMessage = "The script ran out of memory.";

// Seconds on a steady clock, for the time limit of a run (wall-clock time would jump at a
// daylight-saving change). Tests give a fake one.
class ScriptClock {
public:
    virtual ~ScriptClock() = default;
    virtual double Seconds() const = 0;
};

class SteadyScriptClock final : public ScriptClock {
public:
    double Seconds() const override;
};

struct ScriptLimits {
    // Seconds of script time (time inside program members does not count); 0: no limit.
    int32_t timeLimitSeconds = 60;
    size_t heapLimitBytes = size_t{1} << 30;
};

// The program's request to stop the runs of an engine and of the engines it nests. The first
// engine that reports the stop claims the report, so one Stop shows one message.
class ScriptStopSignal {
public:
    void Request() { requested_ = true; }
    bool Requested() const { return requested_; }
    bool ClaimReport() { return !reported_.exchange(true); }

private:
    std::atomic<bool> requested_ = false;
    std::atomic<bool> reported_ = false;
};

// Lets the window's events through (`pump`, none: nothing) at the first call and then at most once
// every `seconds` of the clock: a run that logs line by line costs what its lines cost, not a pass
// of the event loop each.
std::function<void()> ThrottledPump(const ScriptClock& clock, std::function<void()> pump, double seconds);

// Counts the time a run spends in script code. A run begins at an entry from the program into the
// engine while no other entry is active; the script's calls of program members pause the count,
// entries made from inside them resume it. The clock is read only when the limit is asked until a
// quarter of it has passed since the run began; from then on every pause and resume reads it and
// only the script time from then on counts. A run that passes its limit thus ends within half a
// limit past it (a quarter and the time between two checks), and none ends before it, while the
// many member calls of a short run read no clock.
class ScriptRunTimer {
public:
    explicit ScriptRunTimer(const ScriptClock& clock) : clock_(clock) {}

    void EnterScript();
    void LeaveScript();
    void EnterProgram() { Pause(); }
    void LeaveProgram() { Resume(); }

    // Whether the current run has had more script time than the limit (seconds, above 0).
    bool Exceeds(double limit);
    int Depth() const { return depth_; }

private:
    void Pause();
    void Resume();

    const ScriptClock& clock_;
    int depth_ = 0;
    double began_ = 0;       // the run's start
    bool counting_ = false;  // script time counted since a quarter of the limit passed
    double used_ = 0;
    double since_ = 0;
    bool running_ = false;
};

}  // namespace zentaro
