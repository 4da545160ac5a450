#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "project/files/AtomicFile.h"
#include "project/files/DataFolders.h"
#include "project/files/TextFile.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

TEST(TextFile, SavingReplacesTheContentAndAMissingFolderIsNotMade) {
    TempFolder folder;
    const fs::path file = folder / "defs.TU2";
    SaveTextFileAtomically(file, std::string("first\r\n\0x", 9));
    EXPECT_EQ(ReadTextFile(file), std::string("first\r\n\0x", 9));
    SaveTextFileAtomically(file, "second");
    EXPECT_EQ(ReadTextFile(file), "second");
    EXPECT_EQ(FolderNames(file.parent_path()), std::vector<std::string>{"defs.TU2"});  // no temporary file left

    const fs::path missing = folder / "new/sub/defs.TU2";
    for (const bool stream : {false, true}) {
        try {
            if (stream) {
                SaveStreamAtomically(missing, [](std::ostream& out) { out << "x"; });
            } else {
                SaveTextFileAtomically(missing, "x");
            }
            FAIL() << "no error";
        } catch (const EFileError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to save file \"" + missing.string() + "\": the folder \"" +
                                                 missing.parent_path().string() + "\" does not exist");
        }
        EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"defs.TU2"});
    }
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

// The size a file reports is a hint only: files that report none are read to their end, and a
// folder is an error rather than empty content.
TEST(TextFile, ReadingGoesToTheEndWhateverTheSizeSays) {
    EXPECT_NE(ReadTextFile("/proc/self/status").find("Name:"), std::string::npos);
    TempFolder folder;
    const std::string big(100000, 'x');
    WriteFile(folder / "big", big);
    EXPECT_EQ(ReadTextFile(folder / "big"), big);
    EXPECT_THROW(ReadTextFile(folder.Path()), EFileError);
}

// Only regular files are read, and none past the reader's bound: a FIFO is refused without
// waiting for a writer, a device or a folder without reading, and a file that says it is smaller
// than it turns out to be ends at the bound.
TEST(TextFile, InputWithoutEndIsRefused) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zeros");
    WriteFile(folder / "exact", std::string(1000, 'x'));
    struct Case {
        fs::path file;
        size_t maxBytes;
        const char* reason;  // nullptr: read
    };
    for (const Case& c :
         {Case{folder / "fifo", kMaxReadBytes, "it is not a regular file"},
          Case{folder / "zeros", kMaxReadBytes, "it is not a regular file"},
          Case{folder.Path(), kMaxReadBytes, "it is a folder"},
          Case{"/proc/self/maps", 100, "it holds more than 100 bytes"},  // says it is empty
          Case{folder / "exact", 999, "it holds more than 999 bytes"}, Case{folder / "exact", 1000, nullptr}}) {
        SCOPED_TRACE(c.file.string());
        try {
            EXPECT_EQ(ReadTextFile(c.file, c.maxBytes).size(), 1000u);
            EXPECT_EQ(c.reason, nullptr);
        } catch (const EFileError& e) {
            ASSERT_NE(c.reason, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.file.string()), std::string::npos) << e.what();
        }
        // The streaming reader keeps the same bounds.
        try {
            FileReader reader(c.file, c.maxBytes);
            std::vector<char> buffer(64);
            while (reader.Read(buffer.data(), buffer.size()) > 0) {
            }
            EXPECT_EQ(c.reason, nullptr);
        } catch (const EFileError& e) {
            EXPECT_NE(c.reason, nullptr) << e.what();
        }
    }
}

// A link stays a link; the file it leads to (through further links, relative or absolute, or not
// there yet) takes the content.
TEST(TextFile, SavingThroughALinkReplacesItsTarget) {
    TempFolder folder;
    fs::create_directories(folder / "real");
    fs::create_directories(folder / "work");
    WriteFile(folder / "real/model.dm2", "old");
    fs::create_symlink(folder / "real/model.dm2", folder / "work/absolute.dm2");
    fs::create_symlink("../real/model.dm2", folder / "work/relative.dm2");
    fs::create_symlink("relative.dm2", folder / "work/chained.dm2");
    fs::create_symlink("../real/later.dm2", folder / "work/dangling.dm2");

    struct Case {
        const char* link;
        const char* target;
    };
    for (const Case& c : {Case{"work/absolute.dm2", "real/model.dm2"}, Case{"work/relative.dm2", "real/model.dm2"},
                          Case{"work/chained.dm2", "real/model.dm2"}, Case{"work/dangling.dm2", "real/later.dm2"}}) {
        SaveTextFileAtomically(folder / c.link, c.link);
        EXPECT_TRUE(fs::is_symlink(folder / c.link)) << c.link;
        EXPECT_EQ(ReadFile(folder / c.target), c.link);
    }
    EXPECT_EQ(FolderNames(folder / "real"), (std::vector<std::string>{"later.dm2", "model.dm2"}));

    fs::create_symlink("loop2", folder / "work/loop1");
    fs::create_symlink("loop1", folder / "work/loop2");
    EXPECT_THROW(SaveTextFileAtomically(folder / "work/loop1", "x"), EFileError);
}

