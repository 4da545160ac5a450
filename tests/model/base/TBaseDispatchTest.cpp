#include <gtest/gtest.h>

#include "support/DispatchCalls.h"
#include "support/FakeModel.h"
#include "support/TestObj.h"
#include "support/VariantValues.h"

namespace zentaro::testing {
namespace {

constexpr uint16_t kMethod = kDispatchMethod;
constexpr uint16_t kGet = kDispatchPropertyGet;
constexpr uint16_t kPut = kDispatchPropertyPut;

DispId IdOf(TBase& o, const std::string& name) {
    DispId id = kDispIdUnknown;
    o.GetIDsOfNames({name}, id);
    return id;
}

// Looks the name up and invokes it, as a script host does.
DispResult Call(TBase& o, const std::string& name, uint16_t flags, const std::vector<Variant>& args = {},
                bool resultWanted = true) {
    DispId id = kDispIdUnknown;
    const DispResult found = o.GetIDsOfNames({name}, id);
    if (!found.Succeeded()) {
        return found;
    }
    return o.Invoke(id, flags, args, resultWanted);
}

DispResult CallProcedure(TBase& o, const std::string& name, const std::vector<Variant>& args) {
    return Call(o, name, kMethod, args, false);
}

TEST(TBaseDispatchTest, ReadOnlyModelRefusesScriptNameButNotTypeLibName) {
    FakeModel model;
    model.readOnly = true;
    TTestObj o(&model);
    o.NAME = "before";
    // By name the registered member wins over IBase's Name, and it makes the check.
    EXPECT_GE(IdOf(o, "name"), kFirstMemberDispId);
    ExpectScriptError(Call(o, "Name", kPut, {Str("after")}), "Readonly property", "NAME");
    EXPECT_EQ(o.NAME, "before");
    // Through the interface's function table (dispatch id 3) there is no check.
    EXPECT_TRUE(o.Invoke(3, kPut, {Str("after")}, false).Succeeded());
    EXPECT_EQ(o.NAME, "after");
    EXPECT_EQ(o.Invoke(3, kGet, {}, true).value, Str("after"));

    // OID and GUID do check.
    ExpectScriptError(o.Invoke(2, kPut, {I4(5)}, false), "Readonly property", "OID");
    ExpectScriptError(o.Invoke(1, kPut, {Str("{00000000-0000-0000-0000-000000000009}")}, false), "Readonly property",
                      "GUID");
    EXPECT_EQ(o.ID, 0);

    model.readOnly = false;
    EXPECT_TRUE(Call(o, "Name", kPut, {Str("free")}).Succeeded());
    EXPECT_EQ(o.NAME, "free");
    EXPECT_TRUE(o.Invoke(2, kPut, {I4(5)}, false).Succeeded());
    EXPECT_EQ(Call(o, "ID", kGet).value, I4(5));
    EXPECT_TRUE(o.Invoke(1, kPut, {Str("{00000000-0000-0000-0000-000000000009}")}, false).Succeeded());
    EXPECT_EQ(o.Invoke(1, kGet, {}, true).value, Str("{00000000-0000-0000-0000-000000000009}"));
    ExpectScriptError(o.Invoke(1, kPut, {Str("nine")}, false), "'nine' is not a valid GUID", "GUID");
}

TEST(TBaseDispatchTest, ObjectWithoutOwnerIsWritable) {
    TTestObj o(nullptr);
    EXPECT_FALSE(o.IsOwnerReadOnly());
    EXPECT_NO_THROW(o.CheckWritable());
    EXPECT_TRUE(Call(o, "Name", kPut, {Str("n")}).Succeeded());
}

TEST(TBaseDispatchTest, UserVariableNamedLikeAMemberIsReachedOnlyThroughTheVariableMembers) {
    TTestObj o(nullptr);
    o.UserVariables().SetLines({"Name shadow", "Color red"});
    EXPECT_TRUE(CallProcedure(o, "SetUserVariable", {Str("name"), Str("changed")}).Succeeded());
    EXPECT_EQ(Call(o, "GetUserVariable", kMethod, {Str("NAME")}).value, Str("changed"));
    EXPECT_EQ(Call(o, "Name", kGet).value, Str(""));  // the member, not the variable
    // A name no member has reaches the variable itself.
    EXPECT_EQ(IdOf(o, "color"), kFirstVarDispId + 1);
    EXPECT_EQ(o.ShapeOfId(kFirstVarDispId + 1), MemberShape::Property);
    EXPECT_EQ(Call(o, "Color", kGet).value, Str("red"));
    EXPECT_TRUE(Call(o, "Color", kPut, {I4(3)}).Succeeded());
    EXPECT_EQ(o.UserVariables().GetInteger("Color"), 3);
}

TEST(TBaseDispatchTest, VariableMembers) {
    TTestObj o(nullptr);
    o.UserVariables().SetLines({"N 5"});
    EXPECT_EQ(Call(o, "CountUserVariables", kGet).value, I4(0));  // not parsed yet
    o.ParseUserVariables();
    EXPECT_TRUE(CallProcedure(o, "SetUserVariable", {Str("B"), Variant::FromBool(true)}).Succeeded());
    EXPECT_TRUE(CallProcedure(o, "SetUserVariable", {Str("N"), I4(6)}).Succeeded());
    EXPECT_EQ(Call(o, "CountUserVariables", kGet).value, I4(2));
    EXPECT_EQ(Call(o, "UserVariableName", kMethod, {I4(1)}).value, Str("B"));
    EXPECT_EQ(Call(o, "UserVariableType", kMethod, {I4(1)}).value, I4(1));
    // Every GetUserVariable call is the text one.
    EXPECT_EQ(Call(o, "GetUserVariable", kMethod, {Str("N")}).value, Str("6"));
    EXPECT_EQ(Call(o, "GetUserVariable", kMethod, {Str("B")}).value, Str("-1"));
    EXPECT_EQ(Call(o, "GetUserVariable", kMethod, {Str("none")}).value, Str(""));
    ExpectScriptError(Call(o, "UserVariableName", kMethod, {I4(2)}), "Index 2 out of range 0..1", "USERVARIABLENAME");
    ExpectScriptError(Call(o, "UserVariableType", kMethod, {I4(-1)}), "Index -1 out of range 0..1", "USERVARIABLETYPE");
}

TEST(TBaseDispatchTest, DispatchRanges) {
    TTestObj o(nullptr);
    TTestObj2 o2(nullptr);
    // Without variables the variable range is empty.
    EXPECT_EQ(o.Invoke(kFirstVarDispId, kGet, {}, true).status, DispStatus::MemberNotFound);
    EXPECT_EQ(o.Invoke(2500, kGet, {}, true).status, DispStatus::MemberNotFound);  // reserved
    EXPECT_EQ(o.Invoke(kFirstDynamicDispId, kGet, {}, true).status, DispStatus::MemberNotFound);
    EXPECT_TRUE(o.Invoke(0, kGet, {}, true).Succeeded());
    // No type library behind TBase2: everything up to 1000 is not implemented, and IBase names
    // are unknown unless a registered member has them.
    EXPECT_EQ(o2.Invoke(0, kGet, {}, true).status, DispStatus::NotImpl);
    EXPECT_EQ(o2.Invoke(3, kGet, {}, true).status, DispStatus::NotImpl);
    EXPECT_EQ(o2.Invoke(-4, kGet, {}, true).status, DispStatus::NotImpl);
    EXPECT_EQ(IdOf(o2, "OID"), kDispIdUnknown);
    EXPECT_GE(IdOf(o2, "Name"), kFirstMemberDispId);
    EXPECT_EQ(IdOf(o, "OID"), 2);
    EXPECT_EQ(Call(o2, "InterfaceName", kGet).value, Str("TTestObj2"));
    EXPECT_EQ(Call(o, "InterfaceName", kGet).value, Str("ITestObj"));
}

TEST(TBaseDispatchTest, XmlMemberGivesTheElementWithLineBreaks) {
    TTestObj o(nullptr);
    o.NAME = "n";
    StringList lines;
    o.ToXmlLines(lines);
    const DispResult r = o.Invoke(26, kMethod, {}, true);
    ASSERT_TRUE(r.Succeeded());
    EXPECT_EQ(r.value, Str(JoinLines(lines)));
    EXPECT_EQ(r.value.AsString().substr(0, 11), "<TESTOBJ>\r\n");
}

TEST(TBaseDispatchTest, UserEditorsOfTheObjectsLevel) {
    FakeModel model;
    TTestObj2 entityEditor(&model);
    TTestObj2 disabled(&model);
    TTestObj2 attributeEditor(&model);
    model.userEdits = {{&disabled, UserEditLevel::Entity, false},
                       {&attributeEditor, UserEditLevel::Attribute},
                       {&entityEditor, UserEditLevel::Entity}};
    TTestObj o(&model);
    EXPECT_EQ(Call(o, "CountUserEditors", kGet).value, I4(1));
    EXPECT_EQ(Call(o, "UserEditors", kMethod, {I4(0)}).value, Variant::FromDispatch(entityEditor.GetDispatch()));
    ExpectScriptError(Call(o, "UserEditors", kMethod, {I4(1)}), "Index 1 out of range 0..0", "USEREDITORS");
    // The base class has none.
    TTestObj2 plain(&model);
    EXPECT_EQ(Call(plain, "CountUserEditors", kGet).value, I4(0));
    EXPECT_EQ(Call(plain, "UserEditors", kMethod, {I4(0)}).value, Variant());
}

}  // namespace
}  // namespace zentaro::testing
