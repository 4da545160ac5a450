#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SchemaFixture.h"
#include "model/common/Cp1250.h"
#include "project/projekt/TProjekt.h"
#include "reveng/schema/SchemaTableRecords.h"

namespace zentaro::testing {
namespace {

TReTable* RecordOf(const DispResult& r) {
    return r.value.Type() == VariantType::Dispatch ? dynamic_cast<TReTable*>(r.value.AsDispatch().Get()) : nullptr;
}

TEST(Schema, StartsWithItsDefaults) {
    SchemaFixture f;
    EXPECT_EQ(GetProp(f.schema, "InterfaceName").value, Variant::FromString("ISchema"));
    EXPECT_EQ(GetProp(f.schema, "Terminator").value, Variant::FromString(";"));
    EXPECT_EQ(GetProp(f.schema, "AutoLayout").value, Variant::FromBool(true));
    EXPECT_EQ(GetProp(f.schema, "DatabaseId").value, Variant::FromI4(0));
    EXPECT_EQ(GetProp(f.schema, "CaseSensitive").value, Variant::FromBool(false));
    EXPECT_EQ(GetProp(f.schema, "UniqueAsAlterKey").value, Variant::FromBool(false));
    EXPECT_EQ(GetProp(f.schema, "BeforeScript").value, Variant::FromString(""));
    EXPECT_EQ(GetProp(f.schema, "Model").value, Variant::FromDispatch({}));
    for (const char* count : {"CountTables", "CountColumns", "CountPrimaryKeys"}) {
        EXPECT_EQ(GetProp(f.schema, count).value, Variant::FromI4(0)) << count;
    }
}

struct PropertyCase {
    const char* name;
    Variant value;
};

TEST(Schema, PropertiesTakeTheirTypeAndRefuseNull) {
    SchemaFixture f;
    const std::vector<PropertyCase> cases = {
        {"Terminator", Variant::FromString("GO")},        {"BeforeScript", Variant::FromString("-- before")},
        {"AfterScript", Variant::FromString("-- after")}, {"DatabaseId", Variant::FromI4(500)},
        {"CaseSensitive", Variant::FromBool(true)},       {"UniqueAsAlterKey", Variant::FromBool(true)},
        {"AutoLayout", Variant::FromBool(false)}};
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PutProp(f.schema, c.name, c.value).Succeeded());
        EXPECT_EQ(GetProp(f.schema, c.name).value, c.value);
        const DispResult refused = PutProp(f.schema, c.name, Variant::MakeNull());
        ExpectScriptError(refused, refused.excepInfo.description, cp1250::UpperAscii(c.name));
        EXPECT_EQ(refused.excepInfo.description.rfind(
                      std::string("The value given to ") + c.name + " is not of the expected type", 0),
                  0u);
        EXPECT_EQ(GetProp(f.schema, c.name).value, c.value);
    }
    EXPECT_EQ(f.schema.Terminator, "GO");
    EXPECT_EQ(f.schema.DatabaseId, 500);
    EXPECT_FALSE(f.schema.AutoLayout);
    EXPECT_EQ(PutProp(f.schema, "CountTables", Variant::FromI4(1)).excepInfo.description, "Readonly property");
}

TEST(Schema, AddMembersIgnoreTheirArgumentsAndAppend) {
    SchemaFixture f;
    TReTable& first = f.Add("AddTable", {Variant::FromI4(7), Variant::FromString("Orders"), Variant::MakeNull()});
    TReTable& second = f.Add("AddTable");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.ID, "");
    EXPECT_EQ(dynamic_cast<TSchemaTables&>(first).TableName, "");
    EXPECT_EQ(f.schema.TableCount(), 2);
    EXPECT_EQ(&f.schema.GetTable(0), &first);
    EXPECT_EQ(&f.schema.GetTable(1), &second);
}

