#include <gtest/gtest.h>

#include "project/files/DataFolders.h"
#include "project/files/TextFile.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

TEST(TextFile, SavingCreatesTheFolderAndReplacesTheContent) {
    TempFolder folder;
    const fs::path file = folder / "new/sub/defs.TU2";
    SaveTextFileAtomically(file, std::string("first\r\n\0x", 9));
    EXPECT_EQ(ReadTextFile(file), std::string("first\r\n\0x", 9));
    SaveTextFileAtomically(file, "second");
    EXPECT_EQ(ReadTextFile(file), "second");
    EXPECT_EQ(FolderNames(file.parent_path()), std::vector<std::string>{"defs.TU2"});  // no temporary file left
}

TEST(TextFile, AFailedSaveKeepsWhatWasThereAndSaysWhy) {
    TempFolder folder;
    // A folder where the file should be: the final rename fails after the content was written.
    fs::create_directories(folder / "target.TS2/inside");
    try {
        SaveTextFileAtomically(folder / "target.TS2", "new content");
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("Unable to save file \""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("target.TS2"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(folder / "target.TS2/inside"));
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"target.TS2"});

    // A file where the folder should be: nothing can be created.
    WriteFile(folder / "plain", "kept");
    EXPECT_THROW(SaveTextFileAtomically(folder / "plain/defs.TU2", "x"), EFileError);
    EXPECT_EQ(ReadFile(folder / "plain"), "kept");

    EXPECT_THROW(ReadTextFile(folder / "missing"), EFileError);
}

TEST(DataFolders, UserCopiesHideShippedFilesAndTakeEveryWrite) {
    TempFolder root;
    const DataFolders folders{root / "share", root / "user"};
    WriteFile(folders.shipped / "Zentaro.TS2", "shipped");
    WriteFile(folders.shipped / "b.ta2", "shipped b");
    WriteFile(folders.shipped / "a.TA2", "shipped a");
    WriteFile(folders.shipped / "notes.txt", "");
    fs::create_directories(folders.shipped / "dir.ta2");
    WriteFile(folders.user / "b.ta2", "user b");
    WriteFile(folders.user / "c.ta2", "user c");

    EXPECT_EQ(folders.Find("Zentaro.TS2"), folders.shipped / "Zentaro.TS2");
    EXPECT_EQ(folders.Find("b.ta2"), folders.user / "b.ta2");
    EXPECT_EQ(folders.Find("Zentaro.TU2"), std::nullopt);

    EXPECT_EQ(folders.ListFiles(".ta2"),
              (std::vector<fs::path>{folders.shipped / "a.TA2", folders.user / "b.ta2", folders.user / "c.ta2"}));

    EXPECT_EQ(folders.WritePathFor(folders.shipped / "Zentaro.TS2"), folders.user / "Zentaro.TS2");
    EXPECT_EQ(folders.WritePathFor(root / "share/./a.TA2"), folders.user / "a.TA2");
    EXPECT_EQ(folders.WritePathFor(folders.user / "c.ta2"), folders.user / "c.ta2");
    EXPECT_EQ(folders.WritePathFor(root / "elsewhere/x.TU2"), root / "elsewhere/x.TU2");
}

TEST(DataFolders, UserFolderFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(DefaultUserDataFolder(), fs::path("/tmp/xdg-data/zentaro"));
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    const char* home = std::getenv("HOME");
    EXPECT_EQ(DefaultUserDataFolder(), fs::path(home != nullptr ? home : ".") / ".local/share/zentaro");
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace zentaro::testing
