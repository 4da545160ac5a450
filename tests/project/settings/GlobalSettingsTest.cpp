#include <gtest/gtest.h>

#include "GlobalFixture.h"
#include "project/files/TextFile.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/SettingsHive.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

std::string Key(const std::string& subKey) {
    return ConfigSubKey(subKey);
}

TEST(GlobalSettings, WithoutAnyStoredValueEverySettingHasItsDefault) {
    const SettingsHive none("none.ini");
    const GlobalSettings s = ReadGlobalSettings(none, none);
    EXPECT_EQ(s.MaxRecentMenu, 5);
    EXPECT_EQ(s.whatview, 1);
    EXPECT_EQ(s.zoom, 100);
    EXPECT_EQ(s.defaultcolor, 0x80000001u);
    EXPECT_EQ(s.EditorFontName, "courier");
    EXPECT_EQ(s.EditorFontSize, 10);
    EXPECT_EQ(s.GlobalFont.name, "MS Sans Serif");
    EXPECT_EQ(s.GlobalFont.size, 8);
    EXPECT_EQ(s.GlobalFont.style, 0);
    EXPECT_EQ(s.GlobalFontColor, 0u);
    EXPECT_EQ(s.ModelFont.name, "Arial");
    EXPECT_EQ(s.ModelFont.size, 8);
    EXPECT_EQ(s.filescript, "script.sql");
    EXPECT_EQ(s.filegaller, "Zentaro.DG2");
    EXPECT_EQ(s.XmlHeader, "<?xml version=\"1.0\" encoding=\"windows-1250\"?>");
    EXPECT_EQ(s.rulepkconstraintname, "pk_%tablename%");
    EXPECT_EQ(s.parent_update, 2);
    EXPECT_EQ(s.child_update, 0);
    EXPECT_EQ(s.AliasesMax, 10);
    EXPECT_EQ(s.ColorComment, 0x8000u);
    EXPECT_EQ(s.ColorString, 0xFF0000u);
    EXPECT_TRUE(s.VCSAskSaveType);
    EXPECT_TRUE(s.backup);
    EXPECT_FALSE(s.OneInstance);
    EXPECT_EQ(s.ScriptTimeLimit, 60);
}

struct PassCase {
    const char* subKey;
    const char* name;
    const char* machine;  // nullptr: not stored
    const char* user;
    std::string expected;  // as the row's stored text
};

// Each setting is read in its own pass: machine values only from the machine store, user values
// only from the user store, the rest from the user store over the machine store over the default.
TEST(GlobalSettings, EachSettingIsReadInItsOwnPass) {
    const std::vector<PassCase> cases = {
        {"directory", "files", "/m", nullptr, "/m"},
        {"directory", "files", "/m", "/u", "/u"},
        {"directory", "files", nullptr, "/u", "/u"},
        {"directory", "files", "/m", "", ""},  // an empty text is a value
        {"directory", "bitmaps", "/m", nullptr, ""},
        {"namerules", "ruletablename", nullptr, "T_%entname%", "%entname%"},
        {"namerules", "ruletablename", "T_%entname%", "X", "T_%entname%"},
        {"integ", "parent_delete", "3", "0", "3"},
        {"VerMan", "VCSSAVETYPE", nullptr, "1", "0"},
        {"desktop", "GlobalFontName", "Tahoma", nullptr, "Tahoma"},
        {"desktop", "GlobalFontName", "Tahoma", "Verdana", "Verdana"},
        {"desktop", "GlobalFontBold", "1", nullptr, "1"},
        {"desktop", "GlobalFontBold", "1", "0", "0"},
        {"desktop", "EditorFontSize", "12", "abc", "12"},
        {"desktop", "zoom", nullptr, "abc", "100"},
        {"desktop", "zoom", "150", nullptr, "100"},
        {"desktop", "AliasesMax", nullptr, "0", "1"},
        {"desktop", "AliasesMax", nullptr, "-5", "1"},
        {"desktop", "AliasesMax", nullptr, "7", "7"},
        {"desktop", "OneInstance", nullptr, "2", "1"},
        {"desktop", "defaultcolor", nullptr, "255", "255"},
        {"desktop", "defaultcolor", nullptr, "x", "-2147483647"},
        {"DESKTOP", "MAXRECENTMENU", nullptr, "9", "9"},
        {"directory", "AlterDefFiles", nullptr, "1", "1"},
        {"Scripting", "DefaultLanguage", "deu", "enu", "enu"},
        {"scripting", "ScriptTimeLimit", "300", nullptr, "300"},
        {"scripting", "ScriptTimeLimit", "300", "0", "0"},
    };
    for (const PassCase& c : cases) {
        SettingsHive machine("m.ini");
        SettingsHive user("u.ini");
        if (c.machine != nullptr) {
            machine.Write(Key(c.subKey), c.name, c.machine);
        }
        if (c.user != nullptr) {
            user.Write(Key(c.subKey), c.name, c.user);
        }
        const GlobalSettings s = ReadGlobalSettings(machine, user);
        bool found = false;
        for (const SettingRow& row : SettingRows()) {
            if (SameTextTrim(row.name, c.name)) {
                EXPECT_EQ(row.get(s), c.expected) << c.subKey << "\\" << c.name;
                found = true;
            }
        }
        EXPECT_TRUE(found) << c.name;
    }
}

