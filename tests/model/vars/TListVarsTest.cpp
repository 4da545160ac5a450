/*
 * Checks a list of variables that lives in two forms, text lines of a name and a value, and parsed
 * variable objects. SetLines replaces the text, a value getter parses it when needed, and
 * StoreToLines writes the variables back and leaves the list unparsed, so the order of calls in a
 * test decides which form it sees. One long test runs a chain of edits on a single list and
 * compares name search with a plain scan after each. The fixture at the end reaches the same
 * variables by dispatch id and Variant, where refusals must also name the variable as their
 * source.
 */
#include <gtest/gtest.h>

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Text.h"
#include "model/vars/TListVars.h"

namespace zentaro {
namespace {

// Only ZNAO_Exception is caught, so an exception of another kind still fails the test. The fixed
// text for the case without an exception differs from the messages expected here, so a call that
// wrongly succeeds shows up as a mismatch.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ZNAO_Exception& e) {
        return e.what();
    }
    return "no ZNAO_Exception";
}

TEST(TListVarsTest, ParsesNameAndValueLines) {
    TListVars vars;
    // The name ends at the first blank and the rest is the value. Blanks around the line and
    // between name and value are dropped, those inside the value stay: the last line gives C with
    // "spaced value".
    vars.SetLines({"A 1 2 3", "B", "   ", "  C   spaced value  "});
    EXPECT_EQ(vars.GetString("A"), "1 2 3");
    // The blank line counts too: it becomes a nameless, empty variable at index 2, which puts C at
    // index 3.
    ASSERT_EQ(vars.Count(), 4);
    EXPECT_EQ(vars.GetItem(1)->Name(), "B");
    EXPECT_EQ(vars.GetItem(1)->Value(), "");
    EXPECT_EQ(vars.GetItem(2)->Name(), "");
    EXPECT_EQ(vars.GetItem(2)->Value(), "");
    EXPECT_EQ(vars.GetString("c"), "spaced value");
    EXPECT_EQ(vars.GetItem(0)->VarType(), VariableType::String);
    // A missing name reads as the empty value of the type asked for and does not throw.
    EXPECT_EQ(vars.GetString("missing"), "");
    EXPECT_EQ(vars.GetInteger("missing"), 0);
    EXPECT_FALSE(vars.GetBoolean("missing"));
}

TEST(TListVarsTest, LaterLineOfTheSameNameWins) {
    TListVars vars;
    // Names are compared without regard to case, so the second line overwrites the value of the
    // first variable and adds none.
    vars.SetLines({"Color red", "COLOR blue"});
    EXPECT_EQ(vars.GetString("color"), "blue");
    EXPECT_EQ(vars.GetString(" Color "), "blue");
    EXPECT_EQ(vars.Count(), 1);
}

TEST(TListVarsTest, BooleanStoresAsMinusOne) {
    TListVars vars;
    vars.SetBoolean("X", true);
    vars.StoreToLines();
    EXPECT_EQ(vars.Lines(), StringList{"X -1"});
    // Storing drops the parsed state, so the GetInteger below has to read "X -1" back from the
    // text.
    EXPECT_FALSE(vars.Parsed());
    EXPECT_EQ(vars.GetInteger("X"), -1);
    EXPECT_TRUE(vars.GetBoolean("X"));
    // The variable kept its type across the store and the new parse.
    Variant v;
    vars.GetVariant("X", v);
    EXPECT_EQ(v, Variant::FromBool(true));
}

TEST(TListVarsTest, SetStringKeepsTheIntegerType) {
    TListVars vars;
    vars.SetInteger("N", 5);
    // SetString on an existing variable replaces only the value. That leaves an Integer variable
    // holding "abc", the state the checks below need.
    vars.SetString("N", "abc");
    EXPECT_EQ(vars.FindVar("N")->VarType(), VariableType::Integer);
    EXPECT_EQ(ErrorOf([&] { vars.GetInteger("N"); }), "Variable N is not of numeric type.");
    // The Boolean getter takes text that is no number as false, while GetInteger and GetVariant
    // throw on the same value.
    EXPECT_FALSE(vars.GetBoolean("N"));
    Variant untouched = Variant::FromI4(9);
    EXPECT_THROW(vars.GetVariant("N", untouched), ZNAO_Exception);
}

