#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "ModelFileTesting.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/FileLock.h"
#include "support/LockProbe.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// A small model, modified, on the test database.
struct SaveFixture {
    SaveFixture() {
        p.build.Entity("Customer");
        p.model.SetModified(true);
    }
    TestProject p;
    TempFolder folder;
};

fs::perms Permissions(const fs::path& file) {
    return fs::status(file).permissions();
}

TEST(ModelSave, SavingWritesTheFileClearsTheFlagAndTakesTheLockAgain) {
    SaveFixture f;
    f.p.model.LockEnabled = true;
    const fs::path file = f.folder / "model.dm2";
    f.p.model.FileName = file;
    int beforeSave = 0;
    int afterSave = 0;
    f.p.model.OnBeforeSave.Add([&](TProjekt&) { ++beforeSave; });
    f.p.model.OnAfterSave.Add([&](TProjekt& m) {
        ++afterSave;
        EXPECT_TRUE(m.IsModified());  // the flag is cleared after the event
    });

    f.p.model.FILEVERSION = "2.8.5";  // read from an older file
    ASSERT_TRUE(SaveModelToFile(f.p.model, file));
    EXPECT_EQ(ShownTexts(f.p.global.prompt), "");
    EXPECT_FALSE(f.p.model.IsModified());
    EXPECT_EQ(f.p.model.FILEVERSION, "2.8.5");  // the file records 2.16.0; the model learns it on the next load
    EXPECT_TRUE(f.p.model.LockActive());
    EXPECT_EQ(AsText(BinaryOf(f.p.model)), ReadFile(file));
    EXPECT_EQ(FolderNames(f.folder.Path()), StringList{"model.dm2"});  // nothing to back up yet
    EXPECT_EQ(beforeSave, 1);
    EXPECT_EQ(afterSave, 1);

    // The XML file by its extension in any letter case; the binary file's event is not fired.
    f.p.model.SetModified(true);
    ASSERT_TRUE(SaveModelToFile(f.p.model, f.folder / "copy.DmX"));
    EXPECT_EQ(ReadFile(f.folder / "copy.DmX").substr(0, 5), "<?xml");
    EXPECT_EQ(beforeSave, 1);
    EXPECT_EQ(afterSave, 2);
    EXPECT_EQ(f.p.model.FileName, file);  // the caller records a new name
}

// Into a folder that does not exist a save fails, names the folder and makes nothing, in either form.
// The message is Windows-1250 text like every other: the file's name in it too, not its UTF-8 bytes.
TEST(ModelSave, AMissingFolderFailsWithItsNameAndNothingIsMade) {
    for (const char* name : {"model.dm2", "model.dmx"}) {
        SaveFixture f;
        const fs::path file = f.folder / "\xC5\xBDlut\xC3\xBD/deeper" / name;  // "Žlutý" in UTF-8
        const std::string shownFolder = f.folder.Path().string() + "/\x8Elut\xFD/deeper";
        EXPECT_FALSE(SaveModelToFile(f.p.model, file)) << name;
        ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
        EXPECT_EQ(f.p.global.prompt.shown[0].text, "The model was not saved to \"" + shownFolder + "/" + name +
                                                       "\".\r\nUnable to save file \"" + shownFolder + "/" + name +
                                                       "\": the folder \"" + shownFolder + "\" does not exist");
        EXPECT_TRUE(f.p.model.IsModified()) << name;
        EXPECT_EQ(FolderNames(f.folder.Path()), StringList{}) << name;
    }
}

TEST(ModelSave, TheOldFileIsKeptAsBackupUnlessTheModelOrTheSettingsSayNo) {
    SaveFixture f;
    const fs::path file = f.folder / "model.dm2";
    WriteFile(file, "old");
    ASSERT_TRUE(SaveModelToFile(f.p.model, file));
    EXPECT_EQ(ReadFile(f.folder / "model.~m2"), "old");
    EXPECT_NE(ReadFile(file), "old");

    // Version-manager models and the global option keep no backup.
    WriteFile(file, "older");
    f.p.model.BackupOnSave = false;
    ASSERT_TRUE(SaveModelToFile(f.p.model, file));
    EXPECT_EQ(ReadFile(f.folder / "model.~m2"), "old");
    f.p.model.BackupOnSave = true;
    f.p.global.backup = false;
    ASSERT_TRUE(SaveModelToFile(f.p.model, file));
    EXPECT_EQ(ReadFile(f.folder / "model.~m2"), "old");
}

