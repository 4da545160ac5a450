#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "DefinitionFileFixtures.h"
#include "DefinitionFixtures.h"
#include "project/definitions/TCustomList_Sady.h"
#include "project/definitions/tlist_sady.h"
#include "project/files/TextFile.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

fs::path ShippedFile() {
    return SourceFolder() / "data/Zentaro.TS2";
}

TEST(DefinitionFiles, TheShippedFileComesBackFieldByFieldAfterSaving) {
    tlist_sady shipped(nullptr);
    shipped.LoadFromFile(ShippedFile());
    std::set<int32_t> ids;
    for (int i = 0; i < shipped.Count(); ++i) {
        ids.insert(shipped.GetItem(i)->ID);
        EXPECT_GT(shipped.GetItem(i)->DataTypes.Count(), 0) << shipped.GetItem(i)->NAME;
    }
    EXPECT_EQ(ids, (std::set<int32_t>{1, 10, 60, 80, 120, 130, 160, 170, 180, 390, 410, 480, 500, 520, 4000}));
    EXPECT_TRUE(shipped.LoadMessages().empty());

    TempFolder folder;
    shipped.SaveToFile(folder / "Zentaro.TS2");
    tlist_sady again(nullptr);
    again.LoadFromFile(folder / "Zentaro.TS2");
    EXPECT_EQ(again.VERSION, shipped.VERSION);
    ASSERT_EQ(again.Count(), shipped.Count());
    for (int i = 0; i < shipped.Count(); ++i) {
        ExpectSameDefinition(*again.GetItem(i), *shipped.GetItem(i));
    }
    // The shipped add-ins, reports and reverse-engineering templates.
    ASSERT_EQ(again.SystemTemplates.Count(), shipped.SystemTemplates.Count());
    EXPECT_GE(again.SystemTemplates.Count(), 6);
    for (int i = 0; i < shipped.SystemTemplates.Count(); ++i) {
        const TTemplate& before = *shipped.SystemTemplates.GetItem(i);
        const TTemplate& after = *again.SystemTemplates.GetItem(i);
        EXPECT_EQ(after.NAME, before.NAME);
        EXPECT_EQ(after.VALUE, before.VALUE) << before.NAME;
        EXPECT_EQ(after.EVENTSCRIPTTYPE, before.EVENTSCRIPTTYPE) << before.NAME;
        EXPECT_EQ(after.MAINSCRIPT, before.MAINSCRIPT) << before.NAME;
        EXPECT_EQ(after.CATEGORY, before.CATEGORY) << before.NAME;
        EXPECT_EQ(after.LANGUAGE, before.LANGUAGE) << before.NAME;
        // Scripts, or the generator's own language for a report it makes.
        EXPECT_TRUE(after.ENABLED &&
                    (after.LANGUAGE == TTemplate::kJScript || after.LANGUAGE == TTemplate::kNoLanguage))
            << before.NAME;
    }
    EXPECT_EQ(again.Packages.Count(), 0);
}

// Files typed in the written form read and write back byte for byte; the version's "<" and "&"
// are escaped, a definition from a separate file stays out of the system file, and a separate
// file holding two definitions is written once, with both.
TEST(DefinitionFiles, HandWrittenFilesWriteBackByteForByte) {
    TempFolder folder;
    const std::string systemText = FileText(SystemFileLines());
    const std::string separateText = FileText(TwoDefinitionFileLines(5000, 5001));
    WriteFile(folder / "in/Zentaro.TS2", systemText);
    WriteFile(folder / "in/extra.ta2", separateText);

    tlist_sady list(nullptr);
    list.LoadFromFile(folder / "in/Zentaro.TS2");
    list.LoadSeparateFile(folder / "in/extra.ta2");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.VERSION, "2.16.0 <test> & more");
    EXPECT_EQ(list.GetItem(3)->OwnFileName, (folder / "in/extra.ta2").string());
    EXPECT_EQ(list.GetItem(2)->OwnFileName, list.GetItem(3)->OwnFileName);
    EXPECT_FALSE(list.GetItem(1)->HasOwnFile());

    fs::create_directories(folder / "out");
    list.SaveToFile(folder / "out/Zentaro.TS2");
    EXPECT_EQ(ReadFile(folder / "out/Zentaro.TS2"), systemText);
    list.SaveSeparateFiles(kHeader, [&folder](const fs::path& file) { return folder / "out" / file.filename(); });
    EXPECT_EQ(ReadFile(folder / "out/extra.ta2"), separateText);
    EXPECT_EQ(FolderNames(folder / "out"), (std::vector<std::string>{"Zentaro.TS2", "extra.ta2"}));

    // Without a mapping the definitions go back to the file they came from.
    list.GetItem(2)->DESCRIPTION = "changed";
    list.SaveSeparateFiles(kHeader);
    tlist_sady reread(nullptr);
    reread.LoadSeparateFile(folder / "in/extra.ta2");
    ASSERT_EQ(reread.Count(), 2);
    EXPECT_EQ(reread.GetItem(0)->DESCRIPTION, "changed");
    EXPECT_EQ(reread.GetItem(1)->NAME, "Extra two");

    // A definition saved alone.
    list.GetItem(3)->SaveToFile(folder / "alone.ta2", kHeader);
    tlist_sady alone(nullptr);
    alone.LoadSeparateFile(folder / "alone.ta2");
    ASSERT_EQ(alone.Count(), 1);
    EXPECT_EQ(alone.GetItem(0)->OwnFileName, (folder / "alone.ta2").string());
    alone.GetItem(0)->OwnFileName = list.GetItem(3)->OwnFileName;
    ExpectSameDefinition(*alone.GetItem(0), *list.GetItem(3));
}