TEST(TListVarsTest, NamesAndValuesTheLineFormCannotKeepAreRefused) {
    TListVars vars;
    vars.SetString("Ok", "1");
    // Written as a line, this would be "My Var x" and would read back as a variable My with the
    // value "Var x".
    EXPECT_EQ(ErrorOf([&] { vars.SetString("My Var", "x"); }),
              "Variable name \"My Var\" contains a blank or a line break.");
    EXPECT_THROW(vars.AddBoolean("A\nB", true), ZNAO_Exception);
    EXPECT_THROW(vars.AddInteger(" lead", 1), ZNAO_Exception);
    // Stored as text, this value would split in two and bring in a second variable B with the
    // value 3.
    EXPECT_EQ(ErrorOf([&] { vars.SetString("Ok", "two\r\nB 3"); }), "Value of variable Ok contains a line break.");
    EXPECT_THROW(vars.SetString("New", "x\ny"), ZNAO_Exception);
    // The lines show that each refused call left nothing behind: Ok keeps its 1, and New was not
    // added.
    vars.StoreToLines();
    EXPECT_EQ(vars.Lines(), StringList{"Ok 1"});
    // An existing name found through surrounding blanks is no new name.
    vars.SetString(" ok ", "2");
    EXPECT_EQ(vars.GetString("OK"), "2");
    EXPECT_EQ(vars.Count(), 1);
}

TEST(TListVarsTest, ParsingRebuildsFromTheLines) {
    TListVars vars;
    vars.SetString("A", "1");
    vars.SetString("B", "2");
    vars.StoreToLines();
    // Edited as text: B deleted, C added.
    vars.SetLines({"A 10", "C 3"});
    EXPECT_FALSE(vars.Exists("C"));  // name lookups alone do not parse
    // Asking for a value triggers the parse, which is why Exists gives other answers after this
    // line than before it.
    EXPECT_EQ(vars.GetString("A"), "10");
    // A variable whose line was deleted goes away with the parse; it is not kept from the earlier
    // state.
    EXPECT_FALSE(vars.Exists("B"));
    EXPECT_EQ(vars.GetString("C"), "3");
    vars.StoreToLines();
    EXPECT_EQ(vars.Lines(), (StringList{"A 10", "C 3"}));
}

TEST(TListVarsTest, AssignTakesTheSourceLinesEvenWhenParsed) {
    TListVars source;
    source.SetLines({"B 2"});
    // Setting a value parses the lines first, so the source now holds B from its text and C only
    // as a variable.
    source.SetString("C", "3");  // pending, not yet in the lines

    TListVars target;
    target.SetString("A", "1");
    ASSERT_TRUE(target.Parsed());
    // The source's pending C must come along, and the target's own parsed A must not survive,
    // though A was never written to the target's lines.
    target.Assign(source);
    EXPECT_FALSE(target.Parsed());
    EXPECT_EQ(target.Lines(), (StringList{"B 2", "C 3"}));
    EXPECT_EQ(target.GetString("B"), "2");
    EXPECT_EQ(target.GetString("C"), "3");
    EXPECT_FALSE(target.Exists("A"));
    // Stores once more to show that A does not come back through the target's old variables.
    target.StoreToLines();
    EXPECT_EQ(target.Lines(), (StringList{"B 2", "C 3"}));
}

