/*
 * Checks the gallery's text file format on a gallery alone, then the program-wide gallery that
 * decides which file to use and when to ask the user. The first group builds items or writes small
 * files by hand, loads them and compares fields, IDs and the text written back. The second group
 * runs on a fixture whose folders, prompt and clock are fakes, so a test lays out files first,
 * then creates the global object and looks at the prompts shown. The modified flag links both
 * groups: a save that succeeds clears it, one that fails leaves it set, and without it the
 * program-wide save writes nothing.
 */
#include <gtest/gtest.h>

#include "project/clipboard/TSchranka.h"
#include "project/files/TextFile.h"
#include "project/gallery/TGalerie.h"
#include "project/settings/TGlobal.h"
#include "support/FakeModel.h"
#include "support/ServiceFakes.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

std::string GalleryText(const StringList& items) {
    std::string text = "<GALLERY>\r\n<PROGRAMVERSION>2.15.3</PROGRAMVERSION>\r\n";
    for (const std::string& item : items) {
        text += item;
    }
    return text + "</GALLERY>\r\n";
}

// Only the last GUID digit varies, as id % 10, which keeps the last group at twelve digits; IDs 7
// and 17 would therefore share a GUID. Name and content go in unescaped, so they must already be
// valid markup.
std::string ItemText(int id, const std::string& name, const std::string& content = "") {
    return "<GALERITEM>\r\n<NAME>" + name + "</NAME>\r\n<ID>" + std::to_string(id) +
           "</ID>\r\n<GUID>{00000000-0000-0000-0000-00000000000" + std::to_string(id % 10) +
           "}</GUID>\r\n<AUTHOR>Ann</AUTHOR>\r\n" + content + "</GALERITEM>\r\n";
}

TEST(Gallery, AnItemWrittenAndReadBackKeepsEveryField) {
    TestProject p;
    TEntita& customer = p.build.Entity("Customer");
    p.build.Key(customer, "Id", kIntegerType);
    TFreetext& note = p.build.Note("Keep this note");
    TGalerie gallery;
    // Release and the new unique_ptr hand the same item over under its concrete type; ownership
    // passes on to the gallery when the item is added below.
    std::unique_ptr<TGalerPolozka> item(static_cast<TGalerPolozka*>(gallery.NewItem().release()));
    item->NAME = "Customers \x8a";
    // The ampersand and the angle brackets would break the markup if they were written as they
    // are.
    item->AUTHOR = "Ann & Bob <team>";
    item->DESCRIPTION = {"line one", "line two"};
    item->CREATED = 45000.25;
    TSchranka clipboard;
    // Only the entity and the note are named here. The entity's attribute has to come along by
    // itself, which the count of one copied attribute checks after reading.
    clipboard.Copy(p.model, {&customer, &note});
    item->Fragment.Assign(clipboard);
    gallery.Add(item.release());

    TempFolder root;
    gallery.Modified = true;
    gallery.Save(root / "g.DG2", "2.16.0");
    EXPECT_FALSE(gallery.Modified);
    const std::string text = ReadFile(root / "g.DG2");
    // A search from the end limited to position 0 succeeds only if the text starts with this
    // prefix.
    EXPECT_EQ(text.rfind("<GALLERY>\r\n<PROGRAMVERSION>2.16.0</PROGRAMVERSION>\r\n<GALERITEM>\r\n<NAME>", 0), 0u);

    TGalerie read;
    read.Load(root / "g.DG2");
    EXPECT_EQ(read.ProgramVersion, "2.16.0");
    ASSERT_EQ(read.Count(), 1);
    const TGalerPolozka& back = *read.GetItem(0);
    EXPECT_EQ(back.NAME, "Customers \x8a");
    EXPECT_EQ(back.ID, 1);
    EXPECT_EQ(back.AUTHOR, "Ann & Bob <team>");
    EXPECT_EQ(back.DESCRIPTION, (StringList{"line one", "line two"}));
    EXPECT_DOUBLE_EQ(back.CREATED, 45000.25);
    EXPECT_EQ(back.Fragment.SourceDatabaseId, kTestDatabaseId);
    EXPECT_EQ(back.Fragment.CopiedAttributes.Count(), 1);
    EXPECT_EQ(back.Fragment.CopiedNotes.Count(), 1);  // notes are part of the item
    EXPECT_FALSE(back.IsSingleObject());
    // Writing the read gallery under the same version must give the same bytes, which also covers
    // fields that have no check of their own above.
    EXPECT_EQ(read.ToText("2.16.0"), text);
}