TEST(GlobalSettings, TheExpertSwitchAsTheHelpPageSpellsItSwitchesExpertModeOn) {
    // The lines the help tells users to add to their settings file, taken from the page itself.
    const std::string page = ReadTextFile(SourceFolder() / "data" / "help" / "environment.html");
    const size_t start = page.find("<pre>[");
    ASSERT_NE(start, std::string::npos);
    const size_t end = page.find("</pre>", start);
    ASSERT_NE(end, std::string::npos);
    const std::string lines = page.substr(start + 5, end - start - 5);
    TempFolder root;
    WriteFile(root / "user.ini", lines + "\n");
    SettingsHive user(root / "user.ini");
    ASSERT_TRUE(user.Load());
    EXPECT_TRUE(ReadGlobalSettings(SettingsHive(root / "none.ini"), user).ExpertsOnly) << lines;
}

TEST(GlobalSettings, AVersionManagerThatSavesIntoTheCurrentRevisionAlwaysAsks) {
    for (const auto& [saveType, ask, expected] : std::vector<std::tuple<const char*, const char*, bool>>{
             {"0", "0", true}, {"1", "0", false}, {"1", "1", true}}) {
        SettingsHive machine("m.ini");
        machine.Write(Key("VerMan"), "VCSSAVETYPE", saveType);
        machine.Write(Key("VerMan"), "VCSAskSaveType", ask);
        EXPECT_EQ(ReadGlobalSettings(machine, SettingsHive("u.ini")).VCSAskSaveType, expected) << saveType << ask;
    }
}

TEST(GlobalSettings, UserAndMachineRowsAreWrittenUnderTheWritersSpelling) {
    GlobalSettings s;
    s.alterdeffiles = true;
    s.synchronAtr = 2;
    s.defaultlanguage = "deu";
    s.StartEventEnabled = true;
    s.VCSSAVETYPE = 1;
    s.VCSAskSaveType = false;
    s.defaultcolor = 0x80000005;
    s.ModelFont.Set(Font::kItalic, true);
    SettingsHive user("u.ini");
    SettingsHive machine("m.ini");
    WriteUserSettings(s, user);
    WriteMachineSettings(s, machine);

    EXPECT_EQ(user.Read(Key("directory"), "AlterDefFiles"), "1");
    EXPECT_EQ(user.Read(Key("desktop"), "SynchronAtr"), "2");
    EXPECT_EQ(user.Read(Key("scripting"), "DefaultLanguage"), "deu");
    EXPECT_EQ(user.Read(Key("Scripting"), "StartEventEnabled"), "1");
    EXPECT_EQ(user.Read(Key("desktop"), "defaultcolor"), "-2147483643");
    EXPECT_EQ(user.Read(Key("desktop"), "ModelFontItalic"), "1");
    EXPECT_EQ(user.Read(Key("desktop"), "AliasesMax"), std::nullopt);  // never written
    EXPECT_EQ(user.Read(Key("desktop"), "beta"), std::nullopt);
    EXPECT_EQ(user.Read(Key("namerules"), "ruletablename"), std::nullopt);
    EXPECT_EQ(user.Read(Key("directory"), "filedef"), std::nullopt);

    EXPECT_EQ(machine.ValueNames(Key("VerMan")), (std::vector<std::string>{"VcsSaveType", "VcsAskSaveType"}));
    EXPECT_EQ(machine.Read(Key("VerMan"), "VcsAskSaveType"), "0");
    EXPECT_EQ(machine.ValueNames(Key("directory")),
              (std::vector<std::string>{"filegaller", "filedef", "filedefsalter", "pathstyles"}));
    EXPECT_EQ(machine.Read(Key("integ"), "parent_update"), "2");
    EXPECT_EQ(machine.Read(Key("desktop"), "zoom"), std::nullopt);
}

