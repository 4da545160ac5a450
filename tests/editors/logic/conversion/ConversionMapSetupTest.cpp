/*
 * Tests the setup of type mappings between two database definitions. A setup works on its own copy
 * of the choices, in which a line counts as the user's own once it is ticked with SetChanged. Ok
 * stores the ticked lines in the definitions and writes them to the user's file; dropping the
 * setup without Ok leaves both alone. The tests look at the setup's lines, at the stored maps, and
 * at the file through a second store. Rows 0 to 3 of the usual pair are Integer, String, Number
 * and Counter.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "editors/logic/conversion/ConversionMapSetup.h"
#include "project/convert/ConversionFixture.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

using Cell = ConversionMapSetup::Cell;

// The test database (Integer, String, Number, Counter) and "Other SQL"; the user mapped String to
// nvarchar before. The user definition file goes to a temp folder.
class ConversionMapSetupTest : public ::testing::Test {
protected:
    // Set before a test opens or saves anything, so that the file lands in the temp folder.
    ConversionMapSetupTest() { f.global.definitionSettings.folders.user = folder.Path(); }

    // The target's ID comes before the source's: the third argument becomes TargetId() and the
    // fourth SourceId().
    ConversionMapSetup Opened() {
        return ConversionMapSetup(f.global.definitions, f.global.prompt, kOtherDatabaseId, kTestDatabaseId);
    }
    // The pointer to member picks the text column, so one helper serves from, to, length and
    // scale.
    static std::vector<std::string> Column(const ConversionMapSetup& setup, std::string ConversionMapLine::*text) {
        std::vector<std::string> texts;
        for (const ConversionMapLine& line : setup.Lines()) {
            texts.push_back(line.*text);
        }
        return texts;
    }
    // The live list in the definitions, as opposed to the choices a setup is still holding.
    TListPrevodSady& Stored() { return f.global.definitions.CustomTypeSets.ConversionMaps.Maps; }

    ConversionFixture f;
    TempFolder folder;
};

TEST_F(ConversionMapSetupTest, ShowsThePairsMapWithStoredAndDefaultTargets) {
    ConversionMapSetup setup = Opened();
    EXPECT_EQ(setup.SourceId(), kTestDatabaseId);
    EXPECT_EQ(setup.TargetId(), kOtherDatabaseId);
    EXPECT_EQ(setup.Sources(),
              (std::vector<DefinitionChoice>{{kOtherDatabaseId, "Other SQL"}, {kTestDatabaseId, "Test SQL"}}));

    EXPECT_EQ(Column(setup, &ConversionMapLine::from),
              (std::vector<std::string>{"Integer", "String", "Number", "Counter"}));
    EXPECT_EQ(Column(setup, &ConversionMapLine::to),
              (std::vector<std::string>{"int4", "nvarchar", "numeric", "varchar2"}));
    // Rule "NUM,50,20" into numeric; the stored and default mappings keep the attribute's sizes.
    EXPECT_EQ(Column(setup, &ConversionMapLine::length), (std::vector<std::string>{"", "-1", "50", "-1"}));
    EXPECT_EQ(Column(setup, &ConversionMapLine::scale), (std::vector<std::string>{"", "", "20", ""}));
    const std::vector<ConversionMapLine> lines = setup.Lines();
    // String alone has a stored mapping, so it alone starts as changed; the other targets are
    // defaults.
    EXPECT_TRUE(lines[1].changed);
    EXPECT_FALSE(lines[0].changed || lines[2].changed || lines[3].changed);

    // The other direction has its own map; the same definition on both sides shows nothing.
    setup.ChooseSource(kOtherDatabaseId);
    setup.ChooseTarget(kTestDatabaseId);
    // The source is now the other database with its five types, so there is a line for each of
    // them.
    EXPECT_EQ(setup.Lines().size(), 5u);
    setup.ChooseTarget(kOtherDatabaseId);
    EXPECT_TRUE(setup.Lines().empty());
    // A definition that is not listed chooses the first line.
    const ConversionMapSetup other(f.global.definitions, f.global.prompt, 4321, 4321);
    EXPECT_EQ(other.SourceId(), kOtherDatabaseId);
}

TEST_F(ConversionMapSetupTest, OnlyTheUsersOwnLinesCanBeEditedAndTheirSizesFollowTheTargetType) {
    ConversionMapSetup setup = Opened();
    EXPECT_FALSE(setup.CanEdit(2, Cell::To));
    // Refused because the line is not ticked, though its target numeric does take a length.
    EXPECT_FALSE(setup.SetSize(2, Cell::Length, "10"));
    setup.SetChanged(2, true);
    EXPECT_TRUE(setup.CanEdit(2, Cell::To));
    EXPECT_TRUE(setup.CanEdit(2, Cell::Length));
    EXPECT_TRUE(setup.CanEdit(2, Cell::Scale));
    // Row 1 maps to nvarchar, which takes a length but no scale, so being the user's own line is
    // not enough for the scale cell.
    EXPECT_TRUE(setup.CanEdit(1, Cell::Length));
    EXPECT_FALSE(setup.CanEdit(1, Cell::Scale));

    EXPECT_EQ(setup.TargetTypeNames(), (std::vector<std::string>{"int4", "text", "numeric", "nvarchar", "varchar2"}));
    EXPECT_EQ(setup.TargetTypeIndex(2), 2);
    // Index 0 is int4, which takes no sizes, so the length is emptied and locked.
    setup.ChooseTargetType(2, 0);
    EXPECT_EQ(setup.Lines()[2].to, "int4");
    EXPECT_EQ(setup.Lines()[2].length, "");
    EXPECT_FALSE(setup.CanEdit(2, Cell::Length));
    setup.ChooseTargetType(2, 1);
    // The length from the rule, 50, comes back with a type that takes one, although int4 had
    // emptied it. The scale stays empty for text.
    EXPECT_EQ(setup.Lines()[2].length, "50");
    EXPECT_EQ(setup.Lines()[2].scale, "");

    setup.SetChanged(2, false);
    EXPECT_FALSE(setup.CanEdit(2, Cell::To));
}

TEST_F(ConversionMapSetupTest, SizesAreIntegersClampedToTheTargetTypeExceptMinusOne) {
    // The result of SetSize is expected in taken, and the cell's text afterwards in shown. Out of
    // range numbers are taken and clamped, while text that is no integer is refused and leaves the
    // old value.
    struct Case {
        Cell cell;
        const char* text;
        bool taken;
        const char* shown;
    };
    // numeric: length 1..30, scale 0..8; it starts at 50 and 20.
    const Case cases[] = {
        {Cell::Length, "-1", true, "-1"},   {Cell::Length, "500", true, "30"}, {Cell::Length, "0", true, "1"},
        {Cell::Length, "12", true, "12"},   {Cell::Length, " 7 ", true, "7"},  {Cell::Length, "-5", true, "1"},
        {Cell::Length, "abc", false, "50"}, {Cell::Length, "1x", false, "50"}, {Cell::Length, "", false, "50"},
        {Cell::Length, "2.5", false, "50"}, {Cell::Scale, "9", true, "8"},     {Cell::Scale, "-1", true, "-1"},
        {Cell::Scale, "x", false, "20"},
    };
    for (const Case& c : cases) {
        // A new setup for each case brings the start values back; nothing is stored, as Ok is not
        // called. The starting 50 lies above the limit of 30, so only entered sizes are clamped.
        ConversionMapSetup setup = Opened();
        setup.SetChanged(2, true);
        EXPECT_EQ(setup.SetSize(2, c.cell, c.text), c.taken) << c.text;
        const ConversionMapLine line = setup.Lines()[2];
        EXPECT_EQ(c.cell == Cell::Length ? line.length : line.scale, c.shown) << c.text;
    }
}

TEST_F(ConversionMapSetupTest, OkStoresTheChoicesWritesTheFileAndAFreshLoadReadsThemBack) {
    ConversionMapSetup setup = Opened();
    setup.SetChanged(2, true);
    setup.SetSize(2, Cell::Length, "25");
    // Choices for the first pair have to survive the switch to another one, because a single Ok
    // stores both pairs.
    setup.ChooseSource(kOtherDatabaseId);
    setup.ChooseTarget(kTestDatabaseId);
    setup.SetChanged(0, true);
    ASSERT_TRUE(setup.Ok());
    EXPECT_TRUE(f.global.prompt.shown.empty());
    // A successful write leaves nothing waiting to be saved.
    EXPECT_FALSE(f.global.definitions.CustomTypeSetsChanged());

    // A second store has none of the first one's maps in memory, so what it finds must have come
    // from the file.
    DefinitionStore fresh(f.global.definitionSettings);
    fresh.LoadCustomTypeSets(folder / "Zentaro.TU2");
    const TPrevodSadyMapGlobal& maps = fresh.CustomTypeSets.ConversionMaps;
    ASSERT_NE(maps.FindMapping(kTestDatabaseId, kOtherDatabaseId, kNumberType), nullptr);
    EXPECT_EQ(maps.FindMapping(kTestDatabaseId, kOtherDatabaseId, kNumberType)->LENGTH, 25);
    EXPECT_EQ(maps.FindMapping(kTestDatabaseId, kOtherDatabaseId, kStringType)->IDTODATATYPE, kNvarchar);
    // Integer was never ticked. Its default target is worked out again when needed and not stored
    // as a mapping.
    EXPECT_EQ(maps.FindMapping(kTestDatabaseId, kOtherDatabaseId, kIntegerType), nullptr);
    ASSERT_NE(maps.FindMap(kOtherDatabaseId, kTestDatabaseId), nullptr);
    EXPECT_EQ(maps.FindMap(kOtherDatabaseId, kTestDatabaseId)->Mappings.Count(), 1);
}

TEST_F(ConversionMapSetupTest, UntickingEveryLineOfAPairRemovesItsStoredMap) {
    ConversionMapSetup setup = Opened();
    // String's line is the pair's only stored mapping, so the map would be left empty; it is
    // removed whole.
    setup.SetChanged(1, false);
    ASSERT_TRUE(setup.Ok());
    EXPECT_EQ(Stored().Count(), 0);
}

TEST_F(ConversionMapSetupTest, CancelStoresNothing) {
    {
        // The inner block destroys the setup before the checks, so a save in its destructor would
        // show up too.
        ConversionMapSetup setup = Opened();
        setup.SetChanged(1, false);
        setup.SetChanged(0, true);
    }
    ASSERT_EQ(Stored().Count(), 1);
    EXPECT_EQ(Stored().GetItem(0)->Mappings.Count(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Zentaro.TU2"));
}

TEST_F(ConversionMapSetupTest, AFileThatCannotBeWrittenIsReportedAndTheChoicesWaitForTheNextSave) {
    // A folder cannot be created beneath a plain file, so the write fails whatever rights the test
    // runs with.
    std::ofstream(folder / "blocker") << "a file, not a folder";
    f.global.definitionSettings.folders.user = folder / "blocker" / "inside";
    ConversionMapSetup setup = Opened();
    setup.SetChanged(0, true);

    EXPECT_FALSE(setup.Ok());

    ASSERT_EQ(f.global.prompt.shown.size(), 1u);
    EXPECT_NE(f.global.prompt.shown[0].text.find("Zentaro.TU2"), std::string::npos) << f.global.prompt.shown[0].text;
    EXPECT_EQ(f.global.prompt.shown[0].icon, PromptIcon::Error);
    // The new mapping is kept in memory despite the failure, and the definitions still count as
    // changed, so a later save can write it.
    ASSERT_NE(
        f.global.definitions.CustomTypeSets.ConversionMaps.FindMapping(kTestDatabaseId, kOtherDatabaseId, kIntegerType),
        nullptr);
    EXPECT_TRUE(f.global.definitions.CustomTypeSetsChanged());
}

}  // namespace
}  // namespace zentaro::testing
