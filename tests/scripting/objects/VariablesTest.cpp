/*
 * Checks the variables that scripts define and use by name, and the layout of the editor in which
 * a user fills them in. The first tests run scripts against a TVariables object and look at the
 * stored values from C++. The layout tests need no window: they feed made-up text sizes into
 * LayOutVariables and compare positions. The last test covers the way from a stored value to what
 * a control shows, and from there back to a value.
 */
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "scripting/objects/TVariables.h"
#include "scripting/objects/VariableEditorLayout.h"

namespace zentaro::testing {
namespace {

// "Variables" with a list variable L of three items (a=10, b=20, c=30) and a text variable T.
struct VariablesFixture : ObjectsFixture {
    VariablesFixture() {
        Name("Variables", variables);
        // The last argument is the kind: 4 is a list and 0 a text. Items are added under 'L', 'l'
        // and ' L ' and all reach the same variable, because names match without case or
        // surrounding blanks.
        Value(
            "Variables.DefineVariable('L', 'List', 4); Variables.DefineVariable('T', 'Text', 0);"
            "Variables.AddItemToCombo('L', 'a', 10); Variables.AddItemToCombo('l', 'b', 20);"
            "Variables.AddItemToCombo(' L ', 'c', 30); return 0;");
    }
    // The result of the lookup is dereferenced unchecked, so the name must already be defined.
    TTemplateVariable& Var(const char* name) { return *variables.Variables().FindByName(name); }

