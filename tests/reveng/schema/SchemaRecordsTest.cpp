#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SchemaFixture.h"
#include "model/common/Cp1250.h"

namespace zentaro::testing {
namespace {

// A refused value of a property names the property (as registered, in any letter case here).
void ExpectTypeError(const DispResult& result, const std::string& property, const std::string& source) {
    ExpectScriptError(result, result.excepInfo.description, source);
    EXPECT_EQ(cp1250::UpperAscii(result.excepInfo.description)
                  .rfind("THE VALUE GIVEN TO " + cp1250::UpperAscii(property) + " IS NOT OF THE EXPECTED TYPE", 0),
              0u)
        << result.excepInfo.description;
}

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

constexpr ZnstType kStr = ZNST_STRING;
constexpr ZnstType kInt = ZNST_INT;
constexpr ZnstType kBool = ZNST_BOOL;

const std::vector<Property> kPermissionProperties = {
    {"ObjectCatalog", kStr, kRefused}, {"ObjectSchema", kStr, kRefused}, {"ObjectName", kStr, kRefused},
    {"ObjectType", kInt, kRefused},    {"Execute", kBool, kRefused},     {"Insert", kBool, kRefused},
    {"Update", kBool, kRefused},       {"Select", kBool, kRefused},      {"DRI", kBool, kRefused},
    {"Delete", kBool, kRefused}};

std::vector<Property> Permission(std::vector<Property> owner) {
    std::vector<Property> all = kPermissionProperties;
    all.insert(all.end(), owner.begin(), owner.end());
    return all;
}

const std::vector<RecordClass> kClasses = {
    {"AddDictType",
     "ISchemaDictType",
     {{"DictTypeName", kStr, kEmpty},
      {"DataType", kInt, kEmpty},
      {"Length", kInt, kEmpty},
      {"Decimal", kInt, kEmpty},
      {"Check", kStr, kEmpty},
      {"Default", kStr, kEmpty},
      {"Def", kStr, kRefused},
      {"Def2", kStr, kRefused},
      {"UserDataType", kStr, kRefused}}},
    {"AddTable",
     "ISchemaTable",
     {{"TableCatalog", kStr, kEmpty},
      {"TableSchema", kStr, kEmpty},
      {"TableName", kStr, kEmpty},
      {"Storage", kStr, kRefused},
      {"Selected", kBool, kRefused},
      {"X", kInt, kRefused},
      {"Y", kInt, kRefused},
      {"Color", kInt, kRefused},
      {"Others", kStr, kRefused}}},
    {"AddColumn",
     "ISchemaColumn",
     {{"ORDINAL", kInt, kEmpty},
      {"TABLECATALOG", kStr, kEmpty},
      {"TABLESCHEMA", kStr, kEmpty},
      {"TABLENAME", kStr, kEmpty},
      {"COLUMNNAME", kStr, kEmpty},
      {"DATATYPE", kInt, kRefused},
      {"DICTTYPENAME", kStr, kEmpty},
      {"UserDataType", kStr, kRefused},
      {"LENGTH", kInt, kEmpty},
      {"DECIMAL", kInt, kEmpty},
      {"NULLABLE", kBool, kEmpty},
      {"DEFAULT", kStr, kEmpty},
      {"DefaultConstraintName", kStr, kRefused},
      {"DEF", kStr, kRefused},
      {"DEF2", kStr, kRefused},
      {"OverrideCheck", kBool, kEmpty},
      {"OverrideDefault", kBool, kEmpty}}},
    {"AddPrimaryKey",
     "ISchemaPrimaryKey",
     {{"Ordinal", kInt, kEmpty},
      {"TableCatalog", kStr, kEmpty},
      {"TableSchema", kStr, kEmpty},
      {"TableName", kStr, kEmpty},
      {"ColumnName", kStr, kEmpty},
      {"PkName", kStr, kEmpty}}},
    {"AddForeignKey",
     "ISchemaForeignKey",
     {{"Ordinal", kInt, kEmpty},
      {"PkTableCatalog", kStr, kEmpty},
      {"PkTableSchema", kStr, kEmpty},
      {"PkTableName", kStr, kEmpty},
      {"PkColumnName", kStr, kEmpty},
      {"FkTableCatalog", kStr, kEmpty},
      {"FkTableSchema", kStr, kEmpty},
      {"FkTableName", kStr, kEmpty},
      {"FkColumnName", kStr, kEmpty},
      {"PkName", kStr, kEmpty},
      {"FkName", kStr, kEmpty},
      {"UpdateRule", kStr, kEmpty},
      {"DeleteRule", kStr, kEmpty}}},
    {"AddUniqueConstraint",
     "ISchemaUniqueConstraint",
     {{"Ordinal", kInt, kEmpty},
      {"TableCatalog", kStr, kEmpty},
      {"TableSchema", kStr, kEmpty},
      {"TableName", kStr, kEmpty},
      {"ConstraintName", kStr, kEmpty},
      {"ColumnName", kStr, kEmpty},
      {"DescendingColumn", kBool, kRefused}}},
    {"AddIndex",
     "ISchemaIndex",
     {{"Ordinal", kInt, kEmpty},
      {"TableCatalog", kStr, kEmpty},
      {"TableSchema", kStr, kEmpty},
      {"TableName", kStr, kEmpty},
      {"IndexName", kStr, kEmpty},
      {"ColumnName", kStr, kEmpty},
      {"ExprType", kBool, kRefused},
      {"Expression", kStr, kRefused},
      {"Filter", kStr, kRefused},
      {"Unique", kBool, kEmpty},
      {"DescendingIndex", kBool, kEmpty},
      {"DescendingColumn", kBool, kEmpty},
      {"Clustered", kBool, kEmpty},
      {"Storage", kStr, kRefused},
      {"CaseSensitive", kBool, kRefused}}},
    {"AddColumnCheckConstraint",
     "ISchemaColumnCheckConstraint",
     {{"ConstraintName", kStr, kEmpty},
      {"TableCatalog", kStr, kEmpty},
      {"TableSchema", kStr, kEmpty},
      {"TableName", kStr, kEmpty},
      {"ColumnName", kStr, kEmpty},
      {"Text", kStr, kEmpty}}},
    {"AddCheckConstraint",
     "ISchemaCheckConstraint",
     {{"ConstraintName", kStr, kEmpty},
      {"TableCatalog", kStr, kEmpty},
      {"TableSchema", kStr, kEmpty},
      {"TableName", kStr, kEmpty},
      {"Text", kStr, kEmpty}}},
    {"AddProcedure", "ISchemaProcedure", {{"ProcedureName", kStr, kEmpty}, {"Text", kStr, kEmpty}}},
    {"AddView", "ISchemaView", {{"ViewName", kStr, kEmpty}, {"Text", kStr, kEmpty}}},
    {"AddTrigger",
     "ISchemaTrigger",
     {{"TableCatalog", kStr, kEmpty},
      {"TableSchema", kStr, kEmpty},
      {"TableName", kStr, kEmpty},
      {"TriggerName", kStr, kEmpty},
      {"Text", kStr, kEmpty}}},
    {"AddTextObject",
     "ISchemaTextObject",
     {{"TextObjectName", kStr, kRefused}, {"Text", kStr, kRefused}, {"TextObjectType", kInt, kRefused}}},
    {"AddUser",
     "ISchemaUser",
     {{"UserCatalog", kStr, kRefused},
      {"UserSchema", kStr, kRefused},
      {"UserName", kStr, kRefused},
      {"Generate", kBool, kRefused, true}}},
    {"AddRole",
     "ISchemaRole",
     {{"RoleCatalog", kStr, kRefused},
      {"RoleSchema", kStr, kRefused},
      {"RoleName", kStr, kRefused},
      {"Generate", kBool, kRefused, true}}},
    {"AddRoleToUser",
     "ISchemaRoleUser",
     {{"RoleCatalog", kStr, kRefused},
      {"RoleSchema", kStr, kRefused},
      {"RoleName", kStr, kRefused},
      {"UserCatalog", kStr, kRefused},
      {"UserSchema", kStr, kRefused},
      {"UserName", kStr, kRefused}}},
    {"AddUserPermission", "ISchemaUserPermission",
     Permission({{"UserCatalog", kStr, kRefused}, {"UserSchema", kStr, kRefused}, {"UserName", kStr, kRefused}})},
    {"AddRolePermission", "ISchemaRolePermission",
     Permission({{"RoleCatalog", kStr, kRefused}, {"RoleSchema", kStr, kRefused}, {"RoleName", kStr, kRefused}})},
};

Variant EmptyOf(ZnstType type) {
    return type == kStr ? Variant::FromString("") : type == kInt ? Variant::FromI4(0) : Variant::FromBool(false);
}
Variant SampleOf(ZnstType type) {
    return type == kStr ? Variant::FromString("x") : type == kInt ? Variant::FromI4(42) : Variant::FromBool(true);
}
// A value of another type: a string for numbers and Booleans, an integer for strings.
Variant WrongTypeOf(ZnstType type) {
    return type == kStr ? Variant::FromI4(1) : Variant::FromString("1");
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
    properties.push_back({"ID", kStr, kRefused});
    properties.push_back({"Description", kStr, kEmpty});
    for (const Property& p : properties) {
        SCOPED_TRACE(p.name);
        const std::string source = cp1250::UpperAscii(p.name);
        const Variant initial = p.startsTrue ? Variant::FromBool(true) : EmptyOf(p.type);
        EXPECT_EQ(GetProp(record, p.name).value, initial);

        ASSERT_TRUE(PutProp(record, p.name, SampleOf(p.type)).Succeeded());
        EXPECT_EQ(GetProp(record, p.name).value, SampleOf(p.type));

        ExpectTypeError(PutProp(record, p.name, WrongTypeOf(p.type)), p.name, source);
        EXPECT_EQ(GetProp(record, p.name).value, SampleOf(p.type)) << "a refused value changes nothing";

        const DispResult null = PutProp(record, p.name, Variant::MakeNull());
        if (p.null == kEmpty) {
            EXPECT_TRUE(null.Succeeded());
            EXPECT_EQ(GetProp(record, p.name).value, EmptyOf(p.type));
        } else {
            ExpectTypeError(null, p.name, source);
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
                      "Invalid type or number of arguments: SetUserVariable takes (a text, a text), (a text, a "
                      "Boolean) or (a text, an integer); it was given (a text, a number).",
                      "SETUSERVARIABLE");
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
