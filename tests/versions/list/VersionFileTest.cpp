/*
 * Tests how a list of versions is written to its tagged text file and read back. AddTwoVersions
 * supplies the shared data: one test pins the exact text, another saves, loads and saves again to
 * compare bytes. The rest feed the reader text that is foreign, damaged, looped or endless, and
 * check that the list either loads with warnings or refuses and stays empty. Saving is tested
 * through the state it leaves behind: the change flags, the file name, the lock and the content of
 * the folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/common/OleDate.h"
#include "project/files/TextFile.h"
#include "support/EndlessInput.h"
#include "support/TempFolder.h"
#include "support/project/FakeGlobal.h"
#include "versions/list/EVersionList.h"
#include "versions/list/TListVerze.h"

namespace zentaro::testing {
namespace {

// The writer gives GUIDs in this very form, with braces and capital letters, so the expected file
// text repeats these strings.
constexpr const char* kGuid1 = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
constexpr const char* kGuid2 = "{11111111-2222-3333-4444-555555555555}";

// Two versions that between them set every stored field away from its default.
void AddTwoVersions(TListVerze& list) {
    TVerze& first = *list.AddNew();
    // The IDs leave gaps on purpose of the later check: after 3 and 8 a new version must get 9,
    // which neither counting the items nor filling a gap would give.
    first.ID = 3;
    // The literal is split after \xD8 because a hex escape takes every hex digit that follows, and
    // "ada" consists of such digits. The & and the angle brackets would break the tags if written
    // without escaping.
    first.NAME =
        "\xD8"
        "ada & <prvn\xED>";  // Windows-1250 "Řada & <první>"
    first.GUID = *GuidFromString(kGuid1);
    first.VERMAJOR = 2;
    first.NEWVERNUM = 2;
    first.VERFULL = "2.0";
    // The empty middle line must survive as a line of its own, so it cannot be treated as the end
    // of the text.
    first.DESCR = {"first line", "", "third \xE8\xE1st"};
    first.CREATED = EncodeOleDate({2024, 3, 5, 14, 7, 9, 0});
    first.MODIFIED = EncodeOleDate({2024, 12, 31, 23, 59, 58, 0});
    first.FILENAME = "01234567.DV2";
    first.TREENODECOLLAPSED = true;

    TVerze& second = *list.AddNew();
    second.ID = 8;
    second.GUID = *GuidFromString(kGuid2);
    second.IDPARENT = 3;
    second.LEVEL = 1;
    second.VERMAJOR = 1;
    second.VERMINOR = 4;
    second.VERFULL = "2.0.1.4";
    // The sequence ]]> ends a CDATA section, so a description that holds it, even as a whole line,
    // has to be written in a way that reads back unaltered.
    second.DESCR = {"a ]]> b", "]]>"};
    second.FILENAME = "00000001.DV2";
}

TEST(VersionFile, WrittenOneElementPerLine) {
    FakeGlobal global;
    TListVerze list(global);
    // An empty list still writes its root element. The reader needs it, since a file without
    // VERLIST is refused.
    EXPECT_EQ(list.ToFileText(), "<VERLIST>\r\n</VERLIST>\r\n");

    AddTwoVersions(list);
    // Emptied so that the expected text shows an empty CDATA section. How ]]> is stored is left to
    // the round trip test, which pins the result and not the form.
    list.GetItem(1)->DESCR.clear();
    // Dates are month/day/year without leading zeros, and the hour has none either, so midnight is
    // 0:00:00. An unset date is the OLE value 0, which is 12/30/1899. Each description line ends
    // in \r\n, the last one too.
    EXPECT_EQ(list.ToFileText(),
              "<VERLIST>\r\n"
              "<VERITEM>\r\n"
              "<NAME>\xD8"
              "ada &amp; &lt;prvn\xED&gt;</NAME>\r\n"
              "<ID>3</ID>\r\n"
              "<GUID>{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}</GUID>\r\n"
              "<IDPARENT>0</IDPARENT>\r\n"
              "<LEVEL>0</LEVEL>\r\n"
              "<VERMINOR>0</VERMINOR>\r\n"
              "<VERMAJOR>2</VERMAJOR>\r\n"
              "<VERFULL>2.0</VERFULL>\r\n"
              "<NEWVERNUM>2</NEWVERNUM>\r\n"
              "<DESCR><![CDATA[first line\r\n\r\nthird \xE8\xE1st\r\n]]></DESCR>\r\n"
              "<CREATED><DATE>3/5/2024</DATE><TIME>14:07:09</TIME></CREATED>\r\n"
              "<MODIFIED><DATE>12/31/2024</DATE><TIME>23:59:58</TIME></MODIFIED>\r\n"
              "<FILENAME>01234567.DV2</FILENAME>\r\n"
              "<TREENODECOLLAPSED>1</TREENODECOLLAPSED>\r\n"
              "</VERITEM>\r\n"
              "<VERITEM>\r\n"
              "<NAME></NAME>\r\n"
              "<ID>8</ID>\r\n"
              "<GUID>{11111111-2222-3333-4444-555555555555}</GUID>\r\n"
              "<IDPARENT>3</IDPARENT>\r\n"
              "<LEVEL>1</LEVEL>\r\n"
              "<VERMINOR>4</VERMINOR>\r\n"
              "<VERMAJOR>1</VERMAJOR>\r\n"
              "<VERFULL>2.0.1.4</VERFULL>\r\n"
              "<NEWVERNUM>0</NEWVERNUM>\r\n"
              "<DESCR><![CDATA[]]></DESCR>\r\n"
              "<CREATED><DATE>12/30/1899</DATE><TIME>0:00:00</TIME></CREATED>\r\n"
              "<MODIFIED><DATE>12/30/1899</DATE><TIME>0:00:00</TIME></MODIFIED>\r\n"
              "<FILENAME>00000001.DV2</FILENAME>\r\n"
              "<TREENODECOLLAPSED>0</TREENODECOLLAPSED>\r\n"
              "</VERITEM>\r\n"
              "</VERLIST>\r\n");
}

TEST(VersionFile, SavesLoadsAndSavesTheSameBytes) {
    FakeGlobal global;
    TempFolder folder;
    const auto file = folder / "project.dp2";
    TListVerze list(global);
    AddTwoVersions(list);
    // The value counts days, so 0.4 / 86400 adds 0.4 seconds. That is below half a second, so the
    // time reads 14:07:09 whether it is cut or rounded.
    list.GetItem(0)->CREATED += 0.4 / 86400;  // milliseconds are not kept
    // Both flags are set by hand so that the checks after the save prove it cleared them.
    list.Changed = list.DetailsEdited = true;
    list.SaveToFile(file);
    EXPECT_FALSE(list.Changed);
    EXPECT_FALSE(list.DetailsEdited);
    EXPECT_EQ(list.FileName, file);
    // No helper file may be left beside the saved one.
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"project.dp2"}));

    TListVerze loaded(global);
    // The load returns its warnings, so an empty result means that the list came back without any
    // complaint.
    EXPECT_TRUE(loaded.LoadFromFile(file).empty());
    EXPECT_EQ(loaded.FileName, file);
    ASSERT_EQ(loaded.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TVerze& a = *list.GetItem(i);
        const TVerze& b = *loaded.GetItem(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(b.ID, a.ID);
        EXPECT_EQ(b.NAME, a.NAME);
        EXPECT_EQ(b.GUID, a.GUID);
        EXPECT_EQ(b.IDPARENT, a.IDPARENT);
        EXPECT_EQ(b.LEVEL, a.LEVEL);
        EXPECT_EQ(b.VERMINOR, a.VERMINOR);
        EXPECT_EQ(b.VERMAJOR, a.VERMAJOR);
        EXPECT_EQ(b.VERFULL, a.VERFULL);
        EXPECT_EQ(b.NEWVERNUM, a.NEWVERNUM);
        EXPECT_EQ(b.DESCR, a.DESCR);
        // Compared as text because the added 0.4 seconds are lost in the file, so the raw numbers
        // differ.
        EXPECT_EQ(FormatXmlDate(b.CREATED) + " " + FormatXmlTime(b.CREATED),
                  FormatXmlDate(a.CREATED) + " " + FormatXmlTime(a.CREATED));
        // This date was set to a whole second, so the number itself must return. The tolerance of
        // 1e-9 days is about 0.09 milliseconds and allows only for floating-point error.
        EXPECT_NEAR(b.MODIFIED, a.MODIFIED, 1e-9);
        EXPECT_EQ(b.FILENAME, a.FILENAME);
        EXPECT_EQ(b.TREENODECOLLAPSED, a.TREENODECOLLAPSED);
    }
    // New versions continue above the stored IDs.
    EXPECT_EQ(loaded.AddNew()->ID, 9);
    // Takes the version just added out again, as the second save must hold the same two versions
    // to give equal bytes.
    loaded.DeleteAndFree(2);

    const std::string written = ReadFile(file);
    loaded.SaveToFile(folder / "again.dp2");
    EXPECT_EQ(ReadFile(folder / "again.dp2"), written);
}

TEST(VersionFile, ForeignElementsAreSkipped) {
    FakeGlobal global;
    TListVerze list(global);
    // Element names are matched by exact case: the lower-case veritem is passed over like NOTE and
    // COLOUR, so only ID 4 is loaded. Foreign elements are allowed before the root as well as
    // inside it, and give no warning.
    EXPECT_TRUE(list.ReadFromText("<?xml version=\"1.0\"?><OTHER/><VERLIST><NOTE>x</NOTE>"
                                  "<VERITEM><ID>4</ID><COLOUR>red</COLOUR><FILENAME>a.DV2</FILENAME></VERITEM>"
                                  "<veritem><ID>5</ID></veritem></VERLIST>")
                    .empty());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->ID, 4);
    EXPECT_EQ(list.GetItem(0)->FILENAME, "a.DV2");
}

TEST(VersionFile, DamagedFileIsOneErrorAndLoadsNothing) {
    struct Case {
        const char* what;
        const char* content;
        const char* reason;
    };
    // The reason is a part of the message to look for. In the case with the ID "two" the first
    // item is sound, which shows that one bad value discards the items already read.
    const Case cases[] = {
        {"empty", "", "it holds no version list"},
        {"cut inside an item", "<VERLIST>\r\n<VERITEM>\r\n<NAME>a", "Abnormally terminated"},
        {"cut before the close tag", "<VERLIST>\r\n<VERITEM>\r\n<ID>1</ID>\r\n</VERITEM>\r\n",
         "the version list is cut short"},
        {"cut inside the last item",
         "<VERLIST>\r\n<VERITEM>\r\n<ID>1</ID>\r\n</VERITEM>\r\n<VERITEM>\r\n<ID>2</ID>\r\n",
         "the version list is cut short"},
        {"not tag text", "Just some words.", "Abnormally terminated"},
        {"wrongly nested", "<VERLIST><VERITEM></VERLIST>", "Invalid suffix, is VERLIST, should be VERITEM"},
        {"no VERLIST", "<VERSIONS>\r\n</VERSIONS>\r\n", "it holds no version list"},
        {"an ID that is no number", "<VERLIST><VERITEM><ID>1</ID></VERITEM><VERITEM><ID>two</ID></VERITEM></VERLIST>",
         "'two' is not a valid integer value"},
        {"a level that is no number", "<VERLIST><VERITEM><LEVEL>1.5</LEVEL></VERITEM></VERLIST>",
         "'1.5' is not a valid integer value"},
        {"a GUID that does not parse", "<VERLIST><VERITEM><GUID>{1}</GUID></VERITEM></VERLIST>", "{1}"},
    };
    FakeGlobal global;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto file = folder / "broken.dp2";
        WriteFile(file, c.content);
        TListVerze list(global);
        // Only EVersionList is caught, so an exception of another type leaves the test body and
        // fails the test.
        try {
            list.LoadFromFile(file);
            ADD_FAILURE() << "loaded";
        } catch (const EVersionList& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        // A failed load must leave nothing half done: no items, and no last ID that would shift
        // the numbers of versions added later.
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.LastId(), 0);
        EXPECT_EQ(ReadFile(file), c.content);
        EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"broken.dp2"}));
    }

    TempFolder folder;
    TListVerze list(global);
    // A file that is not there is a failure of file access and not of content, so it has a
    // different exception type.
    EXPECT_THROW(list.LoadFromFile(folder / "missing.dp2"), EFileError);
}

// A list of the earlier writer, which kept a zero byte that a text held, is read without it, and
// one warning says so.
TEST(VersionFile, AZeroByteInATextIsLeftOutWithOneWarning) {
    using namespace std::string_literals;
    FakeGlobal global;
    TListVerze list(global);
    // The s suffix keeps the length of the literal; as a plain C string it would end at the first
    // zero byte. The literal is split after "1.\0" because \01 would be read as one octal escape.
    const StringList warnings = list.ReadFromText(
        "<VERLIST><VERITEM><ID>1</ID><VERFULL>1.\0"
        "1</VERFULL><DESCRIPTION>a\0\0</DESCRIPTION></VERITEM></VERLIST>"s,
        "p.dp2");
    // The counts are 1 + 2 = 3. DESCRIPTION is not an element the writer uses, yet its zero bytes
    // are counted as well.
    EXPECT_EQ(warnings, (StringList{"The file \"p.dp2\" held 3 zero bytes in texts, which were left out: VERFULL (1), "
                                    "DESCRIPTION (2)."}));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FindById(1)->VERFULL, "1.1");
}

TEST(VersionFile, BrokenParentLinksAreWarningsAndEveryWalkEnds) {
    FakeGlobal global;
    TListVerze list(global);
    // Versions 1 and 2 name each other as parent, 3 and 6 hang below that loop, 4 names a missing
    // ID and 5 names itself.
    const StringList warnings = list.ReadFromText(
        "<VERLIST>"
        "<VERITEM><ID>1</ID><IDPARENT>2</IDPARENT><LEVEL>1</LEVEL><VERFULL>1.1</VERFULL></VERITEM>"
        "<VERITEM><ID>2</ID><IDPARENT>1</IDPARENT><LEVEL>1</LEVEL><VERFULL>2.2</VERFULL></VERITEM>"
        "<VERITEM><ID>3</ID><IDPARENT>2</IDPARENT><LEVEL>1</LEVEL><VERFULL>3.3</VERFULL></VERITEM>"
        "<VERITEM><ID>4</ID><IDPARENT>9</IDPARENT><LEVEL>1</LEVEL><VERFULL>4.4</VERFULL></VERITEM>"
        "<VERITEM><ID>5</ID><IDPARENT>5</IDPARENT><VERFULL>5.5</VERFULL></VERITEM>"
        // A second version of ID 2: walks up go to the first, so it lies on no loop of its own.
        "<VERITEM><ID>2</ID><IDPARENT>1</IDPARENT><VERFULL>2.9</VERFULL></VERITEM>"
        "<VERITEM><ID>6</ID><IDPARENT>2</IDPARENT><VERFULL>6.6</VERFULL></VERITEM>"
        "</VERLIST>");
    // Versions 3 and 6 get no warning: their way up runs into the loop, but they do not meet
    // themselves on it.
    EXPECT_EQ(warnings, (StringList{
                            "Version 1.1 (ID 1) is its own ancestor.",
                            "Version 2.2 (ID 2) is its own ancestor.",
                            "Version 4.4 (ID 4) was saved from version ID 9, which is not in the list.",
                            "Version 5.5 (ID 5) is its own ancestor.",
                        }));
    EXPECT_EQ(list.Count(), 7);
    // Version 3 hangs below the loop: each walk stops where it has been before.
    EXPECT_EQ(list.GetFullVersionText(*list.FindById(3)), "0.0.0.0.0.0");
    EXPECT_EQ(list.GetFullVersionText(*list.FindById(4)), "0.0");
    // In these calls 0 comes back where the first ID is met on the way up from the second, as 3,
    // 2, 1 here, and 2 where neither leads to the other.
    EXPECT_EQ(list.Relation(1, 3), 0);
    EXPECT_EQ(list.Relation(3, 4), 2);
    EXPECT_EQ(list.Relation(9, 4), 0);  // the missing parent still is the named one
    EXPECT_EQ(list.Relation(5, 5), 0);
    list.AssignNumber(*list.FindById(4), false, 1);  // a missing parent numbers as 0.0
    EXPECT_EQ(list.FindById(4)->VERFULL, "0.1");
}

TEST(VersionFile, FileNamesThatLeaveTheProjectFolderAreRefused) {
    FakeGlobal global;
    TempFolder folder;
    TListVerze list(global);
    // Nothing is saved yet; the name is set because VersionFilePath puts the model file into the
    // folder of this file.
    list.FileName = folder / "project.dp2";
    TVerze& version = *list.AddNew();
    version.VERFULL = "1.2";
    version.FILENAME = "00001234.DV2";
    EXPECT_EQ(list.VersionFilePath(version), folder / "00001234.DV2");
    version.FILENAME =
        "\x8A"
        "ablona.DV2";  // Windows-1250 "Šablona"
    // The stored name is Windows-1250 and the path is UTF-8, so the one byte 8A must become the
    // two bytes C5 A0.
    EXPECT_EQ(list.VersionFilePath(version), folder /
                                                 "\xC5\xA0"
                                                 "ablona.DV2");

    // The backslash is refused on every platform, even where it is an ordinary character in file
    // names. The last name is given with its length of 4, as otherwise it would end at the zero
    // byte and be just "..".
    for (const std::string& name :
         StringList{"", ".", "..", "../x.DV2", "/tmp/abs.DV2", "sub\\x.DV2", std::string("..\0x", 4)}) {
        SCOPED_TRACE(name);
        version.FILENAME = name;
        try {
            list.VersionFilePath(version);
            ADD_FAILURE() << "accepted";
        } catch (const EVersionList& e) {
            // The message shows a name only up to a zero byte, so c_str() cuts the expected text
            // in the same way: the last name appears as "..".
            EXPECT_EQ(std::string(e.what()), "Version 1.2 names the model file \"" + std::string(name.c_str()) +
                                                 "\", which is no plain file name.");
        }
    }
    // The record keeps what the file said.
    version.FILENAME = "../x.DV2";
    // The check belongs to asking for the path. Saving and loading pass such a name through
    // unaltered.
    list.SaveToFile(list.FileName);
    TListVerze loaded(global);
    loaded.LoadFromFile(list.FileName);
    EXPECT_EQ(loaded.GetItem(0)->FILENAME, "../x.DV2");
}

TEST(VersionFile, FailedSaveKeepsTheOldFileTheFlagsAndTheLock) {
    FakeGlobal global;
    // Turns on locking for the lists of this test; the lock must then outlast a save that fails.
    global.lockFiles = true;
    TempFolder folder;
    const auto file = folder / "project.dp2";
    {
        // The block ends the first list before another one loads the same file with locking on.
        TListVerze first(global);
        AddTwoVersions(first);
        first.SaveToFile(file);
    }
    const std::string before = ReadFile(file);

    TListVerze list(global);
    list.LoadFromFile(file);
    ASSERT_TRUE(list.Locked());
    list.GetItem(0)->NAME = "renamed";
    list.Changed = list.DetailsEdited = true;

    // A non-empty folder holds the name: the rename over it fails.
    const auto taken = folder / "taken.dp2";
    WriteFile(taken / "inside", "x");
    try {
        list.SaveToFile(taken);
        ADD_FAILURE() << "saved";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find(taken.string()), std::string::npos) << e.what();
    }
    // After the failure the list must be as if the save had never been tried. Clearing the flags
    // or taking over the new name too early would lose the rename or send the next save to the
    // wrong place.
    EXPECT_TRUE(list.Changed);
    EXPECT_TRUE(list.DetailsEdited);
    EXPECT_EQ(list.FileName, file);
    EXPECT_TRUE(list.Locked());
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"project.dp2", "taken.dp2"}));

    // Works without a path because the list still has its old file name, and writes because the
    // flags are still set.
    list.SaveIfChanged();
    EXPECT_FALSE(list.Changed);
    EXPECT_FALSE(list.DetailsEdited);
    EXPECT_TRUE(list.Locked());
    EXPECT_NE(ReadFile(file).find("<NAME>renamed</NAME>"), std::string::npos);
}

TEST(VersionFile, SaveIfChangedWritesOnlyWhatChanged) {
    FakeGlobal global;
    TempFolder folder;
    TListVerze list(global);
    list.FileName = folder / "p.dp2";
    // A file name alone is no change, so no file may appear.
    list.SaveIfChanged();
    EXPECT_FALSE(std::filesystem::exists(list.FileName));

    // This flag belongs to the version and not to the list. Saving the list must leave it, as the
    // list file holds only the record of a version and not its model.
    list.AddNew()->IsModified = true;
    EXPECT_TRUE(list.AnyModified());
    list.SaveIfChanged();
    EXPECT_TRUE(std::filesystem::exists(list.FileName));
    // Saving the list leaves the versions' own flags alone.
    EXPECT_TRUE(list.AnyModified());
    list.SetAllModified(false);
    EXPECT_FALSE(list.AnyModified());
}

// A FIFO or endless input is refused at once with the file's name instead of blocking the
// program or filling its memory; nothing is appended.
TEST(VersionFile, InputWithoutEndIsRefused) {
    FakeGlobal global;
    TempFolder folder;
    TListVerze list(global);
    // The function given here is run on the inputs that ReadEndlessInputs prepares, with
    // kMaxTagFileBytes as the size limit. It returns the error text, and an empty string stands
    // for a load that went through, so a missing refusal can be told apart.
    ExpectEndlessInputsRefused(ReadEndlessInputs(folder.Path(), "project.dp2", kMaxTagFileBytes,
                                                 [&](const std::filesystem::path& file) -> std::string {
                                                     try {
                                                         list.LoadFromFile(file);
                                                     } catch (const std::exception& e) {
                                                         return e.what();
                                                     }
                                                     return "";
                                                 }),
                               "project.dp2");
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace zentaro::testing