// The named Add member's record with the pairs written as the same assignments write them; a call
// that fails leaves no record behind.
TEST(Schema, AddFilledWritesItsPairsToTheNamedMembersNewRecord) {
    SchemaFixture f;
    const std::vector<Variant> pairs = {Variant::FromString("FkTableName"), Variant::FromString("Orders"),
                                        Variant::FromString("ordinal"),     Variant::FromI4(2),
                                        Variant::FromString("FKNAME"),      Variant::FromString("fk_orders"),
                                        Variant::FromString("DeleteRule"),  Variant::MakeNull()};
    TReTable& written = f.Add("AddForeignKey");
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        ASSERT_TRUE(PutProp(written, pairs[i].AsString(), pairs[i + 1]).Succeeded()) << pairs[i].AsString();
    }
    std::vector<Variant> args{Variant::FromString("addforeignkey")};
    args.insert(args.end(), pairs.begin(), pairs.end());
    TReTable* filled = RecordOf(CallMethod(f.schema, "AddFilled", args));
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(dynamic_cast<TSchemaForeignKeys&>(*filled).FkTableName, "Orders");
    StringList writtenLines, filledLines;
    written.WriteXmlElement(writtenLines);
    filled->WriteXmlElement(filledLines);
    EXPECT_EQ(filledLines, writtenLines);
    EXPECT_EQ(f.schema.List(SchemaList::ForeignKeys).Count(), 2);

    struct BadCall {
        std::vector<Variant> args;
        std::string message;
    };
    const std::vector<BadCall> bad = {
        {{Variant::FromString("AddNothing")}, "AddFilled: the first argument names no Add member of the schema."},
        {{Variant::FromI4(1)}, "AddFilled: the first argument names no Add member of the schema."},
        {{Variant::FromString("AddColumn"), Variant::FromString("TableName")},
         "AddFilled: the last property's name has no value."},
        {{Variant::FromString("AddColumn"), Variant::FromI4(1), Variant::FromString("x")},
         "AddFilled: argument 2 is no property's name."},
        {{Variant::FromString("AddColumn"), Variant::FromString("TableName"), Variant::FromString("T"),
          Variant::FromString("Colour"), Variant::FromString("red")},
         "AddFilled: ISchemaColumn has no property Colour."},
        {{Variant::FromString("AddColumn"), Variant::FromString("TableName"), Variant::FromString("T"),
          Variant::FromString("DATATYPE"), Variant::MakeNull()},
         "The value given to DATATYPE is not of the expected type"},
    };
    for (const BadCall& c : bad) {
        SCOPED_TRACE(c.message);
        const DispResult r = CallMethod(f.schema, "AddFilled", c.args);
        EXPECT_FALSE(r.Succeeded());
        EXPECT_EQ(r.excepInfo.description.rfind(c.message, 0), 0u) << r.excepInfo.description;
        EXPECT_EQ(f.schema.List(SchemaList::Columns).Count(), 0);
    }
}

// A layout's record by position equals AddFilled's by pairs, an undefined value leaving its property
// as it was; the call answers nothing, and a call that fails leaves no record behind.
TEST(Schema, AddValuesWritesTheLayoutsPropertiesByPosition) {
    SchemaFixture f;
    const DispResult layout = CallMethod(f.schema, "DefineFill",
                                         {Variant::FromString("addcolumn"), Variant::FromString("TableName"),
                                          Variant::FromString("ORDINAL"), Variant::FromString("DEFAULT"),
                                          Variant::FromString("DATATYPE")});
    ASSERT_TRUE(layout.Succeeded());
    ASSERT_EQ(layout.value.Type(), VariantType::I4);
    TReTable* filled = RecordOf(CallMethod(
        f.schema, "AddFilled",
        {Variant::FromString("AddColumn"), Variant::FromString("TableName"), Variant::FromString("Orders"),
         Variant::FromString("ORDINAL"), Variant::FromI4(3), Variant::FromString("DATATYPE"), Variant::FromI4(5)}));
    ASSERT_NE(filled, nullptr);
    for (int round = 0; round < 2; ++round) {  // the second finds the ids looked up
        const DispResult added = CallProcedure(f.schema, "AddValues",
                                            {layout.value, Variant::FromString("Orders"), Variant::FromI4(3),
                                             Variant(), Variant::FromI4(5)});
        ASSERT_TRUE(added.Succeeded()) << added.excepInfo.description;
        EXPECT_TRUE(added.value.IsEmpty());
        StringList filledLines, addedLines;
        filled->WriteXmlElement(filledLines);
        f.schema.List(SchemaList::Columns).At(round + 1).WriteXmlElement(addedLines);
        EXPECT_EQ(addedLines, filledLines);
    }

    const Variant unknown = CallMethod(f.schema, "DefineFill",
                                       {Variant::FromString("AddColumn"), Variant::FromString("Colour")})
                                .value;
    struct BadCall {
        std::vector<Variant> args;
        std::string message;
    };
    const std::vector<BadCall> bad = {
        {{Variant::FromI4(99), Variant::FromString("T")}, "AddValues: the first argument is no layout's number."},
        {{Variant::FromString("0")}, "AddValues: the first argument is no layout's number."},
        {{Variant::FromI4(-1)}, "AddValues: the first argument is no layout's number."},
        {{Variant::FromR8(0.5)}, "AddValues: the first argument is no layout's number."},
        {{layout.value, Variant::FromString("T")}, "AddValues: the layout takes 4 values, not 1."},
        {{layout.value, Variant::FromString("T"), Variant::FromI4(1), Variant(), Variant::MakeNull()},
         "The value given to DATATYPE is not of the expected type"},
        {{unknown, Variant::FromString("red")}, "AddValues: ISchemaColumn has no property Colour."},
    };
    for (const BadCall& c : bad) {
        SCOPED_TRACE(c.message);
        const DispResult r = CallProcedure(f.schema, "AddValues", c.args);
        EXPECT_FALSE(r.Succeeded());
        EXPECT_EQ(r.excepInfo.description.rfind(c.message, 0), 0u) << r.excepInfo.description;
        EXPECT_EQ(f.schema.List(SchemaList::Columns).Count(), 3);
    }
    for (const std::vector<Variant>& args :
         {std::vector<Variant>{Variant::FromString("AddNothing")},
          std::vector<Variant>{Variant::FromString("AddColumn"), Variant::FromI4(1)}}) {
        EXPECT_FALSE(CallMethod(f.schema, "DefineFill", args).Succeeded());
    }
}

