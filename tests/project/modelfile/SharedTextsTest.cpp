/*
 * Loads one small model from its binary and from its XML form and checks that equal texts share
 * storage without being tied together. Three attributes are given the same two texts. After each
 * load one copy of each text is changed, compared with its neighbours and set back, and the model
 * is written again.
 */
#include <gtest/gtest.h>

#include "ModelFileTesting.h"

using namespace zentaro;
using namespace zentaro::testing;

// Equal texts of a loaded model share their room, and a change of one leaves the others and the
// saved file as they were, from either file form.
TEST(SharedTexts, EqualTextsOfALoadedModelShareAndChangeApart) {
    TestProject p;
    TEntita& entity = p.build.Entity("Orders");
    for (const char* name : {"placed", "paid", "sent"}) {
        TAtribut& attribute = p.build.Attribute(entity, name, kIntegerType);
        attribute.DESCRIPTION = "When it happened.";
        attribute.DEFAULT = "0";
    }
    const std::vector<uint8_t> bytes = BinaryOf(p.model);
    const std::string xml = XmlOf(p.model);
    TempFolder folder;
    struct Form {
        const char* file;
        std::string content;
    };
    for (const Form& form : {Form{"orders.dm2", AsText(bytes)}, Form{"orders.dmx", xml}}) {
        SCOPED_TRACE(form.file);
        auto read = Reloaded(p.global, folder / form.file, form.content);
        // Taken from the model as read and before any edit, so the last two checks measure the
        // edits alone.
        const std::vector<uint8_t> asRead = BinaryOf(*read);
        const std::string asReadXml = XmlOf(*read);
        TAtribut& placed = *read->Attributes.FindByName("placed");
        TAtribut& paid = *read->Attributes.FindByName("paid");
        const TAtribut& sent = *read->Attributes.FindByName("sent");
        EXPECT_TRUE(paid.DESCRIPTION.SharesWith(placed.DESCRIPTION));
        EXPECT_TRUE(sent.DEFAULT.SharesWith(placed.DEFAULT));

        placed.DESCRIPTION += " Or not.";
        paid.DEFAULT = "1";
        EXPECT_EQ(placed.DESCRIPTION, "When it happened. Or not.");
        EXPECT_EQ(paid.DESCRIPTION, "When it happened.");
        EXPECT_EQ(sent.DESCRIPTION, "When it happened.");
        EXPECT_EQ(sent.DEFAULT, "0");
        // Equal values are enough here: the written forms must come back whether or not the texts
        // share storage again.
        placed.DESCRIPTION = "When it happened.";
        paid.DEFAULT = "0";
        EXPECT_EQ(BinaryOf(*read), asRead);
        EXPECT_EQ(XmlOf(*read), asReadXml);
    }
}