// A folder, a FIFO or a device in the file's place is refused before anything is written.
TEST(TextFile, WhatIsNoRegularFileIsNotReplaced) {
    TempFolder folder;
    fs::create_directories(folder / "folder.dm2");
    ASSERT_EQ(::mkfifo((folder / "fifo.dm2").c_str(), 0600), 0);
    fs::create_symlink(folder / "fifo.dm2", folder / "to-fifo.dm2");
    std::vector<std::pair<std::string, std::string>> cases = {
        {"folder.dm2", "is a folder"}, {"fifo.dm2", "is not a regular file"}, {"to-fifo.dm2", "is not a regular file"}};
    // A device node only where the test may make one.
    if (::mknod((folder / "null.dm2").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        cases.emplace_back("null.dm2", "is not a regular file");
    }
    for (const auto& [name, reason] : cases) {
        try {
            SaveTextFileAtomically(folder / name, "content");
            ADD_FAILURE() << name << " was written";
        } catch (const EFileError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::is_regular_file(folder / name)) << name;
    }
    EXPECT_TRUE(fs::is_fifo(folder / "fifo.dm2"));
    EXPECT_TRUE(fs::is_symlink(folder / "to-fifo.dm2"));
    for (const auto& name : FolderNames(folder.Path())) {
        EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
}

// The file as one that nobody wrote to for ten minutes.
void Age(const fs::path& file) {
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::minutes(10));
}

// Where a save is killed: while it writes, as it hands its finished temporary to the caller's
// lock, or just before the rename.
enum class KillPoint { Writing, TakingTemporary, BeforeRename };

// The temporary file a save killed on the way left some minutes ago: a child process saves and ends
// at that point.
fs::path KilledSave(const fs::path& file, KillPoint point = KillPoint::Writing) {
    const pid_t child = ::fork();
    if (child == 0) {
        AtomicSaveOptions options;
        const auto kill = [](const fs::path&) { ::_exit(0); };
        if (point == KillPoint::TakingTemporary) {
            options.takeTemporary = kill;
        } else if (point == KillPoint::BeforeRename) {
            options.beforeRename = kill;
        }
        SaveStreamAtomically(
            file,
            [point](std::ostream& out) {
                out << "half" << std::flush;
                if (point == KillPoint::Writing) {
                    ::_exit(0);
                }
                out << " and the rest";
            },
            options);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string ofChild = "." + std::to_string(child) + ".";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp") && name.find(ofChild) != std::string::npos) {
            Age(entry.path());
            return entry.path();
        }
    }
    ADD_FAILURE() << "the killed save left no temporary file";
    return {};
}

// Whether the file carries the mark of a save's temporary file (not where the file system keeps
// no extended attributes).
bool MarkedAsTemporary(const fs::path& file) {
    char mark[4];
    return ::getxattr(file.c_str(), "user.zentaro.unfinished-save", mark, sizeof mark) >= 0;
}

