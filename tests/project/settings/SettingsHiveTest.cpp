#include <gtest/gtest.h>

#include "project/files/TextFile.h"
#include "project/settings/SettingsHive.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

const std::string kDesktop = ConfigSubKey("desktop");

TEST(SettingsHive, ValuesOfAnyTextSurviveTheFile) {
    TempFolder root;
    SettingsHive hive(root / "s.ini");
    const std::vector<std::pair<std::string, std::string>> values = {
        {"path", "C:\\models\\new"},
        {"lines", "one\r\ntwo\nthree\r"},
        {"blanks", "  padded  "},
        {"quoted", "\"q\""},
        {"empty", ""},
        {"a=b", "x=y"},
        {"[odd", "; not a comment"},
        {"cp1250", "\x8a\x9a\xe8"},
    };
    for (const auto& [name, text] : values) {
        hive.Write(kDesktop, name, text);
    }
    hive.Save();

    SettingsHive read(root / "s.ini");
    ASSERT_TRUE(read.Load());
    for (const auto& [name, text] : values) {
        EXPECT_EQ(read.Read(kDesktop, name), text) << name;
    }
    std::vector<std::string> names;
    for (const auto& value : values) {
        names.push_back(value.first);
    }
    EXPECT_EQ(read.ValueNames(kDesktop), names);
    EXPECT_EQ(read.ToText(), hive.ToText());
}

TEST(SettingsHive, TheFirstSaveMakesTheSettingsFolder) {
    TempFolder root;
    SettingsHive hive(root / "config/zentaro/zentaro2.ini");
    hive.Write(kDesktop, "a", "1");
    hive.Save();
    SettingsHive read(root / "config/zentaro/zentaro2.ini");
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.Read(kDesktop, "a"), "1");
}

TEST(SettingsHive, ReadsAHandWrittenFileWithoutRegardToCase) {
    SettingsHive hive("unused.ini");
    hive.FromText(
        "; written by an administrator\r\n"
        "stray=line before any key\r\n"
        "[Software\\Kelvora\\Zentaro2\\Config\\\\Desktop\\]\r\n"
        "  Zoom = 150 \r\n"
        "no separator here\r\n"
        "zoom=99\r\n"
        "XmlHeader=<?xml version=\"1.0\"?>\r\n"
        "# another comment\r\n"
        "files=C:\\data\\models\r\n");
    EXPECT_EQ(hive.Read(kDesktop, "ZOOM"), "150");  // the first line of a name wins
    EXPECT_EQ(hive.Read("SOFTWARE\\KELVORA\\ZENTARO2\\CONFIG\\DESKTOP", "xmlheader"), "<?xml version=\"1.0\"?>");
    EXPECT_EQ(hive.Read(kDesktop, "files"), "C:\\data\\models");
    EXPECT_EQ(hive.Read(kDesktop, "stray"), std::nullopt);
    EXPECT_EQ(hive.ValueNames(kDesktop), (std::vector<std::string>{"Zoom", "XmlHeader", "files"}));

    hive.Write(kDesktop, "ZOOM", "200");  // keeps the stored spelling
    EXPECT_EQ(hive.ValueNames(kDesktop)[0], "Zoom");
    EXPECT_EQ(hive.Read(kDesktop, "zoom"), "200");
}

TEST(SettingsHive, KeysExistThroughTheirSubKeysAndGoWithThem) {
    SettingsHive hive("unused.ini");
    hive.Write(ConfigSubKey("History"), "1", "a.dm2");
    hive.Write(ConfigSubKey("printer\\printers"), "x", "1");
    hive.Write(ConfigSubKey("printerx"), "y", "1");
    EXPECT_TRUE(hive.KeyExists(kConfigKey));
    EXPECT_TRUE(hive.KeyExists(ConfigSubKey("PRINTER")));
    EXPECT_FALSE(hive.KeyExists(ConfigSubKey("print")));

    hive.DeleteKey(ConfigSubKey("printer"));
    EXPECT_FALSE(hive.KeyExists(ConfigSubKey("printer")));
    EXPECT_TRUE(hive.KeyExists(ConfigSubKey("printerx")));
    EXPECT_TRUE(hive.KeyExists(ConfigSubKey("history")));
    EXPECT_TRUE(hive.DeleteValue(ConfigSubKey("history"), "1"));
    EXPECT_FALSE(hive.DeleteValue(ConfigSubKey("history"), "1"));
}

TEST(SettingsHive, AFailedUpdateLeavesFileAndContentAsTheFileWas) {
    TempFolder root;
    WriteFile(root / "blocker", "");
    SettingsHive missing(root / "blocker" / "s.ini");  // its folder cannot be made
    EXPECT_TRUE(missing.Load());
    EXPECT_THROW(missing.Update([](SettingsHive& h) { h.Write(kDesktop, "zoom", "1"); }), EFileError);
    EXPECT_TRUE(missing.IsEmpty());

    SettingsHive hive(root / "s.ini");
    hive.Update([](SettingsHive& h) { h.Write(kDesktop, "zoom", "120"); });
    // Another process changed the file meanwhile: an update starts from the file.
    WriteFile(root / "s.ini", ReadFile(root / "s.ini") + "other=1\n");
    hive.Update([](SettingsHive& h) { h.Write(kDesktop, "whatview", "3"); });
    SettingsHive read(root / "s.ini");
    read.Load();
    EXPECT_EQ(read.Read(kDesktop, "other"), "1");
    EXPECT_EQ(read.Read(kDesktop, "zoom"), "120");
    EXPECT_EQ(read.Read(kDesktop, "whatview"), "3");
}

}  // namespace
}  // namespace zentaro::testing