TEST(TListVarsTest, DamagedLineWithLineBreakReadsAsItsLines) {
    TListVars vars;
    // A single list entry with a line break inside, which SetLines takes as it is; the parse
    // splits it into two variables.
    vars.SetLines({"A 1\r\nB 2"});
    EXPECT_EQ(vars.GetString("A"), "1");
    EXPECT_EQ(vars.GetString("B"), "2");
}

TEST(TListVarsTest, SequenceNumbersComeFromTheList) {
    TListVars vars;
    vars.AddString("A", "");
    vars.AddString("B", "");
    // The sequence number is the position counted from 1, so the item at index 1 has number 2.
    EXPECT_EQ(vars.GetItem(0)->Seq(), 1);
    EXPECT_EQ(vars.GetItem(1)->Seq(), 2);
    // A variable outside every list has no position of its own; Assign gives it the number the
    // source had, and its owner stays null.
    TVariable copy(nullptr);
    copy.Assign(*vars.GetItem(1));
    EXPECT_EQ(copy.Seq(), 2);
    EXPECT_EQ(copy.Name(), "B");
    EXPECT_EQ(copy.Owner(), nullptr);
}

// The first variable whose name matches, as SameTextTrim finds it by scanning.
int ScannedIndexOfName(const TListVars& vars, std::string_view name) {
    for (int i = 0; i < vars.Count(); ++i) {
        if (SameTextTrim(vars.GetItem(i)->Name(), name)) {
            return i;
        }
    }
    return -1;
}

// Long enough lists search through an index; after every edit it must answer as the scan does,
// for the names held, their case and blank variants, and names that are gone or never were.
TEST(TListVarsTest, SearchesAfterEditsAnswerAsTheScan) {
    // The bytes E8 and C8 are the small and capital form of one letter in Windows-1250, so folding
    // only ASCII letters would miss a match. "V" and "V00" are near misses that must not match V0.
    const std::vector<std::string> probes = {"V0",   "v0",    " V0\t",    "V1",       "v5",        "V9",
                                             "V10",  "v11",   "\xE8islo", "\xC8ISLO", "\xE8ISLO ", "Twin",
                                             "TWIN", "twin ", "\tTab",    "TAB",      "Renamed",   "RENAMED",
                                             "V3",   "",      " ",        "Absent",   "V",         "V00"};
    // The edits run in order on one list, each on what the one before left, so moving or removing
    // one changes what the later ones meet.
    struct Edit {
        const char* what;
        std::function<void(TListVars&)> apply;
    };
    auto rename = [](const char* from, const char* to) {
        // Renames through the variable itself and not through a method of the list, so the search
        // must notice a change the list was not asked to make. The old name must be in the list at
        // that step.
        return [from, to](TListVars& v) { v.FindVar(from)->SetName(to); };
    };
    const std::vector<Edit> edits = {
        {"lines parsed",
         [](TListVars& v) {
             v.SetLines({"V0 a", "V1 b", "V2 c", "V3 d", "V4 e", "V5 f", "V6 g", "V7 h"}), v.EnsureParsed();
         }},
        {"a ninth variable", [](TListVars& v) { v.SetString("V8", "i"); }},
        {"an existing one by another case", [](TListVars& v) { v.SetString(" v1 ", "x"); }},
        {"more added",
         [](TListVars& v) { v.AddInteger("V9", 9), v.AddBoolean("v10", true), v.AddString("\xE8islo", "1"); }},
        {"a twin appended after its name", [](TListVars& v) { v.AddString("Twin", "1"), v.AddString("TWIN", "2"); }},
        {"a name with a tab around", [](TListVars& v) { v.AddString("\tTab\t", "t"); }},
        {"a rename", rename("V3", "Renamed")},
        {"a rename to an earlier name's case variant", rename("V9", "v0")},
        {"the first twin deleted",
         [](TListVars& v) {
             // Delete takes out the slot but does not free the variable, so the object is freed
             // here while its index is still valid. A later edit relies on the same rule when it
             // moves the last variable to the front by Insert and Delete. After this edit a search
             // for "Twin" must find the remaining TWIN.
             const int twin = v.IndexOfName("Twin");
             delete v.GetItem(twin);
             v.Delete(twin);
         }},
        {"two exchanged", [](TListVars& v) { v.Exchange(0, v.Count() - 1); }},
        {"one inserted at the front",
         [](TListVars& v) { v.Insert(0, v.GetItem(v.Count() - 1)), v.Delete(v.Count() - 1); }},
        {"the lines written and read again", [](TListVars& v) { v.StoreToLines(), v.EnsureParsed(); }},
        {"new lines, one name in two cases",
         [](TListVars& v) {
             // V0 and v0 fall together, so these nine lines give eight variables, and V0 has the
             // value 3.
             v.SetLines({"V0 1", "\xC8ISLO 2", "v0 3", "V11 4", "V1", "V2", "V5", "V6", "V7"});
             v.EnsureParsed();
         }},
        {"cleared", [](TListVars& v) { v.Clear(); }},
        {"filled again",
         [](TListVars& v) {
             for (int i = 0; i < 12; ++i) {
                 v.AddString("V" + std::to_string(i), "");
             }
         }},
    };
    TListVars vars;
    for (const Edit& edit : edits) {
        edit.apply(vars);
        for (const std::string& probe : probes) {
            // Comparing positions and not just presence matters when two variables share a name:
            // both ways must give the first.
            EXPECT_EQ(vars.IndexOfName(probe), ScannedIndexOfName(vars, probe)) << edit.what << ": " << probe;
        }
    }
    // Makes sure the last round of searches ran on the refilled list and not on an empty one,
    // where each answer would be -1.
    EXPECT_GE(vars.Count(), 12);
}

