/*
 * Checks the editing of a single dictionary type. Load fills the form, the test changes it as a
 * user would, Ok validates it, and MayClose then either writes the accepted form or asks whether
 * to discard the changes. A DictItemLogic works on a type of the model directly or, when given a
 * DictListLogic, on that list's copies, where OkAndAdd can go on to new types. The remaining tests
 * cover which controls are usable and where a type is used.
 */
#include "editors/logic/dictionary/DictItemLogic.h"
#include "editors/logic/dictionary/DictListLogic.h"
#include "editors/logic/dictionary/DictUsage.h"
#include "editors/logic/dictionary/DictionaryFixture.h"

namespace zentaro::testing {
namespace {

using DictItem = DictionaryFixture;

// The sizes in the form are put aside under the type being left and brought back when it is chosen
// again: 15 and 3 return for the number type, 40 for the string type. Choosing the current type
// must not bring anything back, or the 16 just typed would be lost to the 15 put aside earlier.
TEST_F(DictItem, EachDataTypeKeepsTheSizesTypedForIt) {
    DictItemLogic item(p.model, money, nullptr);
    item.Load();
    // Stays bound to the form inside item, so what ChooseDataType changes is seen here without
    // asking again.
    DictItemForm& form = item.Form();
    EXPECT_EQ(form.dataTypeId, kNumberType);
    EXPECT_EQ(form.width, "12");
    EXPECT_EQ(form.scale, "2");
    form.width = "15";
    form.scale = "3";
    item.ChooseDataType(kStringType);
    EXPECT_EQ(form.width, "20");  // the type's defaults until something is typed for it
    EXPECT_EQ(form.scale, "0");
    form.width = "40";
    item.ChooseDataType(kNumberType);
    EXPECT_EQ(form.width, "15");
    EXPECT_EQ(form.scale, "3");
    form.width = "16";
    item.ChooseDataType(kNumberType);  // the same type: nothing happens
    EXPECT_EQ(form.width, "16");
    item.ChooseDataType(kStringType);
    EXPECT_EQ(form.width, "40");
}

// With no data type of its own, the form falls back to the string type, and the length of 0 gives
// way to that type's default of 20.
TEST_F(DictItem, ATypeWithoutDataTypeStartsOnTheDefaultType) {
    code.DATATYPEID = 0;
    code.LENGTH = 0;
    DictItemLogic item(p.model, code, nullptr);
    item.Load();
    EXPECT_EQ(item.Form().dataTypeId, kStringType);
    EXPECT_EQ(item.Form().width, "20");
}

TEST_F(DictItem, UsableControlsFollowTheDataTypeAndTheDatabase) {
    struct Case {
        int32_t dataTypeId;
        bool supported;  // check, default and user types
        bool withList;
        DictItemStates expected;
    };
    // The expected flags stand in the order width, scale, check, default, user type, OK and Add.
    // The first two follow the data type, the next three follow the capabilities, and the last is
    // on only when a list was passed in.
    const Case cases[] = {
        {kNumberType, true, false, {true, true, true, true, true, false}},
        {kStringType, false, true, {true, false, false, false, false, true}},
        {kIntegerType, true, true, {false, false, true, true, true, true}},
    };
    DictListLogic list(p.model, false, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataTypeId);
        // The three capabilities are switched together, so one flag in a case speaks for check,
        // default and user type.
        for (const char* flag : {"lAtrCheckSupp", "lAtrDefaultSupp", "lUserTypeDomainSupp"}) {
            Capability(flag, c.supported);
        }
        DictItemLogic item(p.model, money, c.withList ? &list : nullptr);
        item.Load();
        item.ChooseDataType(c.dataTypeId);
        const DictItemStates states = item.States();
        EXPECT_EQ(states.widthVisible, c.expected.widthVisible);
        EXPECT_EQ(states.scaleVisible, c.expected.scaleVisible);
        EXPECT_EQ(states.checkEnabled, c.expected.checkEnabled);
        EXPECT_EQ(states.defaultEnabled, c.expected.defaultEnabled);
        EXPECT_EQ(states.userTypeEnabled, c.expected.userTypeEnabled);
        EXPECT_EQ(states.okAddEnabled, c.expected.okAddEnabled);
    }
}

TEST_F(DictItem, AUserTypeTheDatabaseCannotShowIsKept) {
    Capability("lUserTypeDomainSupp", false);
    money.USERDATATYPE = "t_money";
    DictItemLogic item(p.model, money, nullptr);
    item.Load();
    // Ok only accepts the form; the write comes with MayClose. Both are needed before the stored
    // user type says anything about what is kept.
    ASSERT_TRUE(item.Ok());
    ASSERT_TRUE(item.MayClose());
    EXPECT_EQ(money.USERDATATYPE, "t_money");
}

// Where the database takes no user type, one the type holds is usable all the while it is edited,
// so that the user sees it and can clear it.
TEST_F(DictItem, AUserTypeTheDatabaseTakesNoneOfCanBeCleared) {
    Capability("lUserTypeDomainSupp", false);
    money.USERDATATYPE = "timestamp(3) with time zone";
    DictItemLogic item(p.model, money, nullptr);
    item.Load();
    EXPECT_TRUE(item.States().userTypeEnabled);
    // Emptying the field must not disable it halfway through the edit, so the state cannot rest on
    // the form's text alone.
    item.Form().userType.clear();
    EXPECT_TRUE(item.States().userTypeEnabled);
    ASSERT_TRUE(item.Ok());
    ASSERT_TRUE(item.MayClose());
    EXPECT_EQ(money.USERDATATYPE, "");

    // A new editor on the same type finds no user type stored any more, and now the missing
    // capability disables the field.
    DictItemLogic again(p.model, money, nullptr);
    again.Load();
    EXPECT_FALSE(again.States().userTypeEnabled);
}

// Messages do not block: they are joined into one question, and only Yes accepts the form. A name
// of blanks counts as empty, 99 is over the limit of 38 and 0 is under the minimum of 1. The last
// case breaks two rules and still asks once.
TEST_F(DictItem, ValidationMessagesAreAskedAbout) {
    struct Case {
        const char* name;
        const char* width;
        PromptAnswer answer;
        const char* question;  // nullptr: none asked
        bool accepted;
    };
    const Case cases[] = {
        {"Amount", "12", PromptAnswer::Yes, nullptr, true},
        {"  ", "12", PromptAnswer::Yes, "Name is empty\r\n\r\nAre you sure you want to save it ?", true},
        {"Amount", "99", PromptAnswer::No, "Maximum length 38\r\n\r\nAre you sure you want to save it ?", false},
        {"", "0", PromptAnswer::Cancel, "Name is empty\r\nMinimum length 1\r\n\r\nAre you sure you want to save it ?",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt is shared by the cases, so what it showed and what is left of its answers
        // must be reset each time.
        Prompt().shown.clear();
        Prompt().answers = {c.answer};
        DictItemLogic item(p.model, money, nullptr);
        item.Load();
        item.Form().name = c.name;
        item.Form().width = c.width;
        EXPECT_EQ(item.Ok(), c.accepted);
        EXPECT_EQ(Shown(), c.question != nullptr ? std::vector<std::string>{c.question} : std::vector<std::string>{});
        if (c.question != nullptr) {
            EXPECT_EQ(Prompt().shown[0].buttons, PromptButtons::YesNoCancel);
        }
    }
}

TEST_F(DictItem, OkWritesTheTypeAndCancelLeavesTheModelAsItWas) {
    const std::string before = ModelXml();
    {
        // The first MayClose gets No and keeps the editor open, the second gets Yes and lets it
        // go. Neither may write the changed name.
        Prompt().answers = {PromptAnswer::No, PromptAnswer::Yes};
        DictItemLogic item(p.model, money, nullptr);
        item.Load();
        item.Form().name = "Amount";
        EXPECT_FALSE(item.MayClose());  // "Discard all the changes ?" No
        EXPECT_TRUE(item.MayClose());
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Discard all the changes ?", "Discard all the changes ?"}));
        EXPECT_FALSE(item.Changed());
        EXPECT_EQ(ModelXml(), before);
    }
    DictItemLogic item(p.model, money, nullptr);
    item.Load();
    item.Form().name = " Amount ";
    item.Form().width = "14";
    item.Form().description = "what it costs";
    ASSERT_TRUE(item.Ok());
    EXPECT_EQ(money.NAME, "Money");  // nothing before the close
    // This call asks nothing, because Ok has accepted the form; it writes the type, with the
    // blanks around the name trimmed.
    ASSERT_TRUE(item.MayClose());
    EXPECT_TRUE(item.Changed());
    EXPECT_EQ(money.NAME, "Amount");
    EXPECT_EQ(money.LENGTH, 14);
    EXPECT_EQ(money.DESCRIPTION, "what it costs");
}

// A size that cannot be read as a number is refused outright, unlike the validation messages that
// the user may override. Closing still works: as Ok did not accept the form, MayClose asks the
// discard question, and the stored length remains 12.
TEST_F(DictItem, ASizeThatIsNoIntegerRefusesOkButNotCancel) {
    for (const char* field : {"Length", "Decimal"}) {
        SCOPED_TRACE(field);
        Prompt().shown.clear();
        Prompt().answers = {PromptAnswer::Ok, PromptAnswer::Yes};
        DictItemLogic item(p.model, money, nullptr);
        item.Load();
        (std::string(field) == "Length" ? item.Form().width : item.Form().scale) = "1x";
        EXPECT_FALSE(item.Ok());
        EXPECT_TRUE(item.MayClose());
        EXPECT_EQ(Shown(),
                  (std::vector<std::string>{std::string(field) + " must be an integer.", "Discard all the changes ?"}));
        EXPECT_EQ(money.LENGTH, 12);
    }
}

TEST_F(DictItem, OkAndAddAddsOneNewTypeEachTime) {
    DictListLogic list(p.model, false, 0);
    // The list holds its copies in the order of the model, so index 1 is the copy of "Code".
    DictItemLogic item(p.model, *list.WorkingTypes()[1], &list);
    item.Load();
    item.Form().name = "Code2";
    ASSERT_TRUE(item.OkAndAdd());
    EXPECT_EQ(code.NAME, "Code");  // the list's copy took it, not the model
    // After the edited type is stored, the same object goes on with a blank new type, and each
    // further OkAndAdd adds one type and starts the next.
    EXPECT_EQ(item.GetMode(), DictItemLogic::Mode::New);
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ(item.Form().name, "");
        item.Form().name = name;
        item.Form().physicalName = name;
        ASSERT_TRUE(item.OkAndAdd());
    }
    // The blank type of the next round goes nowhere.
    EXPECT_TRUE(item.MayClose());
    EXPECT_TRUE(Prompt().shown.empty());
    EXPECT_TRUE(list.Changed());
    // Two types to begin with plus A, B and C make five. "Code2" replaced its own entry, and the
    // blank one waiting in the form is not counted.
    ASSERT_EQ(list.WorkingTypes().size(), 5u);
    std::vector<int32_t> ids;
    for (const auto& type : list.WorkingTypes()) {
        ids.push_back(type->ID);
    }
    EXPECT_EQ(list.WorkingTypes()[1]->NAME, "Code2");
    EXPECT_EQ(list.WorkingTypes()[4]->NAME, "C");
    // std::unique compares neighbours only, so the ids are sorted first. It returns the end when
    // there are no duplicates, which shows that new types get ids of their own.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(p.model.DictTypes.Count(), 2);
}

// The physical name is derived again with each change as long as it still matches what the
// previous name gave. "up" does not match, so the change to "Price" leaves it alone. Leaving the
// name field fills in a physical name only when it is empty.
TEST_F(DictItem, ThePhysicalNameFollowsTheNameUntilTypedOtherwise) {
    DictListLogic list(p.model, false, 0);
    DictItemLogic item(p.model, list);
    item.Load();
    DictItemForm& form = item.Form();
    form.name = "Unit price";
    item.NameChanged();
    EXPECT_EQ(form.physicalName, "Unit_price");
    form.name = "Unit price x";
    item.NameChanged();
    EXPECT_EQ(form.physicalName, "Unit_price_x");
    form.physicalName = "up";
    form.name = "Price";
    item.NameChanged();
    EXPECT_EQ(form.physicalName, "up");
    form.physicalName = "";
    item.NameLeft();
    EXPECT_EQ(form.physicalName, "Price");

    // With both options set, neither typing a name nor leaving the field fills in the physical
    // name.
    DictItemLogic quiet(p.model, list, {true, true});
    quiet.Load();
    quiet.Form().name = "Unit price";
    quiet.NameChanged();
    quiet.NameLeft();
    EXPECT_EQ(quiet.Form().physicalName, "");
}

TEST_F(DictItem, UsedInListsTheModelsAttributesOfTheType) {
    TEntita& order = p.build.Entity("Order");
    TAtribut& total = p.build.Attribute(order, "Total");
    // The usage list takes an attribute only if it has no data type of its own. Total is cleared
    // to 0 here and is listed, while sized refers to the same dictionary type and is not.
    total.DATATYPEID = 0;
    total.DICTTYPEID = money.ID;
    total.ROLENAME = "OrderTotal";
    TAtribut& sized = p.build.Attribute(order, "Sized", kNumberType);
    sized.DICTTYPEID = money.ID;  // a data type of its own wins
    const std::vector<DictUsageRow> rows = DictTypeUsage(p.model, money.ID);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].entity, "Customer");
    EXPECT_EQ(rows[0].attribute, "Balance");
    EXPECT_EQ(rows[1].number, 2);
    EXPECT_EQ(rows[1].entity, "Order");
    // The role name is shown in place of the attribute's own name, "Total".
    EXPECT_EQ(rows[1].attribute, "OrderTotal");
    DictListLogic list(p.model, false, 0);
    // A type that was just made has an id that no attribute of the model refers to yet.
    EXPECT_TRUE(DictTypeUsage(p.model, list.NewType()->ID).empty());
}

}  // namespace
}  // namespace zentaro::testing
