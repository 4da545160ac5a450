/*
 * Checks the decisions behind opening files and restoring a desktop without creating a window:
 * where a file dialog starts, what the command line asks for, when two names mean one file, and
 * how saved windows pass through a settings hive. The functions get what they need as arguments,
 * so a case takes a temporary folder, a list of strings or a hive filled by hand. Desktop tests
 * write and read through the same hive object, which keeps them to the key layout and the
 * defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "project/settings/SettingsHive.h"
#include "shell/logic/mainwindow/FileNames.h"
#include "shell/logic/mainwindow/SavedDesktop.h"
#include "support/TempFolder.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using Kind = CommandLineAction::Kind;

TEST(DialogFolder, TheFirstCandidateThatIsAnExistingFolder) {
    TempFolder folder;
    fs::create_directories(folder / "last");
    const fs::path file = folder / "model.dm2";
    std::ofstream(file) << "x";
    // Both candidates exist here, so the order of the list alone decides.
    EXPECT_EQ(FirstExistingFolder({folder / "last", folder.Path()}), folder / "last");
    // An empty path, a missing folder and a plain file are passed over in turn, and the fourth
    // candidate wins. The file exists, so a mere existence test would wrongly stop at it.
    EXPECT_EQ(FirstExistingFolder({"", folder / "gone", file, folder.Path()}), folder.Path());
    // With no usable candidate the result is an empty path, not an error.
    EXPECT_EQ(FirstExistingFolder({"", folder / "gone"}), fs::path());
}

TEST(DialogFolder, AWindowShowsTheFileNameAbsolute) {
    TempFolder folder;
    const fs::path before = fs::current_path();
    // Relative names resolve against the current folder, which the whole process shares. It is put
    // back at the end, or later tests would resolve their names here.
    fs::current_path(folder.Path());
    const std::vector<std::pair<std::string, fs::path>> cases{
        {"model.dm2", folder / "model.dm2"},
        {"./sub/../model.dm2", folder / "model.dm2"},
        {"/tmp/x/./y.dm2", "/tmp/x/y.dm2"},
        {"", ""},
    };
    // There is no folder "sub", yet "./sub/../model.dm2" still shrinks to the plain name. An empty
    // name stays empty and does not turn into the current folder.
    for (const auto& [given, shown] : cases) {
        EXPECT_EQ(AbsoluteFileName(given), shown.string()) << given;
    }
    fs::current_path(before);
}

TEST(CommandLine, DecidesByTheNumberOfArguments) {
    struct Case {
        std::vector<std::string> arguments;
        Kind kind;
        std::string file;
        std::string message;
    };
    // One argument is a file or the embedding switch, two are a switch and a file, and three are
    // an error whatever they hold. Blanks around an argument and the letter case of a switch do
    // not count.
    const std::vector<Case> cases{
        {{}, Kind::None, "", ""},
        {{"-embedding"}, Kind::None, "", ""},
        {{" -EMBEDDING "}, Kind::None, "", ""},
        {{"/tmp/x.dm2"}, Kind::Open, "/tmp/x.dm2", ""},
        {{"/p", "/tmp/x.dm2"}, Kind::Print, "/tmp/x.dm2", ""},
        {{"-P", " /tmp/x.dm2 "}, Kind::Print, "/tmp/x.dm2", ""},
        {{"/X", "/tmp/x.dm2"}, Kind::Error, "", "Invalid parameters"},
        {{"/P", "a", "b"}, Kind::Error, "", "Invalid number of parameters"},
    };
    for (const Case& c : cases) {
        // No file is open from the desktop here, so the arguments alone decide.
        const CommandLineAction action = DecideCommandLine(c.arguments, {});
        EXPECT_EQ(action.kind, c.kind) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(action.file, c.file);
        EXPECT_EQ(action.message, c.message);
    }
}

TEST(CommandLine, AFileTheDesktopOpenedIsNotOpenedAgain) {
    TempFolder folder;
    testing::WriteFile(folder / "Model.dm2", "x");
    const std::string name = (folder / "Model.dm2").string();
    // The extra "." makes the two strings differ while both name the same file, so comparing the
    // text would open the model twice.
    const std::string sameFile = (folder.Path() / "." / "Model.dm2").string();
    EXPECT_EQ(DecideCommandLine({sameFile}, {name}).kind, Kind::None);
    // Letter case tells files apart.
    const std::string otherCase = (folder / "MODEL.dm2").string();
    EXPECT_EQ(DecideCommandLine({otherCase}, {name}).kind, Kind::Open);
}

TEST(FileNames, CanonicalNamesAreAbsoluteAndResolveLinks) {
    TempFolder folder;
    testing::WriteFile(folder / "a" / "m.dm2", "x");
    fs::create_directory_symlink(folder / "a", folder / "link");
    const std::string direct = CanonicalFileName(folder / "a" / "m.dm2");
    EXPECT_TRUE(fs::path(direct).is_absolute());
    EXPECT_EQ(CanonicalFileName(folder / "link" / ".." / "a" / "m.dm2"), direct);
    EXPECT_EQ(CanonicalFileName(folder / "link" / "m.dm2"), direct);
    // Neither "missing" nor "new.dm2" exists. A file about to be created must get its canonical
    // name as well.
    EXPECT_EQ(CanonicalFileName(folder / "missing" / ".." / "new.dm2"), (folder.Path() / "new.dm2").string());
    EXPECT_EQ(CanonicalFileName(""), "");
}

TEST(FileNames, VersionProjectsByExtension) {
    EXPECT_TRUE(IsVersionProject("/m/p.dp2"));
    EXPECT_TRUE(IsVersionProject(" /m/p.DP2 "));
    EXPECT_FALSE(IsVersionProject("/m/p.dm2"));
    // Without a dot "dp2" is the file's name and not its extension.
    EXPECT_FALSE(IsVersionProject("/m/dp2"));
}

TEST(SavedDesktop, ReadsInNumericOrderWithDefaults) {
    SettingsHive user{"unused.ini"};
    const std::string key = kSavedDesktopKey;
    // As text "f10" sorts before "f2", and it is also written first, so only a numeric comparison
    // returns window 2 ahead of window 10.
    user.Write(key + "\\f10", "FileName", "/m/ten.dm2");
    user.Write(key + "\\f2", "FileName", "/m/two.dm2");
    user.Write(key + "\\f2", "Left", "5");
    user.Write(key + "\\f2", "WindowState", "2");
    // A value that is no number counts as missing. Window 2 thus keeps its 5 and its state 2, gets
    // 20 for Top, and 300 for both fields nobody wrote.
    user.Write(key + "\\f2", "Top", "junk");
    user.Write(key + "\\other", "FileName", "/m/skip.dm2");
    // "f02" also reads as 2 but is not the spelling used for that index, so it must neither add a
    // third window nor replace f2.
    user.Write(key + "\\f02", "FileName", "/m/skip.dm2");
    const std::vector<DesktopWindow> windows = ReadSavedDesktop(user);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0], (DesktopWindow{2, "/m/two.dm2", 5, 20, 300, 300, 2}));
    EXPECT_EQ(windows[1].fileName, "/m/ten.dm2");
    EXPECT_EQ(windows[1].index, 10);
}

TEST(SavedDesktop, WritingReplacesTheWholeDesktop) {
    SettingsHive user{"unused.ini"};
    // This leftover has an index that the new desktop lacks, so it would survive if writing only
    // overwrote matching keys.
    user.Write(std::string(kSavedDesktopKey) + "\\f7", "FileName", "/m/old.dm2");
    // The gap between 0 and 3 shows that a key is named after the window's index and not after its
    // place in the list.
    const std::vector<DesktopWindow> windows{{0, "/m/a.dm2", 1, 2, 3, 4, 0}, {3, "/m/b.dm2", 10, 20, 30, 40, 1}};
    WriteSavedDesktop(user, windows);
    EXPECT_EQ(ReadSavedDesktop(user), windows);
    // The last window is written first.
    EXPECT_EQ(user.SubKeyNames(kSavedDesktopKey), (std::vector<std::string>{"f3", "f0"}));
}

}  // namespace
}  // namespace zentaro