TEST(DefinitionFiles, TheUserFileWritesBackByteForByte) {
    TempFolder folder;
    const std::string userText = FileText(UserFileLines());
    WriteFile(folder / "Zentaro.TU2", userText);
    TCustomList_Sady list(nullptr);
    list.LoadFromFile(folder / "Zentaro.TU2");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FindTypeSet(12)->DISABLED, TCustom_Typ_Sady::kDisabledByUser);
    EXPECT_EQ(list.FindTypeSet(14), nullptr);
    EXPECT_EQ(list.SystemTemplates.Count(), 1);
    EXPECT_EQ(list.Packages.Count(), 1);
    ASSERT_NE(list.ConversionMaps.FindMapping(12, 14, 7), nullptr);
    EXPECT_TRUE(list.ConversionMaps.FindMapping(12, 14, 7)->Changed);

    list.SaveToFile(folder / "copy.TU2");
    EXPECT_EQ(ReadFile(folder / "copy.TU2"), userText);

    // Emptied for a reload: no map is left to be read twice.
    list.ClearAll();
    list.LoadFromFile(folder / "copy.TU2");
    EXPECT_EQ(list.ConversionMaps.Maps.Count(), 1);
    EXPECT_EQ(list.SystemTemplates.Count(), 1);
}

TEST(DefinitionFiles, SystemPartsAppendAndAreLeftOutWhenEmpty) {
    TempFolder folder;
    StringList bare = {"<SERVERS>", "<VERSION>1</VERSION>"};
    const StringList server = ServerLines(12, "Tiny SQL", false);
    bare.insert(bare.end(), server.begin(), server.end());
    bare.push_back("</SERVERS>");
    WriteFile(folder / "bare.TS2", FileText(bare));
    WriteFile(folder / "full.TS2", FileText(SystemFileLines()));

    tlist_sady list(nullptr);
    list.LoadFromFile(folder / "bare.TS2");
    EXPECT_EQ(list.SystemTemplates.Count(), 0);
    EXPECT_EQ(list.Packages.Count(), 0);
    list.SaveToFile(folder / "bare-out.TS2");
    EXPECT_EQ(ReadFile(folder / "bare-out.TS2"), FileText(bare));

    list.LoadFromFile(folder / "full.TS2");
    list.LoadFromFile(folder / "full.TS2");
    EXPECT_EQ(list.Count(), 2);                  // the definitions are replaced
    EXPECT_EQ(list.SystemTemplates.Count(), 2);  // the system templates appended
    EXPECT_EQ(list.Packages.Count(), 2);
    EXPECT_EQ(list.SystemTemplates.AddNew()->ID, 4);
}