TEST(Gallery, TheFileIsWrittenElementByElementInItsFixedOrder) {
    // Each line of a text is followed by a line end inside the CDATA block, the last one too, so
    // the lines "one" and "two" are stored as one\r\ntwo\r\n. An element moved or left out by the
    // writer makes the final comparison fail.
    const std::string text =
        "<GALLERY>\r\n"
        "<PROGRAMVERSION>2.16.0</PROGRAMVERSION>\r\n"
        "<GALERITEM>\r\n"
        "<NAME>Note \x9a</NAME>\r\n"
        "<ID>4</ID>\r\n"
        "<GUID>{00000000-0000-0000-0000-000000000004}</GUID>\r\n"
        "<AUTHOR>Ann</AUTHOR>\r\n"
        "<DESCRIPTION><![CDATA[one\r\ntwo\r\n]]></DESCRIPTION>\r\n"
        "<CREATED><DATE>3/15/2023</DATE><TIME>12:00:00</TIME></CREATED>\r\n"
        "<IDSERVER>100</IDSERVER>\r\n"
        "<FREETEXT>\r\n"
        "<NAME></NAME>\r\n"
        "<ID>2</ID>\r\n"
        "<GUID>{00000000-0000-0000-0000-000000000009}</GUID>\r\n"
        "<POS><X>-5</X><Y>256</Y></POS>\r\n"
        "<TEXT><![CDATA[Remember\r\n]]></TEXT>\r\n"
        "<FRAMEONMONITOR>1</FRAMEONMONITOR>\r\n"
        "<FRAMEONPRINTER>0</FRAMEONPRINTER>\r\n"
        "</FREETEXT>\r\n"
        "</GALERITEM>\r\n"
        "</GALLERY>\r\n";
    TempFolder root;
    WriteFile(root / "g.DG2", text);
    TGalerie gallery;
    gallery.Load(root / "g.DG2");
    ASSERT_EQ(gallery.Count(), 1);
    EXPECT_EQ(gallery.GetItem(0)->Fragment.CopiedNotes.GetItem(0)->POS, (Point{-5, 256}));
    EXPECT_FALSE(gallery.GetItem(0)->Fragment.CopiedNotes.GetItem(0)->FrameOnPrinter);
    EXPECT_EQ(gallery.ToText("2.16.0"), text);
}

TEST(Gallery, TheOlderDescriptionElementIsReadAndWrittenUnderTheNewName) {
    TempFolder root;
    // The stored text has no line end, yet it counts as one full line and gets its line end when
    // written.
    WriteFile(root / "g.DG2", GalleryText({ItemText(3, "Old", "<DESCR><![CDATA[old text]]></DESCR>\r\n")}));
    TGalerie gallery;
    gallery.Load(root / "g.DG2");
    EXPECT_EQ(gallery.GetItem(0)->DESCRIPTION, (StringList{"old text"}));
    EXPECT_NE(gallery.ToText("2.16.0").find("<DESCRIPTION><![CDATA[old text\r\n]]></DESCRIPTION>"), std::string::npos);
    // Reading the old element name alone does not mark the gallery, so such a file is not
    // rewritten just because it was opened.
    EXPECT_FALSE(gallery.Modified);
}

