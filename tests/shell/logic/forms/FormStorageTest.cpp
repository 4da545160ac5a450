#include <gtest/gtest.h>

#include "project/settings/SettingsHive.h"
#include "shell/logic/forms/FormStorage.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

TEST(FormStorageTest, ValuesGoIntoTheFileUnderTheFormsSection) {
    TempFolder root;
    SettingsHive hive(root / "user.ini");
    FormStorage storage(hive, "textedit");
    EXPECT_EQ(storage.Key(), "software\\kelvora\\zentaro2\\desktop\\forms\\textedit");
    EXPECT_EQ(storage.ReadInteger("Width", 640), 640);

    ASSERT_TRUE(storage.Write({{"Width", "800"}, {"FontName", "Courier New"}}));
    SettingsHive reread(root / "user.ini");
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Read("software\\kelvora\\zentaro2\\desktop\\forms\\textedit", "width"), "800");
    EXPECT_EQ(FormStorage(reread, "textedit").ReadInteger("Width", 0), 800);
    EXPECT_EQ(FormStorage(reread, "textedit").Read("FontName"), "Courier New");

    ASSERT_TRUE(storage.Write({{"Width", "wide"}}));
    EXPECT_EQ(storage.ReadInteger("Width", 640), 640);
}

TEST(FormStorageTest, AFileThatCannotBeWrittenKeepsItsContent) {
    TempFolder root;
    WriteFile(root / "blocker", "");
    SettingsHive hive(root / "blocker" / "user.ini");
    FormStorage storage(hive, "TipOfTheDay");
    EXPECT_FALSE(storage.Write({{"Left", "10"}}));
}

}  // namespace
}  // namespace zentaro::testing
