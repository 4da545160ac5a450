/*
 * Tests the binary model format byte by byte and as a round trip. Models are built in memory,
 * written to bytes, and loaded again from a stream, from memory or from a file; writing the loaded
 * model and comparing the bytes shows whether something was lost. Hand-made hex covers what the
 * writer does not produce, such as older tags and damaged files. Loading from a stream or memory
 * is called directly, while the file functions report through the fake prompt, so those tests
 * count the boxes shown. The last tests cover the limits of the format and references to entities
 * that do not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ModelFileTesting.h"
#include "model/stream/ByteReader.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"
#include "support/RecordIo.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Gives at most count bytes, with blanks between the pairs and none at the ends. Comparing such
// texts instead of vectors makes a failure readable.
std::string Hex(const std::vector<uint8_t>& bytes, size_t count) {
    std::string text;
    for (size_t i = 0; i < bytes.size() && i < count; ++i) {
        // Two digits and the closing zero need three characters.
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += (i == 0 ? "" : " ") + std::string(pair);
    }
    return text;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    return Hex(bytes, bytes.size());
}

bool Contains(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

TEST(BinaryModelFile, TheFileStartsAsTheWorkedExampleShows) {
    TestProject p;
    p.model.FONT = Font{"Arial", 8, 0, 1};
    p.model.ModelGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    const std::vector<uint8_t> bytes = BinaryOf(p.model);
    // Numbers are stored low byte first, so E9 03 is 0x03E9 = 1001. The first three GUID groups
    // are turned round the same way (00112233 becomes 33 22 11 00) and the last eight bytes keep
    // their written order. A text's length counts its closing zero: "Arial" is stored as 6. The
    // pieces add up to 2 + 4 + 18 + 18 + 6 = 48 bytes.
    EXPECT_EQ(Hex(bytes, 48), Hex(HexBytes("02 00"         // project section
                                           " E9 03 64 00"  // 1001 database 100
                                           " 29 04 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"  // 1065 GUID
                                           " 1D 04 06 00 00 00 41 72 69 61 6C 00 08 00 00 00 00 01"  // 1053 Arial 8
                                           " EB 03 01 00 00 80")));  // 1003 system colour 1
    // After the project section's 501 comes the title block's record, and the file ends with 1.
    EXPECT_TRUE(Contains(bytes, HexBytes("F5 01 03 00 58 02")));
    EXPECT_EQ(Hex(std::vector<uint8_t>(bytes.end() - 2, bytes.end())), "01 00");
}

TEST(BinaryModelFile, AModelWithEmptyListsIsItsPropertiesItsTitleBlockAndTheEndWord) {
    TestProject p;
    const std::vector<uint8_t> bytes = BinaryOf(p.model);
    // The title block is written alone to learn its bytes; together with the end word they must be
    // the tail of the file.
    ByteWriter titleBlock;
    p.model.TitleBlock.SaveToStream(titleBlock);
    std::vector<uint8_t> tail = titleBlock.TakeBytes();
    tail.push_back(1);
    tail.push_back(0);
    // The checks below step back tail.size() + 2 bytes from the end, which would leave the vector
    // if the file were shorter.
    ASSERT_GT(bytes.size(), tail.size() + 2);
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), bytes.rbegin()));
    EXPECT_EQ(Hex(std::vector<uint8_t>(bytes.end() - tail.size() - 2, bytes.end() - tail.size())), "F5 01");

    auto read = NewModel(p.global);
    LoadFromStream(*read, bytes);
    EXPECT_EQ(BinaryOf(*read), bytes);
    // The program version and the format version are two values and both are set on loading.
    EXPECT_EQ(read->FILEVERSION, "2.16.0");
    EXPECT_EQ(read->FormatVersion, "2.15");
}

TEST(BinaryModelFile, AModelUsingEveryListWritesReadsAndWritesTheSameBytes) {
    TestProject p;
    BuildFullModel(p);
    const std::vector<uint8_t> bytes = BinaryOf(p.model);
    TempFolder folder;
    auto read = Reloaded(p.global, folder / "full.dm2", AsText(bytes));
    EXPECT_EQ(ShownTexts(p.global.prompt), "");
    // Equal bytes after a reload prove more than the single checks below, which mainly help to
    // find what differs.
    EXPECT_EQ(BinaryOf(*read), bytes);

    EXPECT_FALSE(read->IsModified());
    EXPECT_EQ(read->FileName, folder / "full.dm2");
    for (int k = 0; k <= static_cast<int>(ListKind::ToDoItems); ++k) {
        const auto kind = static_cast<ListKind>(k);
        EXPECT_EQ(read->List(kind)->Count(), p.model.List(kind)->Count()) << k;
    }
    EXPECT_EQ(read->ModelGuid, p.model.ModelGuid);
    EXPECT_EQ(read->DfdZoom, 0);
    EXPECT_EQ(read->VARIABLES.GetString("Owner"), "Petr Nov\xE1k");
    EXPECT_EQ(read->Attributes.FindByName("Email")->ENTITYID, read->Entities.GetItem(0)->ID);
    // 10000 is the longest text the format takes, so it must come back uncut.
    EXPECT_EQ(read->Entities.GetItem(0)->NOTES.front().size(), 10000u);
    // Read from memory as from the file: a column keeps its further foreign-key references too.
    TProjekt inMemory(p.global);
    LoadFromMemory(inMemory, bytes);
    EXPECT_EQ(BinaryOf(inMemory), bytes);

    // Every switch the other way: none of them is lost or read into another.
    FlipModelSwitches(p.model);
    const std::vector<uint8_t> flipped = BinaryOf(p.model);
    EXPECT_EQ(BinaryOf(*Reloaded(p.global, folder / "flipped.dm2", AsText(flipped))), flipped);
}

TEST(BinaryModelFile, SectionsAndListsLoadInAnyOrder) {
    TestProject p;
    BuildFullModel(p);
    const std::vector<uint8_t> whole = BinaryOf(p.model);
    // The same pieces the writer wrote, put together the other way round: every list's records
    // last list first, then the title block, then the project section.
    ByteWriter titleBlock;
    p.model.TitleBlock.SaveToStream(titleBlock);
    std::vector<std::vector<uint8_t>> lists;
    size_t listBytes = 0;
    for (int k = 0; k <= static_cast<int>(ListKind::ToDoItems); ++k) {
        ByteWriter records;
        p.model.List(static_cast<ListKind>(k))->SaveToStream(records);
        // The size is taken before TakeBytes hands the bytes out of the writer.
        listBytes += records.Size();
        lists.push_back(records.TakeBytes());
    }
    // What is left after the title block, the lists and the two bytes of the end word is the
    // project section, which stands at the front of the file.
    const size_t projectBytes = whole.size() - titleBlock.Size() - listBytes - 2;
    std::vector<uint8_t> shuffled;
    for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
        shuffled.insert(shuffled.end(), it->begin(), it->end());
    }
    shuffled.insert(shuffled.end(), titleBlock.Bytes().begin(), titleBlock.Bytes().end());
    shuffled.insert(shuffled.end(), whole.begin(), whole.begin() + static_cast<long>(projectBytes));
    // The end word has to stay last, since it ends the file; only the pieces before it change
    // places.
    shuffled.push_back(1);
    shuffled.push_back(0);
    ASSERT_EQ(shuffled.size(), whole.size());
    // Without this check the test would prove nothing if the new order happened to equal the old
    // one.
    ASSERT_NE(shuffled, whole);

    TempFolder folder;
    auto read = Reloaded(p.global, folder / "shuffled.dmr", AsText(shuffled));
    // The writer uses its own fixed order, so the shuffled file turns back into the original
    // bytes.
    EXPECT_EQ(BinaryOf(*read), whole);
}

TEST(BinaryModelFile, OlderTagsAndAStoredZeroZoom) {
    TestProject p;
    auto read = NewModel(p.global);
    // The older font tag 1002 ends with the style byte 03, bold plus italic, and has no character
    // set byte after it, unlike 1053. The second 501 in a row, after the project section has
    // ended, is accepted.
    LoadFromStream(*read,
                   HexBytes("02 00 E9 03 64 00"
                            " E8 03 AA BB CC DD EE FF"                          // 1000: six bytes skipped
                            " EA 03 05 00 00 00 4F 6C 64 31 00 0A 00 00 00 03"  // 1002: "Old1" 10 pt
                            " EC 03 00"                                         // 1004 ZOOM 0
                            " 25 04 00"                                         // 1061 DfdZoom 0
                            " F5 01 F5 01 01 00"));
    EXPECT_EQ(read->FONT.name, "Old1");
    EXPECT_EQ(read->FONT.size, 10);
    EXPECT_EQ(read->FONT.style, Font::kBold | Font::kItalic);
    // A stored zoom of 0 is replaced by 100, while the other zoom keeps its 0.
    EXPECT_EQ(read->ZOOM, 100);
    EXPECT_EQ(read->DfdZoom, 0);
}

TEST(BinaryModelFile, ReportFilesAreWrittenOnlyWhenTheyDifferFromTheGlobalOnes) {
    TestProject p;
    // Set before the source model is created, so the model starts with the same report file as the
    // global settings. Only the HTML name, changed afterwards, differs and is written.
    p.global.rtf = "default.rtf";
    auto source = NewModel(p.global);
    source->SetDatabase(kTestDatabaseId);
    source->HtmlFileName = "own.html";
    const std::vector<uint8_t> bytes = BinaryOf(*source);

    // Changing the global names tells the two outcomes apart: had the RTF name been stored, the
    // loaded model would show "default.rtf".
    p.global.rtf = "changed.rtf";
    p.global.fileHtml = "changed.html";
    auto read = NewModel(p.global);
    LoadFromStream(*read, bytes);
    EXPECT_EQ(read->RtfFileName, "changed.rtf");  // not in the file: the new model's default stays
    EXPECT_EQ(read->HtmlFileName, "own.html");
}

// The description also serves as the file's name, so it must be usable as one. The message is only
// a part of the expected text, as the box holds the file's path as well.
struct DamagedFile {
    const char* what;
    const char* hex;
    const char* message;
};

TEST(BinaryModelFile, DamagedFilesFailWithOneClearMessage) {
    // Some numbers of the messages can be read off the bytes: 42 04 is 0x0442 = 1090, 11 27 00 00
    // is 10001, one more than a text may have, and 99 00 is 153. The value cut off starts at byte
    // 4, where one of its two bytes is left. The huge line count FF FF FF 7F is 2147483647 and has
    // to be refused as a number, before lines are read. A file without its end word fails just
    // like an empty one.
    const DamagedFile cases[] = {
        {"project tag 1090", "02 00 42 04", "In TProjekt SST occures an error on item no. 1090"},
        {"class token 111", "02 00 F5 01 6F 00 58 02", "In TProjekt SST occures an error on item no. 111"},
        {"a note record", "02 00 F5 01 72 00 58 02 01 00 00 00",
         "In TList_poznamky SST occures an error on item no. 114"},
        {"a record opened twice", "02 00 F5 01 67 00 58 02 01 00 00 00 67 00 58 02",
         "Error, SSTwrk is already filled TList_entity"},
        {"a tag after the record's end", "67 00 58 02 01 00 00 00 F5 01 59 02",
         "In TList_entity SST occures an error on item no. 601"},
        {"an unknown field", "67 00 D0 07 00 00", "In TEntita SST occures an error on item no. 2000"},
        {"a record never closed", "02 00 E9 03 64 00 67 00 58 02 01 00 00 00 02 00 F5 01 01 00",
         "In TList_entity SST occures an error: the record of \"\" (ID 1) is not closed"},
        {"no end word", "02 00 E9 03 64 00", "unexpected end of data"},
        {"a value cut off", "02 00 E9 03 64", "In TProjekt SST occures an error: unexpected end of data at byte 4"},
        {"an empty file", "", "unexpected end of data"},
        {"a text above 10000", "02 00 0B 04 11 27 00 00", "text length 10001 above 10000"},
        {"a huge line count", "02 00 EE 03 FF FF FF 7F", "invalid count 2147483647"},
        {"a field tag first", "58 02 01 00 00 00", "In TProjekt SST occures an error on item no. 600"},
        {"an unknown database", "02 00 E9 03 99 00 F5 01 01 00", "Templates for database with ID 153 doesn't exist."},
        {"damaged foreign-key texts",
         "02 00 E9 03 64 00 68 00 58 02 01 00 00 00 09 04 04 00 00 00 31 2C 32 00 F5 01 01 00",
         "The foreign-key references of attribute \"\" are damaged"},
    };
    TempFolder folder;
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.what);
        // A new project for each case starts with an empty prompt, so exactly one box must belong
        // to this file.
        TestProject p;
        const fs::path file = folder / (std::string(c.what) + ".dm2");
        WriteFile(file, AsText(HexBytes(c.hex)));
        auto model = NewModel(p.global);
        EXPECT_FALSE(LoadFromFile(*model, file));
        ASSERT_EQ(p.global.prompt.shown.size(), 1u) << ShownTexts(p.global.prompt);
        const auto& box = p.global.prompt.shown.front();
        // The box has to name both the cause and the file.
        EXPECT_NE(box.text.find(c.message), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(file.string()), std::string::npos) << box.text;
        EXPECT_EQ(box.icon, PromptIcon::Error);
        EXPECT_EQ(box.buttons, PromptButtons::Cancel);
    }

    TestProject p;
    // A file that cannot be read gives a different message from one that is damaged. The unnamed
    // model lives until the end of the statement, long enough for the call.
    EXPECT_FALSE(LoadFromFile(*NewModel(p.global), folder / "missing.dm2"));
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_NE(p.global.prompt.shown[0].text.find("Unable to read file"), std::string::npos);
}

TEST(BinaryModelFile, DatabaseIdsBeyondSixteenBitsAreRefusedBeforeAnythingIsWritten) {
    TestProject p;
    // 65535 is the highest ID that fits the two bytes. If the next two values were simply cut to
    // sixteen bits, 65536 would be stored as 0 and -1 as 65535, which are other databases.
    p.model.DATABASEID = 65535;
    EXPECT_EQ(Hex(BinaryOf(p.model), 6), "02 00 E9 03 FF FF");
    for (const int32_t id : {65536, -1}) {
        p.model.DATABASEID = id;
        // One assignment sets both the model's time and the copy kept for comparison, so a refused
        // write that still touched the time would show below.
        const double modified = p.model.TitleBlock.MODIFIED = 1.5;
        ByteWriter writer;
        try {
            WriteToStream(p.model, writer);
            // Reached only if nothing was thrown; it ends the test with a failure instead of going
            // on to the checks.
            FAIL() << "no error for " << id;
        } catch (const EModelFileError& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(id)), std::string::npos) << e.what();
            // The message has to point to the other file type as well as name the ID.
            EXPECT_NE(std::string(e.what()).find(".dmx"), std::string::npos) << e.what();
        }
        EXPECT_EQ(writer.Size(), 0u);
        EXPECT_EQ(p.model.TitleBlock.MODIFIED, modified);
    }
}

TEST(BinaryModelFile, TextsLongerThanTheFormatAreCutAndNamed) {
    TestProject p;
    TEntita& entity = p.build.Entity("Order");
    // The limit counts for each line of a list, not for the whole list: "short" stays as it is and
    // only the second line loses its last character.
    entity.DESCRIPTION = {"short", std::string(10001, 'd')};
    TAtribut& attribute = p.build.Attribute(entity, "Note");
    attribute.NOTES = std::string(12000, 'n');
    attribute.CHECK = std::string(10000, 'c');  // exactly the limit: kept whole
    p.model.SCRIPTAFTER = {std::string(20000, 's')};
    p.model.TitleBlock.AUTHOR = std::string(10001, 'a');

    ByteWriter writer;
    StringList cut;
    WriteToStream(p.model, writer, &cut);
    // The names come in the order of writing: model, title block, entity, attribute. The check
    // text of exactly 10000 characters is not among them.
    EXPECT_EQ(cut, (StringList{"Model: SCRIPTAFTER", "Title block: AUTHOR", "Entity \"Order\" (ID 1): DESCRIPTION",
                               "Attribute \"Note\" (ID 1): NOTES"}));

    auto read = NewModel(p.global);
    LoadFromStream(*read, writer.Bytes());
    EXPECT_EQ(read->Entities.GetItem(0)->DESCRIPTION[1], std::string(10000, 'd'));
    EXPECT_EQ(read->Attributes.GetItem(0)->NOTES, std::string(10000, 'n'));
    EXPECT_EQ(read->Attributes.GetItem(0)->CHECK, std::string(10000, 'c'));
}

// A text can hold a zero byte where the model came from elsewhere: the file leaves it out, as the
// XML file does, and the rest of the text after it is kept (a reader ends a text at a zero byte).
TEST(BinaryModelFile, ZeroBytesOfTheModelsTextsAreLeftOutAndTheRestIsKept) {
    using namespace std::string_literals;
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    // The s suffix builds the string from the literal's full length; a plain literal would end at
    // the first zero byte. The second line has 9999 + 2 + 1 = 10002 bytes, but 10000 once the
    // zeros are gone, so they must be removed before the length limit is applied or the final y
    // would be cut.
    entity.DESCRIPTION = {"before\0after"s, std::string(9999, 'x') + "\0\0y"s};
    TAtribut& attribute = p.build.Attribute(entity, "A");
    attribute.NAME = "A\0B"s;
    // A text of nothing but a zero byte becomes an empty text.
    attribute.DEFAULT = "\0"s;
    TempFolder folder;
    ASSERT_TRUE(SaveModelToFile(p.model, folder / "m.dm2")) << ShownTexts(p.global.prompt);
    // Leaving out zero bytes on saving is not reported, and no text counts as cut.
    EXPECT_EQ(ShownTexts(p.global.prompt), "");
    auto read = NewModel(p.global);
    ASSERT_TRUE(LoadModelFile(*read, folder / "m.dm2")) << ShownTexts(p.global.prompt);
    ASSERT_EQ(read->Entities.Count(), 1);
    EXPECT_EQ(read->Entities.GetItem(0)->DESCRIPTION, (StringList{"beforeafter", std::string(9999, 'x') + "y"}));
    ASSERT_EQ(read->Attributes.Count(), 1);
    EXPECT_EQ(read->Attributes.GetItem(0)->NAME, "AB");
    EXPECT_EQ(read->Attributes.GetItem(0)->DEFAULT, "");
}

// A file of the previous version could hold a zero byte in a text (a model read from MariaDB):
// the text is read to its stored length without the byte, once said, and saved again whole.
TEST(BinaryModelFile, AStoredZeroByteIsLeftOutOfTheWholeTextAndReportedOnce) {
    using namespace std::string_literals;
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    // The writer would leave zero bytes out, so each @ holds a place for one and is replaced in
    // the finished bytes. The text keeps its length, and so the stored lengths stay right.
    entity.DESCRIPTION = {"before@after", "x@@y"};
    p.build.Attribute(entity, "A").DEFAULT = "'a@b'";
    std::string bytes = AsText(BinaryOf(p.model));
    for (const char* marked : {"before@after", "x@@y", "'a@b'"}) {
        const size_t at = bytes.find(marked);
        ASSERT_NE(at, std::string::npos) << marked;
        // Only the found text is changed; an @ elsewhere in the file stays as it is.
        std::replace(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + std::strlen(marked)), '@', '\0');
    }

    TempFolder folder;
    auto read = Reloaded(p.global, folder / "old.dm2", bytes);
    ASSERT_EQ(read->Entities.Count(), 1);
    EXPECT_EQ(read->Entities.GetItem(0)->DESCRIPTION, (StringList{"beforeafter", "xy"}));
    EXPECT_EQ(read->Attributes.GetItem(0)->DEFAULT, "'ab'");
    ASSERT_EQ(p.global.prompt.shown.size(), 1u) << ShownTexts(p.global.prompt);
    EXPECT_EQ(p.global.prompt.shown[0].icon, PromptIcon::Warning);
    // The count goes by record class: one byte in the first description line and two in the second
    // make 3 for the entity, one in the default makes 1 for the attribute, 4 in all.
    EXPECT_EQ(p.global.prompt.shown[0].text,
              "The file \"" + (folder / "old.dm2").string() +
                  "\" held 4 zero bytes in texts, which were left out: TEntita (3), TAtribut (1).");

    ASSERT_TRUE(SaveModelToFile(*read, folder / "again.dm2")) << ShownTexts(p.global.prompt);
    auto again = NewModel(p.global);
    ASSERT_TRUE(LoadModelFile(*again, folder / "again.dm2"));
    EXPECT_EQ(again->Entities.GetItem(0)->DESCRIPTION, (StringList{"beforeafter", "xy"}));
    // Still the one box from the first load: the file saved again holds no zero bytes, so neither
    // saving nor loading it adds a message.
    EXPECT_EQ(p.global.prompt.shown.size(), 1u) << ShownTexts(p.global.prompt);
}

TEST(BinaryModelFile, ObjectsOfMissingEntitiesAreReportedAfterLoading) {
    TestProject p;
    TEntita& entity = p.build.Entity("Kept");
    p.build.Attribute(entity, "Fine");
    TAtribut& lost = p.build.Attribute(entity, "Lost");
    // The reference is broken only after the builder has made a proper object, so the ID 99 gets
    // into the file as it is.
    lost.ENTITYID = 99;
    TRelace& relation = p.build.Relation(entity, entity, TRelace::kInformative);
    relation.CHILDENTITYID = 98;
    p.model.CreateMainSubmodel();

    TempFolder folder;
    auto read = Reloaded(p.global, folder / "damaged.dm2", AsText(BinaryOf(p.model)));
    EXPECT_EQ(read->Attributes.Count(), 2);  // loaded as they are
    // Both broken references are listed in one box, as a warning, because the model itself was
    // loaded.
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    const auto& box = p.global.prompt.shown[0];
    EXPECT_EQ(box.icon, PromptIcon::Warning);
    EXPECT_NE(box.text.find("Attribute \"Lost\" (ID 2) belongs to the missing entity 99"), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("Relationship \"Relationship1\" (ID 1) joins the missing entity 98"), std::string::npos)
        << box.text;
}

TEST(BinaryModelFile, DamagedReferencesFindEntitiesOfAnyId) {
    // IDs beyond the list's last ID and below zero are looked up as well as the usual ones.
    TestProject p;
    TEntita& usual = p.build.Entity("Usual");
    p.build.Entity("Far").ID = 70000;
    p.build.Entity("Negative").ID = -5;
    // The missing IDs lie right beside existing ones (69999 next to 70000, -4 next to -5), so a
    // lookup that only compares ranges would be caught.
    const struct {
        int32_t entityId;
        bool damaged;
    } cases[] = {{usual.ID, false}, {70000, false}, {-5, false}, {usual.ID + 1, true}, {69999, true}, {-4, true}};
    for (const auto& c : cases) {
        p.build.Attribute(usual, "A" + std::to_string(c.entityId)).ENTITYID = c.entityId;
    }
    const StringList damaged = FindDamagedReferences(p.model);
    for (const auto& c : cases) {
        const std::string line = "missing entity " + std::to_string(c.entityId);
        const bool found = std::any_of(damaged.begin(), damaged.end(), [&](const std::string& l) {
            // The line must end with the ID, since a plain search for "missing entity 7" would
            // also find "missing entity 70000". The length is compared first because the
            // subtraction is unsigned and would wrap for a shorter line.
            return l.size() >= line.size() && l.compare(l.size() - line.size(), line.size(), line) == 0;
        });
        EXPECT_EQ(found, c.damaged) << c.entityId;
    }
    // The total makes sure that no further lines are reported beside the three expected ones.
    EXPECT_EQ(damaged.size(), 3u);
}

}  // namespace
}  // namespace zentaro::testing
