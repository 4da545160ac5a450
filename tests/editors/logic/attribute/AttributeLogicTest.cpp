/*
 * Tests the attribute editor's logic without its window: the form is changed directly, and the
 * matching event method is then called by hand. A logic is built for a new attribute of an entity
 * dialog, for a working attribute of such a dialog, or for a model attribute with its entity's
 * name. Load fills the form, Ok validates it and may ask through the fake prompt, and MayClose
 * decides whether the editor may go away. Tests that save call Ok and then MayClose, and look at
 * the attribute after both.
 */
#include "editors/logic/attribute/AttributeFixture.h"
#include "editors/logic/attribute/AttributeLogic.h"

namespace zentaro::testing {
namespace {

using Attribute = AttributeFixture;

TEST_F(Attribute, EachDataTypeKeepsTheLengthTypedForIt) {
    // A new attribute starts with the default type, so the form opens as Number with that type's
    // length 10.
    p.definition.DEFAULTTYPEID = kNumberType;
    FakeEntityDialog entity(order);
    AttributeLogic logic(p.model, entity);
    logic.Load();
    AttributeForm& form = logic.Form();
    EXPECT_EQ(form.dataTypeId, kNumberType);
    EXPECT_EQ(form.length, "10");
    logic.ChooseType(kStringType, 0);
    EXPECT_EQ(form.length, "20");
    logic.ChooseType(kNumberType, 0);
    EXPECT_EQ(form.length, "10");
    form.length = "15";
    // The first argument is a data type and the second a dictionary type, with 0 for the one not
    // chosen. Passing through a dictionary type must not lose the 15 typed for Number.
    logic.ChooseType(0, money.ID);
    EXPECT_EQ(form.dataTypeId, 0);
    logic.ChooseType(kNumberType, 0);
    EXPECT_EQ(form.length, "15");
    // The bad text is judged when the type is left, so it takes a change to String and back to see
    // the 10.
    form.length = "abc";  // no number: the type's default comes back
    logic.ChooseType(kStringType, 0);
    logic.ChooseType(kNumberType, 0);
    EXPECT_EQ(form.length, "10");
}

TEST_F(Attribute, TypeChoicesAreDataAndDictionaryTypesByName) {
    AttributeLogic logic(p.model, note, "Order");
    logic.Load();
    std::vector<std::string> names;
    for (const AttributeTypeChoice& choice : logic.TypeChoices()) {
        names.push_back(choice.name);
    }
    // Money is the fixture's dictionary type, and the order by name places it among the data
    // types.
    EXPECT_EQ(names, (std::vector<std::string>{"Counter", "Integer", "Money", "Number", "String"}));
}

TEST_F(Attribute, ADictionaryValueShownInPlaceOfTheOwnIsNotStored) {
    AllCapabilities(true);
    money.DEFAULT = "0";
    // A dictionary type counts in place of a data type, so the data type is set to 0.
    note.DATATYPEID = 0;
    note.DICTTYPEID = money.ID;
    note.DEFAULT = "1";
    AttributeLogic logic(p.model, note, "Order");
    logic.Load();
    // The form keeps the own value "1" while the control displays the dictionary's "0". Saving the
    // displayed text would overwrite the own value.
    EXPECT_EQ(logic.UpdateTypeControls().defaultValue.shown, "0");
    EXPECT_EQ(logic.DictTypeText(), "Number(12,2)");
    logic.Form().overrideDefault = true;
    // After the override no replacement is shown, and the form's "1" has come through untouched.
    EXPECT_FALSE(logic.UpdateTypeControls().defaultValue.shown);
    EXPECT_EQ(logic.Form().defaultValue, "1");
    ASSERT_TRUE(logic.Ok());
    ASSERT_TRUE(logic.MayClose());
    EXPECT_EQ(note.DEFAULT, "1");
    EXPECT_TRUE(note.OVERRIDEDEFAULT);
}

TEST_F(Attribute, ValuesTheDatabaseCannotExpressAreErased) {
    AllCapabilities(false);
    note.DEFAULT = "x";
    note.NOTNULL = true;
    note.UNIQUECONSTRAINT = "uq_note";
    note.CHECKCONSTRAINT = "ck_note";
    AttributeLogic logic(p.model, note, "Order");
    logic.Load();
    ASSERT_TRUE(logic.Ok());
    ASSERT_TRUE(logic.MayClose());
    EXPECT_EQ(note.DEFAULT, "");
    EXPECT_FALSE(note.NOTNULL);
    EXPECT_EQ(note.CHECKCONSTRAINT, "");
    // The unique constraint's name is kept while the check constraint's is erased, in line with
    // the rule for the controls, where that field is disabled but not cleared.
    EXPECT_EQ(note.UNIQUECONSTRAINT, "uq_note");
}

// A database that takes no user type (SQLite's definition says so) shows one the attribute holds,
// usable, so that it can be cleared, and keeps it so while the user edits; without one the field
// is not usable.
TEST_F(Attribute, AUserTypeTheDatabaseTakesNoneOfIsShownAndCanBeCleared) {
    AllCapabilities(false);
    note.USERDATATYPE = "int(5) unsigned zerofill";
    AttributeLogic logic(p.model, note, "Order");
    logic.Load();
    EXPECT_EQ(logic.Form().userType, "int(5) unsigned zerofill");
    AttributeControls c = logic.UpdateTypeControls();
    EXPECT_TRUE(c.userType.enabled && c.userType.visible);
    // Nothing is shown in its place: the text is the attribute's own, from the form.
    EXPECT_FALSE(c.userType.shown);
    logic.Form().userType.clear();
    // The field is now empty but still enabled, so the decision cannot rest on the form's current
    // text alone.
    EXPECT_TRUE(logic.UpdateTypeControls().userType.enabled);
    ASSERT_TRUE(logic.Ok());
    ASSERT_TRUE(logic.MayClose());
    EXPECT_EQ(note.USERDATATYPE, "");

    // A new logic loads the attribute after the type was erased. It finds nothing to clear, so the
    // field is disabled.
    AttributeLogic again(p.model, note, "Order");
    again.Load();
    EXPECT_FALSE(again.UpdateTypeControls().userType.enabled);
}

TEST_F(Attribute, ValidationListsItsLinesInOrder) {
    struct Case {
        const char* what;
        bool keysNotNull;
        std::string name, columnName, length;
        std::vector<std::string> lines;
    };
    // The length limits are those of String, the type of the note. For "ten" two lines come out,
    // since text that is no number also falls below the minimum of 1. In the third case it is the
    // space in the column name that is refused.
    const Case cases[] = {
        {"all at once",
         true,
         "",
         "",
         "300",
         {"Maximum length 255", "Attribute name is empty.", "Column name is empty.", "Key attribut must be NOT NULL."}},
        {"keys may be null", false, "Note", "NOTE", "20", {}},
        {"a forbidden character", false, "Note", "the note", "20", {"Invalid attribute name \"the note\""}},
        {"no number", false, "Note", "NOTE", "ten", {"Length \"ten\" is not a number.", "Minimum length 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model is shared by the cases, so both flags are set anew each time, and the boxes
        // shown earlier are dropped.
        Capability("lAtrNotNullSupp", true);
        Capability("lPkNotNull", c.keysNotNull);
        p.global.prompt.shown.clear();
        // No refuses the save, so Ok returns false and the note stays as it was for the next case.
        p.global.prompt.answers = {PromptAnswer::No};
        AttributeLogic logic(p.model, note, "Order");
        logic.Load();
        AttributeForm& form = logic.Form();
        form.name = c.name;
        form.columnName = c.columnName;
        form.length = c.length;
        // A key that may be null is an error only where lPkNotNull is on, which is what the first
        // two cases tell apart.
        form.key = true;
        form.notNull = false;
        if (c.lines.empty()) {
            EXPECT_TRUE(logic.Ok());
            EXPECT_TRUE(Shown().empty());
            continue;
        }
        EXPECT_FALSE(logic.Ok());
        std::string expected;
        for (const std::string& line : c.lines) {
            // The lines are joined in one box, each ended by a carriage return and line feed, with
            // the question last.
            expected += line + "\r\n";
        }
        EXPECT_EQ(Shown(), std::vector<std::string>{expected + "Are you sure you want to save it?"});
        EXPECT_EQ(p.global.prompt.shown.back().buttons, PromptButtons::YesNoCancel);
    }
}

TEST_F(Attribute, YesSavesWhatTheWarningNamed) {
    p.global.prompt.answers = {PromptAnswer::Yes};
    AttributeLogic logic(p.model, note, "Order");
    logic.Load();
    logic.Form().length = "x";
    ASSERT_TRUE(logic.Ok());
    ASSERT_TRUE(logic.MayClose());
    // Yes accepts the invalid length, and "x" is stored as 0.
    EXPECT_EQ(note.LENGTH, 0);
}

TEST_F(Attribute, CheckingTheKeyChecksNotNullWhereKeysMustBe) {
    for (bool required : {false, true}) {
        Capability("lAtrNotNullSupp", true);
        Capability("lPkNotNull", required);
        AttributeLogic logic(p.model, note, "Order");
        logic.Load();
        logic.Form().key = true;
        // Setting the form's field does not run the rule; the click handler has to be called after
        // it.
        logic.KeyClicked();
        EXPECT_EQ(logic.Form().notNull, required);
    }
}

TEST_F(Attribute, TheColumnNameFollowsTheNameUntilTyped) {
    // The rule uses the table name for %entname%, so "Note" gives "ORDERS_Note". The column name
    // is set to just that, which makes it count as following the rule.
    p.model.RULECOLNAME = "%entname%_%atrname%";
    note.COLNAME = "ORDERS_Note";
    FakeEntityDialog entity(order);
    AttributeLogic logic(p.model, note, entity);
    logic.Load();
    AttributeForm& form = logic.Form();
    form.name = "Remark";
    logic.NameChanged();
    EXPECT_EQ(form.columnName, "ORDERS_Remark");
    // A blank in the name becomes an underscore in the column name.
    form.name = "Short remark";
    logic.NameChanged();
    EXPECT_EQ(form.columnName, "ORDERS_Short_remark");
    // "REM" is not what the rule gives for the previous name, so it counts as typed and the next
    // change of name leaves it alone.
    form.columnName = "REM";
    form.name = "Rem";
    logic.NameChanged();
    EXPECT_EQ(form.columnName, "REM");
    // A column name of blanks counts as empty, and leaving the name field fills it by the rule
    // again.
    form.columnName = " ";
    logic.NameLeft();
    EXPECT_EQ(form.columnName, "ORDERS_Rem");
    form.columnName = "X";
    // Asking for the rule outright replaces even a typed name.
    logic.ApplyColumnRule();
    EXPECT_EQ(form.columnName, "ORDERS_Rem");
}

TEST_F(Attribute, TheColumnNameStaysWithTheAutomationOff) {
    // With these two flags set, neither a change of name nor leaving the name field touches the
    // column name, even when it is empty.
    AttributeLogic logic(p.model, note, "Order", {true, true});
    logic.Load();
    AttributeForm& form = logic.Form();
    form.name = "Remark";
    logic.NameChanged();
    EXPECT_EQ(form.columnName, "Note");
    form.columnName = "";
    logic.NameLeft();
    EXPECT_EQ(form.columnName, "");
}

TEST_F(Attribute, OkAndAddAddsAttributesOfTheEntity) {
    FakeEntityDialog entity(order);
    AttributeLogic logic(p.model, entity);
    logic.Load();
    for (const char* name : {"A", "B", "C"}) {
        logic.Form().name = name;
        logic.Form().columnName = name;
        // Each success hands the attribute to the entity dialog and leaves a blank form for the
        // next round.
        ASSERT_TRUE(logic.OkAndAdd());
    }
    ASSERT_EQ(entity.added.size(), 3u);
    EXPECT_EQ(entity.added[2]->NAME, "C");
    for (const auto& added : entity.added) {
        EXPECT_EQ(added->ENTITYID, order.ID);
        EXPECT_EQ(p.model.Attributes.FindById(added->ID), nullptr);  // the entity dialog's, not the model's
    }
    // The IDs must differ although the earlier attributes are not in the model, where a search for
    // used IDs would find them.
    EXPECT_NE(entity.added[0]->ID, entity.added[1]->ID);
    EXPECT_NE(entity.added[1]->ID, entity.added[2]->ID);
    EXPECT_EQ(logic.Form().name, "");
    EXPECT_TRUE(logic.MayClose());  // the fourth, blank one: no question, not added
    EXPECT_TRUE(p.global.prompt.shown.empty());
    EXPECT_EQ(entity.added.size(), 3u);
    EXPECT_TRUE(logic.Changed());
}

TEST_F(Attribute, OkAndAddOnAWorkingAttributeRefillsTheGridAndGoesOnWithANewOne) {
    FakeEntityDialog entity(order);
    // A copy, as an entity dialog would hold it; the model's own note is not the object edited.
    TAtribut working(&p.model);
    working.Assign(note);
    AttributeLogic logic(p.model, working, entity);
    logic.Load();
    logic.Form().name = "Remark";
    ASSERT_TRUE(logic.OkAndAdd());
    EXPECT_EQ(working.NAME, "Remark");
    // The attribute is already in the dialog's list, so its grid is refilled and nothing is added.
    // From here on the logic is in New mode, and the next save adds.
    EXPECT_EQ(entity.refills, 1);
    EXPECT_EQ(logic.GetMode(), AttributeLogic::Mode::New);
    logic.Form().name = "Extra";
    logic.Form().columnName = "EXTRA";
    ASSERT_TRUE(logic.Ok());
    ASSERT_TRUE(logic.MayClose());
    ASSERT_EQ(entity.added.size(), 1u);
    EXPECT_EQ(entity.added[0]->NAME, "Extra");
}

TEST_F(Attribute, ARefusedOkAndAddStaysOnTheAttribute) {
    FakeEntityDialog entity(order);
    AttributeLogic logic(p.model, entity);
    logic.Load();
    // The name of the new attribute is empty, so validation asks, and No keeps the editor on it.
    // The owner is marked as changed all the same.
    p.global.prompt.answers = {PromptAnswer::No};
    EXPECT_FALSE(logic.OkAndAdd());
    EXPECT_TRUE(entity.changed);
    EXPECT_TRUE(entity.added.empty());
    EXPECT_EQ(p.global.prompt.shown.size(), 1u);
}

TEST_F(Attribute, ClosingAChangedAttributeAsksBeforeDiscarding) {
    const std::string before = ModelXml();
    AttributeLogic logic(p.model, note, "Order");
    logic.Load();
    logic.Form().def = "changed";
    // The first answer keeps the editor open, and the second lets it close and drops the change.
    // The model's XML is compared to show that the edit never reached it.
    p.global.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_FALSE(logic.MayClose());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Discard all the changes ?"});
    EXPECT_TRUE(logic.MayClose());
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(Attribute, OkWritesTheModelAttributeAndKeepsItsColumnSnapshot) {
    // Emptied first, so that finding "Note" there afterwards proves that saving filled it.
    note.LastPropagated.COLNAME.clear();
    AttributeLogic logic(p.model, note, "Order");
    logic.Load();
    logic.ChooseType(kNumberType, 0);
    logic.Form().scale = "4";
    ASSERT_TRUE(logic.Ok());
    ASSERT_TRUE(logic.MayClose());
    EXPECT_EQ(note.DATATYPEID, kNumberType);
    // This length was not typed: choosing Number put its default 10 into the form, and only the
    // scale was changed.
    EXPECT_EQ(note.LENGTH, 10);
    EXPECT_EQ(note.DECIMAL, 4);
    EXPECT_EQ(note.LastPropagated.COLNAME, "Note");
}

TEST_F(Attribute, AForeignKeyNamesItsParentsAndThroughAnIdentifyingRelationshipKeepsItsKey) {
    AttributeLogic logic(p.model, orderCustomer, "Order");
    logic.Load();
    EXPECT_TRUE(logic.KeyLocked());
    EXPECT_EQ(logic.ParentText(), "Parent - Customer");
    ASSERT_TRUE(logic.Ok());
    ASSERT_TRUE(logic.MayClose());
    EXPECT_TRUE(orderCustomer.PK);
    EXPECT_FALSE(orderCustomer.FORCEDPK);  // only a key made by hand is forced
}

}  // namespace
}  // namespace zentaro::testing
