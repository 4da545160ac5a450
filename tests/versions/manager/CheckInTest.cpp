#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "project/files/TextFile.h"

namespace zentaro::testing {
namespace {

using C = CheckInChoice;

// The worked example of the numbering: each step checked out, marked and checked in.
void PlayWorkedExample(ManagerFixture& f) {
    TVerze& r = f.CreateProject(1);
    TVerze& a = f.SaveFrom(r, "A", C::NewRevision);
    TVerze& b = f.SaveFrom(a, "B", C::NewRevision);
    TVerze& c = f.SaveFrom(a, "C", C::NewRevision);
    f.SaveFrom(c, "D", C::NewRevision);
    f.SaveFrom(a, "E", C::NewRevision);
    TVerze& fv = f.SaveFrom(b, "F", C::NewVersion);
    f.SaveFrom(fv, "G", C::NewRevision);
}

TEST(VersionCheckIn, WorkedExampleGivesEightVersionFilesAsCheckedIn) {
    ManagerFixture f;
    PlayWorkedExample(f);

    TListVerze list(f.p.global);
    list.LoadFromFile(f.ProjectFile());
    ASSERT_EQ(list.Count(), 8);
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"1.0", {"Source"}},
        {"1.1", {"Source", "A"}},
        {"1.2", {"Source", "A", "B"}},
        {"1.1.1.0", {"Source", "A", "C"}},
        {"1.1.1.1", {"Source", "A", "C", "D"}},
        {"1.1.2.0", {"Source", "A", "E"}},
        {"2.0", {"Source", "A", "B", "F"}},
        {"2.1", {"Source", "A", "B", "F", "G"}},
    };
    for (int i = 0; i < list.Count(); ++i) {
        const TVerze& v = *list.GetItem(i);
        SCOPED_TRACE(v.VERFULL);
        EXPECT_EQ(v.VERFULL, expected[i].first);
        std::string titleVersion;
        EXPECT_EQ(f.EntitiesIn(f.folder / v.FILENAME, &titleVersion), expected[i].second);
        if (i > 0) {
            EXPECT_EQ(titleVersion, v.VERFULL);
        }
    }
    EXPECT_EQ(f.Files().size(), 10u);  // the source, the project and eight versions
    EXPECT_TRUE(f.host.windows.empty());
    EXPECT_EQ(f.Shown(), 0u);
}

struct QuestionCase {
    int32_t saveType;
    bool ask;
    bool leaf;
    bool asked;
    C preselected;
};

// Saved once from the first version, so that it is no leaf any more, when the case says so; then
// the first version is checked out, edited and checked in with "In", answering Cancel.
TEST(VersionCheckIn, QuestionFollowsTheSettingsAndTheVersionsPlace) {
    const QuestionCase cases[] = {
        {0, true, true, true, C::CurrentRevision}, {0, false, true, true, C::CurrentRevision},
        {0, true, false, true, C::NewRevision},    {0, false, false, true, C::NewRevision},
        {1, true, true, true, C::NewRevision},     {1, true, false, true, C::NewRevision},
        {1, false, true, false, C::NewRevision},   {1, false, false, false, C::NewRevision},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "save type " << c.saveType << ", ask " << c.ask << ", leaf " << c.leaf);
        ManagerFixture f;
        TVerze& first = f.CreateProject();
        if (!c.leaf) {
            f.SaveFrom(first, "child", C::NewRevision);
        } else {
            ASSERT_TRUE(f.manager->CheckInAndClose(first));
            f.host.RunEventLoop();
        }
        f.host.questions.clear();
        f.settings.VCSSAVETYPE = c.saveType;
        f.settings.VCSAskSaveType = c.ask;
        const int countBefore = f.manager->Versions().Count();
        ASSERT_TRUE(f.manager->CheckOut(first));
        ManagerFixture::Edit(f.ModelOf(first), "edit");
        const auto files = f.Files();

        const bool finished = f.manager->CheckInAndClose(first);
        if (!c.asked) {
            // Saved as a new revision without a word.
            EXPECT_TRUE(finished);
            EXPECT_TRUE(f.host.questions.empty());
            EXPECT_EQ(f.manager->Versions().Count(), countBefore + 1);
            continue;
        }
        ASSERT_EQ(f.host.questions.size(), 1u);
        const CheckInQuestion& q = f.host.questions[0];
        EXPECT_EQ(q.preselected, c.preselected);
        EXPECT_EQ(q.currentRevisionEnabled, c.leaf);
        EXPECT_TRUE(q.cancelEnabled);
        EXPECT_EQ(q.caption, first.GetCaption() + " " + f.ProjectFile().string());
        EXPECT_EQ(q.currentRevision, "Save into current revision " + first.GetCaption());
        EXPECT_EQ(q.newVersion, "Save into new version 2.0");
        // Cancel: still checked out and modified, nothing written.
        EXPECT_FALSE(finished);
        EXPECT_TRUE(first.IsCheckedOut);
        EXPECT_TRUE(first.IsModified);
        EXPECT_FALSE(f.host.WindowOf(first)->closeRequested);
        EXPECT_EQ(f.Files(), files);
        EXPECT_EQ(f.manager->Tree()[0].state, VersionPicture::Modified);
    }
}

