/*
 * Drives a ComparisonSession through its public calls: opening an old model from a file or from
 * the version list, switching the mode, and reading back the tree, changes and header texts.
 * Models are saved into a temporary folder, opened through the session, and the rows checked
 * against a direct in-memory comparison of the same pair. The prompt collects the messages shown,
 * and its count only grows within a test, so each size check covers all the steps before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComparisonFixture.h"
#include "project/modelfile/ModelFile.h"
#include "support/TempFolder.h"
#include "versions/comparison/ComparisonSession.h"
#include "versions/list/TListVerze.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

class ComparisonSessionTest : public ::testing::Test {
protected:
    ComparisonSessionTest() {
        AddTextObjectTypes(p.definition);
        BuildOldModel(p);
        changed = Reloaded(p.model);
        ChangeToNewModel(*changed);
        p.model.BackupOnSave = false;
    }
    // Uses EXPECT_TRUE because ASSERT macros can't be used in a function that returns a value.
    // After a failed save the path is still returned, and the test goes on with it.
    fs::path Saved(TProjekt& model, const std::string& name) {
        const fs::path file = folder / name;
        EXPECT_TRUE(SaveModelToFile(model, file));
        return file;
    }
    // Compares the models in memory without files or a session. Rows that match it show that
    // saving and loading lost nothing the comparison sees.
    std::vector<std::string> Expected(uint8_t mode) {
        Comparison reference(*changed, p.model, mode);
        return Rows(reference.changes);
    }

    // Declared first and so destroyed last, because the changed copy works on this project's
    // Global().
    TestProject p;
    std::unique_ptr<TProjekt> changed;
    TempFolder folder;
};

TEST_F(ComparisonSessionTest, OldModelFromEachKindOfFileAndADamagedOneKeepsThePrevious) {
    // With no version and no version list the session starts outside version mode, pairs by name
    // and has nothing loaded, so its tree is still empty.
    ComparisonSession session(p.global, *changed, nullptr, nullptr);
    EXPECT_FALSE(session.VersionMode());
    EXPECT_EQ(session.Caption(), "Version comparison");
    EXPECT_EQ(session.Mode(), TProjZmeny::kByName);
    EXPECT_TRUE(session.Versions().empty());
    EXPECT_FALSE(session.OldLoaded());
    EXPECT_TRUE(session.Tree().empty());

    const std::vector<std::string> expected = Expected(TProjZmeny::kByName);
    for (const char* name : {"old.dm2", "old.dmr", "00000001.DV2", "old.dmx"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(session.OpenAndCompare(Saved(p.model, name)));
        EXPECT_EQ(Rows(session.Changes()), expected);
        EXPECT_EQ(session.Tree().size(), 7u);
    }
    EXPECT_TRUE(p.global.prompt.shown.empty());

    // The pointer is compared as well as the rows: a failed open must leave the very same old
    // model object in place, not an equal one loaded again.
    const TProjekt* kept = session.OldModel();
    WriteFile(folder / "damaged.dm2", "not a model at all");
    EXPECT_FALSE(session.OpenAndCompare(folder / "damaged.dm2"));
    EXPECT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(session.OldModel(), kept);
    EXPECT_EQ(Rows(session.Changes()), expected);

    // "N" compares the loaded model again; "G" is not offered for another project.
    session.SetMode(TProjZmeny::kByPhysicalName);
    EXPECT_EQ(Rows(session.Changes()), Expected(TProjZmeny::kByPhysicalName));
    TestProject other;
    other.model.BackupOnSave = false;
    other.model.ModelGuid = *GuidFromString("{11111111-2222-3333-4444-555555555555}");
    ASSERT_TRUE(session.OpenAndCompare(Saved(other.model, "other.dm2")));
    session.SetMode(TProjZmeny::kByGuid);
    EXPECT_FALSE(session.GuidEnabled());
    EXPECT_EQ(session.Mode(), TProjZmeny::kByPhysicalName);
}

// Outside version-manager mode the header names both models by their files. The window's own file,
// its model unchanged since saved, compares the model with itself: compared, and said so.
TEST_F(ComparisonSessionTest, TheHeaderNamesBothFilesAndTheWindowsOwnFileIsSaid) {
    const fs::path own = Saved(*changed, "mine.dm2");
    // The session knows its own file by FileName and by the model being unmodified, so both are
    // set here. Setting the flag to true further down stops the message.
    changed->FileName = own;
    changed->SetModified(false);
    ComparisonSession session(p.global, *changed, nullptr, nullptr);
    EXPECT_EQ(session.NewVersionText(), "mine.dm2");
    EXPECT_EQ(session.OldVersionText(), "");

    ASSERT_TRUE(session.OpenAndCompare(Saved(p.model, "old.dm2")));
    EXPECT_EQ(session.OldVersionText(), "old.dm2");
    EXPECT_TRUE(p.global.prompt.shown.empty());

    // The extra "." spells the same file differently, so a plain comparison of path texts would
    // not recognise it.
    ASSERT_TRUE(session.OpenAndCompare(folder / "." / "mine.dm2"));
    EXPECT_EQ(session.OldVersionText(), "mine.dm2");
    for (const CompareNode& root : session.Tree()) {
        EXPECT_TRUE(root.children.empty()) << root.text;
    }
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    // rfind with position 0 matches only at the start, which makes this a test of the message's
    // beginning and leaves the rest of its wording free.
    EXPECT_EQ(p.global.prompt.shown[0].text.rfind("mine.dm2 is the file of the model it is compared with", 0), 0u)
        << p.global.prompt.shown[0].text;

    // Changed since saved, the model meets its file as a comparison with the file.
    changed->SetModified(true);
    ASSERT_TRUE(session.OpenAndCompare(own));
    // The count is still 1, so this third open added no message.
    EXPECT_EQ(p.global.prompt.shown.size(), 1u);
}

TEST_F(ComparisonSessionTest, ModelOfAnotherDatabaseShowsTheWarningAndTheEmptyRoots) {
    ComparisonSession session(p.global, *changed, nullptr, nullptr);
    // The definition is registered first so that database 200 exists when the model is switched to
    // it.
    p.global.AddDefinition(200, "Other SQL");
    TProjekt other(p.global);
    other.SetDatabase(200);
    other.BackupOnSave = false;
    // Opening reports success although the databases differ. The model is loaded and the user
    // warned, but all seven roots stay empty.
    ASSERT_TRUE(session.OpenAndCompare(Saved(other, "other.dm2")));
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(p.global.prompt.shown[0].text.rfind("Each project is in different database.", 0), 0u);
    ASSERT_EQ(session.Tree().size(), 7u);
    for (const CompareNode& root : session.Tree()) {
        EXPECT_TRUE(root.children.empty()) << root.text;
    }
}

// The window shows 1.1 of a project 1.0, 1.1, 1.2, 1.1.1.0 and 2.0 (from 1.2); 1.2 is checked out
// elsewhere and holds its file's lock.
TEST_F(ComparisonSessionTest, StoredVersionsOfTheWindowsProject) {
    // Turned on before any model is loaded, so that the holder below really takes the lock on its
    // file.
    p.global.lockFiles = true;
    TListVerze list(p.global);
    list.FileName = folder / "project.dp2";
    // The leading 0 stands for no parent, so the first number of each pair is an index into ids.
    // Index 2 is version 1.1: its first child becomes 1.2 and its second the branch 1.1.1.0. The
    // pair {3, true} starts a new line from 1.2, which gives 2.0.
    std::vector<int32_t> ids{0};
    for (const auto& [parent, newLine] :
         {std::pair<size_t, bool>{0, true}, {1, false}, {2, false}, {2, false}, {3, true}}) {
        TVerze& v = *list.AddNew();
        v.IDPARENT = ids[parent];
        list.AssignNumber(v, newLine, 1);
        // The seven zeros give an eight-digit name only while IDs have one digit, which holds for
        // these five versions.
        v.FILENAME = "0000000" + std::to_string(v.ID) + ".DV2";
        Saved(p.model, v.FILENAME);
        ids.push_back(v.ID);
    }
    TVerze& shown = *list.GetItem(1);
    list.GetItem(0)->NAME = "Baseline";
    TVerze& elsewhere = *list.GetItem(2);
    elsewhere.IsCheckedOut = true;
    // A second model plays the other user: it loads the file of 1.2 and keeps it locked while the
    // session reads it.
    TProjekt holder(p.global);
    ASSERT_TRUE(LoadModelFile(holder, list.VersionFilePath(elsewhere)));
    ASSERT_TRUE(holder.LockActive());

    ComparisonSession session(p.global, *changed, &shown, &list);
    EXPECT_EQ(session.Caption(), "Version 1.1");
    EXPECT_EQ(session.Mode(), TProjZmeny::kByGuid);
    EXPECT_EQ(session.NewVersionText(), "1.1");
    std::vector<std::string> choices;
    for (const auto& choice : session.Versions()) {
        choices.push_back(choice.text + " " + std::to_string(static_cast<int>(choice.relation)));
    }
    // The shown version 1.1 is not offered. Its ancestor 1.0 carries relation 7, and the three
    // versions that descend from it carry 8.
    EXPECT_EQ(choices, (std::vector<std::string>{"1.0 - Baseline 7", "Akt 1.2 8", "1.1.1.0 8", "2.0 8"}));

    ASSERT_TRUE(session.CompareWithVersion(elsewhere.ID));
    EXPECT_TRUE(p.global.prompt.shown.empty());
    EXPECT_EQ(session.OldVersionText(), "1.2");
    EXPECT_EQ(Rows(session.Changes()), Expected(TProjZmeny::kByGuid));

    // Changed on disk meanwhile: a new mode reads the version again.
    TProjekt empty(p.global);
    // The empty model gets the same database as the window's model; otherwise the warning about
    // different databases would come instead of a comparison.
    empty.SetDatabase(kTestDatabaseId);
    empty.BackupOnSave = false;
    // The lock is given up before the file is overwritten on the next line.
    holder.SetFileLock(false);
    Saved(empty, elsewhere.FILENAME);
    session.SetMode(TProjZmeny::kByName);
    // Against the empty model each of the 4 new entities is an addition, so the counts match. The
    // version loaded before would give 6 by name, with Supplier and Legacy as removed, so equality
    // shows the file was read again.
    EXPECT_EQ(session.Changes().Entities.Count(), changed->Entities.Count());

    // A refused file name is said and changes nothing.
    const TProjekt* kept = session.OldModel();
    list.GetItem(3)->FILENAME = "../x.DV2";
    EXPECT_FALSE(session.CompareWithVersion(list.GetItem(3)->ID));
    EXPECT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(session.OldModel(), kept);
    EXPECT_EQ(session.OldVersionText(), "1.2");

    // A file opened instead names itself over the "Old" column.
    ASSERT_TRUE(session.OpenAndCompare(Saved(p.model, "other.dm2")));
    EXPECT_EQ(session.OldVersionText(), "other.dm2");
    // 0 is the ID that no version has, so no entry of the list counts as chosen any more.
    EXPECT_EQ(session.ChosenVersion(), 0);
}

}  // namespace
}  // namespace zentaro::testing
