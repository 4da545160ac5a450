#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zentaro::js {

// Wakes a running engine at a steady rate from a thread of its own. The engine checks its limits
// only every so many instructions or calls of its C code, and a single step of a script may take
// long (a comparison of strings of megabytes); each tick makes the next step run the check, so a
// time limit or a stop request is seen within a tick of any step. The thread is started with the
// first run; between runs it sleeps, and after a while without one it waits for the next.
class JsWatchdog {
public:
    static constexpr std::chrono::milliseconds kTick{25};

    // poke runs on the watchdog's thread, at every tick of a run.
    explicit JsWatchdog(std::function<void()> poke) : poke_(std::move(poke)) {}
    // Stops the thread: no poke runs once it returns.
    ~JsWatchdog() { Stop(); }
    JsWatchdog(const JsWatchdog&) = delete;
    JsWatchdog& operator=(const JsWatchdog&) = delete;

    // The outermost entry into the engine begins and ends.
    void RunStarted();
    void RunEnded() { running_ = false; }
    void Stop();

private:
    void Watch();

    std::function<void()> poke_;
    std::atomic<bool> running_ = false;
    std::atomic<bool> waiting_ = false;  // asleep until the next run
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace zentaro::js