TEST(VersionCheckIn, UnmodifiedDontSaveAndWindowClose) {
    ManagerFixture f;
    TVerze& first = f.CreateProject();
    auto files = f.Files();

    // Unmodified: nothing asked or written, the window closes.
    ASSERT_TRUE(f.manager->CheckInAndClose(first));
    EXPECT_TRUE(f.host.questions.empty());
    EXPECT_TRUE(f.host.windows[0]->closeRequested);
    f.host.RunEventLoop();
    EXPECT_FALSE(first.IsCheckedOut);
    EXPECT_EQ(f.Files(), files);

    // "Don't save".
    ASSERT_TRUE(f.manager->CheckOut(first));
    ManagerFixture::Edit(f.ModelOf(first), "dropped");
    f.host.choices = {C::DontSave};
    ASSERT_TRUE(f.manager->CheckInAndClose(first));
    f.host.RunEventLoop();
    EXPECT_EQ(f.Files(), files);
    EXPECT_FALSE(first.IsModified);

    // The user closes the version's window: asked with Cancel, which keeps the window.
    ASSERT_TRUE(f.manager->CheckOut(first));
    TProjekt& model = f.ModelOf(first);
    ManagerFixture::Edit(model, "kept");
    f.host.questions.clear();
    EXPECT_FALSE(f.host.UserCloses(model));
    ASSERT_EQ(f.host.questions.size(), 1u);
    EXPECT_TRUE(f.host.questions[0].cancelEnabled);
    EXPECT_TRUE(first.IsCheckedOut);
    f.host.choices = {C::CurrentRevision};
    EXPECT_TRUE(f.host.UserCloses(model));
    EXPECT_FALSE(first.IsCheckedOut);
    EXPECT_EQ(f.manager->Tree()[0].state, VersionPicture::None);
    EXPECT_EQ(f.EntitiesIn(f.folder / first.FILENAME), (std::vector<std::string>{"Source", "kept"}));
}