TEST(ModelSave, AReadOnlyFileIsWrittenOnlyAfterAYes) {
    SaveFixture f;
    f.p.model.LockEnabled = true;
    const fs::path file = f.folder / "model.dm2";
    WriteFile(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    f.p.model.FileName = file;
    ASSERT_TRUE(f.p.model.SetFileLock(true));

    f.p.global.prompt.answers = {PromptAnswer::No};
    EXPECT_FALSE(SaveModelToFile(f.p.model, file));
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(f.p.global.prompt.shown[0].text,
              "File \"" + file.string() + "\" is read only.\r\n Are you sure you want to save it?");
    EXPECT_EQ(f.p.global.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(f.p.global.prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_TRUE(f.p.model.IsModified());
    EXPECT_TRUE(f.p.model.LockActive());  // taken again after the No

    f.p.global.prompt.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(SaveModelToFile(f.p.model, file));
    EXPECT_NE(ReadFile(file), "old");
    EXPECT_FALSE(f.p.model.IsModified());
    EXPECT_EQ(Permissions(file), fs::perms::owner_read | fs::perms::group_read);  // still read-only
    EXPECT_TRUE(f.p.model.LockActive());
}

TEST(ModelSave, AFailedSaveKeepsTheOldFileAndTheFlagAndSaysSo) {
    SaveFixture f;
    const fs::path file = f.folder / "model.dm2";
    WriteFile(file, "old");
    // The backup cannot be made: a folder with content holds its name.
    WriteFile(f.folder / "model.~m2" / "inside", "x");
    const double modified = f.p.model.TitleBlock.MODIFIED = 1.25;

    EXPECT_FALSE(SaveModelToFile(f.p.model, file));
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_TRUE(f.p.model.IsModified());
    EXPECT_EQ(f.p.model.TitleBlock.MODIFIED, modified);
    EXPECT_EQ(FolderNames(f.folder.Path()), (StringList{"model.dm2", "model.~m2"}));  // no temporary file left
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(f.p.global.prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_NE(f.p.global.prompt.shown[0].text.find("The model was not saved to \"" + file.string() + "\""),
              std::string::npos);
    EXPECT_NE(f.p.global.prompt.shown[0].text.find("Unable to create the backup file"), std::string::npos);

    // A definition ID the binary file cannot hold: refused before anything is written.
    f.p.global.prompt.shown.clear();
    f.p.model.DATABASEID = 70000;
    const fs::path other = f.folder / "other.dm2";
    EXPECT_FALSE(SaveModelToFile(f.p.model, other));
    EXPECT_FALSE(fs::exists(other));
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    EXPECT_NE(f.p.global.prompt.shown[0].text.find("70000"), std::string::npos);
}

// A binary file would cut the text: the question comes before anything is written.
struct CutCase {
    const char* name;
    PromptAnswer answer;
    bool saved;
    const char* written;  // the file that holds the model afterwards, "" for none
    bool modifiedAfter;
};

class CutTexts : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTexts, AreNamedBeforeTheSaveWhichKeepsThemOnlyAsAskedTo) {
    const CutCase& c = GetParam();
    SaveFixture f;
    f.p.model.Entities.GetItem(0)->NOTES = {std::string(10001, 'n')};
    const fs::path file = f.folder / "model.dm2";
    f.p.global.prompt.answers = {c.answer};

    fs::path written;
    EXPECT_EQ(SaveModelToFile(f.p.model, file, &written), c.saved);
    ASSERT_GE(f.p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(f.p.global.prompt.shown[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_NE(f.p.global.prompt.shown[0].text.find("would be cut:\r\nEntity \"Customer\" (ID 1): NOTES"),
              std::string::npos)
        << f.p.global.prompt.shown[0].text;
    EXPECT_NE(f.p.global.prompt.shown[0].text.find((f.folder / "model.dmx").string()), std::string::npos);
    EXPECT_EQ(f.p.model.IsModified(), c.modifiedAfter);
    if (*c.written == 0) {
        EXPECT_EQ(FolderNames(f.folder.Path()), StringList{});
        return;
    }
    EXPECT_EQ(FolderNames(f.folder.Path()), StringList{c.written});
    EXPECT_EQ(written, f.folder / c.written);
    TProjekt again(f.p.global);
    ASSERT_TRUE(LoadModelFile(again, f.folder / c.written));
    EXPECT_EQ(again.Entities.GetItem(0)->NOTES.front().size(), c.answer == PromptAnswer::No ? 10000u : 10001u);
}

INSTANTIATE_TEST_SUITE_P(ModelSave, CutTexts,
                         ::testing::Values(CutCase{"YesWritesTheXmlFile", PromptAnswer::Yes, true, "model.dmx", false},
                                           CutCase{"NoWritesThemCutAndStaysModified", PromptAnswer::No, true,
                                                   "model.dm2", true},
                                           CutCase{"CancelWritesNothing", PromptAnswer::Cancel, false, "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The model's file reached through a link: the link stays, its target and the backup beside the
// target take the new and the old content.
TEST(ModelSave, SavingThroughALinkWritesTheTargetAndBacksItUp) {
    SaveFixture f;
    WriteFile(f.folder / "real/model.dm2", "old");
    fs::create_directories(f.folder / "work");
    fs::create_symlink("../real/model.dm2", f.folder / "work/model.dm2");
    ASSERT_TRUE(SaveModelToFile(f.p.model, f.folder / "work/model.dm2"));
    EXPECT_TRUE(fs::is_symlink(f.folder / "work/model.dm2"));
    EXPECT_EQ(FolderNames(f.folder / "work"), StringList{"model.dm2"});
    EXPECT_EQ(FolderNames(f.folder / "real"), (StringList{"model.dm2", "model.~m2"}));
    EXPECT_EQ(ReadFile(f.folder / "real/model.~m2"), "old");
    EXPECT_EQ(AsText(BinaryOf(f.p.model)), ReadFile(f.folder / "real/model.dm2"));
}

// Another holder's lock (another program that has the model open) keeps the file as it is.
TEST(ModelSave, AFileLockedByAnotherHolderIsNotWritten) {
    SaveFixture f;
    const fs::path file = f.folder / "model.dm2";
    WriteFile(file, "theirs");
    FileLock theirs;
    std::string error;
    ASSERT_TRUE(theirs.Acquire(file, error)) << error;

    EXPECT_FALSE(SaveModelToFile(f.p.model, file));
    EXPECT_EQ(ReadFile(file), "theirs");
    EXPECT_TRUE(f.p.model.IsModified());
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    EXPECT_NE(f.p.global.prompt.shown[0].text.find("is locked by another program"), std::string::npos);

    theirs.Release();
    EXPECT_TRUE(SaveModelToFile(f.p.model, file));
}

// A client names another file for the model, then saves: the save checks that file as a save under
// another name does. One that a second opener holds is not written; a FIFO is refused at once, and
// so is locking it afterwards (opening it would wait for a writer for ever).
TEST(ModelSave, ANewFileNameGoesThroughTheChecksOfASaveAndNoLockWaits) {
    SaveFixture f;
    f.p.model.LockEnabled = true;
    const fs::path own = f.folder / "own.dmx";
    f.p.model.FileName = own;
    ASSERT_TRUE(SaveModelToFile(f.p.model, own));
    ASSERT_TRUE(f.p.model.LockActive());
    const auto rename = [&](const fs::path& file) {
        const DispResult put =
            f.p.model.Invoke(18, kDispatchPropertyPut, {Variant::FromFileName(file.string())}, false);
        ASSERT_TRUE(put.Succeeded()) << put.excepInfo.description;
        EXPECT_EQ(f.p.model.FileName, file);
    };

    const fs::path theirs = f.folder / "theirs.dmx";
    WriteFile(theirs, "theirs");
    FileLock secondOpener;
    std::string error;
    ASSERT_TRUE(secondOpener.Acquire(theirs, error)) << error;
    rename(theirs);
    FileLock mine;
    EXPECT_TRUE(mine.Acquire(own, error)) << "the file the model went by is let go";
    mine.Release();
    f.p.model.SetModified(true);
    EXPECT_FALSE(SaveModelToFile(f.p.model, f.p.model.FileName));
    EXPECT_EQ(ReadFile(theirs), "theirs");
    EXPECT_TRUE(f.p.model.IsModified());
    EXPECT_NE(ShownTexts(f.p.global.prompt).find("is locked by another program"), std::string::npos)
        << ShownTexts(f.p.global.prompt);
    EXPECT_TRUE(f.p.model.FileInUse());

    const fs::path fifo = f.folder / "fifo.dmx";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    f.p.global.prompt.shown.clear();
    rename(fifo);
    auto save = std::async(std::launch::async, [&] { return SaveModelToFile(f.p.model, f.p.model.FileName); });
    if (save.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // A writer lets the blocked open go on, so that the test can end.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        save.wait();
        ::close(writer);
        FAIL() << "the save waited for a writer of the FIFO";
    }
    EXPECT_FALSE(save.get());
    EXPECT_FALSE(f.p.model.LockActive());
    EXPECT_NE(ShownTexts(f.p.global.prompt).find("it is not a regular file"), std::string::npos)
        << ShownTexts(f.p.global.prompt);

    // Back to its own name the model saves and holds its file again.
    rename(own);
    EXPECT_TRUE(SaveModelToFile(f.p.model, own)) << ShownTexts(f.p.global.prompt);
    EXPECT_TRUE(f.p.model.LockActive());
}

// With "Lock models" on, the program that opened the model holds its file at every moment of
// every save: before the new content is written, while it is written and renamed into place, and
// after; another program opening the model meanwhile finds it in use.
TEST(ModelSave, TheLockIsHeldAllThroughASave) {
    SaveFixture f;
    for (int i = 0; i < 3000; ++i) {  // a save that takes a while
        f.p.build.Entity("Entity" + std::to_string(i));
    }
    f.p.model.LockEnabled = true;
    const fs::path file = f.folder / "model.dm2";
    f.p.model.FileName = file;
    ASSERT_TRUE(SaveModelToFile(f.p.model, file));
    ASSERT_TRUE(f.p.model.LockActive());

    LockProbe probe(file);
    int asked = 0;
    f.p.model.OnBeforeSave.Add([&](TProjekt&) {
        ++asked;
        EXPECT_FALSE(probe.GetsLockNow()) << "before writing";
    });
    f.p.model.OnAfterSave.Add([&](TProjekt&) {
        ++asked;
        EXPECT_FALSE(probe.GetsLockNow()) << "after the rename";
    });
    for (int round = 0; round < 10; ++round) {
        f.p.model.SetModified(true);
        ASSERT_TRUE(SaveModelToFile(f.p.model, file)) << ShownTexts(f.p.global.prompt);
        EXPECT_FALSE(probe.GetsLockNow()) << "after the save";
    }
    EXPECT_EQ(asked, 20);
    EXPECT_EQ(FolderNames(f.folder.Path()), (StringList{"model.dm2", "model.~m2"}));

    // The file written under another name is locked before it appears under that name; the model's
    // own file stays locked too until the caller hands the model over.
    const fs::path other = f.folder / "other.dmx";
    LockProbe otherProbe(other);
    FileLock otherLock;
    fs::path written;
    f.p.model.OnAfterSave.Add([&](TProjekt&) { EXPECT_FALSE(otherProbe.GetsLockNow()) << "the new file"; });
    ASSERT_TRUE(SaveModelToFile(f.p.model, other, &written, &otherLock));
    EXPECT_TRUE(otherLock.IsHeld());
    EXPECT_FALSE(probe.GetsLockNow());
    EXPECT_EQ(probe.Finish(), 0);

    f.p.model.FileName = written;
    f.p.model.TakeFileLock(otherLock);
    EXPECT_FALSE(otherLock.IsHeld());
    FileLock old;
    std::string error;
    EXPECT_TRUE(old.Acquire(file, error)) << "the old file is free once the model goes by the new one";
    EXPECT_FALSE(otherProbe.GetsLockNow());
    EXPECT_EQ(otherProbe.Finish(), 0);
}

}  // namespace
}  // namespace zentaro::testing
