/*
 * Checks the logic behind a relationship editor, and the picture drawn for a relationship, without
 * a window. A logic test sets codes or capabilities, opens a RelationLogic on the relationship,
 * changes the form it hands out and accepts, then reads the relationship back. The logic works on
 * a copy until OK, so values are set before Open and results are read after Accept. Message boxes
 * are collected by the prompt and compared as whole lists, so an extra box fails a test just as a
 * missing one does. The picture tests compare drawing primitives by coordinates and by their
 * order.
 */
#include "editors/logic/relationship/RelationLogic.h"

#include "editors/logic/relationship/RelationFixture.h"
#include "editors/logic/relationship/RelationPicture.h"
#include "project/editing/ModelEditing.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

class RelationLogicTest : public RelationFixture {
protected:
    // Each call destroys the logic of the call before, so a reference or form taken from an
    // earlier Open dangles. Load runs in here, which is why tests set codes, defaults and
    // capabilities first and open again after changing them.
    RelationLogic& Open(TRelace& relation) {
        logic = std::make_unique<RelationLogic>(p.model, relation);
        logic->Load();
        return *logic;
    }
    // OK, then the close that follows it.
    bool Accept() { return logic->Ok() && logic->MayClose(); }

    // Null until the first Open; Accept dereferences it, so a test has to open a relationship
    // before accepting.
    std::unique_ptr<RelationLogic> logic;
};

TEST_F(RelationLogicTest, IntegrityCombosShowAndStoreTheirCodesAndKeepCodesTheyCannotShow) {
    struct Case {
        int32_t code;
        int parentIndex;
        int childIndex;
    };
    // Parent: None 0, Restrict 2, Cascade 3, Set NULL 1, Set default 4; child: None 0, Restrict 2.
    for (const Case c :
         {Case{0, 0, 0}, Case{2, 1, 1}, Case{3, 2, -1}, Case{1, 3, -1}, Case{4, 4, -1}, Case{9, -1, -1}}) {
        // Both sides get the same code so that one round tries the parent and the child combo with
        // it. Codes 3, 1 and 4 have an entry in the parent combo but give -1 in the child's, and 9
        // is in neither.
        places.PARENTUPDATEINTEGRITY = places.PARENTDELETEINTEGRITY = static_cast<uint8_t>(c.code);
        places.CHILDINSERTINTEGRITY = places.CHILDUPDATEINTEGRITY = static_cast<uint8_t>(c.code);
        Open(places);
        EXPECT_EQ(logic->Form().parentUpdate, c.parentIndex) << c.code;
        EXPECT_EQ(logic->Form().childInsert, c.childIndex) << c.code;
        ASSERT_TRUE(Accept());
        // Unselected combos keep what was stored.
        EXPECT_EQ(places.PARENTDELETEINTEGRITY, c.code);
        EXPECT_EQ(places.CHILDUPDATEINTEGRITY, c.code);
    }
    // The opposite direction, from entry to code. Entry and code differ from index 1 on: entry 1
    // stores 2 and entry 3 stores 1, so storing the bare index would fail here.
    const int32_t parentCodes[] = {0, 2, 3, 1, 4};
    for (int index = 0; index < 5; ++index) {
        Open(places).Form().parentUpdate = index;
        // Alternates the child between its two entries: 0, 2 and 4 give entry 0 and code 0, while
        // 1 and 3 give entry 1 and code 2.
        logic->Form().childUpdate = index % 2;
        ASSERT_TRUE(Accept());
        EXPECT_EQ(places.PARENTUPDATEINTEGRITY, parentCodes[index]);
        EXPECT_EQ(places.CHILDUPDATEINTEGRITY, index % 2 == 1 ? 2 : 0);
    }
}

