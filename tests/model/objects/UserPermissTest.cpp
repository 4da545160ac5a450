#include <gtest/gtest.h>

#include "model/lists/TList_UserPermiss.h"
#include "support/DispatchCalls.h"
#include "support/FakeModel.h"
#include "support/StoredForms.h"

namespace zentaro::testing {
namespace {

struct Rights {
    bool select, insert, update, del, execute, dri;
    bool operator==(const Rights&) const = default;
};

Rights RightsOf(const TUserPermiss& p) {
    return {p.SELECT, p.INSERT, p.UPDATE, p.DELETE, p.EXECUTE, p.DRI};
}

// What each object type keeps of "every right".
struct Admitted {
    uint8_t objectType;
    Rights rights;
};
const Admitted kAdmitted[] = {
    {TUserPermiss::kObjectEntity, {true, true, true, true, false, true}},
    {TUserPermiss::kObjectProcedure, {false, false, false, false, true, false}},
    {TUserPermiss::kObjectTrigger, {false, false, false, false, true, false}},
    {TUserPermiss::kObjectView, {true, true, true, true, false, false}},
    {7, {false, false, false, false, false, false}},
};

TEST(UserPermissTest, GrantAllKeepsExactlyTheAdmittedRights) {
    for (const Admitted& a : kAdmitted) {
        TUserPermiss p(nullptr);
        p.OBJECTTYPE = a.objectType;
        p.GrantAll();
        EXPECT_EQ(RightsOf(p), a.rights) << int{a.objectType};
        EXPECT_TRUE(p.HasAllPermissions());
        const Rights checks = {p.CanSelect(), p.CanInsert(), p.CanUpdate(), p.CanDelete(), p.CanExecute(), p.CanDRI()};
        EXPECT_EQ(checks, a.rights);
        p.RevokeAll();
        EXPECT_FALSE(p.HasAnyPermission());
    }
}

TEST(UserPermissTest, SettersStoreOnlyAdmittedRightsAndAnswerWhatTheyStored) {
    TUserPermiss p(nullptr);
    p.OBJECTTYPE = TUserPermiss::kObjectProcedure;
    EXPECT_FALSE(p.SetSelect(true));
    EXPECT_FALSE(p.SELECT);
    EXPECT_TRUE(p.SetExecute(true));
    EXPECT_TRUE(p.EXECUTE);
    p.SELECT = true;  // a right not admitted does not count for "all"...
    EXPECT_TRUE(p.HasAllPermissions());
    EXPECT_TRUE(p.HasAnyPermission());
    p.EXECUTE = false;
    EXPECT_FALSE(p.HasAllPermissions());
    EXPECT_TRUE(p.HasAnyPermission());  // ...but does for "any"
}

TEST(UserPermissTest, HasAllPermissionsOfATriggerNeedsOnlyExecute) {
    TUserPermiss p(nullptr);
    p.OBJECTTYPE = TUserPermiss::kObjectTrigger;
    p.EXECUTE = true;
    p.SELECT = false;
    p.DRI = true;
    EXPECT_TRUE(p.HasAllPermissions());
}

TEST(UserPermissTest, FixtureHoldsTheRecordAndElementOrder) {
    TUserPermiss p(nullptr);
    SetFixtureFrame(p);
    p.OBJECTID = 9;
    p.OWNERID = 4;
    p.OBJECTTYPE = TUserPermiss::kObjectView;
    p.OWNERTYPE = TUserPermiss::kOwnerUser;
    p.SELECT = true;
    p.UPDATE = true;
    ExpectFixture(p,
                  std::string("85 00 ") + kFixtureFrameHex +
                      " EE 03 09 00 00 00"  // 1006 OBJECTID
                      " EF 03 04 00 00 00"  // 1007 OWNERID
                      " F0 03 03 00 00 00"  // 1008 OBJECTTYPE as 32 bits
                      " F1 03 01 00 00 00"  // 1009 OWNERTYPE
                      " EB 03 01"           // 1003 SELECT
                      " E9 03 00"           // 1001 INSERT
                      " EA 03 01"           // 1002 UPDATE
                      " ED 03 00"           // 1005 DELETE
                      " E8 03 00"           // 1000 EXECUTE
                      " EC 03 00"           // 1004 DRI
                      " F5 01",
                  FixtureXml("USERPERMISS",
                             {"<OBJECTID>9</OBJECTID>", "<OWNERID>4</OWNERID>", "<OBJECTTYPE>3</OBJECTTYPE>",
                              "<OWNERTYPE>1</OWNERTYPE>", "<SELECT>1</SELECT>", "<INSERT>0</INSERT>",
                              "<UPDATE>1</UPDATE>", "<DELETE>0</DELETE>", "<EXECUTE>0</EXECUTE>", "<DRI>0</DRI>"}));
}

TEST(UserPermissTest, EveryFieldSurvivesBothForms) {
    for (const Admitted& a : kAdmitted) {
        TUserPermiss p(nullptr);
        p.ID = -3;
        p.NAME = "\x8A\xE8";
        p.OBJECTID = -2147483647 - 1;
        p.OWNERID = 256;
        p.OBJECTTYPE = a.objectType;
        p.OWNERTYPE = 255;
        p.GrantAll();
        ExpectStoredFormsKeepEveryField(p);
    }
}

TEST(UserPermissTest, BinaryRecordKeepsRightsTheTypeDoesNotAdmitUntilAssign) {
    TUserPermiss stored(nullptr);
    stored.OBJECTTYPE = TUserPermiss::kObjectProcedure;
    stored.SELECT = true;
    stored.EXECUTE = true;
    TUserPermiss read(nullptr);
    ReadRecord(read, RecordBytes(stored));
    EXPECT_TRUE(read.SELECT);  // no check on reading
    TUserPermiss copy(nullptr);
    copy.Assign(read);
    EXPECT_FALSE(copy.SELECT);
    EXPECT_TRUE(copy.EXECUTE);
    EXPECT_EQ(copy.OBJECTTYPE, TUserPermiss::kObjectProcedure);
}

TEST(UserPermissTest, AssignCopiesTheReferencesBeforeTheRights) {
    TUserPermiss source(nullptr);
    source.OBJECTID = 5;
    source.OWNERID = 6;
    source.OBJECTTYPE = TUserPermiss::kObjectEntity;
    source.OWNERTYPE = TUserPermiss::kOwnerUser;
    source.GrantAll();
    TUserPermiss target(nullptr);
    target.OBJECTTYPE = TUserPermiss::kObjectTrigger;  // the target's old type must not filter
    target.Assign(source);
    EXPECT_EQ(RecordBytes(target), RecordBytes(source));
}

TEST(UserPermissTest, BinaryTypeBytesKeepTheLowByte) {
    TUserPermiss p(nullptr);
    ReadRecord(p, HexBytes(std::string("85 00 ") + kFixtureFrameHex + " F0 03 03 01 00 00 F1 03 FF FF FF FF F5 01"));
    EXPECT_EQ(p.OBJECTTYPE, 3);
    EXPECT_EQ(p.OWNERTYPE, 255);
}

TEST(UserPermissTest, XmlRightsAreCheckedAgainstTheElementsTypeWhereverItStands) {
    struct Case {
        const char* text;
        Rights rights;
    };
    const Case cases[] = {
        // rights written before the type are kept
        {"<USERPERMISS><SELECT>1</SELECT><DRI>1</DRI><OBJECTTYPE>0</OBJECTTYPE></USERPERMISS>",
         {true, false, false, false, false, true}},
        {"<USERPERMISS><EXECUTE>1</EXECUTE><OBJECTTYPE>1</OBJECTTYPE><SELECT>1</SELECT></USERPERMISS>",
         {false, false, false, false, true, false}},
        // a view admits no DRI, in either order
        {"<USERPERMISS><OBJECTTYPE>3</OBJECTTYPE><DRI>1</DRI><DELETE>1</DELETE></USERPERMISS>",
         {false, false, false, true, false, false}},
        {"<USERPERMISS><DRI>1</DRI><INSERT>1</INSERT><OBJECTTYPE>3</OBJECTTYPE></USERPERMISS>",
         {false, true, false, false, false, false}},
        // without a type element the entity type of a new permission applies
        {"<USERPERMISS><EXECUTE>1</EXECUTE><UPDATE>1</UPDATE></USERPERMISS>",
         {false, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        TUserPermiss p(nullptr);
        ReadXmlText(p, c.text);
        EXPECT_EQ(RightsOf(p), c.rights) << c.text;
    }
}

TEST(UserPermissTest, XmlTypeOutsideTheByteKeepsTheLowByte) {
    TUserPermiss p(nullptr);
    ReadXmlText(p, "<USERPERMISS><OBJECTTYPE>259</OBJECTTYPE><OWNERTYPE>-255</OWNERTYPE></USERPERMISS>");
    EXPECT_EQ(p.OBJECTTYPE, 3);
    EXPECT_EQ(p.OWNERTYPE, 1);
}

TEST(UserPermissTest, ScriptSettersStoreThroughTheAdmissionCheck) {
    FakeModel model;
    model.readOnly = true;  // rights are not identifying values: no read-only check
    TUserPermiss p(&model);
    p.OBJECTTYPE = TUserPermiss::kObjectView;
    const char* names[] = {"Select", "Insert", "Update", "Delete", "Execute", "DRI"};
    for (const char* name : names) {
        EXPECT_TRUE(PutProp(p, name, Variant::FromBool(true)).Succeeded()) << name;
    }
    EXPECT_EQ(RightsOf(p), (Rights{true, true, true, true, false, false}));
    EXPECT_EQ(GetProp(p, "Update").value, Variant::FromBool(true));
    EXPECT_EQ(GetProp(p, "DRI").value, Variant::FromBool(false));
    EXPECT_EQ(GetProp(p, "CanDRI").value, Variant::FromBool(false));
    EXPECT_EQ(GetProp(p, "CanSelect").value, Variant::FromBool(true));
    EXPECT_TRUE(PutProp(p, "select", Variant::FromBool(false)).Succeeded());
    EXPECT_FALSE(p.SELECT);
    // The getters answer the stored right, admitted or not.
    p.EXECUTE = true;
    EXPECT_EQ(GetProp(p, "Execute").value, Variant::FromBool(true));

    p.OBJECTID = 12;
    p.OWNERTYPE = 1;
    EXPECT_EQ(GetProp(p, "ObjectId").value, Variant::FromI4(12));
    EXPECT_EQ(GetProp(p, "ObjectType").value, Variant::FromI4(3));
    EXPECT_EQ(GetProp(p, "OwnerType").value, Variant::FromI4(1));
    ExpectScriptError(PutProp(p, "ObjectType", Variant::FromI4(0)), "Readonly property", "OBJECTTYPE");
    ExpectScriptError(PutProp(p, "CanExecute", Variant::FromBool(true)), "Readonly property", "CANEXECUTE");
    EXPECT_EQ(GetProp(p, "InterfaceName").value, Variant::FromString("IUserPermiss"));
}

TEST(UserPermissTest, MembersAreRegisteredInOrderAfterTheInheritedOnes) {
    const MemberTable& table = TUserPermiss::ClassMembers();
    const char* own[] = {"OBJECTID",  "OWNERID",   "OBJECTTYPE", "OWNERTYPE", "SELECT",    "INSERT",
                         "UPDATE",    "DELETE",    "EXECUTE",    "DRI",       "CANSELECT", "CANINSERT",
                         "CANUPDATE", "CANDELETE", "CANEXECUTE", "CANDRI"};
    const int first = table.Count() - 16;
    EXPECT_EQ(first, TBase::ClassMembers().Count());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(table.At(first + i).name, own[i]);
    }
    EXPECT_NE(MembersText(table).find("PROPERTY SELECT ZNST_BOOL\r\n"), std::string::npos);
}

TEST(UserPermissTest, AnyTwoPermissionsAreEqualAndTypeNamesCoverFourTypes) {
    TUserPermiss a(nullptr);
    TUserPermiss b(nullptr);
    a.OBJECTTYPE = 0;
    a.GrantAll();
    b.ID = 5;
    b.NAME = "other";
    EXPECT_TRUE(a.IsEqual(b));

    const char* names[] = {"Entity", "Procedure", "Trigger", "View"};
    for (uint8_t type = 0; type < 4; ++type) {
        TUserPermiss p(nullptr);
        p.OBJECTTYPE = type;
        std::string text = "kept";
        p.GetObjectTypeName(text);
        EXPECT_EQ(text, names[type]);
    }
    TUserPermiss other(nullptr);
    other.OBJECTTYPE = 7;
    std::string text = "kept";
    other.GetObjectTypeName(text);
    EXPECT_EQ(text, "kept");
}

TEST(UserPermissTest, ListCreatesPermissions) {
    FakeModel model;
    auto& list = model.MakeList<TList_UserPermiss>(ListKind::UserPermiss);
    EXPECT_EQ(list.ItemClassToken(), 133);
    const TUserPermiss* p = list.AddNew();
    EXPECT_EQ(p->ID, 1);
    EXPECT_EQ(p->Owner(), &model);
    EXPECT_FALSE(p->HasAnyPermission());
}

}  // namespace
}  // namespace zentaro::testing
