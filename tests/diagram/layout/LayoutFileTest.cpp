/*
 * Saves a model's diagram layout to a tagged text file through TLayOut, loads such files back, and
 * checks the bytes written, the model after a load and the errors raised. The tests build on one
 * fixture, whose model has its modified flag cleared last, so a set flag later comes from the
 * load. Input for loads is put together from small text builders that insert their arguments as
 * given, which lets a test pass broken values. To prove that a refused load changed nothing, a
 * test takes the whole model as text before the call and compares it afterwards.
 */
#include "diagram/layout/TLayOut.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "project/files/TextFile.h"
#include "project/modelfile/ModelFile.h"
#include "support/EndlessInput.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

using ::testing::HasSubstr;

// Two related entities, one with a name to escape and one with a Windows-1250 name; a submodel
// placing the second and the relationship; the main model's submodel.
struct LayoutFixture {
    // Members are initialised in the order declared: the project must exist before the references
    // below it are bound to objects that its builder makes.
    TempFolder folder;
    TestProject p;
    TEntita& orders = p.build.Entity("A&B<C>");
    TEntita& numbers = p.build.Entity("\xC8\xEDsla");
    TRelace& relation = p.build.Relation(orders, numbers);
    TSubmodel& sub = p.build.Submodel("Sub");
    Tsubmod_item* item = nullptr;

    LayoutFixture() {
        p.model.EnsureMainSubmodel();
        orders.TABLENAME = "ORDERS";
        orders.POSITION = {10, 20};
        orders.COLOR = 0xFFFF0100;  // negative as a signed integer
        numbers.TABLENAME = "NUMBERS";
        numbers.POSITION = {30, 40};
        sub.ZOOM = 80;
        item = &p.build.Place(sub, numbers, {5, 6});
        item->COLOR = 65280;
        p.model.UpdateSubmodelItems();
        // Must stay the last step: the set-up above edits the model, and the refusal tests expect
        // IsModified() to be false unless a load has set it.
        p.model.SetModified(false);
    }
    // Serialises the whole model into one string, used as a snapshot for comparison. The modified
    // flag is not part of it: a save and load leaves the text equal while the flag goes from false
    // to true.
    std::string ModelText() {
        StringList lines;
        WriteXml(p.model, lines);
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text;
    }
    // Goes through a real file in the fixture's own folder. The TLayOut is a temporary, so a test
    // that needs LoadNote() has to make its own and call LoadFromFile on it.
    void Load(const std::string& content) {
        const auto file = folder / "in.la2";
        WriteFile(file, content);
        TLayOut(p.model).LoadFromFile(file);
    }
    // Takes the submodel and the object type together, so that entity and relationship placements
    // within one submodel are counted apart.
    int CountItems(int32_t submodelId, uint8_t type) const {
        int count = 0;
        for (const Tsubmod_item* i : p.model.SubmodelItems.Items()) {
            count += i->SUBMODELID == submodelId && i->OBJECTTYPE == type ? 1 : 0;
        }
        return count;
    }
};

// The record's name is fixed to N, so an entity renamed to N after a load shows that its record
// was matched by table name. Nothing is escaped here: a table name or field holding markup goes
// into the file as it is.
std::string Entity(const std::string& tableName, const std::string& fields) {
    return "<ENTITY>\r\n<NAME>N</NAME>\r\n<TABLENAME>" + tableName + "</TABLENAME>\r\n" + fields + "</ENTITY>\r\n";
}
std::string File(const std::string& mainEntities, const std::string& submodels) {
    return "<LAYOUT>\r\n<MODEL>\r\n<ENTITIES>\r\n" + mainEntities + "</ENTITIES>\r\n</MODEL>\r\n<SUBMODELS>\r\n" +
           submodels + "</SUBMODELS>\r\n</LAYOUT>\r\n";
}
// The zoom is text rather than a number, so that a case can pass a value such as 1z.
std::string Submodel(const std::string& name, const std::string& zoom, const std::string& entities) {
    return "<SUBMODEL>\r\n<NAME>" + name + "</NAME>\r\n<ZOOM>" + zoom + "</ZOOM>\r\n<ENTITIES>\r\n" + entities +
           "</ENTITIES>\r\n</SUBMODEL>\r\n";
}