TEST_F(RelationLogicTest, GenerationCombosFollowTheModelDefaultsAndTheDatabase) {
    // One action gets a declarative default together with the database's support for it, so
    // exactly one row must differ from the others in caption and enabled state.
    p.model.Integrity.LDRIPARDELCASCADE = true;
    Capability("lDriParDelCascadeSupp", true);
    Capability("lDriParUpdRestrictSupp", false);
    places.LDRIPARDELCASCADE = 2;
    places.LDRICHILDUPDRESTRICT = 7;  // a method the combo cannot show
    Open(places);
    // Rows of the generation array. Row 5 answers to LDRIPARDELCASCADE, row 9 to
    // LDRICHILDUPDRESTRICT and row 0 to LDRIPARUPDRESTRICT, so a change in the order of the rows
    // breaks this test.
    const int cascade = 5;
    const int childUpdate = 9;
    for (int i = 0; i < kGenerationActionCount; ++i) {
        EXPECT_EQ(logic->DefaultCaption(i), i == cascade ? "Default (Declarative)" : "Default (Trigger)") << i;
        EXPECT_EQ(logic->States().generationEnabled[i], i == cascade) << i;
    }
    EXPECT_EQ(logic->Form().generation[cascade], 2);
    EXPECT_EQ(logic->Form().generation[childUpdate], -1);
    logic->Form().generation[0] = 1;
    ASSERT_TRUE(Accept());
    EXPECT_EQ(places.LDRIPARUPDRESTRICT, 1);
    EXPECT_EQ(places.LDRIPARDELCASCADE, 2);
    // Row 9 was shown as -1 and left alone. The 7 must outlive OK; writing the row back blindly
    // would replace it.
    EXPECT_EQ(places.LDRICHILDUPDRESTRICT, 7);
}

TEST_F(RelationLogicTest, TheIntegrityPageNeedsDeclarativeIntegrityOrTriggers) {
    for (const auto& [dri, triggers] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        Capability("lDRISupp", dri);
        Capability("lTriggerSupp", triggers);
        EXPECT_EQ(Open(places).States().integrityPageVisible, dri || triggers) << dri << triggers;
    }
}

TEST_F(RelationLogicTest, CardinalityIsANumberOrOneLetter) {
    struct Case {
        const char* text;
        int32_t stored;  // when accepted
        const char* message;
    };
    // One letter, here N, n, m or *, is stored as -1. The typed text "-1" is still refused,
    // although -1 is the stored code, because typed numbers may not be negative.
    for (const Case& c : {Case{"N", -1, nullptr}, Case{"n", -1, nullptr}, Case{"m", -1, nullptr},
                          Case{"*", -1, nullptr}, Case{"0", 0, nullptr}, Case{"12", 12, nullptr},
                          Case{"-1", 0, "Cardinality must contain positive numbers only"},
                          Case{"1.5", 0, "Cardinality must contain positive numbers or char \"N\" only"},
                          Case{"ab", 0, "Cardinality must contain positive numbers or char \"N\" only"},
                          Case{"", 0, "Cardinality must contain positive numbers or char \"N\" only"}}) {
        // No case stores 5, so a 5 found after a refused OK shows that the old value was kept, and
        // one found after an accepted OK would show that nothing was written.
        places.CARDINALITYNVALUE = 5;
        // Boxes pile up over the rounds; without clearing, the comparison below would see those of
        // earlier cases.
        Prompt().shown.clear();
        Open(places).Form().cardinality = c.text;
        const bool accepted = Accept();
        EXPECT_EQ(accepted, c.message == nullptr) << c.text;
        EXPECT_EQ(Shown(), c.message == nullptr ? Texts{} : Texts{c.message}) << c.text;
        EXPECT_EQ(places.CARDINALITYNVALUE, accepted ? c.stored : 5) << c.text;
    }
}

TEST_F(RelationLogicTest, CardinalityEditAndPrefix) {
    places.CARDINALITYNVALUE = 3;
    Capability("lCardinalitySupp", false);
    EXPECT_FALSE(Open(places).States().cardinalityEnabled);
    EXPECT_EQ(logic->Form().cardinality, "3");
    Capability("lCardinalitySupp", true);
    places.CARDINALITYNVALUE = -1;
    EXPECT_TRUE(Open(places).States().cardinalityEnabled);
    EXPECT_EQ(logic->Form().cardinality, "N");
    // Indexed by parent and then child partiality. A partiality of 1 turns the 1 of its end into
    // 0: parent 1 with child 0 gives "0 : 1 .. ". The prefix follows the form at once, with no new
    // Open between the combinations.
    const char* prefixes[2][2] = {{"1 : 1 .. ", "1 : 0 .. "}, {"0 : 1 .. ", "0 : 0 .. "}};
    for (int parent = 0; parent < 2; ++parent) {
        for (int child = 0; child < 2; ++child) {
            logic->Form().parentPartiality = parent;
            logic->Form().childPartiality = child;
            EXPECT_EQ(logic->CardinalityPrefix(), prefixes[parent][child]);
        }
    }
}

