#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HexFixture.h"
#include "PxlibTables.h"
#include "model/common/Cp1250.h"
#include "reveng/engines/paradox/ParadoxHeaders.h"
#include "reveng/engines/paradox/ParadoxTable.h"
#include "reveng/engines/paradox/ParadoxTypes.h"
#include "support/TempFolder.h"

using namespace zentaro;
using namespace zentaro::paradox;
using namespace zentaro::testing;

namespace {

// The ORDERS table with its transcribed companions, named in another case than the table.
void WriteOrdersWithCompanions(const TempFolder& folder) {
    WriteOrdersTable(folder / "ORDERS.DB");
    WriteFile(folder / "orders.val", TranscribedTable("ORDERS.VAL"));
    WriteFile(folder / "Orders.X03", TranscribedTable("ORDERS.X03"));
    WriteFile(folder / "ORDERS.Y03", TranscribedTable("ORDERS.Y03"));
    WriteFile(folder / "orders.xg0", TranscribedTable("ORDERS.XG0"));
    WriteFile(folder / "ORDERS.XG1", TranscribedTable("ORDERS.XG1"));
}

// The table with its names through a bridge of its own.
ParadoxTable Read(const std::filesystem::path& file) {
    access::TextBridge names;
    return ReadParadoxTable(file, names);
}

std::string Expect(const std::function<void()>& read) {
    try {
        read();
    } catch (const EParadoxError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no error";
    return {};
}

}  // namespace

TEST(ParadoxReader, EveryFieldTypeGivesItsDefinitionTypeWithLengthAndScale) {
    TempFolder folder;
    WriteKindsTable(folder / "KINDS.DB");
    const ParadoxTable table = Read(folder / "KINDS.DB");
    struct Case {
        const char* name;
        int32_t id, length, decimal;
    };
    const std::vector<Case> cases = {
        {"Name", 1, 30, 0},          {"Qty", 2, 0, 0},    {"Total", 2, 0, 0},   {"Done", 11, 0, 0},
        {"Mno\x9Estv\xED", 4, 0, 0},  // converted from code page 852 to Windows-1250
        {"Price", 8, 0, 0},          {"Exact", 10, 4, 2}, {"Day", 5, 0, 0},     {"Hour", 6, 0, 0},
        {"Stamp", 7, 0, 0},          {"Raw", 10, 16, 2},  {"Id", 9, 0, 0},      {"Data", 10, 0, 3},
        {"Note", 10, 40, 1},         {"Photo", 10, 0, 5}, {"Styled", 10, 1, 3}, {"Object", 10, 0, 4},
    };
    ASSERT_EQ(table.fields.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const ParadoxModelType type = ModelTypeOf(table.fields[i]);
        EXPECT_EQ(table.fields[i].name, cases[i].name);
        EXPECT_EQ(type.dataTypeId, cases[i].id) << cases[i].name;
        EXPECT_EQ(type.length, cases[i].length) << cases[i].name;
        EXPECT_EQ(type.decimal, cases[i].decimal) << cases[i].name;
        EXPECT_FALSE(table.fields[i].required) << "no check file";
    }
    EXPECT_EQ(table.keyFieldCount, 2);
    EXPECT_TRUE(table.indexes.empty());
    EXPECT_FALSE(ModelTypeOf({"X", 0x07, 4}).dataTypeId.has_value()) << "an unknown type code";
}

TEST(ParadoxReader, ReadsRequiredFieldsAndSecondaryIndexesFromCompanionsInAnyCase) {
    TempFolder folder;
    WriteOrdersWithCompanions(folder);
    const ParadoxTable table = Read(folder / "ORDERS.DB");
    std::vector<std::string> required;
    for (const ParadoxField& field : table.fields) {
        if (field.required) {
            required.push_back(field.name);
        }
    }
    EXPECT_EQ(required, (std::vector<std::string>{"Customer", "Placed"}));
    EXPECT_EQ(table.keyFieldCount, 1);

    ASSERT_EQ(table.indexes.size(), 3u) << "the .Ynn file is no index of its own";
    EXPECT_EQ(table.indexes[0].name, "CUSTOMER");
    EXPECT_EQ(table.indexes[0].fields, StringList{"CUSTOMER"});
    EXPECT_TRUE(table.indexes[0].descending);
    EXPECT_EQ(table.indexes[1].name, "ByPlaced");
    EXPECT_EQ(table.indexes[1].fields, (StringList{"Placed", "Amount"}));
    EXPECT_TRUE(table.indexes[1].descending);
    EXPECT_EQ(table.indexes[2].name, "ByLine");
    EXPECT_EQ(table.indexes[2].fields, (StringList{"OrderNo", "Line"}));
    EXPECT_FALSE(table.indexes[2].descending) << "version 4 files record no direction";
    for (const ParadoxIndex& index : table.indexes) {
        EXPECT_FALSE(index.unique) << "the files do not record it";
    }
}

TEST(ParadoxReader, DamagedFilesEndWithAMessageNamingTheFile) {
    TempFolder folder;
    WriteOrdersWithCompanions(folder);
    const std::string orders = ReadFile(folder / "ORDERS.DB");
    struct Case {
        const char* file;
        std::string bytes;
        const char* reason;
    };
    std::string badType = TranscribedTable("ORDERS.XG0");
    badType[4] = 0x04;
    std::string manyKeys = orders;
    manyKeys[0x23] = 0x09;
    const std::vector<Case> cases = {
        {"ORDERS.DB", orders.substr(0, 0x30), "cut short"},
        {"ORDERS.DB", orders.substr(0, 0x500), "cut short"},
        {"ORDERS.DB", manyKeys, "9 key fields for 5 fields"},
        {"orders.val", TranscribedTable("ORDERS.VAL").substr(0, 0x100), "ends inside a name"},
        {"orders.val", TranscribedTable("ORDERS.VAL").substr(0, 0x90), "cut short"},
        {"orders.xg0", badType, "not a secondary index"},
        {"Orders.X03", TranscribedTable("ORDERS.X03").substr(0, 0x7FF), "cut short"},
    };
    for (const Case& c : cases) {
        WriteOrdersWithCompanions(folder);
        WriteFile(folder / c.file, c.bytes);
        const std::string message = Expect([&] { Read(folder / "ORDERS.DB"); });
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_NE(Expect([&] { Read(folder / "MISSING.DB"); }).find("MISSING.DB"), std::string::npos);
}

TEST(ParadoxReader, CheckRecordsAreWalkedPastTheirValues) {
    // Without skipping the default value of Line, the record of Placed would be misread.
    const std::vector<FieldCheck> checks = ParseCheckFile(TranscribedTable("ORDERS.VAL"));
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].fieldName, "Customer");
    EXPECT_TRUE(checks[0].required);
    EXPECT_EQ(checks[1].fieldName, "Line");
    EXPECT_FALSE(checks[1].required);
    EXPECT_EQ(checks[2].fieldName, "Placed");
    EXPECT_TRUE(checks[2].required);
}
