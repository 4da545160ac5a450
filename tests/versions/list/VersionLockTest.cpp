#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "project/files/TextFile.h"
#include "support/LockProbe.h"
#include "support/TempFolder.h"
#include "support/project/FakeGlobal.h"
#include "versions/list/EVersionList.h"
#include "versions/list/TListVerze.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// The exit code of fn run in a process of its own, as a second instance of the program would.
int InOtherProcess(const std::function<int()>& fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = fn();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 0 when the other process loads the project, 1 when it is refused with "Unable to lock file".
int LoadElsewhere(const fs::path& file, bool lockFiles) {
    return InOtherProcess([&] {
        FakeGlobal global;
        global.lockFiles = lockFiles;
        TListVerze list(global);
        try {
            list.LoadFromFile(file);
            return list.Count() >= 1 ? 0 : 2;
        } catch (const EVersionList& e) {
            return std::string(e.what()) == "Unable to lock file" ? 1 : 3;
        }
    });
}

// Descriptors of this process open on the file.
int OpenDescriptors(const fs::path& file) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (fs::read_symlink(entry.path(), ec) == file) {
            ++count;
        }
    }
    return count;
}

class VersionLock : public ::testing::Test {
protected:
    void SetUp() override {
        TListVerze list(global);
        list.AddNew()->FILENAME = "00000001.DV2";
        list.SaveToFile(file);
    }

    FakeGlobal global;
    TempFolder folder;
    const fs::path file = fs::canonical(folder.Path()) / "project.dp2";
};

TEST_F(VersionLock, LockedProjectKeepsOutASecondInstanceUntilFreed) {
    global.lockFiles = true;
    auto list = std::make_unique<TListVerze>(global);
    list->LoadFromFile(file);
    EXPECT_TRUE(list->Locked());
    EXPECT_EQ(OpenDescriptors(file), 1);
    EXPECT_EQ(LoadElsewhere(file, true), 1);

    // Held all through a save: the file written was locked before it replaced the old one.
    {
        LockProbe probe(file);
        for (int round = 0; round < 50; ++round) {
            list->AddNew()->FILENAME = IntToStrZeroPad(round, 8) + ".DV2";
            list->SaveToFile(file);
            EXPECT_TRUE(list->Locked());
            EXPECT_FALSE(probe.GetsLockNow());
        }
        EXPECT_EQ(probe.Finish(), 0);
    }
    EXPECT_EQ(OpenDescriptors(file), 1);
    EXPECT_EQ(LoadElsewhere(file, true), 1);

    // Saved under another name the list holds that file and lets the old one go.
    const fs::path other = file.parent_path() / "other.dp2";
    list->SaveToFile(other);
    EXPECT_EQ(OpenDescriptors(file), 0);
    EXPECT_EQ(OpenDescriptors(other), 1);
    EXPECT_EQ(LoadElsewhere(file, true), 0);
    EXPECT_EQ(LoadElsewhere(other, true), 1);

    // A file that another program holds is not written over.
    const fs::path theirs = file.parent_path() / "theirs.dp2";
    WriteFile(theirs, "theirs");
    FileLock held;
    std::string reason;
    ASSERT_TRUE(held.Acquire(theirs, reason));
    EXPECT_THROW(list->SaveToFile(theirs), EFileError);
    EXPECT_EQ(ReadFile(theirs), "theirs");
    EXPECT_EQ(list->FileName, other);
    EXPECT_EQ(OpenDescriptors(other), 1);

    list.reset();
    EXPECT_EQ(OpenDescriptors(other), 0);
    EXPECT_EQ(LoadElsewhere(other, true), 0);
}

TEST_F(VersionLock, LoadRefusedByTheLockAppendsNothing) {
    global.lockFiles = true;
    TListVerze holder(global);
    holder.LoadFromFile(file);
    const int code = InOtherProcess([&] {
        FakeGlobal other;
        other.lockFiles = true;
        TListVerze list(other);
        try {
            list.LoadFromFile(file);
        } catch (const EVersionList&) {
            return list.Count() == 0 && !list.Locked() ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(VersionLock, WithoutLockFilesNoDescriptorIsHeld) {
    TListVerze list(global);
    list.LoadFromFile(file);
    list.SetLocked(true);
    EXPECT_FALSE(list.Locked());
    EXPECT_EQ(OpenDescriptors(file), 0);
    EXPECT_EQ(LoadElsewhere(file, true), 0);
    EXPECT_EQ(LoadElsewhere(file, false), 0);
}

}  // namespace
}  // namespace zentaro::testing