TEST(Gallery, NewItemsAndRepeatedIdsContinueAboveTheHighestLoadedId) {
    TempFolder root;
    // The first 7 and the first 2 keep their IDs. The highest loaded ID is 7, so the repeated 7
    // becomes 8, the repeated 2 becomes 9, and the next new item gets 10. The order of the items
    // stays that of the file.
    WriteFile(root / "g.DG2", GalleryText({ItemText(7, "A"), ItemText(2, "B"), ItemText(7, "C"), ItemText(2, "D")}));
    TGalerie gallery;
    gallery.Load(root / "g.DG2");
    std::vector<int32_t> ids;
    for (const TGalerPolozka* item : gallery.Items()) {
        ids.push_back(item->ID);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 2, 8, 9}));
    EXPECT_EQ(gallery.NewItem()->ID, 10);

    TGalerie single;
    WriteFile(root / "one.DG2", GalleryText({ItemText(7, "A")}));
    single.Load(root / "one.DG2");
    EXPECT_EQ(single.NewItem()->ID, 8);
}

TEST(Gallery, RepeatedAlternateKeyItemsAreDroppedAndTheGalleryMarkedForSaving) {
    // The same key item is put in twice. Attribute 8 is not in the fragment, and the one remaining
    // key item is kept all the same.
    const std::string keyItem =
        "<ALTERKEYITEM><ID>1</ID><ALTERKEYID>4</ALTERKEYID><ATTRIBUTEID>8</ATTRIBUTEID></ALTERKEYITEM>";
    const std::string content =
        "<IDSERVER>100</IDSERVER>\r\n<ENTITY><NAME>E</NAME><ID>3</ID>"
        "<ALTERKEY><NAME>K</NAME><ID>4</ID><ENTITYID>3</ENTITYID>" +
        keyItem + keyItem + "</ALTERKEY></ENTITY>\r\n";
    TempFolder root;
    WriteFile(root / "g.DG2", GalleryText({ItemText(1, "Keys", content)}));
    TGalerie gallery;
    gallery.Load(root / "g.DG2");
    EXPECT_EQ(gallery.GetItem(0)->Fragment.CopiedAlterKeyItems.Count(), 1);
    // Dropping the repeat makes memory differ from the file, unlike the older element name, so
    // here loading does set the flag.
    EXPECT_TRUE(gallery.Modified);
    // The key belongs to its entity and does not count as a second object; an entity together with
    // a note does.
    EXPECT_TRUE(gallery.GetItem(0)->IsSingleObject());
}

TEST(Gallery, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    TempFolder root;
    TGalerie gallery;
    gallery.Add(gallery.NewItem().release());
    gallery.Modified = true;
    // A plain file stands where the path needs a folder, so the save cannot create its target.
    WriteFile(root / "blocker", "");
    EXPECT_THROW(gallery.Save(root / "blocker" / "g.DG2", "2.16.0"), EFileError);
    EXPECT_TRUE(gallery.Modified);
}

// The program-wide gallery: where its file is, and what a failed load or save means for it.
class GlobalGallery : public ::testing::Test {
protected:
    // Called by each test after it has laid out its files, so the global object starts with them
    // in place.
    TGlobal& Make() {
        global = std::make_unique<TGlobal>(ConfigLocations::Under(root.Path(), root / "shipped"),
                                           GlobalServices{prompt, guids, clock, dates, rng});
        return *global;
    }

    TempFolder root;
    FakeUiPrompt prompt;
    SequentialGuidGenerator guids;
    FakeClock clock{45000.5};
    FakeDateFormatter dates;
    FakeRng rng;
    // Declared last and so destroyed first, while the fakes and the folder it was built with still
    // exist.
    std::unique_ptr<TGlobal> global;
};

