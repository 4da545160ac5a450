#pragma once

#include <pthread.h>
#include <time.h>

namespace zentaro::testing {

// The processor time of one thread, from any thread: what a test bounds in place of the wall
// clock, which other processes and other threads of the test stretch.
class ThreadCpuTime {
public:
    // Of the calling thread.
    ThreadCpuTime() { pthread_getcpuclockid(pthread_self(), &clock_); }

    double Seconds() const {
        timespec now{};
        clock_gettime(clock_, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

private:
    clockid_t clock_ = CLOCK_THREAD_CPUTIME_ID;
};

}  // namespace zentaro::testing
