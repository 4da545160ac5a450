#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/RunProgram.h"

// The readers these tests start (a browser, an office suite) leave helpers behind that would write on
// into the test's folders while the test removes them.
namespace zentaro::testing {
namespace {

// Whether the process runs (a zombie waiting for its parent counts as ended).
bool ProcessRuns(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string id, name, state;
    return static_cast<bool>(stat >> id >> name >> state) && state != "Z" && state != "X";
}

TEST(RunProgramHelpers, WhatTheProgramLeftRunningEndsWithIt) {
    const ProgramResult result = RunProgram({"sh", "-c", "sleep 120 & echo $!"}, "");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::string helper = result.output;
    while (!helper.empty() && (helper.back() == '\n' || helper.back() == '\r')) {
        helper.pop_back();
    }
    ASSERT_FALSE(helper.empty());
    // A safety net, not a bound: a busy machine may take its time to end the helper.
    for (int i = 0; i < 1500 && ProcessRuns(helper); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(ProcessRuns(helper)) << "helper " << helper << " still runs";
}

}  // namespace
}  // namespace zentaro::testing
