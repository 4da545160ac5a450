#include <gtest/gtest.h>

#include "model/lists/TList_atrib.h"
#include "model/lists/TList_dict.h"
#include "model/lists/TList_typ.h"
#include "model/objects/ObjectTestSupport.h"

// What scripts and automation clients see of attributes, and the operations behind it.
namespace zentaro::testing {
namespace {

// A model with table ORDERS (entity 1), a dictionary type (ID 1) and two data types.
class AttributeModel : public ::testing::Test {
protected:
    AttributeModel() {
        model.entityTableNames[1] = "ORDERS";
        auto& types = model.MakeList<TList_typ>(ListKind::DataTypes);
        TTyp* varchar = types.AddNew();
        varchar->PHNAME = "VARCHAR";
        varchar->LLENGTH = true;
        TTyp* money = types.AddNew();
        money->PHNAME = "MONEY";
        auto& dicts = model.MakeList<TList_dict>(ListKind::DictTypes);
        dict = dicts.AddNew();
        dict->DATATYPEID = money->ID;
        dict->DEFAULT = "0";
        dict->CHECK = "%colname% >= 0";
        dict->USERDATATYPE = "dom_money";
        attr.ENTITYID = 1;
        attr.COLNAME = "ID";
        attr.DATATYPEID = varchar->ID;
        attr.LENGTH = 20;
    }

