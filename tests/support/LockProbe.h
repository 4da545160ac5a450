#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "project/projekt/FileLock.h"

namespace zentaro::testing {

// A second program beside the test that opens the same file: it asks for the file's lock as
// opening a model or a version project does, at once when told and over and over in between, and counts the times it
// got it on its own.
class LockProbe {
public:
    explicit LockProbe(const std::filesystem::path& file) {
        int toProbe[2];
        int fromProbe[2];
        if (::pipe(toProbe) != 0 || ::pipe(fromProbe) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only its own pipes: a copy of the test's lock descriptor would hold the test's lock.
            const int in = ::fcntl(toProbe[0], F_DUPFD, 1000);
            const int out = ::fcntl(fromProbe[1], F_DUPFD, 1000);
            if (in < 0 || out < 0 || ::close_range(3, 999, 0) != 0) {
                ::_exit(102);
            }
            ::fcntl(in, F_SETFL, O_NONBLOCK);
            int got = 0;
            for (;;) {
                char order = 0;
                const bool told = ::read(in, &order, 1) == 1;
                if (told && order == 'q') {
                    ::_exit(std::min(got, 100));
                }
                FileLock lock;
                std::string error;
                const bool held = lock.Acquire(file, error);
                if (told) {
                    const char answer = held ? '1' : '0';
                    if (::write(out, &answer, 1) != 1) {
                        ::_exit(101);
                    }
                } else if (held) {
                    ++got;
                }
            }
        }
        ::close(toProbe[0]);
        ::close(fromProbe[1]);
        to_ = toProbe[1];
        from_ = fromProbe[0];
    }
    ~LockProbe() {
        if (pid_ > 0) {
            Finish();
        }
    }

    // Whether the other program gets the lock now.
    bool GetsLockNow() {
        char answer = 0;
        return ::write(to_, "t", 1) == 1 && ::read(from_, &answer, 1) == 1 && answer == '1';
    }
    // Ends the other program: the times it got the lock on its own.
    int Finish() {
        int status = 0;
        if (::write(to_, "q", 1) != 1 || ::waitpid(pid_, &status, 0) != pid_) {
            status = -1;
        }
        ::close(to_);
        ::close(from_);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

}  // namespace zentaro::testing
