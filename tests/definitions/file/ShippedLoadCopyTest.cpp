#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "definitions/support/ShippedDefinitions.h"
#include "model/common/Text.h"
#include "project/definitions/DefinitionStore.h"
#include "support/FakeDefinitionSettings.h"
#include "support/SourceFolder.h"
#include "support/project/FakeGlobal.h"

// The shipped definitions a test loads through FakeGlobal: each test gets a store of its own, the
// same as the program's load, whatever another test did to its store.
namespace zentaro::testing {
namespace {

// Both lists as their files hold them, with the load messages and the files; not what a load
// takes from the clock and the GUID generator: the dates of a template the file gives none, the
// GUIDs of the customisations it makes.
std::string Written(const DefinitionStore& store) {
    const auto without = [](const StringList& written, std::initializer_list<const char*> starts) {
        StringList kept;
        for (const std::string& line : written) {
            if (std::none_of(starts.begin(), starts.end(),
                             [&line](const char* start) { return line.rfind(start, 0) == 0; })) {
                kept.push_back(line);
            }
        }
        return kept;
    };
    StringList definitions;
    store.TypeSets.WriteXml(definitions);
    StringList customisations;
    store.CustomTypeSets.WriteXml(customisations);
    StringList lines = without(definitions, {"<CREATED>", "<MODIFIED>"});
    const StringList custom = without(customisations, {"<CREATED>", "<MODIFIED>", "<GUID>"});
    lines.insert(lines.end(), custom.begin(), custom.end());
    const StringList& messages = store.TypeSets.LoadMessages();
    lines.insert(lines.end(), messages.begin(), messages.end());
    lines.push_back("files " + store.SystemFile().string() + " " + store.UserFile().string());
    return JoinLines(lines);
}

// Every part of the store changed, as a test of template editing or conversion might.
void ChangeEverything(DefinitionStore& store) {
    ttyp_sady& postgres = store.TypeSets.GetTypeSet(kPostgresId);
    postgres.DESCRIPTION = "changed";
    postgres.Templates.GetItem(0)->VALUE = {"changed"};
    postgres.DataTypes.GetItem(0)->NAME = "changed";
    postgres.TextObjectTypes.GetItem(0)->NAME = "changed";
    postgres.UserVariables().SetBoolean("lLongNamesShortened", false);
    postgres.KEYWORDS.clear();
    postgres.MAXLENGTHCOLNAME = 1;
    store.TypeSets.SystemTemplates.GetItem(0)->VALUE = {"changed"};
    store.TypeSets.DeleteById(kSqliteId);
    store.TypeSets.AddUserDefinition()->NAME = "added";
    TCustom_Typ_Sady& custom = *store.CustomTypeSets.FindTypeSet(kPostgresId);
    custom.DISABLED = TCustom_Typ_Sady::kDisabledByUser;
    custom.DEFAULTVIEW = {"changed"};
    custom.UserVariables().SetInteger("ConstraintLength", 3);
}

TEST(ShippedLoadCopy, EveryStoreIsTheProgramsLoadWhateverAnEarlierTestDidToItsOwn) {
    FakeDefinitionSettings settings;
    settings.folders = {SourceFolder() / "data", SourceFolder() / "data" / "no user folder"};
    DefinitionStore program(settings);
    const DefinitionLoadResult programResult = program.LoadDefinitionFiles();
    ASSERT_TRUE(programResult.systemFileFound);
    const std::string expected = Written(program);
    const bool longNamesShortened = program.TypeSets.GetTypeSet(kPostgresId).GetLongNamesShortened();
    ASSERT_TRUE(longNamesShortened);

    auto first = std::make_unique<FakeGlobal>();
    const DefinitionLoadResult firstResult = first->LoadShippedDefinitions();
    EXPECT_EQ(firstResult.systemFile, programResult.systemFile);
    EXPECT_EQ(firstResult.messages, programResult.messages);
    EXPECT_EQ(Written(first->definitions), expected);
    ChangeEverything(first->definitions);
    ASSERT_NE(Written(first->definitions), expected);

    FakeGlobal second;
    const DefinitionLoadResult secondResult = second.LoadShippedDefinitions();
    EXPECT_EQ(secondResult.systemFile, programResult.systemFile);
    EXPECT_EQ(Written(second.definitions), expected);
    ttyp_sady& postgres = second.definitions.TypeSets.GetTypeSet(kPostgresId);
    EXPECT_EQ(postgres.GetLongNamesShortened(), longNamesShortened);
    EXPECT_NE(second.definitions.TypeSets.FindById(kSqliteId), nullptr);
    EXPECT_TRUE(second.definitions.IsOffered(kPostgresId));

    // Nothing of the second store lives in the first.
    first.reset();
    EXPECT_EQ(Written(second.definitions), expected);
    EXPECT_EQ(postgres.Templates.GetItem(0)->VALUE,
              program.TypeSets.GetTypeSet(kPostgresId).Templates.GetItem(0)->VALUE);
}

}  // namespace
}  // namespace zentaro::testing
