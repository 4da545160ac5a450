/*
 * Checks the default texts for new triggers, procedures and views, which belong to a database's
 * customisation and are shared by the models using that database. Constructing the logic loads the
 * texts for the model's database; Close stores the given texts and writes the user's file, with
 * Changed marking what is not saved yet.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/textobjects/PatternsLogic.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

constexpr int32_t kOtherDatabaseId = 200;

class Patterns : public EditorModelTest {
protected:
    Patterns() {
        // Sends the user's definitions to a temporary folder, so Close does not write to a real
        // one.
        p.global.definitionSettings.folders.user = folder.Path();
        TCustom_Typ_Sady& test = p.global.Customisation(kTestDatabaseId);
        test.DEFAULTTRIGGER = {"CREATE TRIGGER %TmplTriggerName%"};
        p.global.AddDefinition(kOtherDatabaseId, "Other SQL");
        p.global.Customisation(kOtherDatabaseId).DEFAULTVIEW = {"CREATE VIEW other"};
    }

    TempFolder folder;
};

TEST_F(Patterns, FollowTheModelsDatabaseAndAreSavedOnEveryClose) {
    PatternsLogic patterns(p.model);
    EXPECT_EQ(patterns.Loaded().trigger, StringList{"CREATE TRIGGER %TmplTriggerName%"});
    EXPECT_TRUE(patterns.Loaded().view.empty());
    TProjekt other(p.global);
    other.SetDatabase(kOtherDatabaseId);
    EXPECT_EQ(PatternsLogic(other).Loaded().view, StringList{"CREATE VIEW other"});

    // Unchanged texts are written all the same.
    EXPECT_TRUE(patterns.Close(patterns.Loaded()));
    EXPECT_TRUE(std::filesystem::exists(p.global.definitions.UserFile()));
    EXPECT_FALSE(p.global.Customisation(kTestDatabaseId).Changed);

    PatternsLogic again(p.model);
    // Raises the flag before any text is stored, so finding it clear after Close shows that the
    // save went through.
    again.Edited();
    EXPECT_TRUE(p.global.Customisation(kTestDatabaseId).Changed);
    EXPECT_TRUE(again.Close({{"T"}, {"P"}, {"V"}}));
    const TCustom_Typ_Sady& saved = p.global.Customisation(kTestDatabaseId);
    EXPECT_EQ(saved.DEFAULTTRIGGER, StringList{"T"});
    EXPECT_EQ(saved.DEFAULTSTOREDPROCEDURE, StringList{"P"});
    EXPECT_EQ(saved.DEFAULTVIEW, StringList{"V"});
    EXPECT_FALSE(saved.Changed);
}

TEST_F(Patterns, UnwritableFileIsReportedAndKeepsTheTextsToSave) {
    // A file stands where the folder is expected, so writing below it fails without any need for
    // file permissions.
    WriteFile(folder / "blocker", "a file where the folder should be");
    p.global.definitionSettings.folders.user = folder / "blocker";
    PatternsLogic patterns(p.model);
    EXPECT_FALSE(patterns.Close({{"T"}, {}, {}}));
    // The failed save keeps the new text in memory and the flag set, so a later save still has it
    // to write.
    EXPECT_EQ(p.global.Customisation(kTestDatabaseId).DEFAULTTRIGGER, StringList{"T"});
    EXPECT_TRUE(p.global.Customisation(kTestDatabaseId).Changed);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find((folder / "blocker").string()), std::string::npos) << Shown()[0];
}

}  // namespace
}  // namespace zentaro::testing
