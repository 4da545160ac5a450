/*
 * Runs DefinitionStore against real files in a temporary folder: loading, saving, reloading and
 * copying. The fixture writes a shipped folder and a user folder and points the settings at them;
 * a test then changes files or settings, builds a store and calls LoadDefinitionFiles before it
 * looks at the lists. Results are checked through the IDs in list order, through single fields, or
 * through a text snapshot of the whole store. Where a test is about saved data, a second store
 * loads the files again, so that nothing held in memory can make it pass.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DefinitionFileFixtures.h"
#include "model/common/Text.h"
#include "project/definitions/DefinitionStore.h"
#include "project/files/TextFile.h"
#include "support/FakeDefinitionSettings.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Takes the base list, so it serves built-in definitions and customisations alike. The order of
// the list is kept, which lets the tests check load order as well as content.
std::vector<int32_t> Ids(const TListCleared& list) {
    std::vector<int32_t> ids;
    for (const TBase* item : list) {
        ids.push_back(item->ID);
    }
    return ids;
}

// Everything a store holds that a save, a lookup or a message shows: both lists as their files
// hold them, every definition with its own file or kept aside, the list IDs, messages and files.
std::string Snapshot(const DefinitionStore& store) {
    StringList lines;
    store.TypeSets.WriteXml(lines);
    // Each definition is also written out under the name of its own file, so a copy that loses or
    // changes OwnFileName gives a different snapshot.
    for (int i = 0; i < store.TypeSets.Count(); ++i) {
        lines.push_back("own file " + store.TypeSets.GetItem(i)->OwnFileName);
        store.TypeSets.GetItem(i)->ToXmlLines(lines);
    }
    // Definitions kept aside are not reached by the index loop above, so they need a loop of their
    // own.
    for (const auto& definition : store.TypeSets.Shadowed()) {
        lines.push_back("kept aside from " + definition->OwnFileName);
        definition->ToXmlLines(lines);
    }
    store.CustomTypeSets.WriteXml(lines);
    const StringList& messages = store.TypeSets.LoadMessages();
    lines.insert(lines.end(), messages.begin(), messages.end());
    const StringList& custom = store.CustomTypeSets.LoadMessages();
    lines.insert(lines.end(), custom.begin(), custom.end());
    // The ID counters are included because two stores can hold equal items and still hand out
    // different IDs to the next new one.
    lines.push_back(Format("last ids %d %d %d %d", store.TypeSets.LastId(), store.TypeSets.SystemTemplates.LastId(),
                           store.CustomTypeSets.LastId(), store.CustomTypeSets.ConversionMaps.Maps.LastId()));
    lines.push_back("files " + store.SystemFile().string() + " " + store.UserFile().string());
    return JoinLines(lines);
}

// Changes every level 2 element in the text. SetUp gives the user's a.ta2 level 0 this way, and
// the load test then expects kDatabase on a template from that file.
std::string WithTemplateLevel(std::string text, int level) {
    return ReplaceTextAll(text, "<LEVEL>2</LEVEL>", "<LEVEL>" + std::to_string(level) + "</LEVEL>");
}

// Shipped: the system file (12, 14) and b.ta2 (5000, 5001); the user's a.ta2 (5001, 6000) sorts
// first, so its 5001 wins. The user file customises 12 and maps types from 12 to 14.
class DefinitionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.folders = {root / "share", root / "user"};
        WriteFile(Shipped("Zentaro.TS2"), FileText(SystemFileLines()));
        WriteFile(Shipped("b.ta2"), FileText(TwoDefinitionFileLines(5000, 5001)));
        WriteFile(User("a.ta2"), WithTemplateLevel(FileText(TwoDefinitionFileLines(5001, 6000)), 0));
        WriteFile(User("Zentaro.TU2"), FileText(UserFileLines()));
        settings.separateFiles = true;
    }
    // Only builds the path; the file need not exist, so tests also use it for files they expect to
    // be missing or to be written.
    fs::path Shipped(const std::string& name) const { return settings.folders.shipped / name; }
    fs::path User(const std::string& name) const { return settings.folders.user / name; }

    // GoogleTest builds a new fixture object for each test, so a test may change the settings and
    // files without putting them back.
    TempFolder root;
    FakeDefinitionSettings settings;
};

// The expected order is 12 and 14 from the system file, 5001 and 6000 from a.ta2, then 5000 from
// b.ta2. The second 5001, in b.ta2, does not enter the list and causes the one message, which
// names b.ta2.
TEST_F(DefinitionStoreTest, LoadsTheSystemFileTheSeparateFilesByNameAndTheUserFile) {
    DefinitionStore store(settings);
    const DefinitionLoadResult result = store.LoadDefinitionFiles();
    ASSERT_TRUE(result.systemFileFound);
    EXPECT_EQ(result.systemFile, Shipped("Zentaro.TS2"));
    EXPECT_EQ(Ids(store.TypeSets), (std::vector<int32_t>{12, 14, 5001, 6000, 5000}));
    EXPECT_EQ(store.TypeSets.GetTypeSet(5001).OwnFileName, User("a.ta2").string());
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_NE(result.messages[0].find(Shipped("b.ta2").string()), std::string::npos) << result.messages[0];

    // A customisation for every built-in definition; the stored one keeps its values.
    EXPECT_EQ(Ids(store.CustomTypeSets), (std::vector<int32_t>{12, 14, 5001, 6000, 5000}));
    EXPECT_EQ(store.CustomTypeSets.FindTypeSet(12)->DISABLED, TCustom_Typ_Sady::kDisabledByUser);
    // The user file has no entry for 6000, so its customisation is made during the load: it takes
    // the name of the definition and follows its DISABLED value.
    EXPECT_EQ(store.CustomTypeSets.FindTypeSet(6000)->NAME, "Extra two");
    EXPECT_EQ(store.CustomTypeSets.FindTypeSet(6000)->DISABLED, TCustom_Typ_Sady::kFollowDefinition);
    EXPECT_EQ(store.UserFile(), User("Zentaro.TU2"));

    // Built-in templates are database templates, whatever the file said.
    EXPECT_EQ(store.TypeSets.GetTypeSet(6000).Templates.GetItem(0)->LEVEL, TTemplate::kDatabase);
    // The stored conversion maps reach the loaded types.
    const TPrevodSadyMapDataType* mapping = store.CustomTypeSets.ConversionMaps.FindMapping(12, 14, 7);
    ASSERT_NE(mapping, nullptr);
    ASSERT_NE(mapping->TargetType(), nullptr);
    // Compares pointers, not values: the mapping must lead to the very type object held in the
    // list of definition 14.
    EXPECT_EQ(mapping->TargetType(), store.TypeSets.GetTypeSet(14).DataTypes.FindById(7));
    EXPECT_EQ(store.CustomTypeSets.ConversionMaps.Definitions, &store.TypeSets);

    // With separate files switched off, neither .ta2 file is read and only the two definitions of
    // the system file remain.
    settings.separateFiles = false;
    DefinitionStore withoutSeparate(settings);
    withoutSeparate.LoadDefinitionFiles();
    EXPECT_EQ(Ids(withoutSeparate.TypeSets), (std::vector<int32_t>{12, 14}));
}

// Earlier writers kept a zero byte that a text held: every definition file loads without it, and
// the load messages say so once per file, in the order the files were read.
TEST_F(DefinitionStoreTest, ZeroBytesInTheTextsOfEachFileAreLeftOutAndReportedOncePerFile) {
    // Puts a zero byte after the second character of the first match, so BEGIN becomes BE, zero,
    // GIN. The assertion leaves only the lambda, not the test, when the text is not found.
    const auto withZero = [](const fs::path& file, const std::string& text) {
        std::string content = ReadTextFile(file);
        const size_t at = content.find(text);
        ASSERT_NE(at, std::string::npos) << text;
        content.insert(at + 2, 1, '\0');
        WriteFile(file, content);
    };
    withZero(Shipped("Zentaro.TS2"), "Tiny]]>");
    withZero(Shipped("b.ta2"), "Tiny]]>");
    // Reads the file that the call before has already changed, so b.ta2 ends up with two zero
    // bytes in two different texts.
    withZero(Shipped("b.ta2"), "lDRISupp 1");
    withZero(User("Zentaro.TU2"), "BEGIN");
    DefinitionStore store(settings);
    const DefinitionLoadResult result = store.LoadDefinitionFiles();
    ASSERT_TRUE(result.systemFileFound);
    // One message for the system file, two for b.ta2 (its zero bytes, then its duplicate 5001) and
    // one for the user file. The untouched a.ta2 adds none.
    ASSERT_EQ(result.messages.size(), 4u);
    EXPECT_EQ(result.messages[0], "The file \"" + Shipped("Zentaro.TS2").string() +
                                      "\" held a zero byte in the text of DESCRIPTION, which was left out.");
    // The texts are counted per element, with VARIABLES named before DESCRIPTION although the test
    // damaged them in the opposite order.
    EXPECT_EQ(result.messages[1], "The file \"" + Shipped("b.ta2").string() +
                                      "\" held 2 zero bytes in texts, which were left out: VARIABLES (1), "
                                      "DESCRIPTION (1).");
    EXPECT_NE(result.messages[2].find("is not used"), std::string::npos) << result.messages[2];
    EXPECT_EQ(result.messages[3], "The file \"" + User("Zentaro.TU2").string() +
                                      "\" held a zero byte in the text of DEFAULTTRIGGER, which was left out.");
    // The first line is BEGIN again, so only the zero byte was dropped and the characters around
    // it were kept.
    EXPECT_EQ(store.CustomTypeSets.FindTypeSet(12)->DEFAULTTRIGGER, (StringList{"BEGIN", "END"}));
    EXPECT_EQ(Ids(store.TypeSets), (std::vector<int32_t>{12, 14, 5001, 6000, 5000}));
}

TEST_F(DefinitionStoreTest, UserCopiesWinAndAChosenFileThatIsMissingFallsBack) {
    StringList userCopy = {"<SERVERS>"};
    const StringList server = ServerLines(30, "User copy", false);
    userCopy.insert(userCopy.end(), server.begin(), server.end());
    userCopy.push_back("</SERVERS>");
    WriteFile(User("Zentaro.TS2"), FileText(userCopy));
    // This path does not exist, so the load falls back to the default file name, where the copy in
    // the user folder comes before the shipped one.
    settings.systemFile = (root / "nowhere/defs.TS2").string();
    settings.separateFiles = false;
    DefinitionStore store(settings);
    EXPECT_EQ(store.LoadDefinitionFiles().systemFile, User("Zentaro.TS2"));
    EXPECT_EQ(Ids(store.TypeSets), std::vector<int32_t>{30});

    // A chosen file elsewhere: its own folder's separate files only.
    WriteFile(root / "own/defs.TS2", FileText(SystemFileLines()));
    WriteFile(root / "own/more.ta2", FileText(TwoDefinitionFileLines(7000, 7001)));
    settings.systemFile = (root / "own/defs.TS2").string();
    settings.separateFiles = true;
    DefinitionStore chosen(settings);
    // The chosen file exists this time, so the user copy with 30 is passed over. Neither b.ta2 nor
    // a.ta2 is read, since they lie in other folders; 7000 and 7001 come from more.ta2 beside the
    // chosen file.
    EXPECT_EQ(chosen.LoadDefinitionFiles().systemFile, root / "own/defs.TS2");
    EXPECT_EQ(Ids(chosen.TypeSets), (std::vector<int32_t>{12, 14, 7000, 7001}));
}

TEST_F(DefinitionStoreTest, WithoutASystemFileNothingIsLoaded) {
    fs::remove(Shipped("Zentaro.TS2"));
    DefinitionStore store(settings);
    // The separate files and the user file are still in place, yet both lists stay empty: without
    // a system file the load does not go on to them. The message names the shipped path, not the
    // user one.
    const DefinitionLoadResult result = store.LoadDefinitionFiles();
    EXPECT_FALSE(result.systemFileFound);
    EXPECT_EQ(result.MissingFileMessage(), "Unable to load definition file " + Shipped("Zentaro.TS2").string());
    EXPECT_EQ(store.TypeSets.Count(), 0);
    EXPECT_EQ(store.CustomTypeSets.Count(), 0);
}

TEST_F(DefinitionStoreTest, WithoutAUserFileEveryDefinitionGetsAnEmptyCustomisation) {
    fs::remove(User("Zentaro.TU2"));
    // Both the chosen user file and the default one are missing now, so no customisation can come
    // from a file.
    settings.userFile = (root / "nowhere.TU2").string();
    DefinitionStore store(settings);
    store.LoadDefinitionFiles();
    ASSERT_EQ(store.CustomTypeSets.Count(), store.TypeSets.Count());
    for (int i = 0; i < store.TypeSets.Count(); ++i) {
        const ttyp_sady& definition = *store.TypeSets.GetItem(i);
        const TCustom_Typ_Sady* custom = store.CustomTypeSets.FindTypeSet(definition.ID);
        ASSERT_NE(custom, nullptr) << definition.ID;
        EXPECT_EQ(custom->NAME, definition.NAME);
        EXPECT_EQ(custom->DISABLED, TCustom_Typ_Sady::kFollowDefinition);
    }
    // The store falls back to the default path in the user folder, even though no file is there
    // yet.
    EXPECT_EQ(store.UserFile(), User("Zentaro.TU2"));
}

TEST_F(DefinitionStoreTest, WritesGoToTheUserFolderAndTheNextLoadTakesThem) {
    // Kept to show that saving leaves the shipped files byte for byte as they were.
    const std::string shippedSystem = ReadFile(Shipped("Zentaro.TS2"));
    const std::string shippedSeparate = ReadFile(Shipped("b.ta2"));
    {
        DefinitionStore store(settings);
        store.LoadDefinitionFiles();
        // 14 comes from the system file and 5000 from b.ta2, so SaveTypeSets has to write both
        // files into the user folder.
        store.TypeSets.GetTypeSet(14).DESCRIPTION = "edited";
        store.TypeSets.GetTypeSet(5000).DESCRIPTION = "edited too";
        store.CustomTypeSets.FindTypeSet(14)->DEFAULTVIEW = {"SELECT 1"};
        store.SaveTypeSets();
        store.SaveCustomTypeSets();
    }
    EXPECT_EQ(ReadFile(Shipped("Zentaro.TS2")), shippedSystem);
    EXPECT_EQ(ReadFile(Shipped("b.ta2")), shippedSeparate);
    // The complete list of names also shows that no temporary file stays behind after a successful
    // save.
    EXPECT_EQ(FolderNames(settings.folders.user),
              (std::vector<std::string>{"Zentaro.TS2", "Zentaro.TU2", "a.ta2", "b.ta2"}));

    DefinitionStore again(settings);
    again.LoadDefinitionFiles();
    EXPECT_EQ(again.SystemFile(), User("Zentaro.TS2"));
    EXPECT_EQ(again.TypeSets.GetTypeSet(14).DESCRIPTION, "edited");
    EXPECT_EQ(again.TypeSets.GetTypeSet(5000).DESCRIPTION, "edited too");
    EXPECT_EQ(again.TypeSets.GetTypeSet(5000).OwnFileName, User("b.ta2").string());
    EXPECT_EQ(again.CustomTypeSets.FindTypeSet(14)->DEFAULTVIEW, StringList{"SELECT 1"});
    // The shadowed 5001 of b.ta2 went back into its file too.
    EXPECT_EQ(again.TypeSets.Shadowed().size(), 1u);
}

TEST_F(DefinitionStoreTest, AFailedWriteRaisesAndLeavesNoTemporaryFile) {
    DefinitionStore store(settings);
    store.LoadDefinitionFiles();
    // Something in the way of the final rename: the save fails after writing its temporary file.
    fs::remove(User("Zentaro.TU2"));
    // The target is now a folder with something in it, which a rename cannot replace with a file.
    fs::create_directories(User("Zentaro.TU2") / "in-the-way");
    EXPECT_THROW(store.SaveCustomTypeSets(), EFileError);
    EXPECT_TRUE(fs::is_directory(User("Zentaro.TU2")));
    // The missing name is the point here: apart from the folder in the way and a.ta2, nothing is
    // left.
    EXPECT_EQ(FolderNames(settings.folders.user), (std::vector<std::string>{"Zentaro.TU2", "a.ta2"}));
}

TEST_F(DefinitionStoreTest, OfferedDatabasesFollowBothDisabledValues) {
    DefinitionStore store(settings);
    store.LoadDefinitionFiles();
    // Both references lead into the lists of the store, so setting DISABLED through them changes
    // what IsOffered sees.
    ttyp_sady& definition = store.TypeSets.GetTypeSet(14);
    TCustom_Typ_Sady& custom = *store.CustomTypeSets.FindTypeSet(14);
    struct Case {
        bool definitionDisabled;
        uint8_t customDisabled;
        bool offered;
    };
    // Each row is the definition's flag, the customised value and the result: 0 follows the
    // definition, 1 hides it and 2 shows it. So a disabled definition with 2 is offered, and an
    // enabled one with 1 is not.
    const Case cases[] = {
        {false, 0, true}, {false, 1, false}, {false, 2, true}, {true, 0, false}, {true, 1, false}, {true, 2, true},
    };
    for (const Case& c : cases) {
        definition.DISABLED = c.definitionDisabled;
        custom.DISABLED = c.customDisabled;
        // The cast makes the value print as a number, since a uint8_t goes to a stream as a
        // character.
        EXPECT_EQ(store.IsOffered(14), c.offered) << c.definitionDisabled << " " << int{c.customDisabled};
        // Without a customisation the definition's own flag decides alone.
        EXPECT_EQ(IsOfferedDefinition(definition, nullptr), !c.definitionDisabled);
    }
    // No definition has this ID, and an unknown ID counts as not offered.
    EXPECT_FALSE(store.IsOffered(77));

    // Checking and unchecking in the dialog of enabled databases.
    struct Choice {
        bool definitionDisabled;
        bool offered;
        uint8_t stored;
    };
    // A choice that agrees with the definition is stored as 0, so it keeps following the
    // definition; only a choice against it is stored, as 2 for shown or 1 for hidden.
    const Choice choices[] = {{true, true, 2}, {false, true, 0}, {true, false, 0}, {false, false, 1}};
    for (const Choice& c : choices) {
        definition.DISABLED = c.definitionDisabled;
        // 7 is none of the three stored values, so the check below passes only if RecordOffered
        // has written the field.
        custom.DISABLED = 7;
        store.RecordOffered(14, c.offered);
        EXPECT_EQ(custom.DISABLED, c.stored) << c.definitionDisabled << " " << c.offered;
        EXPECT_EQ(store.IsOffered(14), c.offered);
        EXPECT_EQ(DisabledAfterChoice(c.definitionDisabled, c.offered), c.stored);
    }

    definition.DISABLED = true;
    store.RecordOffered(14, true);
    store.TypeSets.GetTypeSet(12).DISABLED = false;  // but customised 1: hidden
    std::vector<int32_t> offered;
    for (const ttyp_sady* d : store.OfferedTypeSets()) {
        offered.push_back(d->ID);
    }
    // 14 is in although its definition is disabled, because the user's 2 wins; 12 is out because
    // of its 1. The others keep the order of the list.
    EXPECT_EQ(offered, (std::vector<int32_t>{14, 5001, 6000, 5000}));

    // Only the customisations are saved, so the second store gets the choice for 14 from the user
    // file and not from the changed definition.
    store.SaveCustomTypeSets();
    DefinitionStore again(settings);
    again.LoadDefinitionFiles();
    EXPECT_EQ(again.CustomTypeSets.FindTypeSet(14)->DISABLED, TCustom_Typ_Sady::kEnabledByUser);
}

TEST_F(DefinitionStoreTest, ReloadSavesTheOldUserFileAndReadsTheNewOne) {
    DefinitionStore store(settings);
    store.LoadDefinitionFiles();
    // This edit exists only in memory until the reload below writes it to the old user file.
    store.CustomTypeSets.FindTypeSet(14)->DEFAULTTYPEID = 7;
    WriteFile(root / "other.TU2", FileText({"<SERVERS>", "</SERVERS>"}));

    store.ReloadCustomTypeSets(User("Zentaro.TU2").string(), (root / "other.TU2").string());
    EXPECT_EQ(store.UserFile(), root / "other.TU2");
    // The new file holds no entries, so each definition gets a fresh customisation and nothing of
    // the old file may remain, including its conversion maps and templates.
    EXPECT_EQ(store.CustomTypeSets.Count(), store.TypeSets.Count());
    EXPECT_EQ(store.CustomTypeSets.FindTypeSet(14)->DEFAULTTYPEID, 0);
    EXPECT_EQ(store.CustomTypeSets.ConversionMaps.Maps.Count(), 0);
    EXPECT_EQ(store.CustomTypeSets.SystemTemplates.Count(), 0);

    store.ReloadCustomTypeSets("", User("Zentaro.TU2").string());
    // The 7 can only come from the file, which proves that the first reload saved the old
    // customisations before it read the new ones.
    EXPECT_EQ(store.CustomTypeSets.FindTypeSet(14)->DEFAULTTYPEID, 7);
    EXPECT_EQ(store.CustomTypeSets.ConversionMaps.Maps.Count(), 1);
    EXPECT_EQ(store.CustomTypeSets.SystemTemplates.Count(), 1);
}

// A store copied from a loaded one answers as the load did, whatever it held before, and its
// conversion maps reach its own types.
TEST_F(DefinitionStoreTest, ACopyOfALoadedStoreHoldsWhatTheLoadMade) {
    DefinitionStore store(settings);
    store.LoadDefinitionFiles();
    FakeDefinitionSettings otherSettings = settings;
    otherSettings.separateFiles = false;
    // The copy starts with a load of its own, with fewer definitions and an edited text, so
    // CopyFrom has to replace content and not merely fill an empty store.
    DefinitionStore copy(otherSettings);
    copy.LoadDefinitionFiles();
    copy.TypeSets.GetTypeSet(12).DESCRIPTION = "held before";

    copy.CopyFrom(store);
    EXPECT_EQ(Snapshot(copy), Snapshot(store));
    EXPECT_EQ(Ids(copy.TypeSets), (std::vector<int32_t>{12, 14, 5001, 6000, 5000}));
    ASSERT_EQ(copy.TypeSets.Shadowed().size(), 1u);
    // Read through the lookup methods as well, because the snapshot shows only the written form of
    // the user variables.
    EXPECT_EQ(copy.TypeSets.GetTypeSet(12).GetConstraintLength(), 18);
    EXPECT_TRUE(copy.TypeSets.GetTypeSet(14).GetDRISupp());
    EXPECT_FALSE(copy.CustomTypeSets.FindTypeSet(12)->UserVariables().GetBoolean("lDRISupp"));
    EXPECT_FALSE(copy.IsOffered(12));
    EXPECT_TRUE(copy.IsOffered(14));

    const TPrevodSadyMapDataType* mapping = copy.CustomTypeSets.ConversionMaps.FindMapping(12, 14, 7);
    ASSERT_NE(mapping, nullptr);
    // The pointers must lead into the copy's own lists; pointing at the equal types of the first
    // store would fail here.
    EXPECT_EQ(mapping->SourceType(), copy.TypeSets.GetTypeSet(12).DataTypes.FindById(7));
    EXPECT_EQ(mapping->TargetType(), copy.TypeSets.GetTypeSet(14).DataTypes.FindById(7));
    EXPECT_EQ(copy.CustomTypeSets.ConversionMaps.Definitions, &copy.TypeSets);
}

// Changing every part of a copy leaves the store it came from as it was, and a copy outlives it.
TEST_F(DefinitionStoreTest, ACopySharesNothingWithTheStoreItCameFrom) {
    // Held by pointer so that the test can destroy it before its end.
    auto store = std::make_unique<DefinitionStore>(settings);
    store->LoadDefinitionFiles();
    // A text taken before any change, so it cannot change along with the objects it describes.
    const std::string loaded = Snapshot(*store);

    DefinitionStore copy(settings);
    copy.CopyFrom(*store);
    ttyp_sady& definition = copy.TypeSets.GetTypeSet(12);
    definition.DESCRIPTION = "changed";
    definition.Templates.GetItem(0)->VALUE = {"changed"};
    definition.UserEdits.GetItem(0)->CAPTION = "changed";
    definition.DataTypes.GetItem(0)->NAME = "changed";
    definition.UserVariables().SetInteger("ConstraintLength", 99);
    definition.KEYWORDS.push_back("CHANGED");
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(copy.TypeSets.Shadowed().size(), 1u);
    copy.TypeSets.Shadowed().front()->DESCRIPTION = "changed";
    copy.TypeSets.SystemTemplates.GetItem(0)->VALUE = {"changed"};
    copy.TypeSets.Packages.GetItem(0)->NAME = "changed";
    // Removing and adding entries checks the lists themselves, after the edits above have checked
    // the objects in them.
    copy.TypeSets.DeleteById(14);
    copy.TypeSets.AddUserDefinition()->NAME = "added";
    copy.TypeSets.VERSION = "changed";
    TCustom_Typ_Sady& custom = *copy.CustomTypeSets.FindTypeSet(12);
    custom.DISABLED = TCustom_Typ_Sady::kEnabledByUser;
    custom.DEFAULTTRIGGER = {"changed"};
    custom.UserVariables().SetBoolean("lDRISupp", true);
    copy.CustomTypeSets.SystemTemplates.GetItem(0)->VALUE = {"changed"};
    copy.CustomTypeSets.ConversionMaps.Maps.GetItem(0)->Mappings.GetItem(0)->LENGTH = 1;
    copy.CustomTypeSets.ConversionMaps.Maps.AddNew();
    EXPECT_EQ(Snapshot(*store), loaded);
    EXPECT_EQ(store->TypeSets.GetTypeSet(12).GetConstraintLength(), 18);

    DefinitionStore second(settings);
    second.CopyFrom(*store);
    // From here on, anything the second store still shared with the first would be gone, so the
    // checks below must work on its own objects alone.
    store.reset();
    EXPECT_EQ(Snapshot(second), loaded);
    const TPrevodSadyMapDataType* mapping = second.CustomTypeSets.ConversionMaps.FindMapping(12, 14, 7);
    ASSERT_NE(mapping, nullptr);
    ASSERT_NE(mapping->TargetType(), nullptr);
    EXPECT_EQ(mapping->TargetType()->NAME, "varchar");
    EXPECT_EQ(second.TypeSets.GetTypeSet(12).Templates.GetItem(0)->NAME, "createtable");
}

}  // namespace
}  // namespace zentaro::testing