// The model cannot be written: nothing changes on disk or in the list, the version stays checked
// out and modified in its open window, and one message says why.
TEST(VersionCheckIn, FailedModelSaveKeepsEverything) {
    for (const C choice : {C::NewRevision, C::CurrentRevision, C::NewVersion}) {
        SCOPED_TRACE(static_cast<int>(choice));
        ManagerFixture f;
        TVerze& first = f.CreateProject();
        TProjekt& model = f.ModelOf(first);
        ManagerFixture::Edit(model, "edit");
        model.TitleBlock.VERSION = "as typed";
        const double created = model.TitleBlock.CREATED;
        model.OnBeforeSave.Add([](TProjekt&) { throw EFileError("No space left on device"); });
        const auto files = f.Files();
        const std::string listText = f.manager->Versions().ToFileText();
        const size_t shown = f.Shown();

        f.host.choices = {choice};
        EXPECT_FALSE(f.manager->CheckInAndClose(first));
        EXPECT_EQ(f.Files(), files);
        EXPECT_EQ(f.manager->Versions().Count(), 1);
        EXPECT_EQ(f.manager->Versions().ToFileText(), listText);
        EXPECT_TRUE(first.IsCheckedOut);
        EXPECT_TRUE(first.IsModified);
        EXPECT_TRUE(model.IsModified());
        EXPECT_FALSE(f.host.WindowOf(first)->closeRequested);
        EXPECT_EQ(model.Version.Get(), &first);
        EXPECT_EQ(model.TitleBlock.VERSION, "as typed");
        EXPECT_EQ(model.TitleBlock.CREATED, created);
        EXPECT_EQ(f.Shown(), shown + 1);
        EXPECT_EQ(f.manager->Tree().size(), 1u);

        // Once the model can be written, the check-in goes through.
        model.OnBeforeSave = ModelEvent();
        f.host.choices = {choice};
        EXPECT_TRUE(f.manager->CheckInAndClose(first));
    }
}

TEST(VersionCheckIn, DetailsEditsAndTheManagersCloseQuestion) {
    for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        ManagerFixture f;
        TVerze& first = f.CreateProject();
        f.manager->Select(first.ID);
        EXPECT_TRUE(f.manager->InEnabled());
        EXPECT_FALSE(f.manager->OutEnabled());
        EXPECT_FALSE(f.manager->ApplyEnabled());
        EXPECT_FALSE(f.manager->Versions().DetailsEdited);

        f.manager->EditName("Baseline");
        f.manager->EditNotes({"first", "second"});
        EXPECT_TRUE(f.manager->ApplyEnabled());
        EXPECT_TRUE(f.manager->Versions().Changed);
        EXPECT_TRUE(f.manager->Versions().DetailsEdited);
        f.manager->Apply();
        EXPECT_FALSE(f.manager->ApplyEnabled());
        EXPECT_EQ(first.NAME, "Baseline");
        EXPECT_EQ(f.host.WindowOf(first)->caption, "1.0  Baseline");
        EXPECT_EQ(f.manager->Tree()[0].text, "1.0  Baseline");

        f.p.global.prompt.answers = {answer};
        const bool closes = f.manager->QueryClose();
        ASSERT_EQ(f.Shown(), 1u);
        EXPECT_EQ(f.p.global.prompt.shown[0].text, "Close version manager ?\r" + f.ProjectFile().string());
        EXPECT_EQ(closes, answer == PromptAnswer::Yes);
        EXPECT_EQ(f.host.WindowOf(first)->closeRequested, answer == PromptAnswer::Yes);
        TListVerze saved(f.p.global);
        saved.LoadFromFile(f.ProjectFile());
        EXPECT_EQ(saved.GetItem(0)->NAME, answer == PromptAnswer::Yes ? "Baseline" : "");
    }
}

TEST(VersionCheckIn, ManagerCloseKeepsOpenWhenACheckInFails) {
    ManagerFixture f;
    TVerze& first = f.CreateProject();
    TProjekt& model = f.ModelOf(first);
    ManagerFixture::Edit(model, "edit");
    model.OnBeforeSave.Add([](TProjekt&) { throw EFileError("No space left on device"); });
    f.p.global.prompt.answers = {PromptAnswer::Yes};
    f.host.choices = {C::NewRevision};
    EXPECT_FALSE(f.manager->QueryClose());
    EXPECT_FALSE(f.manager->CloseConfirmed());
    ASSERT_EQ(f.host.questions.size(), 1u);
    EXPECT_FALSE(f.host.questions[0].cancelEnabled);
    EXPECT_TRUE(first.IsCheckedOut);
    EXPECT_FALSE(f.host.WindowOf(first)->closeRequested);
}

}  // namespace
}  // namespace zentaro::testing