class InvokeVarTest : public ::testing::Test {
protected:
    // The lines are left unparsed, so the first GetVarDispID of a test has to read them itself.
    InvokeVarTest() { vars_.SetLines({"Text abc", "Flag -1", "Num 12"}); }

    DispId Id(const char* name) { return vars_.GetVarDispID(name); }
    Variant Get(const char* name) {
        Variant v;
        EXPECT_EQ(vars_.InvokeVar(Id(name), kDispatchPropertyGet, {}, &v), DispStatus::Ok);
        return v;
    }
    DispStatus Put(const char* name, const Variant& value) {
        const Variant args[] = {value};
        return vars_.InvokeVar(Id(name), kDispatchPropertyPut, args, nullptr);
    }
    // Joins message and source, as in "... @TEXT", so that one comparison covers both.
    std::string PutError(const char* name, const Variant& value) {
        try {
            Put(name, value);
        } catch (const ZNAO_Exception& e) {
            return std::string(e.what()) + " @" + e.Source();
        }
        return "no error";
    }

    TListVars vars_;
};

TEST_F(InvokeVarTest, DispatchIdsFollowTheVariables) {
    // An id is 3003 plus the variable's index: Text is 3003, Flag 3004 and Num 3005. The ids 3002
    // and 3006 below lie just outside that range.
    EXPECT_EQ(Id("text"), 3003);
    EXPECT_EQ(Id("NUM"), 3005);
    EXPECT_EQ(Id("none"), kDispIdUnknown);
    Variant v;
    EXPECT_EQ(vars_.InvokeVar(3006, kDispatchPropertyGet, {}, &v), DispStatus::MemberNotFound);
    EXPECT_EQ(vars_.InvokeVar(3002, kDispatchPropertyGet, {}, &v), DispStatus::MemberNotFound);
    // In an empty list even the first id belongs to no variable.
    TListVars empty;
    EXPECT_EQ(empty.InvokeVar(3003, kDispatchPropertyGet, {}, &v), DispStatus::MemberNotFound);
}

