/*
 * Checks how paths are joined, how a backup's name is derived from a file's name, and how
 * BackupFile acts on a real directory. The pure text helpers run as plain tests; the backup tests
 * use the TempDir fixture, which gives each one a fresh directory and removes it afterwards. They
 * set up files, call BackupFile, then compare both its result and what is left on disk.
 */
#include "model/common/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zentaro;

namespace {

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the directories of different tests apart. The same name can come
        // up again in a later run, so leftovers are removed before the directory is created.
        dir_ = fs::temp_directory_path() /
               ("zentaro-paths-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a failed clean-up does not fail the
        // test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the next step. Binary mode keeps line ends as given.
    void Write(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir_;
};

}  // namespace

TEST(Paths, JoinPathAndTrailingSeparator) {
    EXPECT_EQ(JoinPath("/x", "f"), "/x/f");
    EXPECT_EQ(JoinPath("/x/", "f"), "/x/f");
    EXPECT_EQ(JoinPath("", "f"), "f");
    EXPECT_EQ(JoinPath("C:\\x", "f"), "C:/x/f");
    EXPECT_EQ(JoinPath("C:\\x\\", "sub\\f"), "C:/x/sub/f");
    EXPECT_EQ(AddTrailingSeparator(" /a/b "), "/a/b/");
    EXPECT_EQ(AddTrailingSeparator("/a/b/"), "/a/b/");
    EXPECT_EQ(AddTrailingSeparator("a\\b\\"), "a/b/");
    // Blank input stays empty; a lone "/" would turn it into the root directory.
    EXPECT_EQ(AddTrailingSeparator("  "), "");
}

TEST(Paths, BackupFileNames) {
    // The extension's first character becomes "~", so "dm2" gives "~m2". Without an extension, or
    // with only a dot, ".bak" is used.
    EXPECT_EQ(BackupFileName("/d/model.dm2"), "/d/model.~m2");
    EXPECT_EQ(BackupFileName("/d/model.dmx"), "/d/model.~mx");
    EXPECT_EQ(BackupFileName("/d/model"), "/d/model.bak");
    EXPECT_EQ(BackupFileName("/d/model."), "/d/model.bak");
    EXPECT_EQ(BackupFileName("/d/a.b.txt"), "/d/a.b.~xt");
}

TEST_F(TempDir, BackupKeepsTheFileAndReplacesAReadOnlyOldBackup) {
    const fs::path model = dir_ / "model.dm2";
    Write(model, "new");
    Write(dir_ / "model.~m2", "old");
    fs::permissions(dir_ / "model.~m2", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const BackupResult result = BackupFile(model);
    EXPECT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.backup, dir_ / "model.~m2");
    EXPECT_EQ(Read(dir_ / "model.~m2"), "new");
    EXPECT_EQ(Read(model), "new");

    // A save that replaces the file by rename leaves the backup's content alone.
    Write(dir_ / "tmp", "newer");
    fs::rename(dir_ / "tmp", model);
    EXPECT_EQ(Read(dir_ / "model.~m2"), "new");
}

// A link in the backup's place is replaced by the backup; what it leads to keeps its content and
// its permissions.
TEST_F(TempDir, ALinkInTheBackupsPlaceGoesWithoutItsTargetBeingTouched) {
    const fs::path model = dir_ / "model.dm2";
    Write(model, "new");
    Write(dir_ / "theirs", "theirs");
    // The target is read-only so that both mistakes would show: writing through the link changes
    // its content, and making it writable first changes its permissions.
    fs::permissions(dir_ / "theirs", fs::perms::owner_read);
    fs::create_symlink("theirs", dir_ / "model.~m2");

    const BackupResult result = BackupFile(model);
    EXPECT_TRUE(result.Ok()) << result.error;
    EXPECT_FALSE(fs::is_symlink(dir_ / "model.~m2"));
    EXPECT_EQ(Read(dir_ / "model.~m2"), "new");
    EXPECT_EQ(Read(dir_ / "theirs"), "theirs");
    EXPECT_EQ(fs::status(dir_ / "theirs").permissions(), fs::perms::owner_read);
}

TEST_F(TempDir, BackupOfMissingFileDoesNothing) {
    const BackupResult result = BackupFile(dir_ / "absent.dm2");
    // A missing source counts as success, so only the empty backup path tells a caller that no
    // copy was made.
    EXPECT_TRUE(result.Ok());
    EXPECT_TRUE(result.backup.empty());
    EXPECT_FALSE(fs::exists(dir_ / "absent.~m2"));
}

TEST_F(TempDir, BackupFailureIsReported) {
    const fs::path model = dir_ / "model";
    Write(model, "data");
    fs::create_directories(dir_ / "model.bak" / "in-the-way");  // a backup name that cannot be removed
    const BackupResult result = BackupFile(model);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find("model.bak"), std::string::npos) << result.error;
    EXPECT_EQ(Read(model), "data");
}