TEST_F(RelationLogicTest, IdentifyingRelationshipsMayNotCloseALoop) {
    // The shortest loop, an entity related to itself. Choosing the type is allowed; the refusal
    // comes at OK and leaves the stored type as it was.
    TRelace& self = p.build.Relation(order, order, TRelace::kNonIdentifying);
    Open(self).ChooseType(TRelace::kIdentifying);
    EXPECT_FALSE(Accept());
    EXPECT_EQ(Shown(), Texts{"Self relationship cannot be identifying"});
    EXPECT_EQ(self.TYPE, TRelace::kNonIdentifying);

    // Order identifies Line, Line identifies Customer: Customer may not identify Order, and the
    // cardinality is wrong as well: one box with both.
    TEntita& line = p.build.Entity("Line");
    p.build.Relation(order, line);
    p.build.Relation(line, customer);
    Prompt().shown.clear();
    // Were this accepted, the identifying chain would run from Customer to Order to Line and back
    // to Customer.
    Open(places).ChooseType(TRelace::kIdentifying);
    logic->Form().cardinality = "-2";
    EXPECT_FALSE(Accept());
    EXPECT_EQ(Shown(), Texts{"Recursive relationship\r\nCardinality must contain positive numbers only"});
    EXPECT_EQ(places.TYPE, TRelace::kNonIdentifying);
    // A refused OK must not mark the model. The check also relies on the builder calls above
    // leaving the flag clear.
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(RelationLogicTest, ParentKeysListThePrimaryKeyUniqueAttributesAndAlternateKeys) {
    // A has a constraint name, so its caption is that name with the attribute in brackets; B has
    // none and shows its plain name. A also belongs to the alternate key, which does not take it
    // off the list.
    TAtribut& a = p.build.Attribute(customer, "A");
    a.UNIQUE = true;
    a.UNIQUECONSTRAINT = "UQ_A";
    p.build.Attribute(customer, "B").UNIQUE = true;
    p.build.Attribute(order, "C").UNIQUE = true;  // the child's
    TAlterKey& key = p.build.AlterKey(customer, "AK_Name", {&a});
    Open(places);
    Texts captions;
    for (const ParentKeyEntry& entry : logic->ParentKeys()) {
        captions.push_back(entry.caption);
    }
    EXPECT_EQ(captions, (Texts{"Primary Key", "UQ_A( A )", "B", "AK_Name"}));
    EXPECT_EQ(logic->Form().parentKey, 0);

    struct Case {
        int entry;
        uint8_t keyType;
        int32_t id;
    };
    // Entry 0 comes last on purpose: by then the alternate key's ID is stored, so the expected 0
    // shows that going back to the primary key clears it.
    for (const Case c : {Case{1, TRelace::kUniqueAttribute, a.ID}, Case{3, TRelace::kAlternateKey, key.ID},
                         Case{0, TRelace::kPrimaryKey, 0}}) {
        Open(places).Form().parentKey = c.entry;
        ASSERT_TRUE(Accept());
        EXPECT_EQ(places.KEYTYPE, c.keyType);
        EXPECT_EQ(places.ATTRIBUTEKEYID, c.id);
        if (c.entry != 0) {
            EXPECT_EQ(Open(places).Form().parentKey, c.entry);  // shown again as chosen
        }
    }
}

TEST_F(RelationLogicTest, TheKindDecidesParentPartialityAndTheKeyGrid) {
    places.PARCIALITYPARENT = 1;
    Open(places);
    EXPECT_TRUE(logic->States().parentPartialityEnabled);
    // A second key of the parent, carried by a further reference; another relationship's further
    // reference before it does not count.
    TAtribut& region = p.build.Key(customer, "Region", kStringType);
    TRelace& other = p.build.Relation(customer, order, TRelace::kInformative);
    customerNo.ROLENAME = "Buyer";
    customerNo.AddExtraForeignKey(orderId.ID, other.ID, order.ID);
    customerNo.AddExtraForeignKey(region.ID, places.ID, customer.ID);
    // Asks the logic anew on each call, so the same helper shows the grid before and after a
    // change of type.
    auto rows = [this] {
        Texts texts;
        for (const KeyPairRow& row : logic->KeyRows()) {
            texts.push_back(row.parentName + "->" + row.childName);
        }
        return texts;
    };
    // The child side of the further reference shows the role name, a dot and the attribute's own
    // name. The row through the other relationship is absent.
    EXPECT_EQ(rows(), (Texts{"Region->Buyer.CustomerNo", "Id->Id"}));

    logic->ChooseType(TRelace::kInformative);
    EXPECT_EQ(rows(), Texts{});
    EXPECT_EQ(logic->Form().parentPartiality, 1);
    // The informative type left the partiality at 1. The identifying type forces it to 0 and locks
    // it, because the child's key then contains the parent's and a child cannot exist without a
    // parent. The grid, empty a moment ago, must fill again.
    logic->ChooseType(TRelace::kIdentifying);
    EXPECT_EQ(logic->Form().parentPartiality, 0);
    EXPECT_FALSE(logic->States().parentPartialityEnabled);
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(RelationLogicTest, NothingReachesTheModelBeforeOk) {
    // The whole model as text, so an early write to any saved field shows up and not just one to
    // the two fields edited here.
    const std::string before = ModelXml();
    Open(places).Form().name = "orders";
    logic->Form().description = "Who ordered";
    // Used in turn: No keeps the window open with its edits, so the second attempt has to ask
    // again, and Yes then lets it close.
    Prompt().answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_FALSE(logic->MayClose());
    EXPECT_TRUE(logic->MayClose());
    EXPECT_EQ(Shown(), (Texts{"Discard all the changes ?", "Discard all the changes ?"}));
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(logic->Changed());

    // Unchanged: no question. Accepted: the copy goes to the relationship.
    Prompt().shown.clear();
    EXPECT_TRUE(Open(places).MayClose());
    EXPECT_EQ(Shown(), Texts{});
    Open(places).Form().name = "orders";
    ASSERT_TRUE(Accept());
    EXPECT_EQ(places.NAME, "orders");
    EXPECT_TRUE(logic->Changed());
    EXPECT_TRUE(p.model.IsModified());
}

TEST(RelationPictureTest, IdentifyingWithBothEndsMandatory) {
    using Shape = PicturePrimitive::Shape;
    using Pen = PicturePrimitive::Pen;
    // In a picture 400 wide and 100 high the boxes are 100 wide and stand 15 from the sides, 15 to
    // 115 and 285 to 385, with the line at half height, 50. The child's box is rounded for the
    // identifying type. The vectors are compared element by element, so the drawing order matters
    // too.
    const std::vector<PicturePrimitive> expected = {
        {Shape::Rectangle, 15, 15, 115, 85, Pen::Solid, ""},
        {Shape::Text, 20, 18, 110, 85, Pen::Solid, "Order"},
        {Shape::RoundRectangle, 285, 15, 385, 85, Pen::Solid, ""},
        {Shape::Text, 290, 18, 380, 85, Pen::Solid, "Line"},
        {Shape::Line, 115, 50, 285, 50, Pen::Solid, ""},
        {Shape::Line, 270, 50, 285, 55, Pen::Solid, ""},  // crow's foot
        {Shape::Line, 270, 50, 285, 45, Pen::Solid, ""},
        {Shape::Line, 120, 55, 120, 45, Pen::Solid, ""},  // parent bar
        {Shape::Line, 270, 55, 270, 45, Pen::Solid, ""},  // child bar
    };
    EXPECT_EQ(RelationPicture({400, 100, TRelace::kIdentifying, false, false, "Order", "Line"}), expected);
}

TEST(RelationPictureTest, OptionalEndsAreCirclesAndInformativeLinesHaveNoEnds) {
    using Shape = PicturePrimitive::Shape;
    using Pen = PicturePrimitive::Pen;
    // Odd sizes show the rounding: the child's box starts at 401 - 115 = 286, and half of 81 is
    // taken as 40.
    const std::vector<PicturePrimitive> nonIdentifying =
        RelationPicture({401, 81, TRelace::kNonIdentifying, true, true, "P", "C"});
    ASSERT_EQ(nonIdentifying.size(), 9u);
    EXPECT_EQ(nonIdentifying[2].shape, Shape::Rectangle);
    EXPECT_EQ(nonIdentifying[4], (PicturePrimitive{Shape::Line, 115, 40, 286, 40, Pen::Dash, ""}));
    // Circles take the place of the two bars, so the count stays at nine. Each is 8 across and
    // centred on the line at 40; the child's ends at 271, where the crow's foot begins, 15 before
    // the box.
    EXPECT_EQ(nonIdentifying[7], (PicturePrimitive{Shape::Ellipse, 119, 36, 127, 44, Pen::Solid, ""}));
    EXPECT_EQ(nonIdentifying[8], (PicturePrimitive{Shape::Ellipse, 263, 36, 271, 44, Pen::Solid, ""}));

    const std::vector<PicturePrimitive> informative =
        RelationPicture({400, 100, TRelace::kInformative, true, true, "P", "C"});
    // Two boxes, two captions and the line. Both optional flags are set and still add no circles.
    ASSERT_EQ(informative.size(), 5u);
    EXPECT_EQ(informative[2].shape, Shape::Rectangle);
    EXPECT_EQ(informative.back(), (PicturePrimitive{Shape::Line, 115, 50, 285, 50, Pen::DashDot, ""}));
}

}  // namespace
}  // namespace zentaro::testing