// Pins the order of the fields, the CR LF line ends and the escaping of & and < and >, while the
// Windows-1250 bytes go out unchanged. The second entity's colour was not set by the fixture and
// appears as 16777215, which is 0xFFFFFF. In the submodel the same entity has the position and
// colour of its placement, 5, 6 and 65280. The main model's submodel gets no SUBMODEL element.
TEST(LayoutFile, WritesTheExactBytes) {
    LayoutFixture f;
    const auto file = f.folder / "model.la2";
    TLayOut(f.p.model).SaveToFile(file);
    EXPECT_EQ(ReadTextFile(file),
              "<LAYOUT>\r\n<MODEL>\r\n<ENTITIES>\r\n"
              "<ENTITY>\r\n<NAME>A&amp;B&lt;C&gt;</NAME>\r\n<TABLENAME>ORDERS</TABLENAME>\r\n"
              "<LEFT>10</LEFT>\r\n<TOP>20</TOP>\r\n<COLOR>-65280</COLOR>\r\n</ENTITY>\r\n"
              "<ENTITY>\r\n<NAME>\xC8\xEDsla</NAME>\r\n<TABLENAME>NUMBERS</TABLENAME>\r\n"
              "<LEFT>30</LEFT>\r\n<TOP>40</TOP>\r\n<COLOR>16777215</COLOR>\r\n</ENTITY>\r\n"
              "</ENTITIES>\r\n</MODEL>\r\n<SUBMODELS>\r\n"
              "<SUBMODEL>\r\n<NAME>Sub</NAME>\r\n<ZOOM>80</ZOOM>\r\n<ENTITIES>\r\n"
              "<ENTITY>\r\n<NAME>\xC8\xEDsla</NAME>\r\n<TABLENAME>NUMBERS</TABLENAME>\r\n"
              "<LEFT>5</LEFT>\r\n<TOP>6</TOP>\r\n<COLOR>65280</COLOR>\r\n</ENTITY>\r\n"
              "</ENTITIES>\r\n</SUBMODEL>\r\n</SUBMODELS>\r\n</LAYOUT>\r\n");
}

// A load sets the modified flag even when the values it applies equal those already there.
TEST(LayoutFile, SavedThenLoadedIntoTheSameModelChangesNothingButTheModifiedFlag) {
    LayoutFixture f;
    const std::string before = f.ModelText();
    const auto file = f.folder / "model.la2";
    TLayOut(f.p.model).SaveToFile(file);
    TLayOut(f.p.model).LoadFromFile(file);
    EXPECT_EQ(f.ModelText(), before);
    EXPECT_TRUE(f.p.model.IsModified());
}

TEST(LayoutFile, TableNamesMatchWithoutCaseAndBlanksAndPositionsStayPositive) {
    LayoutFixture f;
    // The first record has blanks and lower case around ORDERS and a corner of 0, -5, which the
    // load raises to 1, 1. The submodel record carries a zoom of 10 that must not replace the 80
    // set by the fixture.
    f.Load(File(
        Entity(" orders ", "<LEFT>0</LEFT>\r\n<TOP>-5</TOP>\r\n") +
            Entity("NUMBERS", "<LEFT>1</LEFT>\r\n<TOP>2</TOP>\r\n<COLOR>4294902016</COLOR>\r\n"),
        Submodel("Sub", "10", Entity("Numbers", "<LEFT>300</LEFT>\r\n<TOP>200</TOP>\r\n<COLOR>-65280</COLOR>\r\n"))));
    EXPECT_EQ(f.orders.NAME, "N");
    EXPECT_EQ(f.orders.POSITION, (Point{1, 1}));
    // No COLOR: white.
    EXPECT_EQ(f.orders.COLOR, 0xFFFFFFu);
    // A colour in its signed stored form and in the unsigned form of earlier versions.
    EXPECT_EQ(f.numbers.COLOR, 0xFFFF0100u);
    // The submodel's own placement moved; none added; an existing submodel keeps its zoom.
    EXPECT_EQ(f.CountItems(f.sub.ID, Tsubmod_item::kEntity), 1);
    EXPECT_EQ(f.item->POSITION, (Point{300, 200}));
    // Both spellings give the same 32 bits: 4294967296 - 65280 = 4294902016, which is 0xFFFF0100.
    EXPECT_EQ(f.item->COLOR, 0xFFFF0100u);
    EXPECT_EQ(f.sub.ZOOM, 80);
}