TEST_F(InvokeVarTest, PutSetsValueAndType) {
    // Unlike SetString, a put changes the type along with the value: Text was parsed as a String
    // and becomes a Boolean.
    ASSERT_EQ(Put("Text", Variant::FromBool(true)), DispStatus::Ok);
    EXPECT_EQ(vars_.FindVar("Text")->VarType(), VariableType::Boolean);
    EXPECT_EQ(vars_.FindVar("Text")->Value(), "-1");
    ASSERT_EQ(Put("Text", Variant::FromBool(false)), DispStatus::Ok);
    EXPECT_EQ(Get("Text"), Variant::FromBool(false));
    // Integers of either width become the one Integer type, so an I2 put reads back as an I4.
    ASSERT_EQ(Put("Flag", Variant::FromI2(-3)), DispStatus::Ok);
    EXPECT_EQ(Get("Flag"), Variant::FromI4(-3));
    ASSERT_EQ(Put("Num", Variant::FromString("x y")), DispStatus::Ok);
    EXPECT_EQ(Get("Num"), Variant::FromString("x y"));
}

TEST_F(InvokeVarTest, PutOfAnotherTypeIsATypeError) {
    EXPECT_EQ(PutError("Text", Variant::FromR8(1.5)),
              "The value given to Text is not of the expected type: an integer, a text or a Boolean was expected, a "
              "number was given. @TEXT");
    EXPECT_EQ(PutError("Text", Variant::MakeNull()),
              "The value given to Text is not of the expected type: an integer, a text or a Boolean was expected, "
              "null was given. @TEXT");
    EXPECT_EQ(PutError("Text", Variant::FromLossyString("a?b")),
              "The value given to Text holds characters that a model text cannot keep (the model keeps "
              "Windows-1250 text): \"a?b\". Nothing was changed. @TEXT");
    // The checks come after all three refused puts: neither value nor type may change before the
    // given Variant has been accepted.
    EXPECT_EQ(vars_.FindVar("Text")->Value(), "abc");
    EXPECT_EQ(vars_.FindVar("Text")->VarType(), VariableType::String);
}

TEST_F(InvokeVarTest, SyntaxAndValueErrors) {
    EXPECT_EQ(Get("Text"), Variant::FromString("abc"));
    Variant v;
    // A call as a method without arguments reads the variable just as a property get does.
    EXPECT_EQ(vars_.InvokeVar(Id("Num"), kDispatchMethod, {}, &v), DispStatus::Ok);
    EXPECT_EQ(v, Variant::FromString("12"));  // parsed variables are text
    EXPECT_THROW(vars_.InvokeVar(Id("Num"), kDispatchPropertyGet, {}, nullptr), ZNAO_Exception);
    const Variant two[] = {Variant::FromI4(1), Variant::FromI4(2)};
    EXPECT_THROW(vars_.InvokeVar(Id("Num"), kDispatchPropertyPut, two, nullptr), ZNAO_Exception);
    // Passes only the first element of the array, so the argument count is right and the refusal
    // is due to the put by reference.
    EXPECT_THROW(vars_.InvokeVar(Id("Num"), kDispatchPropertyPutRef, {two, 1}, nullptr), ZNAO_Exception);
    EXPECT_EQ(PutError("Text", Variant::FromString("a\nb")), "Value of variable Text contains a line break. @TEXT");

    // Builds an Integer variable that holds text, so that the failure arises while the value is
    // read and not in the lookup of the id.
    vars_.SetInteger("Count", 1);
    vars_.SetString("Count", "many");
    try {
        vars_.InvokeVar(Id("Count"), kDispatchPropertyGet, {}, &v);
        FAIL() << "no exception";
    } catch (const ZNAO_Exception& e) {
        EXPECT_STREQ(e.what(), "Variable Count is not of numeric type.");
        // The source is the name in capitals, while the message keeps the spelling the variable
        // was created with.
        EXPECT_EQ(e.Source(), "COUNT");
    }
}

}  // namespace
}  // namespace zentaro
