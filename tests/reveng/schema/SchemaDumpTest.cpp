#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "SchemaFixture.h"
#include "model/xml/XmlElement.h"
#include "model/xml/XmlParser.h"
#include "project/files/TextFile.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"
#include "support/VariantValues.h"

namespace zentaro::testing {
namespace {

using Values = std::vector<std::pair<const char*, Variant>>;

Variant Int(int32_t v) {
    return Variant::FromI4(v);
}

// One record of every kind, each property set through the record's members. Every record gets a
// description, though only some kinds dump it, and a user variable, which no kind dumps.
const std::vector<std::pair<const char*, Values>> kRecords = {
    {"AddDictType",
     {{"ID", Str("d1")},
      {"DictTypeName", Str("Money")},
      {"DataType", Int(7)},
      {"Length", Int(12)},
      {"Decimal", Int(2)},
      {"Check", Str("value >= 0")},
      {"Default", Str("0")},
      {"Def", Str("d-one")},
      {"Def2", Str("d-two")},
      {"UserDataType", Str("money_t")},
      {"Description", Str("Amounts < 1e9")}}},
    {"AddTable",
     {{"ID", Str("t1")},
      {"TableCatalog", Str("shop")},
      {"TableSchema", Str("public")},
      {"TableName", Str("Orders & Items")},
      {"Storage", Str("TABLESPACE fast")},
      {"Selected", Bool(true)},
      {"X", Int(10)},
      {"Y", Int(20)},
      {"Color", Int(255)},
      {"Others", Str("GRANT SELECT ON x TO y;")},
      {"Description", Str("Objedn\xE1vky \xE8.1")}}},  // Windows-1250 for "Objednávky č.1"
    {"AddColumn",
     {{"ID", Str("c1")},
      {"ORDINAL", Int(3)},
      {"TABLECATALOG", Str("shop")},
      {"TABLESCHEMA", Str("public")},
      {"TABLENAME", Str("Orders")},
      {"COLUMNNAME", Str("Amount")},
      {"DATATYPE", Int(8)},
      {"DICTTYPENAME", Str("Money")},
      {"UserDataType", Str("num")},
      {"LENGTH", Int(14)},
      {"DECIMAL", Int(4)},
      {"NULLABLE", Bool(true)},
      {"DEFAULT", Str("1")},
      {"DefaultConstraintName", Str("df_amount")},
      {"DEF", Str("c-one")},
      {"DEF2", Str("c-two")},
      {"OverrideCheck", Bool(true)},
      {"OverrideDefault", Bool(true)},
      {"DESCRIPTION", Str("Total ]]> end")}}},
    {"AddPrimaryKey",
     {{"ID", Str("p1")},
      {"Ordinal", Int(1)},
      {"TableCatalog", Str("shop")},
      {"TableSchema", Str("public")},
      {"TableName", Str("Orders")},
      {"ColumnName", Str("Id")},
      {"PkName", Str("pk_orders")},
      {"Description", Str("not dumped")}}},
    {"AddForeignKey",
     {{"ID", Str("f1")},
      {"Ordinal", Int(2)},
      {"PkTableCatalog", Str("shop")},
      {"PkTableSchema", Str("public")},
      {"PkTableName", Str("Customers")},
      {"PkColumnName", Str("Id")},
      {"FkTableCatalog", Str("shop2")},
      {"FkTableSchema", Str("sales")},
      {"FkTableName", Str("Orders")},
      {"FkColumnName", Str("CustomerId")},
      {"PkName", Str("pk_customers")},
      {"FkName", Str("fk_orders_customers")},
      {"UpdateRule", Str("CASCADE")},
      {"DeleteRule", Str("RESTRICT")}}},
    {"AddUniqueConstraint",
     {{"ID", Str("u1")},
      {"Ordinal", Int(4)},
      {"TableCatalog", Str("shop")},
      {"TableSchema", Str("public")},
      {"TableName", Str("Customers")},
      {"ConstraintName", Str("uq_email")},
      {"ColumnName", Str("Email")},
      {"DescendingColumn", Bool(true)}}},
    {"AddIndex",
     {{"ID", Str("i1")},
      {"Ordinal", Int(5)},
      {"TableCatalog", Str("shop")},
      {"TableSchema", Str("public")},
      {"TableName", Str("Orders")},
      {"IndexName", Str("ix_created")},
      {"ColumnName", Str("Created")},
      {"ExprType", Bool(true)},
      {"Expression", Str("lower(Note)")},
      {"Filter", Str("Amount > 0")},
      {"Unique", Bool(true)},
      {"DescendingIndex", Bool(false)},
      {"DescendingColumn", Bool(true)},
      {"Clustered", Bool(false)},
      {"Storage", Str("FILLFACTOR 70")},
      {"CaseSensitive", Bool(true)}}},
    {"AddColumnCheckConstraint",
     {{"ID", Str("k1")},
      {"ConstraintName", Str("ck_amount")},
      {"TableCatalog", Str("shop")},
      {"TableSchema", Str("public")},
      {"TableName", Str("Orders")},
      {"ColumnName", Str("Amount")},
      {"Text", Str("Amount >= 0")}}},
    {"AddCheckConstraint",
     {{"ID", Str("k2")},
      {"ConstraintName", Str("ck_dates")},
      {"TableCatalog", Str("shop")},
      {"TableSchema", Str("public")},
      {"TableName", Str("Orders")},
      {"Text", Str("Shipped >= Created")}}},
    {"AddProcedure", {{"ID", Str("pr1")}, {"ProcedureName", Str("recalc")}, {"Text", Str("BEGIN\r\nEND")}}},
    {"AddView", {{"ID", Str("v1")}, {"ViewName", Str("open_orders")}, {"Text", Str("SELECT 1")}}},
    {"AddTrigger",
     {{"ID", Str("tr1")},
      {"TableCatalog", Str("shop")},
      {"TableSchema", Str("public")},
      {"TableName", Str("Orders")},
      {"TriggerName", Str("tr_orders")},
      {"Text", Str("NEW.x := 1;")}}},
    {"AddTextObject",
     {{"ID", Str("x1")},
      {"TextObjectName", Str("seq_orders")},
      {"Text", Str("CREATE SEQUENCE seq_orders")},
      {"TextObjectType", Int(2)}}},
    {"AddUser",
     {{"ID", Str("us1")},
      {"UserCatalog", Str("shop")},
      {"UserSchema", Str("public")},
      {"UserName", Str("clerk")},
      {"Generate", Bool(false)},
      {"Description", Str("Front desk")}}},
    {"AddRole",
     {{"ID", Str("r1")},
      {"RoleCatalog", Str("shop")},
      {"RoleSchema", Str("public")},
      {"RoleName", Str("sales")},
      {"Generate", Bool(false)},
      {"Description", Str("Sales staff")}}},
    {"AddRoleToUser",
     {{"ID", Str("ru1")},
      {"RoleCatalog", Str("shop")},
      {"RoleSchema", Str("public")},
      {"RoleName", Str("sales")},
      {"UserCatalog", Str("shop2")},
      {"UserSchema", Str("staff")},
      {"UserName", Str("clerk")}}},
    {"AddUserPermission",
     {{"ID", Str("up1")},
      {"ObjectCatalog", Str("shop")},
      {"ObjectSchema", Str("public")},
      {"ObjectName", Str("Orders")},
      {"ObjectType", Int(3)},
      {"Execute", Bool(false)},
      {"Insert", Bool(true)},
      {"Update", Bool(false)},
      {"Select", Bool(true)},
      {"DRI", Bool(true)},
      {"Delete", Bool(false)},
      {"UserCatalog", Str("shop2")},
      {"UserSchema", Str("staff")},
      {"UserName", Str("clerk")}}},
    {"AddRolePermission",
     {{"ID", Str("rp1")},
      {"ObjectCatalog", Str("shop")},
      {"ObjectSchema", Str("public")},
      {"ObjectName", Str("recalc")},
      {"ObjectType", Int(1)},
      {"Execute", Bool(true)},
      {"Insert", Bool(false)},
      {"Update", Bool(true)},
      {"Select", Bool(false)},
      {"DRI", Bool(false)},
      {"Delete", Bool(true)},
      {"RoleCatalog", Str("shop3")},
      {"RoleSchema", Str("roles")},
      {"RoleName", Str("sales")}}},
};

std::string SourceFile(const std::string& relative) {
    return (SourceFolder() / relative).string();
}

// Lines end in CR LF in the dump; the file keeps LF so that no checkout setting can change it.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

TEST(SchemaDump, WritesEveryKindOfRecordInItsOrder) {
    SchemaFixture f;
    f.global.definitions.TypeSets.VERSION = "2.16.3";
    ASSERT_TRUE(PutProp(f.schema, "DatabaseId", Variant::FromI4(500)).Succeeded());
    for (const auto& [add, values] : kRecords) {
        TReTable& record = f.Add(add);
        record.UserVariables().SetString("Kept", "out of the dump");
        for (const auto& [property, value] : values) {
            ASSERT_TRUE(PutProp(record, property, value).Succeeded()) << add << "." << property;
        }
    }
    TempFolder folder;
    f.schema.SaveToXmlFile(folder / "error.xml");

    const std::string dump = ReadFile(folder / "error.xml");
    EXPECT_EQ(dump, WithCrLf(ReadFile(SourceFile("tests/reveng/schema/golden/SchemaDump.xml"))));
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"error.xml"});

