#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Inputs that a reader must refuse rather than wait for or read without end: a FIFO nobody writes
// to, a FIFO that a writer keeps filling, and a file larger than the reader takes. A reader that
// waited or read on would hang the test or fill the memory; here it ends after a while with
// whatever it made of the input, so that the test fails instead.
namespace zentaro::testing {

struct EndlessInputOutcome {
    std::string input;
    std::string message;  // what the reader said; empty when it said nothing
};

// Runs read on each input (a file named `name` in the folder) and collects what it said.
// tooLarge is the size the reader must refuse.
inline std::vector<EndlessInputOutcome> ReadEndlessInputs(
    const std::filesystem::path& folder, const std::string& name, size_t tooLarge,
    const std::function<std::string(const std::filesystem::path&)>& read) {
    std::vector<EndlessInputOutcome> outcomes;

    // A FIFO without a writer: after a while a writer comes and goes, so that a reader that
    // waited for one sees an empty input.
    {
        const std::filesystem::path fifo = folder / ("idle-" + name);
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::atomic<bool> done = false;
        std::thread watchdog([&] {
            for (int tick = 0; tick < 100 && !done; ++tick) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!done) {
                const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                }
            }
        });
        outcomes.push_back({"FIFO without a writer", read(fifo)});
        done = true;
        watchdog.join();
    }

    // A FIFO that a writer fills as fast as it is read; it stops past tooLarge, so that a reader
    // that reads on reaches an end.
    {
        const std::filesystem::path fifo = folder / ("fed-" + name);
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::atomic<bool> done = false;
        std::thread writer([&] {
            // Read-write: the open never waits, and the writer never makes the pipe end.
            const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            const std::string block(65536, '<');
            size_t written = 0;
            while (fd >= 0 && !done && written <= tooLarge) {
                const ssize_t n = ::write(fd, block.data(), block.size());
                if (n > 0) {
                    written += static_cast<size_t>(n);
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            if (fd >= 0) {
                ::close(fd);
            }
        });
        outcomes.push_back({"FIFO with an endless writer", read(fifo)});
        done = true;
        writer.join();
    }

    // A regular file larger than the reader takes (sparse: it costs no disk).
    {
        const std::filesystem::path large = folder / ("large-" + name);
        const int fd = ::open(large.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(tooLarge) + 1), 0);
        ::close(fd);
        outcomes.push_back({"a file too large", read(large)});
    }
    return outcomes;
}

// Each outcome's message names the file and why it was not read.
inline void ExpectEndlessInputsRefused(const std::vector<EndlessInputOutcome>& outcomes, const std::string& name) {
    ASSERT_EQ(outcomes.size(), 3u);
    const char* reasons[] = {"it is not a regular file", "it is not a regular file", "it holds more than"};
    for (size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_NE(outcomes[i].message.find(reasons[i]), std::string::npos)
            << outcomes[i].input << ": " << outcomes[i].message;
        EXPECT_NE(outcomes[i].message.find(name), std::string::npos)
            << outcomes[i].input << ": " << outcomes[i].message;
    }
}

}  // namespace zentaro::testing