TEST_F(GlobalGallery, TheShippedGalleryIsReadAndTheUsersCopyWritten) {
    WriteFile(root / "shipped" / "Zentaro.DG2", GalleryText({ItemText(1, "Shipped")}));
    TGlobal& g = Make();
    // With no configured file and no copy in the data folder, the shipped file is the one to read.
    EXPECT_EQ(g.GalleryFile(), root / "shipped" / "Zentaro.DG2");
    g.LoadGallery();
    ASSERT_EQ(g.Gallery.Count(), 1);
    EXPECT_TRUE(g.SaveGallery());  // not modified: nothing written
    EXPECT_FALSE(fs::exists(root / "data" / "Zentaro.DG2"));
    g.Gallery.Modified = true;
    EXPECT_TRUE(g.SaveGallery());
    EXPECT_TRUE(fs::exists(root / "data" / "Zentaro.DG2"));
    EXPECT_EQ(ReadFile(root / "shipped" / "Zentaro.DG2"), GalleryText({ItemText(1, "Shipped")}));
    // Once the user's copy exists it comes before the shipped file.
    EXPECT_EQ(g.GalleryFile(), root / "data" / "Zentaro.DG2");

    g.Settings.filegaller = (root / "elsewhere.DG2").string();  // a missing file: the default
    EXPECT_EQ(g.GalleryFile(), root / "data" / "Zentaro.DG2");
    // As soon as the configured file exists it wins over the user's copy, so the order is
    // configured file, user's copy, shipped file.
    WriteFile(root / "elsewhere.DG2", GalleryText({}));
    EXPECT_EQ(g.GalleryFile(), root / "elsewhere.DG2");
}

TEST_F(GlobalGallery, AFailedSaveIsReportedAndLeavesTheGalleryModified) {
    WriteFile(root / "data", "");  // the user's data folder cannot be made
    TGlobal& g = Make();
    g.Gallery.Add(g.Gallery.NewItem().release());
    g.Gallery.Modified = true;
    // The file error does not leave this call: it turns into a message box and a false result.
    EXPECT_FALSE(g.SaveGallery());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_NE(prompt.shown[0].text.find("Zentaro.DG2"), std::string::npos) << prompt.shown[0].text;
    EXPECT_TRUE(g.Gallery.Modified);
}

TEST_F(GlobalGallery, AFileThatFailedToLoadIsOverwrittenOnlyWhenTheUserAgrees) {
    // Loading stops at the ID "x". The first item stays, and the third is lost although it is well
    // formed, so a save over this file would destroy it; that is why the save has to ask first.
    const std::string damaged = GalleryText(
        {ItemText(1, "Good"), "<GALERITEM><NAME>Bad</NAME><ID>x</ID></GALERITEM>\r\n", ItemText(3, "Never read")});
    WriteFile(root / "data" / "Zentaro.DG2", damaged);
    TGlobal& g = Make();
    g.LoadGallery();  // not reported; what was read stays
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(g.Gallery.Count(), 1);
    EXPECT_EQ(g.Gallery.FailedLoadFile(), root / "data" / "Zentaro.DG2");

    g.Gallery.Modified = true;
    prompt.answers = {PromptAnswer::No};
    // Answering No counts as a save that did not happen: the file keeps its bytes and the flag
    // stays set.
    EXPECT_FALSE(g.SaveGallery());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(ReadFile(root / "data" / "Zentaro.DG2"), damaged);
    EXPECT_TRUE(g.Gallery.Modified);

    prompt.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(g.SaveGallery());
    EXPECT_NE(ReadFile(root / "data" / "Zentaro.DG2"), damaged);
    // The successful save also clears the remembered path of the failed load.
    EXPECT_TRUE(g.Gallery.FailedLoadFile().empty());
}

TEST_F(GlobalGallery, ChangingTheGalleryFileSavesTheOldOneAndLoadsTheNew) {
    WriteFile(root / "other.DG2", GalleryText({ItemText(4, "Other"), ItemText(5, "More")}));
    TGlobal& g = Make();
    g.Gallery.Add(g.Gallery.NewItem().release());
    // The old gallery goes to the default file in the data folder before the new one is read. The
    // count of 2 below shows that the new items replace the added one and do not join it.
    EXPECT_TRUE(g.ReloadGallery((root / "other.DG2").string()));
    EXPECT_TRUE(fs::exists(root / "data" / "Zentaro.DG2"));
    EXPECT_EQ(g.Gallery.Count(), 2);
    EXPECT_EQ(g.Gallery.GetItem(0)->NAME, "Other");
    EXPECT_EQ(g.Settings.filegaller, (root / "other.DG2").string());
}

}  // namespace
}  // namespace zentaro::testing