    TVariables variables;
};

TEST(Variables, AreDefinedReadAndWrittenByNameInAnyCase) {
    VariablesFixture f;
    EXPECT_EQ(f.Text("Variables.t = 'hello'; return Variables.T;"), "hello");
    EXPECT_EQ(f.Var("T").Value.AsString(), "hello");
    EXPECT_EQ(f.Var("L").Items.size(), 3u);
    EXPECT_EQ(f.Text("return Variables.InterfaceName;"), "IInterfaceName");
}

TEST(Variables, AMemberNameHidesTheVariable) {
    VariablesFixture f;
    f.Value("Variables.DefineVariable('Members', 'M', 0); return 0;");
    // The value is set from C++, since in scripts the name Members reaches the object's own member
    // and its listing of signatures.
    f.Var("Members").Value = Variant::FromString("value");
    EXPECT_NE(f.Text("return Variables.Members;").find("PROCEDURE DEFINEVARIABLE("), std::string::npos);
}

TEST(Variables, PutsKeepIntegerTextBooleanAndDateOnly) {
    VariablesFixture f;
    struct Case {
        const char* value;
        VariantType type;
    };
    // T was defined as a text, yet it takes on the type of each value put. The date must stay
    // last, because the checks after the loop rely on it.
    for (const Case& c : {Case{"7", VariantType::I4}, Case{"'x'", VariantType::BStr}, Case{"true", VariantType::Bool},
                          Case{"new Date(2001, 1, 3)", VariantType::Date}}) {
        f.Value(std::string("Variables.T = ") + c.value + "; return 0;");
        EXPECT_EQ(f.Var("T").Value.Type(), c.type) << c.value;
    }
    // Months count from 0, so this is 3 February 2001, day 36925 of the OLE date count.
    EXPECT_DOUBLE_EQ(f.Var("T").Value.AsDouble(), 36925);
    f.Value("Variables.T = 2.5; Variables.T = Variables; Variables.T = null; return 0;");
    EXPECT_EQ(f.Var("T").Value.Type(), VariantType::Date) << "a real, an object and null leave the value";
}

TEST(Variables, ListMembersFollowTheSelectedIndex) {
    VariablesFixture f;
    struct Case {
        int value;
        const char* name;
        int data;
    };
    // The value of a list variable is the index of the selected item, not the item's number: 2
    // selects c, whose number is 30. With -1 nothing is selected, and the calls give an empty name
    // and 0 instead of an error.
    for (const Case& c : {Case{-1, "", 0}, Case{0, "a", 10}, Case{2, "c", 30}}) {
        f.Var("L").Value = Variant::FromI4(c.value);
        EXPECT_EQ(f.Text("return Variables.GetNameFromCombo('L');"), c.name) << c.value;
        EXPECT_EQ(f.Value("return Variables.GetValueFromCombo('L');").AsInt(), c.data) << c.value;
    }
}

TEST(Variables, ListMembersReportBadNamesAndIndexes) {
    VariablesFixture f;
    f.Var("L").Value = Variant::FromI4(7);
    EXPECT_EQ(f.Error("Variables.GetNameFromCombo('L')"), "Index 7 out of range 0..2");
    EXPECT_EQ(f.Error("Variables.GetValueFromCombo('L')"), "Index 7 out of range 0..2");
    // A value that is no number gets a message of its own, apart from the one for an index outside
    // the items.
    f.Var("L").Value = Variant::FromString("two");
    EXPECT_EQ(f.Error("Variables.GetNameFromCombo('L')"), "The value of variable \"L\" is not an item index.");
    for (const char* call : {"Variables.GetNameFromCombo('x')", "Variables.GetValueFromCombo('x')",
                             "Variables.AddItemToCombo('x', 'a', 1)"}) {
        EXPECT_EQ(f.Error(call), "Variable \"x\" doesn't exist.") << call;
    }
}

// Labels measure 10 high, every text is 5 per character; each control kind has its own height.
VariableEditorMetrics FixedMetrics() {
    // availableWidth and wrappedHeight keep their defaults, so captions stay on one line unless a
    // test sets them.
    VariableEditorMetrics m;
    m.labelHeight = 10;
    m.editHeight = 21;
    m.checkBoxHeight = 17;
    m.spinEditHeight = 23;
    m.dateEditHeight = 25;
    m.comboBoxHeight = 27;
    m.textWidth = [](const std::string& text) { return 5 * static_cast<int>(text.size()); };
    return m;
}

TEST(VariableEditorLayout, RowsStackWithTheirOffsets) {
    TTemplateVariableList list;
    for (uint8_t kind : {0, 1, 2, 3, 4, 9}) {
        list.AddVariable("v" + std::to_string(kind), "cap" + std::to_string(kind), kind);
    }
    const VariableEditorLayout layout = LayOutVariables(list, FixedMetrics());
    using C = VariableControl;
    // Each entry holds variable, control, top and width. A label is 20 wider than its text, so
    // "cap0" takes 4 * 5 + 20 = 40, and -1 marks a control without a width of its own. For kind 0
    // the label at 20 is 10 high, a gap of 3 puts the edit at 33, and 21 of height plus 5 lead to
    // 59. The spin edit has a gap of 5 above it instead of 3, and the check box adds no room
    // below.
    const std::vector<std::tuple<int, C, int, int>> expected = {
        {0, C::Label, 20, 40},    {0, C::Edit, 33, -1},       // y 20 -> 59
        {1, C::CheckBox, 59, 40},                             // -> 76
        {2, C::Label, 76, 40},    {2, C::SpinEdit, 91, -1},   // -> 119
        {3, C::Label, 119, 40},   {3, C::DateEdit, 132, -1},  // -> 162
        {4, C::Label, 162, 40},   {4, C::ComboBox, 175, -1},  // -> 207
    };
    ASSERT_EQ(layout.places.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const VariableControlPlace& p = layout.places[i];
        EXPECT_EQ(std::make_tuple(p.variable, p.control, p.top, p.width), expected[i]) << i;
        EXPECT_EQ(p.left, 20);
    }
    EXPECT_EQ(layout.nextTop, 207) << "kind 9 takes no room";
}

TEST(VariableEditorLayout, ACaptionWiderThanTheRoomWrapsAndPushesItsControlDown) {
    TTemplateVariableList list;
    list.AddVariable("schemas", std::string(100, 's'), TTemplateVariable::kText);  // 500 wide
    list.AddVariable("short", "cap", TTemplateVariable::kText);
    VariableEditorMetrics metrics = FixedMetrics();
    metrics.availableWidth = 300;
    // 5 per character on lines of the width given, 10 high each.
    metrics.wrappedHeight = [](const std::string& text, int width) {
        // The division is rounded up so that a partly filled line counts in full: (100 + 51) / 52
        // gives 2 lines, 20 high.
        const int perLine = width / 5;
        return 10 * ((static_cast<int>(text.size()) + perLine - 1) / perLine);
    };
    const VariableEditorLayout layout = LayOutVariables(list, metrics);
    using C = VariableControl;
    ASSERT_EQ(layout.places.size(), 4u);
    // The long caption needs 500 + 20 and gets 300 less 20 on each side. Its label is 20 high, so
    // the edit moves from 33 to 43 and the next row starts at 69. A height of -1 means the label
    // was not wrapped.
    const std::vector<std::tuple<C, int, int, int>> expected = {
        {C::Label, 20, 260, 20},  // 260 / 5 = 52 characters a line: two lines
        {C::Edit, 43, -1, -1},
        {C::Label, 69, 35, -1},
        {C::Edit, 82, -1, -1},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        const VariableControlPlace& p = layout.places[i];
        EXPECT_EQ(std::make_tuple(p.control, p.top, p.width, p.height), expected[i]) << i;
    }
    EXPECT_EQ(layout.nextTop, 108);
    metrics.availableWidth = 0;
    EXPECT_EQ(LayOutVariables(list, metrics).places[0].width, 520) << "no limit: one line";
}

TEST(VariableEditorLayout, ControlsShowWhatTheyCanAndWriteBackTheirKind) {
    FakeDateFormatter dates;
    TTemplateVariable text("t", "T", TTemplateVariable::kText);
    text.Value = Variant::FromI4(12);
    EXPECT_EQ(ControlStateOf(text, dates).text, "12");
    TTemplateVariable number("n", "N", TTemplateVariable::kInteger);
    number.Value = Variant::FromString("abc");
    // Text that is no number shows as 0, while blanks around a number do no harm.
    EXPECT_EQ(ControlStateOf(number, dates).number, 0);
    number.Value = Variant::FromString(" 42 ");
    EXPECT_EQ(ControlStateOf(number, dates).number, 42);
    TTemplateVariable date("d", "D", TTemplateVariable::kDate);
    EXPECT_FALSE(ControlStateOf(date, dates).date.has_value()) << "empty, not day 0";
    TTemplateVariable flag("b", "B", TTemplateVariable::kBoolean);
    flag.Value = Variant::FromString("TRUE");
    EXPECT_TRUE(ControlStateOf(flag, dates).checked);
    TTemplateVariable list("l", "L", TTemplateVariable::kChoice);
    list.Items = {{"a", 1}, {"b", 2}};
    list.Value = Variant::FromI4(1);
    EXPECT_EQ(ControlStateOf(list, dates).selected, 1);
    list.Value = Variant::FromI4(2);
    // With two items, 2 is past the last index, so the control shows no selection.
    EXPECT_EQ(ControlStateOf(list, dates).selected, -1);

    // The state holds a value for each kind of control, in the order text, checked, number, date,
    // selected. The kind alone decides which of them is written back.
    VariableControlState state{"x", true, 5, std::nullopt, 1};
    EXPECT_EQ(VariableValueOf(TTemplateVariable::kText, state)->AsString(), "x");
    EXPECT_TRUE(VariableValueOf(TTemplateVariable::kBoolean, state)->AsBool());
    EXPECT_EQ(VariableValueOf(TTemplateVariable::kInteger, state)->AsInt(), 5);
    // A date control left empty gives an Empty variant, so the variable has no date rather than
    // day 0.
    EXPECT_EQ(VariableValueOf(TTemplateVariable::kDate, state)->Type(), VariantType::Empty);
    state.date = 36925;
    EXPECT_EQ(VariableValueOf(TTemplateVariable::kDate, state)->Type(), VariantType::Date);
    EXPECT_EQ(VariableValueOf(TTemplateVariable::kChoice, state)->AsInt(), 1);
    // An unknown kind gives no value at all, which differs from the Empty variant of a missing
    // date.
    EXPECT_FALSE(VariableValueOf(9, state).has_value());
}

}  // namespace
}  // namespace zentaro::testing