// Submodel names are compared with case, unlike table names, so SUB does not match Sub. The file
// lists entities only; the one relationship placement comes from the load itself, as both ends of
// the relationship are now in the new submodel.
TEST(LayoutFile, SubmodelNameInOtherCaseMakesANewSubmodelWithItsRelationships) {
    LayoutFixture f;
    const int submodels = f.p.model.Submodels.Count();
    f.Load(File("", Submodel("SUB", "60",
                             Entity("ORDERS", "<LEFT>100</LEFT>\r\n<TOP>110</TOP>\r\n") +
                                 Entity("NUMBERS", "<LEFT>400</LEFT>\r\n<TOP>120</TOP>\r\n"))));
    ASSERT_EQ(f.p.model.Submodels.Count(), submodels + 1);
    // The new submodel is appended, so the count taken before the load is its index.
    const TSubmodel& added = *f.p.model.Submodels.GetItem(submodels);
    EXPECT_EQ(added.NAME, "SUB");
    EXPECT_EQ(added.ZOOM, 60);
    EXPECT_EQ(f.CountItems(added.ID, Tsubmod_item::kEntity), 2);
    EXPECT_EQ(f.CountItems(added.ID, Tsubmod_item::kRelation), 1);
    for (const Tsubmod_item* i : f.p.model.SubmodelItems.Items()) {
        if (i->SUBMODELID == added.ID && i->OBJECTID == f.numbers.ID && i->OBJECTTYPE == Tsubmod_item::kEntity) {
            EXPECT_EQ(i->POSITION, (Point{400, 120}));
        }
    }
    EXPECT_TRUE(f.p.model.IsModified());
}

// A file of the earlier writer, which kept a zero byte that a text held: the text is read without
// it, and the load's note says so.
TEST(LayoutFile, AZeroByteInATextIsLeftOutAndNoted) {
    using namespace std::string_literals;
    LayoutFixture f;
    const auto file = f.folder / "earlier.la2";
    // The s suffix keeps the length of the literal. Converted from a plain char pointer, the text
    // would end at the first zero byte.
    WriteFile(file, File("<ENTITY>\r\n<NAME>N\0ew</NAME>\r\n<TABLENAME>ORD\0ERS</TABLENAME>\r\n</ENTITY>\r\n"s, ""));
    TLayOut layout(f.p.model);
    layout.LoadFromFile(file);
    EXPECT_EQ(f.orders.NAME, "New");
    EXPECT_EQ(layout.LoadNote(), "The file \"" + file.string() +
                                     "\" held 2 zero bytes in texts, which were left out: NAME (1), TABLENAME (1).");

    // Saving again overwrites the earlier file with texts that no longer hold zero bytes, so
    // loading it leaves an empty note.
    TLayOut clean(f.p.model);
    clean.SaveToFile(file);
    clean.LoadFromFile(file);
    EXPECT_EQ(clean.LoadNote(), "");
}

// One refused input: the whole content of the file and a piece of text that the error message must
// contain.
struct BadFile {
    const char* name;
    std::string content;
    const char* message;
};