// Every written setting comes back from the files it was written to.
TEST(GlobalSettings, SavedSettingsReadBackWhole) {
    GlobalFixture f;
    TGlobal& global = f.Make();
    GlobalSettings& s = global.Settings;
    s.files = "/home/\xe8tvrt\xfd/models";
    s.rtf = "  spaced  ";
    s.CustomColors = "ColorA=FFFFFF\r\nColorB=0";
    s.filedef = "/opt/defs/Zentaro.TS2";
    s.ruletablename = "T_%entname%";
    s.parent_delete = 3;
    s.child_insert = -1;
    s.GlobalFont.name = "DejaVu Sans";
    s.GlobalFont.size = 11;
    s.GlobalFont.Set(Font::kBold, true);
    s.GlobalFont.Set(Font::kStrikeOut, true);
    s.GlobalFont.charset = 238;
    s.GlobalFontColor = 0x80000008;
    s.ModelFont.name = "Liberation Sans";
    s.ModelFont.size = 9;
    s.ModelFont.Set(Font::kBold, true);
    s.ModelFont.charset = 0;
    s.MaxRecentMenu = 256;
    s.zoom = 75;
    s.edit = 2;
    s.XP = false;
    s.save = false;
    s.ColorString = 0x00FFFFFF;
    s.VCSSAVETYPE = 1;
    s.VCSAskSaveType = false;
    global.SaveSettings(true);
    EXPECT_TRUE(f.prompt.shown.empty());

    const GlobalSettings written = s;
    const GlobalSettings read = f.Reload().Settings;
    for (const SettingRow& row : SettingRows()) {
        if (row.written != WriteTarget::None) {
            EXPECT_EQ(row.get(read), row.get(written)) << row.name;
        }
    }
}

TEST(GlobalSettings, AStoreThatCannotBeWrittenIsReportedOnceAndTheOtherIsWritten) {
    {
        GlobalFixture f;
        f.locations.machineSettings = Unwritable(f.root, "zentaro2.ini");
        TGlobal& global = f.Make();
        global.Settings.zoom = 80;
        global.Settings.ruletablename = "X";
        global.SaveSettings(true);
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].text, "You have no permission to modify register. \r\nHKEY_LOCAL_MACHINE");
        EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::Cancel);
        EXPECT_EQ(f.Reload().Settings.zoom, 80);
    }
    {
        GlobalFixture f;
        f.locations.userSettings = Unwritable(f.root, "zentaro2.ini");
        TGlobal& global = f.Make();
        global.Settings.zoom = 80;
        global.Settings.ruletablename = "X";
        global.SaveSettings(true);
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].text, "You have no permission to modify register. \r\nHKEY_CURRENT_USER");
        EXPECT_EQ(global.Settings.zoom, 80);  // the settings in memory stay
        const GlobalSettings read = f.Reload().Settings;
        EXPECT_EQ(read.zoom, 100);
        EXPECT_EQ(read.ruletablename, "X");
    }
    {
        GlobalFixture f;  // only the user part is asked for: the machine store is not touched
        f.locations.machineSettings = Unwritable(f.root, "zentaro2.ini");
        f.Make().SaveSettings(false);
        EXPECT_TRUE(f.prompt.shown.empty());
    }
}

TEST(GlobalSettings, ABooleanStoredAsTwoIsWrittenBackAsOne) {
    GlobalFixture f;
    WriteFile(f.locations.userSettings, "[" + NormalizeKeyPath(Key("desktop")) + "]\nTipOfTheDay=2\n");
    TGlobal& global = f.Reload();
    EXPECT_TRUE(global.Settings.TipOfTheDay);
    global.SaveSettings(false);
    SettingsHive user(f.locations.userSettings);
    user.Load();
    EXPECT_EQ(user.Read(Key("desktop"), "TipOfTheDay"), "1");
}

}  // namespace
}  // namespace zentaro::testing
