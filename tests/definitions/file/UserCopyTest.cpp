#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "project/definitions/ttyp_sady.h"
#include "project/verify/NameLengthRule.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"
#include "support/project/FakeGlobal.h"

// The user's copy of the definitions file, made by the template manager before the program's last
// changes (tests/definitions/previous holds the previous version's file): what it lacks comes from
// the shipped file, and the program says so once.
namespace zentaro::testing {
namespace {

constexpr int32_t kPostgres = 500;
constexpr int32_t kSqlite = 4000;

struct UserCopy {
    UserCopy() {
        std::filesystem::copy_file(SourceFolder() / "tests/definitions/previous/Zentaro.TS2",
                                   folder.Path() / "Zentaro.TS2");
        result = global.LoadShippedDefinitions(folder.Path());
    }
    TempFolder folder;
    FakeGlobal global;
    DefinitionLoadResult result;
};

TEST(UserCopy, WhatAnOlderCopyLacksIsTakenFromTheShippedFileAndSaidOnce) {
    UserCopy copy;
    FakeGlobal shipped;
    shipped.LoadShippedDefinitions();
    EXPECT_EQ(copy.result.systemFile, copy.folder.Path() / "Zentaro.TS2");
    ASSERT_EQ(copy.result.messages.size(), 1u);
    const std::string& message = copy.result.messages[0];
    for (const char* said : {"are your copy, older than the program's",
                             "the setting lLongNamesShortened (PostgreSQL 15", "the data type UNTYPED (SQLite 3)",
                             "the kind of text object Virtual Table (SQLite 3)", "remove or rename your copy"}) {
        EXPECT_NE(message.find(said), std::string::npos) << said << "\n" << message;
    }

    // Every variable of a shipped definition is there, as the copy has it or else as shipped.
    for (int i = 0; i < shipped.definitions.TypeSets.Count(); ++i) {
        ttyp_sady* original = shipped.definitions.TypeSets.GetItem(i);
        SCOPED_TRACE(original->NAME);
        ttyp_sady* used = copy.global.definitions.TypeSets.FindById(original->ID);
        ASSERT_NE(used, nullptr);
        const TListVars& variables = original->UserVariables();
        for (int v = 0; v < variables.Count(); ++v) {
            const std::string& name = variables.GetItem(v)->Name();
            EXPECT_TRUE(used->UserVariables().Exists(name)) << name;
        }
        EXPECT_EQ(used->GetLongNamesShortened(), original->GetLongNamesShortened());
    }
    ttyp_sady& sqlite = copy.global.definitions.TypeSets.GetTypeSet(kSqlite);
    ASSERT_NE(sqlite.DataTypes.FindById(18), nullptr);
    EXPECT_EQ(sqlite.DataTypes.FindById(18)->NAME, "UNTYPED");
    ASSERT_NE(sqlite.TextObjectTypes.FindById(14), nullptr);
    EXPECT_EQ(sqlite.TextObjectTypes.FindById(14)->NAME, "Virtual Table");

    // A 64-byte PostgreSQL column name is what the server shortens, a warning, not a refusal.
    const NameLengthRule rule(&copy.global.definitions.TypeSets.GetTypeSet(kPostgres));
    EXPECT_EQ(rule.Measure(NameLengthRule::Kind::Column, std::string(64, 'c')).level,
              NameLengthRule::Verdict::Level::Warning);

    // Saved by the template manager, the copy lacks nothing more: nothing is said at the next start.
    copy.global.definitions.SaveTypeSets();
    FakeGlobal again;
    EXPECT_EQ(again.LoadShippedDefinitions(copy.folder.Path()).messages, StringList{});
}

// A copy holding everything, as the shipped file itself, is used as it stands without a word.
TEST(UserCopy, ACopyOfTheShippedFileSaysNothing) {
    TempFolder folder;
    std::filesystem::copy_file(SourceFolder() / "data/Zentaro.TS2", folder.Path() / "Zentaro.TS2");
    FakeGlobal global;
    const DefinitionLoadResult result = global.LoadShippedDefinitions(folder.Path());
    EXPECT_EQ(result.systemFile, folder.Path() / "Zentaro.TS2");
    EXPECT_EQ(result.messages, StringList{});
}

}  // namespace
}  // namespace zentaro::testing
