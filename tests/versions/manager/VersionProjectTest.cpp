/*
 * Tests how a version project is created, opened, locked and checked out, and how the new-project
 * form treats a typed name. Most tests build a ManagerFixture, act through its manager, then
 * compare three views of the result: the version objects in memory, the files in the temporary
 * folder and what the fake host and prompt recorded. Project creation leaves the first version
 * checked out, so tests that need it closed check it in and run the host's event loop first.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "ManagerFixture.h"
#include "project/files/TextFile.h"
#include "versions/manager/NewProjectForm.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Whether another holder could take the exclusive lock on the file now.
bool CanLock(const fs::path& file) {
    // A flock lock belongs to the open file description, so this fresh open conflicts with a lock
    // held elsewhere in the same process. That lets the test probe the manager's locks without a
    // second process.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // LOCK_NB makes a held lock fail at once instead of blocking the test. A lock gained here goes
    // again with the close below.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}

TEST(VersionProject, NewProjectWritesACopyOfTheModelAsItsFirstVersion) {
    ManagerFixture f;
    TVerze& first = f.CreateProject(1);

    EXPECT_EQ(first.VERFULL, "1.0");
    EXPECT_TRUE(first.IsCheckedOut);
    // Creating the project has already stored the list, so nothing is left to save.
    EXPECT_FALSE(f.manager->Versions().Changed);
    // The source model still needs saving into its own file, which was not written.
    EXPECT_TRUE(f.p.model.IsModified());
    EXPECT_TRUE(f.p.model.BackupOnSave);
    EXPECT_EQ(f.p.model.FileName, f.folder / "source.dm2");
    EXPECT_EQ(ReadTextFile(f.folder / "source.dm2"), "the source model's own file");

    const auto files = f.Files();
    ASSERT_EQ(files.size(), 3u);  // source, project, one version
    EXPECT_EQ(f.EntitiesIn(f.folder / first.FILENAME), std::vector<std::string>{"Source"});
    // A second list read from disk proves what was written, independent of the manager's own list.
    TListVerze list(f.p.global);
    list.LoadFromFile(f.ProjectFile());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->VERFULL, "1.0");
    EXPECT_EQ(list.GetItem(0)->FILENAME, first.FILENAME);

    // The version's window: in the manager, captioned with the version.
    FakeVersionWindow* window = f.host.WindowOf(first);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption, first.GetCaption());
    EXPECT_EQ(window->model->Version.Get(), &first);
    // The source model keeps its backup setting, while the version's model in the window has it
    // off.
    EXPECT_FALSE(window->model->BackupOnSave);
    EXPECT_EQ(f.host.caption, f.ProjectFile().string());
    EXPECT_EQ(f.host.recentFiles, std::vector<fs::path>{f.ProjectFile()});
    ASSERT_EQ(f.manager->Tree().size(), 1u);
    EXPECT_EQ(f.manager->Tree()[0].picture, VersionPicture::LineStart);
    EXPECT_EQ(f.manager->Tree()[0].state, VersionPicture::CheckedOut);
}

// The copy that becomes version 1.0 carries the date it was written; the open model, whose own
// file was not written, keeps its date and its modified flag as they were.
TEST(VersionProject, TheOpenModelKeepsItsUpdatedDateAndFlag) {
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "modified" : "saved");
        ManagerFixture f;
        f.p.model.TitleBlock.MODIFIED = 44000.25;
        f.p.model.SetModified(modified);
        // The clock differs from the model's 44000.25, so the dates tell which model was stamped:
        // the copy gets 45100.5 and the open model stays as it was.
        f.p.global.clock.now = 45100.5;
        TVerze& first = f.CreateProject(1);

        EXPECT_EQ(f.p.model.TitleBlock.MODIFIED, 44000.25);
        EXPECT_EQ(f.p.model.IsModified(), modified);
        FakeVersionWindow* window = f.host.WindowOf(first);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->model->TitleBlock.MODIFIED, 45100.5);
        EXPECT_EQ(first.MODIFIED, 45100.5);
    }
}

TEST(VersionProject, ProjectStartedAtZero) {
    ManagerFixture f;
    TVerze& first = f.CreateProject(0);
    EXPECT_EQ(first.VERFULL, "0.0");
    EXPECT_EQ(first.NEWVERNUM, 0);
    EXPECT_EQ(f.manager->Tree()[0].picture, VersionPicture::LineStart);
    EXPECT_EQ(f.manager->Tree()[0].text, "0.0  ");
}

TEST(VersionProject, DamagedOrLockedProjectFileGivesOneErrorBox) {
    ManagerFixture f;
    f.p.global.lockFiles = true;
    // The text ends before VERITEM and VERLIST are closed, so it is not well-formed XML.
    WriteFile(f.folder / "damaged.dp2", "<VERLIST><VERITEM><ID>x</ID>");
    EXPECT_FALSE(f.manager->OpenProject(f.folder / "damaged.dp2"));
    ASSERT_EQ(f.Shown(), 1u);
    EXPECT_EQ(f.p.global.prompt.shown[0].buttons, PromptButtons::Cancel);
    EXPECT_EQ(f.p.global.prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(f.manager->Versions().Count(), 0);

    // Held by another process.
    WriteFile(f.folder / "held.dp2", "<VERLIST>\r\n</VERLIST>\r\n");
    const int fd = ::open((f.folder / "held.dp2").c_str(), O_RDONLY | O_CLOEXEC);
    // This descriptor plays the other process: its lock conflicts with any other open of the file,
    // even from this program.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    VersionManager second(f.p.global, f.settings, f.host);
    EXPECT_FALSE(second.OpenProject(f.folder / "held.dp2"));
    ::close(fd);
    ASSERT_EQ(f.Shown(), 2u);
    EXPECT_EQ(f.p.global.prompt.shown[1].text, "Unable to lock file");
    // The refused open must leave the other holder's file byte for byte as it was.
    EXPECT_EQ(ReadTextFile(f.folder / "held.dp2"), "<VERLIST>\r\n</VERLIST>\r\n");
}

TEST(VersionProject, LockedFilesKeepOutOthersWhileOpenAndCheckedOut) {
    ManagerFixture f;
    f.p.global.lockFiles = true;
    VersionManager manager(f.p.global, f.settings, f.host);
    // The host's pointer moves to the local manager, so that a close query would reach the manager
    // that owns the window.
    f.host.manager = &manager;
    ASSERT_TRUE(manager.CreateProject(f.p.model, f.ProjectFile(), 1));
    TVerze& first = *manager.Versions().GetItem(0);
    EXPECT_FALSE(CanLock(f.ProjectFile()));
    EXPECT_FALSE(CanLock(f.folder / first.FILENAME));

    // No choice is queued, so a question would be answered with Cancel; the unedited version has
    // to go in without one.
    ASSERT_TRUE(manager.CheckInAndClose(first));
    f.host.RunEventLoop();
    // Check-in frees the version's file, while the project file stays locked as long as the
    // manager has the project open.
    EXPECT_TRUE(CanLock(f.folder / first.FILENAME));
    EXPECT_FALSE(CanLock(f.ProjectFile()));
}

TEST(VersionProject, CheckOutOfADamagedOrMissingVersionFileLeavesItCheckedIn) {
    ManagerFixture f;
    TVerze& first = f.CreateProject();
    ASSERT_TRUE(f.manager->CheckInAndClose(first));
    f.host.RunEventLoop();

    // Prompts pile up over the three tries, so each try is measured against the count before it:
    // exactly one more box, no window and no checked-out mark in the tree.
    const auto tryCheckOut = [&](const std::string& what) {
        SCOPED_TRACE(what);
        const size_t before = f.Shown();
        EXPECT_FALSE(f.manager->CheckOut(first));
        EXPECT_EQ(f.Shown(), before + 1);
        EXPECT_FALSE(first.IsCheckedOut);
        EXPECT_TRUE(f.host.windows.empty());
        EXPECT_EQ(f.manager->Tree()[0].state, VersionPicture::None);
    };
    WriteFile(f.folder / first.FILENAME, "not a model");
    tryCheckOut("damaged");
    fs::remove(f.folder / first.FILENAME);
    tryCheckOut("missing");
    first.FILENAME = "../outside.DV2";
    tryCheckOut("refused name");
}

TEST(VersionProject, CheckingOutTwiceSaysSo) {
    ManagerFixture f;
    TVerze& first = f.CreateProject();
    // CreateProject already opened this version, so a single further check-out is the second one.
    EXPECT_FALSE(f.manager->CheckOut(first));
    ASSERT_EQ(f.Shown(), 1u);
    EXPECT_EQ(f.p.global.prompt.shown[0].text, "Already active form");
    EXPECT_EQ(f.host.windows.size(), 1u);
}

TEST(VersionProject, NewProjectNeedsAFileName) {
    FakeUiPrompt prompt;
    EXPECT_FALSE(AcceptNewProject(prompt, {"  ", 1}));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "File name missing.");
    // Zero is a valid start number, and the accepted form adds no prompt to the one shown before.
    EXPECT_TRUE(AcceptNewProject(prompt, {"/tmp/p.dp2", 0}));
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST(VersionProject, ATypedProjectNameBecomesAProjectFileInTheModelsFolder) {
    // Outer blanks are trimmed, a relative name is joined to the folder and .dp2 is added where no
    // extension was typed. So "sub/shop" gives /models/sub/shop.dp2, "shop.xml" keeps its ending,
    // an absolute path ignores the folder, and blanks alone give an empty path.
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {
        {"  shop  ", "/models/shop.dp2"},     {"shop.DP2", "/models/shop.DP2"},
        {"sub/shop", "/models/sub/shop.dp2"}, {"/elsewhere/shop", "/elsewhere/shop.dp2"},
        {"shop.xml", "/models/shop.xml"},     {"   ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NewProjectFile(c.typed, "/models"), c.file) << c.typed;
    }
}

}  // namespace
}  // namespace zentaro::testing