TEST(DefinitionFiles, TheFirstDefinitionOfAnIdWinsAndTheOtherIsKeptForItsFile) {
    TempFolder folder;
    WriteFile(folder / "Zentaro.TS2", FileText(SystemFileLines()));
    WriteFile(folder / "clash.ta2", FileText(TwoDefinitionFileLines(14, 5001)));

    tlist_sady list(nullptr);
    list.LoadFromFile(folder / "Zentaro.TS2");
    list.LoadSeparateFile(folder / "clash.ta2");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetTypeSet(14).NAME, "Small \xC8SQL");
    EXPECT_EQ(list.GetTypeSet(5001).NAME, "Extra two");
    ASSERT_EQ(list.Shadowed().size(), 1u);
    ASSERT_EQ(list.LoadMessages().size(), 1u);
    EXPECT_EQ(list.LoadMessages()[0], "The database definition \"Extra one\" in " + (folder / "clash.ta2").string() +
                                          " is not used: its ID 14 belongs to the definition \"Small \xC8SQL\" "
                                          "loaded before.");

    // Writing the separate file back loses neither of its definitions; the one kept aside comes last.
    fs::remove(folder / "clash.ta2");
    list.SaveSeparateFiles(kHeader);
    tlist_sady reread(nullptr);
    reread.LoadSeparateFile(folder / "clash.ta2");
    ASSERT_EQ(reread.Count(), 2);
    ExpectSameDefinition(*reread.GetItem(0), *list.FindById(5001));
    ExpectSameDefinition(*reread.GetItem(1), *list.Shadowed()[0]);
    list.SaveToFile(folder / "out.TS2");
    EXPECT_EQ(ReadFile(folder / "out.TS2"), FileText(SystemFileLines()));

    // Within one file the same rule holds.
    WriteFile(folder / "twice.ta2", FileText(TwoDefinitionFileLines(6000, 6000)));
    list.LoadSeparateFile(folder / "twice.ta2");
    EXPECT_EQ(list.GetTypeSet(6000).NAME, "Extra one");
    EXPECT_EQ(list.Shadowed().size(), 2u);
}

TEST(DefinitionFiles, AFileThatCannotBeTakenChangesNothing) {
    TempFolder folder;
    WriteFile(folder / "good.TS2", FileText(SystemFileLines()));
    StringList badValue = SystemFileLines();
    for (std::string& line : badValue) {
        if (line == "<DEFAULTTYPEID>7</DEFAULTTYPEID>") {
            line = "<DEFAULTTYPEID>seven</DEFAULTTYPEID>";
        }
    }
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"broken.TS2", "<SERVERS><SERVER><NAME>x</SERVER>", "Invalid suffix"},
        {"other.TS2", "<MODEL></MODEL>", "no SERVERS element"},
        {"value.TS2", FileText(badValue), "'seven' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        WriteFile(folder / c.name, c.text);
        tlist_sady list(nullptr);
        list.LoadFromFile(folder / "good.TS2");
        try {
            list.LoadFromFile(folder / c.name);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const EDefinitionFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Error in database definition file \"" + (folder / c.name).string() + "\": "),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_THROW(list.LoadSeparateFile(folder / c.name), EDefinitionFileError) << c.name;
        EXPECT_EQ(list.Count(), 2) << c.name;
        EXPECT_EQ(list.SystemTemplates.Count(), 1) << c.name;
        EXPECT_EQ(list.VERSION, "2.16.0 <test> & more") << c.name;
    }
    tlist_sady list(nullptr);
    EXPECT_THROW(list.LoadFromFile(folder / "missing.TS2"), EFileError);
}

TEST(DefinitionFiles, LookupsByDatabaseId) {
    tlist_sady list(nullptr);
    static_cast<ttyp_sady*>(list.AddNew())->ID = 390;
    try {
        list.GetTypeSet(77);
        FAIL() << "found";
    } catch (const EDefinitionNotFound& e) {
        EXPECT_STREQ(e.what(), "Templates for database with ID 77 doesn't exist.");
    }
    EXPECT_EQ(list.GetTypeSet(390).ID, 390);
    TCustomList_Sady custom(nullptr);
    EXPECT_EQ(custom.FindTypeSet(390), nullptr);
}

TEST(DefinitionFiles, UserDefinitionsGetIdsAboveTheDeliveredOnesThatFitSixteenBits) {
    tlist_sady list(nullptr);
    static_cast<ttyp_sady*>(list.AddNew())->ID = 4000;
    EXPECT_EQ(list.AddUserDefinition()->ID, 5000);
    EXPECT_EQ(list.AddUserDefinition()->ID, 5001);
    static_cast<ttyp_sady*>(list.AddNew())->ID = 65534;
    list.RecalcMaxId();
    EXPECT_EQ(list.AddUserDefinition()->ID, 65535);
    EXPECT_TRUE(list.GetTypeSet(65535).IsUserMade());
    EXPECT_THROW(list.AddUserDefinition(), std::range_error);
    EXPECT_EQ(list.Count(), 5);
}

}  // namespace
}  // namespace zentaro::testing