// What saves killed on the way left behind goes with the next save in that folder. Files of the
// same names that this program did not leave stay: those of running saves, files of other names,
// links (and what they lead to), a file with a second name, a file without the mark a save gives
// its temporary file.
TEST(TextFile, StaleTemporaryFilesAreRemovedBeforeASaveAndNothingElse) {
    TempFolder folder;
    const fs::path left = KilledSave(folder / "model.dm2");
    ASSERT_FALSE(left.empty());
    if (!MarkedAsTemporary(left)) {
        GTEST_SKIP() << "the file system keeps no extended attributes: nothing is swept";
    }
    const fs::path linked = KilledSave(folder / "linked.dm2");
    fs::create_hard_link(linked, folder / "second name");
    const std::string running = std::to_string(::getppid());
    for (const std::string& name :
         std::vector<std::string>{".model.dm2.999999999.0.tmp", ".model.dm2." + running + ".3.tmp", ".notes.tmp",
                                  "model.dm2.1.2.tmp", "precious"}) {
        WriteFile(folder / name, "theirs");
    }
    fs::create_symlink("precious", folder / ".other.TS2.999999998.17.tmp");

    SaveTextFileAtomically(folder / "model.dm2", "new");
    std::vector<std::string> kept = {linked.filename().string(),
                                     ".model.dm2." + running + ".3.tmp",
                                     ".model.dm2.999999999.0.tmp",
                                     ".notes.tmp",
                                     ".other.TS2.999999998.17.tmp",
                                     "model.dm2",
                                     "model.dm2.1.2.tmp",
                                     "precious",
                                     "second name"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FolderNames(folder.Path()), kept);
    EXPECT_EQ(ReadTextFile(folder / "precious"), "theirs");
    EXPECT_EQ(ReadTextFile(folder / "model.dm2"), "new");
    // The file saved carries no mark of a temporary file.
    EXPECT_FALSE(MarkedAsTemporary(folder / "model.dm2"));
}

// However late a save is killed, what it leaves carries the mark, whole or not, and goes with the
// next save in that folder.
TEST(TextFile, ASaveKilledAtAnyStepLeavesAMarkedTemporaryThatTheNextSaveRemoves) {
    TempFolder folder;
    const struct {
        KillPoint point;
        const char* what;
        const char* left;
    } cases[] = {
        {KillPoint::Writing, "while writing", "half"},
        {KillPoint::TakingTemporary, "as the lock takes the temporary", "half and the rest"},
        {KillPoint::BeforeRename, "just before the rename", "half and the rest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path left = KilledSave(folder / "model.dm2", c.point);
        ASSERT_FALSE(left.empty());
        if (c.point == KillPoint::Writing && !MarkedAsTemporary(left)) {
            GTEST_SKIP() << "the file system keeps no extended attributes: nothing is marked";
        }
        EXPECT_TRUE(MarkedAsTemporary(left));
        EXPECT_EQ(ReadTextFile(left), c.left);
        SaveTextFileAtomically(folder / "model.dm2", "new");
        EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"model.dm2"});
        EXPECT_FALSE(MarkedAsTemporary(folder / "model.dm2"));
    }
}

// The sweep takes a marked temporary for a killed save's only when no save holds it and nobody has
// written to it for minutes, whatever process id its name gives: a save in another process
// namespace, or on another machine sharing the folder, has an id that means nothing here.
TEST(TextFile, TheSweepLeavesTemporariesThatASaveHoldsOrWroteToLately) {
    TempFolder folder;
    const fs::path probe = folder / ".probe.dm2.999999999.0.tmp";
    WriteFile(probe, "x");
    if (::setxattr(probe.c_str(), "user.zentaro.unfinished-save", "1", 1, 0) != 0) {
        GTEST_SKIP() << "the file system keeps no extended attributes: nothing is swept";
    }
    fs::remove(probe);
    const struct {
        std::string name;
        bool held;  // by a running save
        bool old;   // written to ten minutes ago
        bool removed;
    } cases[] = {
        {".model.dm2.999999999.0.tmp", true, true, false},
        {".model.dm2.999999998.1.tmp", false, false, false},
        {".model.dm2.999999997.2.tmp", false, true, true},
        {".model.dm2." + std::to_string(::getppid()) + ".3.tmp", false, true, true},
    };
    std::vector<int> locks;
    for (const auto& c : cases) {
        const fs::path file = folder / c.name;
        WriteFile(file, "theirs");
        ASSERT_EQ(::setxattr(file.c_str(), "user.zentaro.unfinished-save", "1", 1, 0), 0);
        if (c.old) {
            Age(file);
        }
        if (c.held) {
            const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
            locks.push_back(fd);
        }
    }
    SaveTextFileAtomically(folder / "model.dm2", "new");
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
    }
    for (const int fd : locks) {
        ::close(fd);
    }

    // A save holds its own temporary all the while it writes.
    bool refused = false;
    SaveStreamAtomically(folder / "model.dm2", [&](std::ostream& out) {
        out << "held" << std::flush;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".tmp") && name.find("." + std::to_string(::getpid()) + ".") != std::string::npos) {
                const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
                refused = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
                ::close(fd);
            }
        }
    });
    EXPECT_TRUE(refused);
}