TEST(Schema, GetMembersCompareIdsExactlyAndAnswerTheFirst) {
    SchemaFixture f;
    TReTable& first = f.Add("AddTable");
    first.ID = "T1";
    f.Add("AddTable").ID = "T1";
    f.Add("AddColumn").ID = "T1";
    f.schema.CaseSensitive = false;  // the IDs are no names: still exact

    EXPECT_EQ(RecordOf(CallMethod(f.schema, "GetTable", {Variant::FromString("T1")})), &first);
    for (const char* id : {"t1", "T1 ", " T1", ""}) {
        const DispResult r = CallMethod(f.schema, "GetTable", {Variant::FromString(id)});
        EXPECT_TRUE(r.Succeeded());
        EXPECT_TRUE(r.value.IsEmpty()) << "'" << id << "'";
    }
    EXPECT_EQ(RecordOf(CallMethod(f.schema, "GetColumn", {Variant::FromString("T1")}))->GetInterfaceName(),
              "ISchemaColumn")
        << "each Get member searches its own list";
    EXPECT_TRUE(CallMethod(f.schema, "GetPrimaryKey", {Variant::FromString("T1")}).value.IsEmpty());
    ExpectScriptError(CallMethod(f.schema, "GetTable", {Variant::MakeNull()}),
                      "Invalid type or number of arguments: GetTable takes (a text); it was given (null).", "GETTABLE");
    EXPECT_EQ(CallMethod(f.schema, "GetRoleToUser", {Variant::FromString("T1")}).status, DispStatus::MemberNotFound);
}

TEST(Schema, ClearKeepsOnlyTheTablesAndClearTablesOnlyDropsThem) {
    SchemaFixture f;
    for (const std::string& add : kAddMembers) {
        f.Add(add);
    }
    f.Add("AddTable");
    ASSERT_TRUE(CallProcedure(f.schema, "Clear", {Variant::FromI4(1)}).Succeeded());
    for (int list = 0; list < kSchemaListCount; ++list) {
        const int expected = static_cast<SchemaList>(list) == SchemaList::Tables ? 2 : 0;
        EXPECT_EQ(f.schema.List(static_cast<SchemaList>(list)).Count(), expected) << "list " << list;
    }

    f.Add("AddColumn");
    f.Add("AddPrimaryKey");
    ASSERT_TRUE(CallProcedure(f.schema, "ClearTables", {}).Succeeded());
    EXPECT_EQ(GetProp(f.schema, "CountTables").value, Variant::FromI4(0));
    EXPECT_EQ(GetProp(f.schema, "CountColumns").value, Variant::FromI4(1));
    EXPECT_EQ(GetProp(f.schema, "CountPrimaryKeys").value, Variant::FromI4(1));
}

