#include <gtest/gtest.h>

#include "project/definitions/DefinitionFileFixtures.h"
#include "project/settings/GlobalFixture.h"
#include "shell/logic/config/ConfigDialogLogic.h"
#include "shell/logic/config/IntegrityChoice.h"

namespace zentaro::testing {
namespace {

class CountingGalleryWindow : public GalleryListView {
public:
    void FillList() override { ++fills; }
    int fills = 0;
};

class ConfigDialogLogicTest : public ::testing::Test {
protected:
    ConfigDialogLogicTest() : global(f.Make()) {}

    // The settings as the next start of the program reads them.
    GlobalSettings Stored() {
        GlobalFixture again;
        again.locations = f.locations;
        return again.Reload().Settings;
    }

    GlobalFixture f;
    TGlobal& global;
    ConfigDialogLogic logic{global, {"---", "CSY", "ENU"}};
};

TEST(IntegrityChoiceTest, ListEntriesMapToTheStoredCodes) {
    const int32_t parentCodes[] = {0, 2, 3, 1, 4};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(ParentIntegrityCode(index), parentCodes[index]);
        EXPECT_EQ(ParentIntegrityIndex(parentCodes[index]), index);
    }
    EXPECT_EQ(ParentIntegrityIndex(9), 0);
    EXPECT_EQ(ParentIntegrityIndex(-1), 0);
    EXPECT_EQ(ChildIntegrityIndex(2), 1);
    for (const int32_t code : {0, 1, 3, 4, 9}) {
        EXPECT_EQ(ChildIntegrityIndex(code), 0) << code;
    }
    EXPECT_EQ(ChildIntegrityCode(0), 0);
    EXPECT_EQ(ChildIntegrityCode(1), 2);
}

TEST_F(ConfigDialogLogicTest, IntegrityListsStoreTheirCodesAndKeepUnknownOnesUntilChanged) {
    global.Settings.parent_update = 2;
    global.Settings.parent_delete = 9;
    global.Settings.child_insert = 3;
    global.Settings.child_update = 2;

    ConfigValues values = logic.Fill();
    EXPECT_EQ(values.parentUpdate, 1);
    EXPECT_EQ(values.parentDelete, 0);  // 9 shows "None"
    EXPECT_EQ(values.childInsert, 0);   // 3 shows "None"
    EXPECT_EQ(values.childUpdate, 1);

    values.parentUpdate = 3;  // "Set Null"
    values.childUpdate = 0;
    logic.Store(values);
    EXPECT_EQ(global.Settings.parent_update, 1);
    EXPECT_EQ(global.Settings.parent_delete, 9);
    EXPECT_EQ(global.Settings.child_insert, 3);
    EXPECT_EQ(global.Settings.child_update, 0);

    const GlobalSettings stored = Stored();
    EXPECT_EQ(stored.parent_update, 1);
    EXPECT_EQ(stored.parent_delete, 9);
    EXPECT_EQ(stored.child_insert, 3);

    // Once the user picks another entry, the code the list shows is stored.
    values = logic.Fill();
    values.parentDelete = 2;
    values.childInsert = 1;
    logic.Store(values);
    EXPECT_EQ(global.Settings.parent_delete, 3);
    EXPECT_EQ(global.Settings.child_insert, 2);

    // Choosing the entry an unknown code showed stores that entry; an untouched list keeps its code.
    global.Settings.parent_update = 9;
    global.Settings.child_update = 3;
    values = logic.Fill();
    ASSERT_EQ(values.parentUpdate, 0);
    values.parentUpdateChosen = true;
    logic.Store(values);
    EXPECT_EQ(global.Settings.parent_update, 0);
    EXPECT_EQ(global.Settings.child_update, 3);
}

TEST_F(ConfigDialogLogicTest, SpinValuesShowWithinTheirRangesAndAreStoredSo) {
    global.Settings.zoom = 200;
    global.Settings.dScroll = 0;
    global.Settings.MaxRecentMenu = 30;
    ConfigValues values = logic.Fill();
    EXPECT_EQ(values.settings.zoom, 140);
    EXPECT_EQ(values.settings.dScroll, 1);
    EXPECT_EQ(values.settings.MaxRecentMenu, 20);
    // Cancel stores nothing.
    EXPECT_EQ(global.Settings.zoom, 200);
    logic.Store(values);
    EXPECT_EQ(global.Settings.zoom, 140);
    EXPECT_EQ(Stored().zoom, 140);
}

TEST_F(ConfigDialogLogicTest, LanguageIsChosenByItsCodeWithoutRegardToCase) {
    global.Settings.defaultlanguage = "enu";
    ConfigValues values = logic.Fill();
    EXPECT_EQ(values.language, 2);
    values.language = 1;
    logic.Store(values);
    EXPECT_EQ(global.Settings.defaultlanguage, "CSY");

    global.Settings.defaultlanguage = "xyz";
    values = logic.Fill();
    EXPECT_EQ(values.language, -1);
    logic.Store(values);
    EXPECT_EQ(global.Settings.defaultlanguage, "xyz");

    // No setting yet: English, which templates are looked up in first.
    global.Settings.defaultlanguage.clear();
    EXPECT_EQ(logic.Fill().language, 2);
}

TEST_F(ConfigDialogLogicTest, ListsWithoutChoiceStoreNothing) {
    global.Settings.whatview = 2;
    ConfigValues values = logic.Fill();
    values.settings.whatview = -1;
    values.settings.edit = -1;
    logic.Store(values);
    EXPECT_EQ(global.Settings.whatview, 2);
    EXPECT_EQ(global.Settings.edit, 0);
}

TEST_F(ConfigDialogLogicTest, OkStoresEveryControlAndWritesBothSettingsFiles) {
    ConfigValues values = logic.Fill();
    values.settings.defaultcolor = 0x00FF00;
    values.settings.whatview = 3;
    values.settings.ShowHint = false;
    values.settings.save = false;
    values.settings.files = "/home/me/models";
    values.settings.XmlHeader = "<?xml version=\"1.0\"?>";
    values.settings.edit = 1;
    values.settings.extedit = "kate";
    values.settings.ruletablename = "t_%entname%";
    values.settings.ColorComment = 0x808080;
    values.settings.EditorFontName = "DejaVu Sans Mono";
    values.settings.EditorFontBold = true;
    values.settings.GlobalFont.name = "DejaVu Sans";
    values.settings.GlobalFont.size = 10;
    values.settings.bitmaps = "not a control";  // the dialog has no control for it
    logic.Store(values);

    const GlobalSettings stored = Stored();
    EXPECT_EQ(stored.defaultcolor, 0x00FF00u);
    EXPECT_EQ(stored.whatview, 3);
    EXPECT_FALSE(stored.ShowHint);
    EXPECT_FALSE(stored.save);
    EXPECT_EQ(stored.files, "/home/me/models");
    EXPECT_EQ(stored.XmlHeader, "<?xml version=\"1.0\"?>");
    EXPECT_EQ(stored.edit, 1);
    EXPECT_EQ(stored.extedit, "kate");
    EXPECT_EQ(stored.ruletablename, "t_%entname%");
    EXPECT_EQ(stored.ColorComment, 0x808080u);
    EXPECT_EQ(stored.EditorFontName, "DejaVu Sans Mono");
    EXPECT_TRUE(stored.EditorFontBold);
    EXPECT_EQ(stored.GlobalFont.name, "DejaVu Sans");
    EXPECT_EQ(stored.GlobalFont.size, 10);
    EXPECT_EQ(global.Settings.bitmaps, "");
    // The name rules are machine values: they reach the machine file.
    EXPECT_TRUE(std::filesystem::exists(f.locations.machineSettings));
}

TEST_F(ConfigDialogLogicTest, SavingIntoTheCurrentRevisionAlwaysAsks) {
    ConfigValues values = logic.Fill();
    ConfigDialogLogic::SetSaveType(values, 1);
    EXPECT_TRUE(ConfigDialogLogic::AskBeforeSavingEnabled(1));
    values.settings.VCSAskSaveType = false;
    ConfigDialogLogic::SetSaveType(values, 0);
    EXPECT_FALSE(ConfigDialogLogic::AskBeforeSavingEnabled(0));
    EXPECT_TRUE(values.settings.VCSAskSaveType);
    ConfigDialogLogic::SetSaveType(values, 1);
    EXPECT_TRUE(values.settings.VCSAskSaveType);  // keeps its state when enabled again
}

TEST_F(ConfigDialogLogicTest, DefaultValuesResetThreeNameRules) {
    ConfigValues values = logic.Fill();
    values.settings.ruletablename = "a";
    values.settings.rulecolname = "b";
    values.settings.ruledictname = "c";
    values.settings.rulepkconstraintname = "d";
    ConfigDialogLogic::SetDefaultNameRules(values);
    EXPECT_EQ(values.settings.ruletablename, "%entname%");
    EXPECT_EQ(values.settings.rulecolname, "%atrname%");
    EXPECT_EQ(values.settings.ruledictname, "%dictname%");
    EXPECT_EQ(values.settings.rulepkconstraintname, "d");
}

TEST_F(ConfigDialogLogicTest, ANewGalleryFileSavesTheGalleryAndLoadsTheOther) {
    CountingGalleryWindow window;
    ConfigDialogLogic withWindow(global, {}, &window);
    const std::string oldFile = (f.root / "old.DG2").string();
    WriteFile(oldFile, "");
    global.Settings.filegaller = oldFile;
    ConfigValues values = withWindow.Fill();
    values.settings.filegaller = (f.root / "new.DG2").string();
    withWindow.Store(values);
    EXPECT_FALSE(ReadFile(oldFile).empty());
    EXPECT_EQ(global.Settings.filegaller, (f.root / "new.DG2").string());
    EXPECT_EQ(window.fills, 1);
}

TEST_F(ConfigDialogLogicTest, ANewUserDefinitionFileSavesTheCustomisationsAndLoadsTheOthers) {
    WriteFile(f.Shipped("Zentaro.TS2"), FileText(SystemFileLines()));
    const std::filesystem::path mine = f.root / "mine.TU2";
    WriteFile(mine, FileText(UserFileLines()));
    global.Settings.filedefsalter = mine.string();
    ASSERT_TRUE(global.LoadDefinitionFiles());
    DefinitionStore& definitions = global.Definitions();
    ASSERT_EQ(definitions.CustomTypeSets.FindTypeSet(12)->DISABLED, 1);
    definitions.RecordOffered(12, true);  // not yet saved

    ConfigValues values = logic.Fill();
    values.settings.filedefsalter = (f.root / "other.TU2").string();
    logic.Store(values);
    EXPECT_EQ(global.Settings.filedefsalter, (f.root / "other.TU2").string());
    EXPECT_EQ(definitions.UserFile(), f.root / "other.TU2");
    EXPECT_EQ(definitions.CustomTypeSets.FindTypeSet(12)->DISABLED, 0);  // a fresh customisation
    EXPECT_NE(ReadFile(mine).find("<DISABLED>0</DISABLED>"), std::string::npos);

    // A damaged file is reported and the program goes on with the customisations it had.
    WriteFile(f.root / "damaged.TU2", "<SERVERS><SERVER><ID>x</ID></SERVER></SERVERS>");
    definitions.RecordOffered(14, false);
    values = logic.Fill();
    values.settings.filedefsalter = (f.root / "damaged.TU2").string();
    logic.Store(values);
    ASSERT_FALSE(f.prompt.shown.empty());
    EXPECT_EQ(global.Settings.filedefsalter, (f.root / "other.TU2").string());
    EXPECT_EQ(definitions.UserFile(), f.root / "other.TU2");
    EXPECT_EQ(definitions.CustomTypeSets.FindTypeSet(14)->DISABLED, 1);
}

TEST_F(ConfigDialogLogicTest, ExpertsOnlyOkIsWrittenAtOnce) {
    ExpertValues values = FillExpertValues(global);
    EXPECT_FALSE(values.saveAlterTemplates);
    values.saveAlterTemplates = true;
    values.alterDefFiles = true;
    StoreExpertValues(global, values);
    const GlobalSettings stored = Stored();
    EXPECT_TRUE(stored.SaveAlterTemplates);
    EXPECT_TRUE(stored.alterdeffiles);
}

}  // namespace
}  // namespace zentaro::testing