// The temporary file is no more open than the file it replaces from its first byte on: a private
// model is never readable by others while it is saved, nor in what a killed save leaves.
TEST(TextFile, TheTemporaryFileHasTheTargetsPermissionsWhileItIsWritten) {
    TempFolder folder;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct Case {
        const char* name;
        int mode;  // of the file replaced; -1: none there yet
        int whileWritten;
    };
    const int usual = 0666 & ~static_cast<int>(mask);
    for (const Case& c : {Case{"private.dm2", 0600, 0600 & ~static_cast<int>(mask)},
                          Case{"group.dm2", 0640, 0640 & ~static_cast<int>(mask)}, Case{"readonly.dm2", 0400, 0400},
                          Case{"new.dm2", -1, usual}}) {
        const fs::path file = folder / c.name;
        if (c.mode >= 0) {
            WriteFile(file, "old");
            fs::permissions(file, static_cast<fs::perms>(c.mode));
        }
        int seen = -1;
        SaveStreamAtomically(file, [&](std::ostream& out) {
            out << std::string(200000, 'x');  // past the buffer: the file has content now
            for (const auto& entry : fs::directory_iterator(folder.Path())) {
                if (entry.path().filename().string().ends_with(".tmp")) {
                    struct stat status {};
                    ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
                    seen = static_cast<int>(status.st_mode & 07777);
                }
            }
        });
        EXPECT_EQ(seen, c.whileWritten) << c.name;
        EXPECT_EQ(static_cast<int>(fs::status(file).permissions()), c.mode >= 0 ? c.mode : usual) << c.name;
    }
}

// Every name the system takes can be saved: the temporary's name is cut (whole characters) where
// the name and the temporary's ending would pass the longest name, and stays recognisable as a
// temporary that a killed save left.
TEST(TextFile, TheLongestNamesCanBeSaved) {
    TempFolder folder;
    std::string twoByte;
    while (twoByte.size() + 2 <= 251) {
        twoByte += "\xc5\xa1";  // one character, two bytes
    }
    for (const std::string& name :
         {std::string(246, 'm') + ".dm2", std::string(251, 'n') + ".dm2", std::string(1, 'a') + twoByte + ".dmx"}) {
        ASSERT_LE(name.size(), 255u);
        SaveTextFileAtomically(folder / name, "first");
        std::string cut;
        SaveStreamAtomically(folder / name, [&](std::ostream& out) {
            out << "second";
            for (const auto& entry : fs::directory_iterator(folder.Path())) {
                if (entry.path().filename().string().ends_with(".tmp")) {
                    cut = entry.path().filename().string();
                }
            }
        });
        EXPECT_EQ(ReadFile(folder / name), "second") << name.size();
        ASSERT_LE(cut.size(), 255u);
        ASSERT_EQ(cut.front(), '.');
        std::string kept = cut;  // ".NAME.PID.N.tmp" without its three endings and the dot
        for (int ending = 0; ending < 3; ++ending) {
            kept.erase(kept.rfind('.'));
        }
        kept.erase(0, 1);
        EXPECT_LT(kept.size(), name.size());
        EXPECT_TRUE(name.starts_with(kept)) << cut;
        EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << "a character cut in two: " << cut;
        fs::remove(folder / name);
    }
    EXPECT_TRUE(FolderNames(folder.Path()).empty());

    // A cut temporary of a save killed on the way goes with the next save.
    const fs::path file = folder / (std::string(250, 'm') + ".dm2");
    const fs::path left = KilledSave(file);
    ASSERT_FALSE(left.empty());
    EXPECT_LT(left.filename().string().size(), 256u);
    if (MarkedAsTemporary(left)) {
        SaveTextFileAtomically(file, "x");
        EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{file.filename().string()});
    }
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

TEST(DataFolders, OnlyTheUserFolderIsMadeBeforeAWrite) {
    TempFolder root;
    const DataFolders folders{root / "share", root / "data/zentaro"};
    folders.PrepareWrite(root / "elsewhere/x.TU2");
    folders.PrepareWrite(folders.shipped / "Zentaro.TS2");
    EXPECT_EQ(FolderNames(root.Path()), std::vector<std::string>{});
    folders.PrepareWrite(folders.WritePathFor(folders.shipped / "Zentaro.TS2"));
    EXPECT_TRUE(fs::is_directory(folders.user));
    EXPECT_EQ(FolderNames(root.Path()), std::vector<std::string>{"data"});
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