    FakeModel model;
    TDict_item* dict = nullptr;
    TAtribut attr{&model};
};

TEST_F(AttributeModel, DefaultAndCheckFallBackToTheDictionaryTypeUnlessOverridden) {
    attr.DEFAULT = "1";
    attr.CHECK = "%TableName%.%COLNAME% > 1";
    EXPECT_EQ(Get(attr, "Default"), Str("1"));
    EXPECT_EQ(Get(attr, "Check"), Str("ORDERS.ID > 1"));

    attr.DICTTYPEID = dict->ID;
    EXPECT_EQ(Get(attr, "Default"), Str("0"));
    EXPECT_EQ(Get(attr, "Check"), Str("ID >= 0"));
    // The same text with its placeholders, for an alter script to fill with names written as SQL.
    EXPECT_EQ(Get(attr, "CheckSource"), Str("%colname% >= 0"));
    EXPECT_EQ(Get(attr, "OwnCheckSource"), Str("%TableName%.%COLNAME% > 1"));
    EXPECT_EQ(Get(attr, "DefaultSource"), Str("0"));
    EXPECT_TRUE(Put(attr, "OverrideDefault", Bool(true)).Succeeded());
    EXPECT_EQ(Get(attr, "Default"), Str("1"));
    EXPECT_EQ(Get(attr, "Check"), Str("ID >= 0"));
    attr.OVERRIDECHECK = true;
    EXPECT_EQ(Get(attr, "Check"), Str("ORDERS.ID > 1"));
    EXPECT_EQ(Get(attr, "CheckSource"), Str("%TableName%.%COLNAME% > 1"));

    attr.OVERRIDEDEFAULT = attr.OVERRIDECHECK = false;
    attr.DICTTYPEID = 99;  // names no dictionary type
    EXPECT_EQ(Get(attr, "Default"), Str(""));
    EXPECT_EQ(Get(attr, "Check"), Str(""));
    attr.DICTTYPEID = -1;
    EXPECT_EQ(Get(attr, "Default"), Str("1"));

    // Writing sets the own text; the type library answers it as stored.
    attr.DICTTYPEID = dict->ID;
    EXPECT_TRUE(Put(attr, "Default", Str("%colname%")).Succeeded());
    EXPECT_EQ(attr.DEFAULT, "%colname%");
    EXPECT_EQ(attr.Invoke(10, kDispatchPropertyGet, {}, true).value, Str("%colname%"));  // AttrDefault
    EXPECT_EQ(attr.Invoke(11, kDispatchPropertyGet, {}, true).value, Str("%TableName%.%COLNAME% > 1"));
}

TEST_F(AttributeModel, ConstraintNamesExpandTheirOwnTexts) {
    attr.UNIQUECONSTRAINT = "UQ_%tablename%_%colname%";
    attr.DEFAULTCONSTRAINT = "DF_%COLNAME%";
    attr.CHECKCONSTRAINT = "CK";
    EXPECT_EQ(Get(attr, "UniqueConstraint"), Str("UQ_ORDERS_ID"));
    EXPECT_EQ(Get(attr, "DefaultConstraint"), Str("DF_ID"));
    EXPECT_EQ(Get(attr, "CheckConstraint"), Str("CK"));
    EXPECT_TRUE(Put(attr, "CheckConstraint", Str("CK_%colname%")).Succeeded());
    EXPECT_EQ(attr.CHECKCONSTRAINT, "CK_%colname%");
    EXPECT_EQ(attr.Invoke(23, kDispatchPropertyGet, {}, true).value, Str("UQ_%tablename%_%colname%"));

    // Values go in whole; an entity the model lacks leaves its placeholder.
    attr.COLNAME = std::string(300, 'c');
    EXPECT_EQ(attr.ExpandMacros("%colname%"), attr.COLNAME);
    attr.ENTITYID = 7;
    EXPECT_EQ(attr.ExpandMacros("UQ_%tablename%"), "UQ_%tablename%");
    TAtribut free(nullptr);
    free.COLNAME = "X";
    EXPECT_EQ(free.ExpandMacros("%tablename%.%colname%"), "%tablename%.X");
}

TEST_F(AttributeModel, UserDataTypeAndSqlDataType) {
    attr.USERDATATYPE = "own";
    EXPECT_EQ(Get(attr, "UserDataType"), Str("own"));
    EXPECT_EQ(Get(attr, "SQLDataType"), Str("VARCHAR(20)"));
    attr.DICTTYPEID = dict->ID;
    EXPECT_EQ(Get(attr, "UserDataType"), Str("dom_money"));
    EXPECT_EQ(Get(attr, "SQLDataType"), Str("MONEY"));
    EXPECT_TRUE(Put(attr, "UserDataType", Str("mine")).Succeeded());
    EXPECT_EQ(attr.USERDATATYPE, "mine");
    EXPECT_EQ(Get(attr, "UserDataType"), Str("dom_money"));
    attr.DICTTYPEID = 42;
    EXPECT_EQ(Get(attr, "UserDataType"), Str(""));
    EXPECT_EQ(Get(attr, "SQLDataType"), Str(""));
}

TEST_F(AttributeModel, ReadOnlyModelRefusesTheCheckedSetters) {
    model.readOnly = true;
    for (const char* member : {"PK", "EntityId", "DataTypeId", "DictTypeId", "Unique"}) {
        const Variant value = std::string(member) == "PK" || std::string(member) == "Unique" ? Bool(true) : I4(9);
        std::string upper = member;
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        ExpectScriptError(Put(attr, member, value), "Readonly property", upper);
    }
    const struct {
        DispId id;
        const char* name;
        Variant value;
    } checked[] = {{4, "OIDENT", I4(9)},   {5, "OIDFKREL", I4(9)},        {6, "OIDFKATTR", I4(9)},
                   {7, "OIDFKENT", I4(9)}, {8, "ATTRROLENAME", Str("r")}, {16, "ATTRPK", Bool(true)},
                   {20, "OIDTYPE", I4(9)}, {21, "OIDDICT", I4(9)}};
    for (const auto& c : checked) {
        ExpectScriptError(attr.Invoke(c.id, kDispatchPropertyPut, {c.value}, false), "Readonly property", c.name);
    }
    EXPECT_FALSE(attr.PK);
    EXPECT_FALSE(attr.UNIQUE);
    EXPECT_EQ(attr.ENTITYID, 1);
    EXPECT_EQ(attr.ROLENAME, "");
    EXPECT_EQ(attr.DICTTYPEID, 0);

    // The others write freely.
    EXPECT_TRUE(Put(attr, "ColName", Str("C")).Succeeded());
    EXPECT_TRUE(Put(attr, "NotNull", Bool(true)).Succeeded());
    EXPECT_TRUE(attr.Invoke(22, kDispatchPropertyPut, {Bool(true)}, false).Succeeded());  // AttrUnique
    EXPECT_TRUE(attr.Invoke(14, kDispatchPropertyPut, {Str("d3")}, false).Succeeded());   // AttrDef3
    EXPECT_EQ(attr.COLNAME, "C");
    EXPECT_TRUE(attr.UNIQUE);
    EXPECT_EQ(attr.DEF3, "d3");
    ExpectScriptError(Put(attr, "ForcedPk", Bool(true)), "Readonly property", "FORCEDPK");
}

TEST_F(AttributeModel, ScriptPkIgnoresTheForcedFlagTypeLibraryDoesNot) {
    attr.SetForcedPK(true);
    EXPECT_TRUE(attr.Invoke(16, kDispatchPropertyPut, {Bool(false)}, false).Succeeded());
    EXPECT_TRUE(attr.PK);
    EXPECT_EQ(attr.Invoke(16, kDispatchPropertyGet, {}, true).value, Bool(true));
    EXPECT_TRUE(Put(attr, "PK", Bool(false)).Succeeded());
    EXPECT_FALSE(attr.PK);
    EXPECT_EQ(Get(attr, "ForcedPk"), Bool(true));
}

TEST_F(AttributeModel, TypeLibraryReadsFieldsAsStored) {
    attr.SetForeignKey(6, 0, 3);
    attr.ROLENAME = "Buyer";
    EXPECT_EQ(attr.Invoke(25, kDispatchPropertyGet, {}, true).value, Bool(false));  // AttrFk: RELATIONFKID only
    attr.RELATIONFKID = 8;
    const struct {
        DispId id;
        Variant value;
    } reads[] = {{4, I4(1)},   {5, I4(8)},  {6, I4(6)},        {7, I4(3)},  {8, Str("Buyer")}, {9, Str("ID")},
                 {18, I4(20)}, {19, I4(0)}, {17, Bool(false)}, {21, I4(0)}, {25, Bool(true)}};
    for (const auto& r : reads) {
        EXPECT_EQ(attr.Invoke(r.id, kDispatchPropertyGet, {}, true).value, r.value) << r.id;
    }
    EXPECT_EQ(Get(attr, "InterfaceName"), Str("IAttribute"));
}

TEST_F(AttributeModel, TypeOperations) {
    TTyp date(nullptr);
    date.ID = 8;
    date.DEFAULTLENGTH = 3;
    date.DEFAULTDECIMAL = 1;
    attr.SetDataType(date);
    EXPECT_EQ(attr.DATATYPEID, 8);
    EXPECT_EQ(attr.LENGTH, 3);
    EXPECT_EQ(attr.DECIMAL, 1);

    attr.DICTTYPEID = dict->ID;
    TTyp other(nullptr);
    other.ID = 9;
    attr.SetDataType(other);  // the dictionary type supplies the type
    EXPECT_EQ(attr.DATATYPEID, 8);

    TTyp varchar(nullptr);
    varchar.ID = 2;
    varchar.LLENGTH = true;
    varchar.MAXLENGTH = 10;
    attr.LENGTH = 50;
    attr.ConvertDataType(varchar, varchar);
    EXPECT_EQ(attr.DATATYPEID, 2);
    EXPECT_EQ(attr.LENGTH, 10);
}

TEST(TAtributMembersTest, NamesAndNewAttribute) {
    TAtribut a(nullptr);
    EXPECT_EQ(a.ENTITYID + a.DATATYPEID + a.DICTTYPEID + a.ATTRFKID + a.RELATIONFKID + a.ENTITYFKID, 0);
    EXPECT_FALSE(a.PK || a.FORCEDPK || a.IsForeignKey());
    a.NAME = "ID";
    EXPECT_EQ(a.GetPhysicalName(), "");
    EXPECT_EQ(a.GetRoleQualifiedName(), "ID");
    a.ROLENAME = "Buyer";
    EXPECT_EQ(a.GetRoleQualifiedName(), "Buyer.ID");
    EXPECT_EQ(a.GetRoleNameOrName(), "Buyer");
    a.ROLENAME = "  ";
    EXPECT_EQ(a.GetRoleNameOrName(), "ID");

    TAtribut b(nullptr);
    TAtribut c(nullptr);
    b.NAME = "OrderId";
    b.ROLENAME = "Buyer";
    c.NAME = "CustomerId";
    c.ROLENAME = "buyer ";
    EXPECT_TRUE(a.SameName(b, c));
    c.ROLENAME = "";
    EXPECT_FALSE(a.SameName(b, c));

    EXPECT_EQ(OwnMemberNames(TAtribut::ClassMembers(), TBase::ClassMembers()),
              (std::vector<std::string>{"PK",
                                        "FK",
                                        "FORCEDPK",
                                        "ENTITYID",
                                        "DATATYPEID",
                                        "DICTTYPEID",
                                        "ATTRFKID",
                                        "RELATIONFKID",
                                        "ENTITYFKID",
                                        "COUNTFK",
                                        "ATTRFKCOUNT",
                                        "RELATIONFKCOUNT",
                                        "ENTITYFKCOUNT",
                                        "LENGTH",
                                        "DECIMAL",
                                        "NOTNULL",
                                        "UNIQUE",
                                        "COLNAME",
                                        "ROLENAME",
                                        "DEFAULT",
                                        "CHECK",
                                        "UNIQUECONSTRAINT",
                                        "DEFAULTCONSTRAINT",
                                        "CHECKCONSTRAINT",
                                        "DEF",
                                        "DEF2",
                                        "USERDATATYPE",
                                        "DESCRIPTION",
                                        "NOTES",
                                        "SQLDATATYPE",
                                        "OVERRIDECHECK",
                                        "OVERRIDEDEFAULT",
                                        "DEFAULTSOURCE",
                                        "CHECKSOURCE",
                                        "OWNCHECKSOURCE"}));
}

TEST(TAtributMembersTest, VariablesWithDefaultsKeepTheStoredOnes) {
    FakeModel model;
    TAtribut text(nullptr);
    text.NAME = "Owner";
    TAtribut check(nullptr);
    check.NAME = "Audit";
    TAtribut list(nullptr);
    list.NAME = "Kind";
    TAtribut other(nullptr);
    other.NAME = "Weird";
    TAtribut entityLevel(nullptr);
    entityLevel.NAME = "Table";
    model.userEdits = {{&text, UserEditLevel::Attribute, true, {0, "nobody", false}},
                       {&check, UserEditLevel::Attribute, true, {1, "1", true}},
                       {&list, UserEditLevel::Attribute, true, {2, "A", false}},
                       {&other, UserEditLevel::Attribute, true, {5, "x", false}},
                       {&entityLevel, UserEditLevel::Entity, true, {0, "t", false}}};
    TAtribut a(&model);
    a.UserVariables().SetLines({"owner me", "Extra 5"});
    TListVars& vars = a.GetVariablesWithDefaults();
    EXPECT_EQ(&vars, &a.UserVariables());
    EXPECT_TRUE(vars.Parsed());
    a.StoreUserVariables();
    // The stored variables survive and win over the editors' defaults.
    EXPECT_EQ(a.UserVariables().Lines(), (StringList{"owner me", "Extra 5", "Audit -1", "Kind A"}));
    EXPECT_EQ(a.UserVariables().GetBoolean("Audit"), true);

    EXPECT_EQ(Get(a, "CountUserEditors"), I4(4));
    EXPECT_EQ(Method(a, "UserEditors", {I4(1)}).value, Variant::FromDispatch(check.GetDispatch()));
}

}  // namespace
}  // namespace zentaro::testing
