/*
 * Checks the member tables that script objects publish: their text listing, the order and ids of
 * their entries, and the registrations that are refused. A lambda fills a builder on top of a base
 * class's table, and the result sits in a static local, so the first call of ClassMembers builds
 * it and later calls return the same one. TListed's own callbacks do nothing, so its listing can
 * come only from what was registered.
 */
#include <gtest/gtest.h>

#include "model/automation/SampleObjects.h"

namespace zentaro::test {
namespace {

class TListed : public TZNAO2 {
public:
    const char* ClassName() const override { return "TListed"; }
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const MemberTable& ClassMembers() {
        static const MemberTable table = MemberTable::Build<TListed>(&TZNAO::ClassMembers(), [](auto& b) {
            auto nothing = [](TListed&, CallContext&) {};
            // A null getter makes the property WRITEONLY in the listing; with both callbacks
            // given, as for Name, no access word is printed.
            b.AddProperty("Secret", ZNST_INT, nothing, nullptr);
            b.AddProperty("Name", ZNST_STRING, nothing, nothing);
            b.AddFunction("GetEntity", {ZNST_INT}, nothing);
            b.AddProcedure("SetValue", {ZNST_STRING, ZNST_BOOL}, nothing);
            b.AddProcedure("SetValue", {ZNST_STRING, ZNST_BOOL}, nothing);
            b.AddProcedure("SetValue", {ZNST_STRING, ZNST_DATE, ZNST_REAL, ZNST_DISP}, nothing);
            b.AddProcedure("Clear", {}, nothing);
            b.AddFunctionAnyArgs("Get_X", nothing);
        });
        return table;
    }
};

TEST(MembersTextTest, SortedOnceEachWithCrLf) {
    TListed listed;
    // Eight registrations and two inherited properties give nine lines, because the repeated
    // SetValue( ZNST_STRING, ZNST_BOOL) is listed once. GET_X comes before GETENTITY although '_'
    // (0x5F) is above 'E' (0x45) in ASCII, so sorting the upper-case lines by byte value would
    // fail here.
    EXPECT_EQ(listed.GetMembersText(),
              "FUNCTION GET_X( )\r\n"
              "FUNCTION GETENTITY( ZNST_INT)\r\n"
              "PROCEDURE CLEAR( )\r\n"
              "PROCEDURE SETVALUE( ZNST_STRING, ZNST_BOOL)\r\n"
              "PROCEDURE SETVALUE( ZNST_STRING, ZNST_DATE, ZNST_REAL, ZNST_DISP)\r\n"
              "PROPERTY NAME ZNST_STRING\r\n"
              "PROPERTY READONLY INTERFACENAME ZNST_STRING\r\n"
              "PROPERTY READONLY MEMBERS ZNST_STRING\r\n"
              "PROPERTY WRITEONLY SECRET ZNST_INT\r\n");
    const DispResult r = Call(listed, "members", kDispatchPropertyGet);
    EXPECT_EQ(r.value, Str(listed.GetMembersText()));
}

TEST(MembersTextTest, TableIsBuiltOncePerClassWithBaseMembersFirst) {
    TDerivedSample a;
    TDerivedSample b;
    EXPECT_EQ(&a.GetMemberTable(), &b.GetMemberTable());
    const MemberTable& derived = TDerivedSample::ClassMembers();
    const MemberTable& base = TSample::ClassMembers();
    ASSERT_EQ(derived.Count(), base.Count() + 2);
    for (int i = 0; i < base.Count(); ++i) {
        EXPECT_EQ(derived.At(i).name, base.At(i).name);
        EXPECT_EQ(derived.At(i).dispId, 1001 + i);
    }
    EXPECT_EQ(derived.At(base.Count()).name, "EXTRA");
    const MemberRecord& setValue = derived.At(derived.IndexOfName("setvalue"));
    EXPECT_EQ(setValue.kind, MemberKind::Procedure);
    EXPECT_EQ(setValue.argCount, 2);
    EXPECT_TRUE(setValue.typed);
    // IndexOfName has to give the first Calc, the typed one; the any-args Calc was registered
    // right after it and so is found at the next index.
    const MemberRecord& anyCalc = derived.At(derived.IndexOfName("Calc") + 1);
    EXPECT_FALSE(anyCalc.typed);
    EXPECT_EQ(anyCalc.argCount, 0);
}

TEST(MembersTextTest, RegistrationMistakesAreRefused) {
    auto nothing = [](TZNAO&, CallContext&) {};
    EXPECT_THROW(MemberTable::BuildTypeLib<TZNAO>(nullptr,
                                                  [&](TypeLibBuilder<TZNAO>& b) {
                                                      b.AddFunction(3, "A", {}, nothing);
                                                      b.AddFunction(3, "B", {}, nothing);
                                                  }),
                 std::logic_error);
    // Registered members are numbered from 1001, so a type library may not claim that id even when
    // its own table has no duplicate.
    EXPECT_THROW(MemberTable::BuildTypeLib<TZNAO>(
                     nullptr, [&](TypeLibBuilder<TZNAO>& b) { b.AddFunction(1001, "A", {}, nothing); }),
                 std::logic_error);
}

}  // namespace
}  // namespace zentaro::test
