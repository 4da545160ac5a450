#include <gtest/gtest.h>

#include "model/lists/TList_UserRole.h"
#include "model/lists/TList_UserRoleUsers.h"
#include "model/lists/TList_Users.h"
#include "support/DispatchCalls.h"
#include "support/FakeModel.h"
#include "support/StoredForms.h"
#include "support/VariantValues.h"

namespace zentaro::testing {
namespace {

TEST(UsersAndRolesTest, UserFixtureHoldsTheRecordAndElementOrder) {
    TUser user(nullptr);
    SetFixtureFrame(user);
    user.USERNAME = "sa";
    user.DESCRIPTION = "d";
    user.NOTES = "n";
    user.GENERATE = true;
    ExpectFixture(user,
                  std::string("86 00 ") + kFixtureFrameHex +
                      " E8 03 03 00 00 00 73 61 00"  // 1000 USERNAME
                      " E9 03 02 00 00 00 64 00"     // 1001 DESCRIPTION
                      " EB 03 02 00 00 00 6E 00"     // 1003 NOTES before 1002
                      " EA 03 01"                    // 1002 GENERATE
                      " F5 01",
                  FixtureXml("USER", {"<USERNAME>sa</USERNAME>", "<GENERATE>1</GENERATE>",
                                      "<DESCRIPTION><![CDATA[d]]></DESCRIPTION>", "<NOTES><![CDATA[n]]></NOTES>"}));
}

TEST(UsersAndRolesTest, RoleAndMembershipFixtures) {
    TUserRole role(nullptr);
    SetFixtureFrame(role);
    role.USERROLENAME = "r";
    role.GENERATE = true;
    role.DESCRIPTION = "d";
    role.NOTES = "n";
    ExpectFixture(role,
                  std::string("84 00 ") + kFixtureFrameHex +
                      " E8 03 02 00 00 00 72 00"  // 1000 USERROLENAME
                      " E9 03 01"                 // 1001 GENERATE
                      " EA 03 02 00 00 00 64 00"  // 1002 DESCRIPTION
                      " EB 03 02 00 00 00 6E 00"  // 1003 NOTES
                      " F5 01",
                  FixtureXml("USERROLE", {"<USERROLENAME>r</USERROLENAME>", "<DESCRIPTION><![CDATA[d]]></DESCRIPTION>",
                                          "<NOTES><![CDATA[n]]></NOTES>", "<GENERATE>1</GENERATE>"}));

    TUserRoleUser member(nullptr);
    SetFixtureFrame(member);
    member.USERID = 5;
    member.ROLEID = 6;
    ExpectFixture(member,
                  std::string("87 00 ") + kFixtureFrameHex +
                      " E8 03 05 00 00 00"  // 1000 USERID
                      " E9 03 06 00 00 00"  // 1001 ROLEID
                      " F5 01",
                  FixtureXml("USERROLEUSER", {"<ROLEID>6</ROLEID>", "<USERID>5</USERID>"}));
}

TEST(UsersAndRolesTest, EveryFieldSurvivesBothForms) {
    TUser user(nullptr);
    user.ID = -7;
    user.NAME = "\x8A\x9A\xF8 <&>";  // Šš ř
    user.USERNAME = "u\xE8\xEC";
    user.DESCRIPTION = "two\r\nlines ]]> here";
    user.NOTES = "a\r\n\r\nb\r\n";
    user.GENERATE = true;
    ExpectStoredFormsKeepEveryField(user);

    TUserRole role(nullptr);
    role.ID = 2147483647;
    role.NAME = "\xC8role";
    role.USERROLENAME = "padded ";  // the tag-text parser drops leading blanks
    role.GENERATE = true;
    role.DESCRIPTION = "x\r\ny";
    role.NOTES = "\xFE";
    ExpectStoredFormsKeepEveryField(role);

    TUserRoleUser member(nullptr);
    member.ID = 256;
    member.USERID = -1;
    member.ROLEID = 255;
    ExpectStoredFormsKeepEveryField(member);
}

TEST(UsersAndRolesTest, AssignCopiesEveryField) {
    TUser user(nullptr);
    user.ID = 4;
    user.USERNAME = "sa";
    user.DESCRIPTION = "d";
    user.NOTES = "n";
    user.GENERATE = true;
    TUser userCopy(nullptr);
    userCopy.Assign(user);
    EXPECT_EQ(RecordBytes(userCopy), RecordBytes(user));

    TUserRole role(nullptr);
    role.USERROLENAME = "r";
    role.GENERATE = true;
    role.DESCRIPTION = "d";
    role.NOTES = "n";
    TUserRole roleCopy(nullptr);
    roleCopy.Assign(role);
    EXPECT_EQ(RecordBytes(roleCopy), RecordBytes(role));

    TUserRoleUser member(nullptr);
    member.USERID = 1;
    member.ROLEID = 2;
    TUserRoleUser memberCopy(nullptr);
    memberCopy.Assign(member);
    EXPECT_EQ(RecordBytes(memberCopy), RecordBytes(member));
}

TEST(UsersAndRolesTest, RoleEqualityTrimsTheRoleNameButKeepsItsCase) {
    struct Case {
        const char* otherName;
        bool otherGenerate;
        const char* otherNotes;
        bool equal;
    };
    const Case cases[] = {
        {"Admin", true, "other notes", true},                              // notes and description are not compared
        {"Admin  ", true, "", true},                                       // blanks at the ends
        {" Admin", true, "", true},           {"admin", true, "", false},  // case counts
        {"Admin", false, "", false},
    };
    for (const Case& c : cases) {
        TUserRole a(nullptr);
        a.NAME = "role";
        a.USERROLENAME = "Admin";
        a.GENERATE = true;
        TUserRole b(nullptr);
        b.NAME = "role";
        b.USERROLENAME = c.otherName;
        b.GENERATE = c.otherGenerate;
        b.NOTES = c.otherNotes;
        b.DESCRIPTION = "different";
        EXPECT_EQ(a.IsEqual(b), c.equal) << "'" << c.otherName << "'";
    }
    TUserRole renamed(nullptr);
    renamed.NAME = "other";
    renamed.USERROLENAME = "Admin";
    TUserRole original(nullptr);
    original.NAME = "role";
    original.USERROLENAME = "Admin";
    EXPECT_FALSE(original.IsEqual(renamed));  // the base comparison still holds
}

TEST(UsersAndRolesTest, ScriptMembersWriteWithoutTheReadOnlyCheck) {
    FakeModel model;
    model.readOnly = true;
    TUser user(&model);
    EXPECT_TRUE(PutProp(user, "UserName", Str("sa")).Succeeded());
    EXPECT_TRUE(PutProp(user, "Description", Str("d")).Succeeded());
    EXPECT_TRUE(PutProp(user, "notes", Str("n")).Succeeded());
    EXPECT_TRUE(PutProp(user, "Generate", Variant::FromBool(true)).Succeeded());
    EXPECT_EQ(user.USERNAME, "sa");
    EXPECT_EQ(user.DESCRIPTION, "d");
    EXPECT_EQ(user.NOTES, "n");
    EXPECT_TRUE(user.GENERATE);
    EXPECT_EQ(GetProp(user, "USERNAME").value, Str("sa"));
    // The inherited Name still makes it.
    ExpectScriptError(PutProp(user, "Name", Str("x")), "Readonly property", "NAME");

    TUserRole role(&model);
    EXPECT_TRUE(PutProp(role, "UserRoleName", Str("r")).Succeeded());
    EXPECT_TRUE(PutProp(role, "Generate", Variant::FromBool(true)).Succeeded());
    EXPECT_EQ(GetProp(role, "UserRoleName").value, Str("r"));
    EXPECT_EQ(GetProp(role, "Generate").value, Variant::FromBool(true));
    EXPECT_EQ(GetProp(role, "InterfaceName").value, Str("IUserRole"));

    TUserRoleUser member(&model);
    member.USERID = 8;
    member.ROLEID = 9;
    EXPECT_EQ(GetProp(member, "UserId").value, Variant::FromI4(8));
    EXPECT_EQ(GetProp(member, "RoleId").value, Variant::FromI4(9));
    ExpectScriptError(PutProp(member, "RoleId", Variant::FromI4(1)), "Readonly property", "ROLEID");
    EXPECT_EQ(GetProp(member, "InterfaceName").value, Str("IUserRoleUser"));
}

TEST(UsersAndRolesTest, MembersFollowTheInheritedOnes) {
    TUser user(nullptr);
    const MemberTable& table = user.GetMemberTable();
    EXPECT_EQ(table.IndexOfName("InterfaceName"), 0);
    EXPECT_LT(table.IndexOfName("UserEditors"), table.IndexOfName("UserName"));
    EXPECT_EQ(table.At(table.Count() - 4).name, "USERNAME");
    EXPECT_EQ(table.At(table.Count() - 1).name, "GENERATE");
    EXPECT_EQ(TUserRole(nullptr).GetMemberTable().At(table.Count() - 4).name, "USERROLENAME");
}

TEST(UsersAndRolesTest, ListsMakeGeneratedUsersAndRoles) {
    FakeModel model;
    auto& users = model.MakeList<TList_Users>(ListKind::Users);
    auto& roles = model.MakeList<TList_UserRole>(ListKind::UserRoles);
    auto& members = model.MakeList<TList_UserRoleUsers>(ListKind::UserRoleUsers);
    EXPECT_FALSE(TUser(nullptr).GENERATE);
    EXPECT_FALSE(TUserRole(nullptr).GENERATE);
    EXPECT_TRUE(users.NewTypedItem()->GENERATE);
    EXPECT_TRUE(users.AddNew()->GENERATE);
    EXPECT_TRUE(roles.AddNew()->GENERATE);
    EXPECT_EQ(members.AddNew()->ID, 1);
    EXPECT_EQ(users.ItemClassToken(), 134);
    EXPECT_EQ(roles.ItemClassToken(), 132);
    EXPECT_EQ(members.ItemClassToken(), 135);
}

}  // namespace
}  // namespace zentaro::testing