    // A long text holding "]]>" is split into sections, so the dump stays well-formed.
    TXmlParser parser;
    parser.SetText(dump);
    parser.Parse();
    const TXmlElement* column = parser.Root().ChildByName("SCHEMA")->ChildByName("COLUMNS")->ChildByName("COLUMN");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->ChildByName("DESCRIPTION")->AsText(), "Total ]]> end");
}

TEST(SchemaDump, EmptySchemaWritesTheHeaderAndEmptySections) {
    SchemaFixture f;
    StringList lines;
    f.schema.WriteXml(lines);
    StringList expected = {"<SCHEMA>", "<PROGVERSION>2.16.0</PROGVERSION>", "<TEMPLVERSION></TEMPLVERSION>",
                           "<DATABASEID>0</DATABASEID>"};
    for (const char* section :
         {"DICTTYPES", "TABLES", "COLUMNS", "PRIMARYKEYS", "FOREIGNKEYS", "UNIQUECONSTRAINTS", "COLUMNCHECKCONSTRAINTS",
          "CHECKCONSTRAINTS", "PROCEDURES", "VIEWS", "TRIGGERS", "TEXTOBJECTS", "INDEXES", "USERS", "ROLES",
          "ROLETOUSERS", "ROLEPERMISS", "USERPERMISS"}) {
        expected.push_back("<" + std::string(section) + ">");
        expected.push_back("</" + std::string(section) + ">");
    }
    expected.push_back("</SCHEMA>");
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines.size(), 1u + 3u + 36u + 1u);
}

TEST(SchemaDump, AFileThatCannotBeWrittenIsAnErrorNamingItAndLeavesNothing) {
    SchemaFixture f;
    TempFolder folder;
    WriteFile(folder / "taken", "a plain file");
    const std::filesystem::path target = folder / "taken" / "error.xml";
    try {
        f.schema.SaveToXmlFile(target);
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"taken"});
    EXPECT_EQ(ReadFile(folder / "taken"), "a plain file");
}

}  // namespace
}  // namespace zentaro::testing