TEST(Schema, IndexedMembersCheckTheirRange) {
    SchemaFixture f;
    ExpectScriptError(CallMethod(f.schema, "Tables", {Variant::FromI4(0)}), "Index 0 out of range 0..-1", "TABLES");
    for (int i = 0; i < 3; ++i) {
        f.Add("AddTable").ID = "T" + std::to_string(i);
    }
    f.Add("AddColumn").ID = "C";
    ExpectScriptError(CallMethod(f.schema, "Tables", {Variant::FromI4(-1)}), "Index -1 out of range 0..2", "TABLES");
    ExpectScriptError(CallMethod(f.schema, "Tables", {Variant::FromI4(3)}), "Index 3 out of range 0..2", "TABLES");
    EXPECT_EQ(RecordOf(CallMethod(f.schema, "Tables", {Variant::FromI4(2)}))->ID, "T2");
    EXPECT_EQ(RecordOf(CallMethod(f.schema, "Columns", {Variant::FromI4(0)}))->ID, "C");
    ExpectScriptError(CallMethod(f.schema, "PrimaryKeys", {Variant::FromI4(0)}), "Index 0 out of range 0..-1",
                      "PRIMARYKEYS");
    EXPECT_EQ(GetProp(f.schema, "CountTables").value, Variant::FromI4(3));
}

TEST(Schema, DataTypeIdsComeFromTheTargetDefinition) {
    SchemaFixture f;
    f.global.LoadShippedDefinitions();
    f.schema.DatabaseId = 500;
    EXPECT_EQ(CallMethod(f.schema, "GetDataTypeIdByName", {Variant::FromString(" integer ")}).value,
              Variant::FromI4(3));
    EXPECT_EQ(CallMethod(f.schema, "GetDataTypeIdByName", {Variant::FromString("INTEGER")}).value, Variant::FromI4(3));
    EXPECT_EQ(CallMethod(f.schema, "GetDataTypeIdByName", {Variant::FromString("no such type")}).value,
              Variant::FromI4(-1));

    f.schema.DatabaseId = 4998;
    ExpectScriptError(CallMethod(f.schema, "GetDataTypeIdByName", {Variant::FromString("integer")}),
                      "Templates for database with ID 4998 doesn't exist.", "GETDATATYPEIDBYNAME");
}

struct NameCase {
    bool caseSensitive;
    const char* a;
    const char* b;
    bool same;
};

TEST(Schema, NamesMatchByTheCaseSetting) {
    SchemaFixture f;
    const NameCase cases[] = {{false, "Orders", " ORDERS ", true},
                              {false,
                               "\x9A"
                               "ef",
                               "\x8A"
                               "EF",
                               true},  // š and Š
                              {false, "Orders", "Order", false},
                              {true, "Orders", "Orders", true},
                              {true, "Orders", "orders", false},
                              {true, "Orders", "Orders ", false}};
    for (const NameCase& c : cases) {
        f.schema.CaseSensitive = c.caseSensitive;
        EXPECT_EQ(f.schema.SameName(c.a, c.b), c.same) << c.caseSensitive << " '" << c.a << "' '" << c.b << "'";
    }
}

TEST(Schema, ModelIsAWeakReferenceToTheLastModelBuilt) {
    SchemaFixture f;
    auto project = std::make_unique<TProjekt>(f.global);
    f.schema.SetModel(project.get());
    const DispResult model = GetProp(f.schema, "Model");
    ASSERT_EQ(model.value.Type(), VariantType::Dispatch);
    EXPECT_EQ(model.value.AsDispatch(), project->GetDispatch());
    EXPECT_EQ(f.schema.Model(), project.get());

    project.reset();
    EXPECT_EQ(f.schema.Model(), nullptr);
    EXPECT_EQ(GetProp(f.schema, "Model").value, Variant::FromDispatch({}));
    DispId id = kDispIdUnknown;
    EXPECT_EQ(model.value.AsDispatch().GetIDsOfNames({"InterfaceName"}, id).excepInfo.description, kObjectGoneMessage);
}

}  // namespace
}  // namespace zentaro::testing
