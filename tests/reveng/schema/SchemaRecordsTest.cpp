#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SchemaFixture.h"
#include "model/common/Cp1250.h"

namespace zentaro::testing {
namespace {

constexpr const char* kTypeError = "Internal error: Argument is not of the expected type";

enum Rule { kEmpty, kRefused };

struct Property {
    const char* name;
    ZnstType type;
    Rule null;
    bool startsTrue = false;
};

struct RecordClass {
    const char* add;
    const char* interfaceName;
    std::vector<Property> properties;  // besides ID and Description, which every record has
};

constexpr ZnstType S = ZNST_STRING;
constexpr ZnstType I = ZNST_INT;
constexpr ZnstType B = ZNST_BOOL;

const std::vector<Property> kPermissionProperties = {{"ObjectCatalog", S, kRefused}, {"ObjectSchema", S, kRefused},
                                                     {"ObjectName", S, kRefused},    {"ObjectType", I, kRefused},
                                                     {"Execute", B, kRefused},       {"Insert", B, kRefused},
                                                     {"Update", B, kRefused},        {"Select", B, kRefused},
                                                     {"DRI", B, kRefused},           {"Delete", B, kRefused}};

std::vector<Property> Permission(std::vector<Property> owner) {
    std::vector<Property> all = kPermissionProperties;
    all.insert(all.end(), owner.begin(), owner.end());
    return all;
}

const std::vector<RecordClass> kClasses = {
    {"AddDictType",
     "ISchemaDictType",
     {{"DictTypeName", S, kEmpty},
      {"DataType", I, kEmpty},
      {"Length", I, kEmpty},
      {"Decimal", I, kEmpty},
      {"Check", S, kEmpty},
      {"Default", S, kEmpty},
      {"Def", S, kRefused},
      {"Def2", S, kRefused},
      {"UserDataType", S, kRefused}}},
    {"AddTable",
     "ISchemaTable",
     {{"TableCatalog", S, kEmpty},
      {"TableSchema", S, kEmpty},
      {"TableName", S, kEmpty},
      {"Storage", S, kRefused},
      {"Selected", B, kRefused},
      {"X", I, kRefused},
      {"Y", I, kRefused},
      {"Color", I, kRefused},
      {"Others", S, kRefused}}},
    {"AddColumn",
     "ISchemaColumn",
     {{"ORDINAL", I, kEmpty},
      {"TABLECATALOG", S, kEmpty},
      {"TABLESCHEMA", S, kEmpty},
      {"TABLENAME", S, kEmpty},
      {"COLUMNNAME", S, kEmpty},
      {"DATATYPE", I, kRefused},
      {"DICTTYPENAME", S, kEmpty},
      {"UserDataType", S, kRefused},
      {"LENGTH", I, kEmpty},
      {"DECIMAL", I, kEmpty},
      {"NULLABLE", B, kEmpty},
      {"DEFAULT", S, kEmpty},
      {"DefaultConstraintName", S, kRefused},
      {"DEF", S, kRefused},
      {"DEF2", S, kRefused},
      {"OverrideCheck", B, kEmpty},
      {"OverrideDefault", B, kEmpty}}},
    {"AddPrimaryKey",
     "ISchemaPrimaryKey",
     {{"Ordinal", I, kEmpty},
      {"TableCatalog", S, kEmpty},
      {"TableSchema", S, kEmpty},
      {"TableName", S, kEmpty},
      {"ColumnName", S, kEmpty},
      {"PkName", S, kEmpty}}},
    {"AddForeignKey",
     "ISchemaForeignKey",
     {{"Ordinal", I, kEmpty},
      {"PkTableCatalog", S, kEmpty},
      {"PkTableSchema", S, kEmpty},
      {"PkTableName", S, kEmpty},
      {"PkColumnName", S, kEmpty},
      {"FkTableCatalog", S, kEmpty},
      {"FkTableSchema", S, kEmpty},
      {"FkTableName", S, kEmpty},
      {"FkColumnName", S, kEmpty},
      {"PkName", S, kEmpty},
      {"FkName", S, kEmpty},
      {"UpdateRule", S, kEmpty},
      {"DeleteRule", S, kEmpty}}},
    {"AddUniqueConstraint",
     "ISchemaUniqueConstraint",
     {{"Ordinal", I, kEmpty},
      {"TableCatalog", S, kEmpty},
      {"TableSchema", S, kEmpty},
      {"TableName", S, kEmpty},
      {"ConstraintName", S, kEmpty},
      {"ColumnName", S, kEmpty},
      {"DescendingColumn", B, kRefused}}},
    {"AddIndex",
     "ISchemaIndex",
     {{"Ordinal", I, kEmpty},
      {"TableCatalog", S, kEmpty},
      {"TableSchema", S, kEmpty},
      {"TableName", S, kEmpty},
      {"IndexName", S, kEmpty},
      {"ColumnName", S, kEmpty},
      {"ExprType", B, kRefused},
      {"Expression", S, kRefused},
      {"Filter", S, kRefused},
      {"Unique", B, kEmpty},
      {"DescendingIndex", B, kEmpty},
      {"DescendingColumn", B, kEmpty},
      {"Clustered", B, kEmpty},
      {"Storage", S, kRefused},
      {"CaseSensitive", B, kRefused}}},
    {"AddColumnCheckConstraint",
     "ISchemaColumnCheckConstraint",
     {{"ConstraintName", S, kEmpty},
      {"TableCatalog", S, kEmpty},
      {"TableSchema", S, kEmpty},
      {"TableName", S, kEmpty},
      {"ColumnName", S, kEmpty},
      {"Text", S, kEmpty}}},
    {"AddCheckConstraint",
     "ISchemaCheckConstraint",
     {{"ConstraintName", S, kEmpty},
      {"TableCatalog", S, kEmpty},
      {"TableSchema", S, kEmpty},
      {"TableName", S, kEmpty},
      {"Text", S, kEmpty}}},
    {"AddProcedure", "ISchemaProcedure", {{"ProcedureName", S, kEmpty}, {"Text", S, kEmpty}}},
    {"AddView", "ISchemaView", {{"ViewName", S, kEmpty}, {"Text", S, kEmpty}}},
    {"AddTrigger",
     "ISchemaTrigger",
     {{"TableCatalog", S, kEmpty},
      {"TableSchema", S, kEmpty},
      {"TableName", S, kEmpty},
      {"TriggerName", S, kEmpty},
      {"Text", S, kEmpty}}},
    {"AddTextObject",
     "ISchemaTextObject",
     {{"TextObjectName", S, kRefused}, {"Text", S, kRefused}, {"TextObjectType", I, kRefused}}},
    {"AddUser",
     "ISchemaUser",
     {{"UserCatalog", S, kRefused},
      {"UserSchema", S, kRefused},
      {"UserName", S, kRefused},
      {"Generate", B, kRefused, true}}},
    {"AddRole",
     "ISchemaRole",
     {{"RoleCatalog", S, kRefused},
      {"RoleSchema", S, kRefused},
      {"RoleName", S, kRefused},
      {"Generate", B, kRefused, true}}},
    {"AddRoleToUser",
     "ISchemaRoleUser",
     {{"RoleCatalog", S, kRefused},
      {"RoleSchema", S, kRefused},
      {"RoleName", S, kRefused},
      {"UserCatalog", S, kRefused},
      {"UserSchema", S, kRefused},
      {"UserName", S, kRefused}}},
    {"AddUserPermission", "ISchemaUserPermission",
     Permission({{"UserCatalog", S, kRefused}, {"UserSchema", S, kRefused}, {"UserName", S, kRefused}})},
    {"AddRolePermission", "ISchemaRolePermission",
     Permission({{"RoleCatalog", S, kRefused}, {"RoleSchema", S, kRefused}, {"RoleName", S, kRefused}})},
};

Variant EmptyOf(ZnstType type) {
    return type == S ? Variant::FromString("") : type == I ? Variant::FromI4(0) : Variant::FromBool(false);
}
Variant SampleOf(ZnstType type) {
    return type == S ? Variant::FromString("x") : type == I ? Variant::FromI4(42) : Variant::FromBool(true);
}
// A value of another type: a string for numbers and Booleans, an integer for strings.
Variant WrongTypeOf(ZnstType type) {
    return type == S ? Variant::FromI4(1) : Variant::FromString("1");
}

class RecordClassTest : public ::testing::TestWithParam<RecordClass> {};

TEST_P(RecordClassTest, AnswersItsInterfaceAndHasExactlyTheseProperties) {
    SchemaFixture f;
    TReTable& record = f.Add(GetParam().add);
    EXPECT_EQ(GetProp(record, "InterfaceName").value, Variant::FromString(GetParam().interfaceName));

    std::set<std::string> expected = {"ID", "DESCRIPTION"};
    for (const Property& p : GetParam().properties) {
        expected.insert(cp1250::UpperAscii(p.name));
    }
    std::set<std::string> registered;
    for (const MemberRecord& m : record.GetMemberTable().Records()) {
        if (m.kind == MemberKind::Property && m.setter) {
            registered.insert(m.name);
        }
    }
    EXPECT_EQ(registered, expected);
}

TEST_P(RecordClassTest, StartsWithItsDefaultsAndTreatsNullAndWrongTypesByItsRules) {
    SchemaFixture f;
    TReTable& record = f.Add(GetParam().add);
    std::vector<Property> properties = GetParam().properties;
    properties.push_back({"ID", S, kRefused});
    properties.push_back({"Description", S, kEmpty});
    for (const Property& p : properties) {
        SCOPED_TRACE(p.name);
        const std::string source = cp1250::UpperAscii(p.name);
        const Variant initial = p.startsTrue ? Variant::FromBool(true) : EmptyOf(p.type);
        EXPECT_EQ(GetProp(record, p.name).value, initial);

        ASSERT_TRUE(PutProp(record, p.name, SampleOf(p.type)).Succeeded());
        EXPECT_EQ(GetProp(record, p.name).value, SampleOf(p.type));

        ExpectScriptError(PutProp(record, p.name, WrongTypeOf(p.type)), kTypeError, source);
        EXPECT_EQ(GetProp(record, p.name).value, SampleOf(p.type)) << "a refused value changes nothing";

        const DispResult null = PutProp(record, p.name, Variant::MakeNull());
        if (p.null == kEmpty) {
            EXPECT_TRUE(null.Succeeded());
            EXPECT_EQ(GetProp(record, p.name).value, EmptyOf(p.type));
        } else {
            ExpectScriptError(null, kTypeError, source);
            EXPECT_EQ(GetProp(record, p.name).value, SampleOf(p.type));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, RecordClassTest, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<RecordClass>& info) {
                             return std::string(info.param.add).substr(3);
                         });

TEST(SchemaRecord, MemberNamesAreFoundWithoutRegardToCase) {
    SchemaFixture f;
    TReTable& column = f.Add("AddColumn");
    ASSERT_TRUE(PutProp(column, "columnname", Variant::FromString("Id")).Succeeded());
    EXPECT_EQ(GetProp(column, "ColumnName").value, Variant::FromString("Id"));
    EXPECT_EQ(dynamic_cast<TSchemaColumns&>(column).ColumnName, "Id");
    EXPECT_EQ(GetProp(f.Add("AddTable"), "ordinal").status, DispStatus::MemberNotFound)
        << "only the classes that keep an order expose it";
}

TEST(SchemaRecord, UserVariables) {
    SchemaFixture f;
    TReTable& table = f.Add("AddTable");
    ExpectScriptError(CallProcedure(table, "SetUserVariable", {Variant::FromString("Size"), Variant::FromR8(1.5)}),
                      "Invalid type or number of arguments", "SETUSERVARIABLE");
    ASSERT_TRUE(
        CallProcedure(table, "SetUserVariable", {Variant::FromString("Audited"), Variant::FromBool(true)}).Succeeded());
    ASSERT_TRUE(
        CallProcedure(table, "SetUserVariable", {Variant::FromString("Rows"), Variant::FromI4(120)}).Succeeded());

    EXPECT_EQ(CallMethod(table, "GetUserVariable", {Variant::FromString("Audited")}).value, Variant::FromString("-1"));
    EXPECT_EQ(CallMethod(table, "GetUserVariable", {Variant::FromString("Missing")}).value, Variant::FromString(""));
    EXPECT_EQ(GetProp(table, "CountUserVariables").value, Variant::FromI4(2));
    EXPECT_EQ(CallMethod(table, "UserVariableName", {Variant::FromI4(1)}).value, Variant::FromString("Rows"));
    EXPECT_EQ(CallMethod(table, "UserVariableType", {Variant::FromI4(0)}).value, Variant::FromI4(1));
    ExpectScriptError(CallMethod(table, "UserVariableName", {Variant::FromI4(2)}), "Index 2 out of range 0..1",
                      "USERVARIABLENAME");
    ExpectScriptError(CallMethod(table, "UserVariableType", {Variant::FromI4(-1)}), "Index -1 out of range 0..1",
                      "USERVARIABLETYPE");

    // The variables are properties too, typed by their variable.
    DispId rows = kDispIdUnknown;
    ASSERT_TRUE(table.GetIDsOfNames({"rows"}, rows).Succeeded());
    EXPECT_EQ(table.ShapeOfId(rows), MemberShape::Property);
    EXPECT_EQ(GetProp(table, "rows").value, Variant::FromI4(120));
    ASSERT_TRUE(PutProp(table, "Rows", Variant::FromI4(7)).Succeeded());
    EXPECT_EQ(table.UserVariables().GetInteger("Rows"), 7);
    EXPECT_TRUE(f.Add("AddTable").UserVariables().Count() == 0) << "each record has its own";
}

}  // namespace
}  // namespace zentaro::testing
