#include <gtest/gtest.h>

#include "model/automation/SampleObjects.h"
#include "model/common/Cp1250.h"

namespace zentaro::test {
namespace {

constexpr uint16_t kMethod = kDispatchMethod;
constexpr uint16_t kGet = kDispatchPropertyGet;
constexpr uint16_t kPut = kDispatchPropertyPut;

void ExpectScriptError(const DispResult& r, const std::string& message, const std::string& source) {
    EXPECT_EQ(r.status, DispStatus::Exception);
    EXPECT_EQ(r.excepInfo.description, message);
    EXPECT_EQ(r.excepInfo.source, source);
    EXPECT_EQ(r.excepInfo.scode, static_cast<int32_t>(0x80020009));
}

TEST(DispatchTest, OverloadChosenByArgumentTypes) {
    struct Case {
        const char* name;
        std::vector<Variant> args;
        const char* expectRan;  // nullptr: no overload admits the arguments; then what they were
        const char* given = nullptr;
    };
    const std::vector<Case> cases = {
        {"SetValue", {Str("a"), Bool(true)}, "SetValue(string,bool)"},
        {"SetValue", {Str("a"), I2(3)}, "SetValue(string,int)"},
        {"SetValue", {Str("a"), I4(3)}, "SetValue(string,int)"},
        {"SetValue", {Str("a"), Str("b")}, "SetValue(string,string)"},
        {"SetValue", {Str("a"), R8(1.5)}, nullptr, "(a text, a number)"},
        {"SetValue", {Str("a")}, nullptr, "(a text)"},
        {"SetValue", {Str("a"), Variant::MakeNull()}, nullptr, "(a text, null)"},
        {"SetValue", {}, nullptr, "no arguments"},
        {"Calc", {R4(1.5f)}, "Calc(real)"},
        {"Calc", {R8(1.5)}, "Calc(real)"},
        {"Calc", {Variant::FromDecimal(1.5)}, "Calc(real)"},
        {"Calc", {I4(1)}, "Calc(any)"},
        {"Calc", {}, "Calc(any)"},
        {"Calc", {R8(1), R8(2)}, "Calc(any)"},
        {"Twice", {I4(1)}, "Twice first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectRan ? c.expectRan : "no overload");
        TSample s;
        const bool isFunction = std::string(c.name) != "SetValue";
        const DispResult r = Call(s, c.name, kMethod, c.args, isFunction);
        if (c.expectRan == nullptr) {
            // The member's forms and what it was given are named.
            ExpectScriptError(r,
                              std::string("Invalid type or number of arguments: SetValue takes (a text, a text), (a "
                                          "text, a Boolean) or (a text, an integer); it was given ") +
                                  c.given + ".",
                              "SETVALUE");
        } else {
            ASSERT_TRUE(r.Succeeded()) << r.excepInfo.description;
            EXPECT_EQ(s.ran, c.expectRan);
            if (isFunction) {
                EXPECT_EQ(r.value, Str(c.expectRan));
            }
        }
    }
}

TEST(DispatchTest, DerivedOverloadFollowsInheritedOnes) {
    TDerivedSample d;
    EXPECT_EQ(Call(d, "calc", kMethod, {Str("x")}).value, Str("derived"));
    EXPECT_EQ(Call(d, "calc", kMethod, {R8(1)}).value, Str("Calc(real)"));
    EXPECT_EQ(Call(d, "Extra", kGet).value, I4(7));
}

TEST(DispatchTest, FetchersWidenAndConvert) {
    TSample s;
    EXPECT_EQ(Call(s, "Neg", kMethod, {I2(-1)}).value, I4(1));
    EXPECT_EQ(Call(s, "Neg", kMethod, {I4(-70000)}).value, I4(70000));
    EXPECT_EQ(Call(s, "Half", kMethod, {R4(2.5f)}).value, R8(1.25));
    EXPECT_EQ(Call(s, "Half", kMethod, {Variant::FromDecimal(3)}).value, R8(1.5));
}

TEST(DispatchTest, FetcherErrors) {
    TSample s;
    // The member and the argument are named, with what was expected and what was given.
    ExpectScriptError(Call(s, "SecondArg", kMethod, {I4(1)}),
                      "Argument 2 of SecondArg is missing (2 expected, 1 given).", "SECONDARG");
    // An object reference never reads as a number.
    TSample other;
    ExpectScriptError(Call(s, "IntOfObject", kMethod, {Variant::FromDispatch(other.GetDispatch())}),
                      "Argument 1 of IntOfObject is not of the expected type: an integer was expected, an object was "
                      "given.",
                      "INTOFOBJECT");
    // An untyped member declares no codes: its arguments are read raw, never fetched.
    EXPECT_EQ(Call(s, "RawCount", kMethod, {I4(1), Str("x")}).value, I4(2));
    ExpectScriptError(Call(s, "FetchUntyped", kMethod, {I4(1)}),
                      "Argument 1 of FetchUntyped is not of the expected type: no value was expected, an integer was "
                      "given.",
                      "FETCHUNTYPED");
}

TEST(DispatchTest, LenientSetterTakesNullAsEmpty) {
    TSample s;
    s.title = "old";
    ASSERT_TRUE(Call(s, "Note", kPut, {Variant::MakeNull()}).Succeeded());
    EXPECT_EQ(s.title, "");
    ASSERT_TRUE(Call(s, "Note", kPut, {Str("new")}).Succeeded());
    EXPECT_EQ(s.title, "new");
    ExpectScriptError(Call(s, "Note", kPut, {I4(1)}),
                      "The value given to Note is not of the expected type: a text was expected, an integer was given.",
                      "NOTE");
    // The strict setter refuses Null.
    ExpectScriptError(Call(s, "Title", kPut, {Variant::MakeNull()}),
                      "The value given to Title is not of the expected type: a text was expected, null was given.",
                      "TITLE");
}

TEST(DispatchTest, SyntaxErrorsByKindAndFlags) {
    struct Case {
        const char* name;
        uint16_t flags;
        std::vector<Variant> args;
        bool resultWanted;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"Neg", kGet, {I4(1)}, true, "Invalid function syntax"},
        {"SetValue", kGet, {Str("a"), Str("b")}, false, "Invalid procedure syntax"},
        {"SetValue", kMethod, {Str("a"), Str("b")}, true, "Procedure doesn't return result"},
        {"Title", kMethod, {}, true, "Invalid syntax"},
        {"Title", kPut, {Str("a"), Str("b")}, false, "Invalid syntax"},
        {"Title", kPut, {}, false, "Invalid syntax"},
        {"Title", kGet, {Str("a")}, true, "Invalid syntax"},
        {"Secret", kGet, {}, true, "Writeonly propery"},
        {"InterfaceName", kPut, {Str("x")}, false, "Readonly property"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.message);
        TSample s;
        ExpectScriptError(Call(s, c.name, c.flags, c.args, c.resultWanted), c.message, cp1250::UpperAscii(c.name));
        EXPECT_EQ(s.title, "");
    }
}

TEST(DispatchTest, PropertyPutAndGet) {
    TSample s;
    EXPECT_TRUE(Call(s, "Title", kPut, {Str("abc")}, true).value.IsEmpty());
    EXPECT_EQ(Call(s, "TITLE", kGet).value, Str("abc"));
    // Method and get together, as some hosts send a property read.
    EXPECT_EQ(Call(s, "title", kMethod | kGet).value, Str("abc"));
    ASSERT_TRUE(Call(s, "Secret", kPut, {I2(-5)}).Succeeded());
    EXPECT_EQ(s.secret, -5);
}

TEST(DispatchTest, GetTogetherWithPutRunsThePutThenAnswersTheGet) {
    TSample s;
    const DispResult r = Call(s, "Title", kGet | kPut, {Str("new")});
    ASSERT_TRUE(r.Succeeded()) << r.excepInfo.description;
    EXPECT_EQ(s.title, "new");
    EXPECT_EQ(r.value, Str("new"));
}

TEST(DispatchTest, ScriptErrorCarriesUpperCaseMemberAsSource) {
    TSample s;
    ExpectScriptError(Call(s, "getentity", kMethod, {I4(12)}), "Id 12 out of range.", "GETENTITY");
    // The object stays usable.
    EXPECT_EQ(Call(s, "Neg", kMethod, {I4(3)}).value, I4(-3));
}

TEST(DispatchTest, ForeignExceptionBecomesExceptionStatus) {
    TSample s;
    ExpectScriptError(Call(s, "Fail", kMethod, {}, false), "disk on fire", "FAIL");
}

TEST(DispatchTest, AnErrorAlreadyShownKeepsItsMark) {
    TSample s;
    EXPECT_FALSE(Call(s, "GetEntity", kMethod, {I4(1)}).excepInfo.reported);
    EXPECT_TRUE(Call(s, "FailShown", kMethod, {}, false).excepInfo.reported);
    EXPECT_EQ(Call(s, "FailShown", kMethod, {}, false).excepInfo.source, "FAILSHOWN");
}

TEST(DispatchTest, ShapeOfAnIdFollowsItsRecord) {
    TSample s;
    TTypeLibSample t;
    DispId id = 0;
    const auto shape = [&id](TZNAO& o, const char* name) {
        EXPECT_TRUE(o.GetIDsOfNames({name}, id).Succeeded()) << name;
        return o.ShapeOfId(id);
    };
    EXPECT_EQ(shape(s, "Calc"), MemberShape::Function);
    EXPECT_EQ(shape(s, "SetValue"), MemberShape::Procedure);
    EXPECT_EQ(shape(s, "Title"), MemberShape::Property);
    EXPECT_EQ(shape(t, "oid"), MemberShape::Property);
    EXPECT_EQ(s.ShapeOfId(3003), MemberShape::Unknown);
    EXPECT_EQ(s.ShapeOfId(kDispIdDefault), MemberShape::Unknown);
}

TEST(DispatchTest, NameLookup) {
    TSample s;
    DispId id = 0;
    EXPECT_TRUE(s.GetIDsOfNames({"interfacename"}, id).Succeeded());
    EXPECT_EQ(id, 1001);
    EXPECT_TRUE(s.GetIDsOfNames({"Members"}, id).Succeeded());
    EXPECT_EQ(id, 1002);
    // Overloads share the id of their first record.
    EXPECT_TRUE(s.GetIDsOfNames({"SETVALUE"}, id).Succeeded());
    EXPECT_EQ(id, 1003);
    EXPECT_TRUE(s.GetIDsOfNames({"Calc"}, id).Succeeded());
    EXPECT_EQ(id, 1006);

    EXPECT_EQ(s.GetIDsOfNames({"Title", "value"}, id).status, DispStatus::MemberNotFound);
    EXPECT_EQ(id, kDispIdUnknown);
    EXPECT_EQ(s.GetIDsOfNames({"NoSuchMember"}, id).status, DispStatus::MemberNotFound);
    EXPECT_EQ(s.GetIDsOfNames({"Title "}, id).status, DispStatus::MemberNotFound);
}

TEST(DispatchTest, DispatchIdsOutsideTheMembers) {
    TSample s;
    const DispResult none = s.Invoke(0, kMethod | kGet, {}, true);
    EXPECT_TRUE(none.Succeeded());
    EXPECT_TRUE(none.value.IsEmpty());
    EXPECT_EQ(s.Invoke(1001 + s.GetMemberTable().Count(), kGet, {}, true).status, DispStatus::MemberNotFound);
    EXPECT_EQ(s.Invoke(5, kGet, {}, true).status, DispStatus::MemberNotFound);
    EXPECT_EQ(s.Invoke(-4, kGet, {}, true).status, DispStatus::MemberNotFound);
    EXPECT_EQ(s.Invoke(3003, kGet, {}, true).status, DispStatus::MemberNotFound);
}

TEST(DispatchTest, InterfaceName) {
    TSample s;
    TDerivedSample d;
    EXPECT_EQ(Call(s, "interfacename", kGet).value, Str("TSample"));
    EXPECT_EQ(Call(d, "InterfaceName", kGet).value, Str("IDerived"));
}

TEST(DispatchTest, NestedCallKeepsTheOuterArguments) {
    TSample outer;
    TSample inner;
    outer.peer = inner.GetDispatch();
    EXPECT_EQ(Call(outer, "Outer", kMethod, {I4(7)}).value, I4(7099));
    // Through the same object, too.
    outer.peer = outer.GetDispatch();
    EXPECT_EQ(Call(outer, "Outer", kMethod, {I4(5)}).value, I4(5099));
}

TEST(DispatchTest, TypeLibraryMembers) {
    TTypeLibSample t;
    DispId id = 0;
    ASSERT_TRUE(t.GetIDsOfNames({"oid"}, id).Succeeded());
    EXPECT_EQ(id, 2);
    ASSERT_TRUE(t.GetIDsOfNames({"Xml"}, id).Succeeded());
    EXPECT_EQ(id, 26);
    // A registered member hides the type-library member of the same name.
    ASSERT_TRUE(t.GetIDsOfNames({"NAME"}, id).Succeeded());
    EXPECT_EQ(id, 1003);
    EXPECT_EQ(t.Invoke(id, kGet, {}, true).value, Str("registered n"));
    EXPECT_EQ(t.Invoke(3, kGet, {}, true).value, Str("n"));

    ASSERT_TRUE(t.Invoke(2, kPut, {I4(42)}, false).Succeeded());
    EXPECT_EQ(t.Invoke(2, kGet, {}, true).value, I4(42));
    EXPECT_EQ(t.Invoke(26, kMethod, {}, true).value, Str("<X>n</X>"));
    ExpectScriptError(t.Invoke(3, kPut, {Str("x")}, false), "Readonly property", "NAME");
    ExpectScriptError(t.Invoke(2, kPut, {Str("x")}, false),
                      "The value given to OID is not of the expected type: an integer was expected, a text was given.",
                      "OID");
    t.id = -1;
    ExpectScriptError(t.Invoke(26, kMethod, {}, true), "Readonly property", "XML");
    EXPECT_EQ(t.Invoke(4, kGet, {}, true).status, DispStatus::MemberNotFound);
    // "Members" lists the registered members only.
    EXPECT_EQ(t.GetMembersText().find("OID"), std::string::npos);
}

}  // namespace
}  // namespace zentaro::test
