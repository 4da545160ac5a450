#include <gtest/gtest.h>

#include "ModelFileTesting.h"
#include "model/objects/TTextObject.h"
#include "project/modelfile/ModelFile.h"

// A text read from a database keeps every line break of its own, a lone CR, a lone LF and CR LF
// alike, through a save and an open of either model file form.
namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

const std::string kTexts[] = {
    "one\rline", "two\nlines", "two\r\nlines", "two\r\n\nlines", "x\t\r",   "x\n",   "\r\nafter",
    "\n\r",      "\r",         "  lead\rx",    "a & <b>\r\n",    "end\r\n", "plain",
};

// The text lists hold the text as the readers take it; the single texts hold it as it is.
void FillTexts(TestProject& p, const std::string& text) {
    TEntita& entity = p.build.Entity("E");
    entity.DESCRIPTION = SplitCrLfLines(text);
    entity.USERTRIGGER = SplitCrLfLines(text);
    TAtribut& attribute = p.build.Attribute(entity, "A");
    attribute.DEFAULT = text;
    attribute.CHECK = text;
    attribute.DESCRIPTION = text;
    p.build.DictType("D", 0).CHECK = text;
    p.build.Trigger(entity, "T", "").SOURCE = SplitCrLfLines(text);
    TTextObject& labels = *p.model.TextObjects.AddNew();
    labels.NAME = "L";
    labels.SOURCE = SplitCrLfLines(text);
    p.model.SCRIPTBEFORE = SplitCrLfLines(text);
}

void ExpectTexts(const TProjekt& model, const std::string& text) {
    const StringList lines = SplitCrLfLines(text);
    ASSERT_EQ(model.Entities.Count(), 1);
    const TEntita& entity = *model.Entities.GetItem(0);
    EXPECT_EQ(entity.DESCRIPTION, lines);
    EXPECT_EQ(entity.USERTRIGGER, lines);
    ASSERT_EQ(model.Attributes.Count(), 1);
    const TAtribut& attribute = *model.Attributes.GetItem(0);
    EXPECT_EQ(std::string_view(attribute.DEFAULT), text);
    EXPECT_EQ(std::string_view(attribute.CHECK), text);
    EXPECT_EQ(std::string_view(attribute.DESCRIPTION), text);
    ASSERT_EQ(model.DictTypes.Count(), 1);
    EXPECT_EQ(model.DictTypes.GetItem(0)->CHECK, text);
    ASSERT_EQ(model.Triggers.Count(), 1);
    EXPECT_EQ(model.Triggers.GetItem(0)->SOURCE, lines);
    ASSERT_EQ(model.TextObjects.Count(), 1);
    EXPECT_EQ(model.TextObjects.GetItem(0)->SOURCE, lines);
    EXPECT_EQ(model.SCRIPTBEFORE, lines);
}

TEST(LineBreakTexts, EveryKindOfTextKeepsItsOwnLineBreaksThroughBothFileForms) {
    for (const char* extension : {"dmx", "dm2"}) {
        for (const std::string& text : kTexts) {
            SCOPED_TRACE(std::string(extension) + ": " + ShownText(text));
            TestProject p;
            FillTexts(p, text);
            TempFolder folder;
            const fs::path file = folder / (std::string("m.") + extension);
            ASSERT_TRUE(SaveModelToFile(p.model, file)) << ShownTexts(p.global.prompt);
            auto read = NewModel(p.global);
            ASSERT_TRUE(LoadModelFile(*read, file)) << ShownTexts(p.global.prompt);
            ExpectTexts(*read, text);
        }
    }
}

// No lone CR or LF of a text stands raw in the XML file, where it would not come back as it was;
// a CR LF, and the end of a list's line, stays as before.
TEST(LineBreakTexts, TheXmlFileWritesATextsOwnLineBreaksAsReferences) {
    TestProject p;
    FillTexts(p, "a\rb\nc\r\nd");
    const std::string xml = XmlOf(p.model);
    EXPECT_NE(xml.find("<DEFAULT>a&#13;b&#10;c\r\nd</DEFAULT>"), std::string::npos);
    EXPECT_NE(xml.find("<SOURCE>a&#13;b&#10;c\r\nd\r\n</SOURCE>"), std::string::npos);
    EXPECT_EQ(xml.find("CDATA[a"), std::string::npos);
}

// A file of an earlier version, its lists' lines ended by CR LF in CDATA sections and a single
// text's line breaks written as they are, reads as it did.
TEST(LineBreakTexts, AnEarlierFilesTextsReadAsBefore) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    entity.DESCRIPTION = {"first", "", "second"};
    p.build.Attribute(entity, "A").DEFAULT = "old";
    std::string earlier = XmlOf(p.model);
    ASSERT_NE(earlier.find("<DESCRIPTION><![CDATA[first\r\n\r\nsecond\r\n]]></DESCRIPTION>"), std::string::npos);
    const size_t at = earlier.find("<DEFAULT>old</DEFAULT>");
    ASSERT_NE(at, std::string::npos);
    earlier.replace(at, 22, "<DEFAULT>a\r\nb\rc\nd</DEFAULT>");
    TempFolder folder;
    auto read = Reloaded(p.global, folder / "old.dmx", earlier);
    ASSERT_EQ(read->Entities.Count(), 1);
    EXPECT_EQ(read->Entities.GetItem(0)->DESCRIPTION, (StringList{"first", "", "second"}));
    ASSERT_EQ(read->Attributes.Count(), 1);
    EXPECT_EQ(std::string_view(read->Attributes.GetItem(0)->DEFAULT), "a\r\nb\rc\nd");
}

}  // namespace
}  // namespace zentaro::testing