class LayoutFileRefused : public ::testing::TestWithParam<BadFile> {};

// The handler takes ELayoutFileError only, so another exception type fails the test as well. The
// error has to name the file and the cause, and both the model text and the modified flag must be
// as before.
TEST_P(LayoutFileRefused, NamesTheFileAndLeavesTheModelAsItWas) {
    LayoutFixture f;
    const std::string before = f.ModelText();
    const auto file = f.folder / "bad.la2";
    WriteFile(file, GetParam().content);
    try {
        TLayOut(f.p.model).LoadFromFile(file);
        FAIL() << "loaded";
    } catch (const ELayoutFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
    EXPECT_EQ(f.ModelText(), before);
    EXPECT_FALSE(f.p.model.IsModified());
}

// A good record before the bad part: nothing is applied before the whole file is read.
const std::string kGoodFirst = Entity("ORDERS", "<LEFT>500</LEFT>\r\n");

// The cuts follow from the lengths with CR LF: 10 for LAYOUT, 9 for MODEL, 12 for ENTITIES, 10 for
// ENTITY and 16 for the NAME line make 57, and 60 leaves the tag begun as <TA. The 22 in the zero
// byte case is the full length of its literal, 11 for each line; without it the string would stop
// at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFileRefused,
    ::testing::Values(
        BadFile{"NonNumericLeft", File(kGoodFirst + Entity("NUMBERS", "<LEFT>1x</LEFT>\r\n"), ""), "LEFT"},
        BadFile{"NonNumericZoom", File(kGoodFirst, Submodel("S", "1z", "")), "ZOOM"},
        BadFile{"NoLayoutElement", "<MODEL>\r\n<ENTITIES>\r\n</ENTITIES>\r\n</MODEL>\r\n", "not a layout file"},
        // After the first record's NAME line; inside the TABLENAME tag.
        BadFile{"CutFile", File(kGoodFirst, "").substr(0, 57), "ends before"},
        BadFile{"CutInsideATag", File(kGoodFirst, "").substr(0, 60), "cannot be read"},
        BadFile{"NotTagText", "<LAYOUT>\r\n<!-- a comment -->\r\n</LAYOUT>\r\n", "CDATA"},
        BadFile{"ZeroByteInATag", File(kGoodFirst + std::string("<ENTITY\0>\r\n</ENTITY>\r\n", 22), ""),
                "The element ENTITIES holds a zero byte in a tag"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutFile, FailedSaveKeepsWhatWasThere) {
    LayoutFixture f;
    // A folder in the way of the rename.
    const auto target = f.folder / "model.la2";
    // Writing a file below the target path turns the target itself into a folder that is not
    // empty, so the saved file cannot take its place.
    WriteFile(target / "kept", "old");
    EXPECT_THROW(TLayOut(f.p.model).SaveToFile(target), EFileError);
    EXPECT_EQ(ReadTextFile(target / "kept"), "old");
    int entries = 0;
    // The iterator does not descend, so the one entry expected is the folder model.la2, and the
    // file in it is not counted.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(f.folder.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // no temporary file left
}

// A FIFO or endless input is refused at once with the file's name; the model stays as it was.
TEST(LayoutFile, InputWithoutEndIsRefused) {
    LayoutFixture f;
    const std::string before = f.ModelText();
    // The callback turns the outcome of a load into text: the message of the exception, or an
    // empty string if the load went through.
    ExpectEndlessInputsRefused(ReadEndlessInputs(f.folder.Path(), "model.la2", kMaxTagFileBytes,
                                                 [&](const std::filesystem::path& file) -> std::string {
                                                     try {
                                                         TLayOut(f.p.model).LoadFromFile(file);
                                                     } catch (const std::exception& e) {
                                                         return e.what();
                                                     }
                                                     return "";
                                                 }),
                               "model.la2");
    EXPECT_EQ(f.ModelText(), before);
}

}  // namespace
}  // namespace zentaro::testing
