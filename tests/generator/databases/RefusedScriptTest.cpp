#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "generator/databases/support/CreateScript.h"
#include "project/editing/ModelEditing.h"
#include "support/project/OrderModel.h"

// What the database would refuse of a table stops the generation before anything is written: the
// log names each object, and a model without it generates as before.
namespace zentaro::testing {
namespace {

struct Refusal {
    const char* label;
    int32_t databaseId;
    std::function<void(ShippedProject&)> spoil;
    std::string line;  // the log's line; empty: the script is written
};

// A table "parcel" with a key and a column of the type and user data type.
TAtribut& Parcel(ShippedProject& p, const char* column, const char* type, const char* userType = "") {
    TEntita& parcel = p.build.Entity("parcel");
    const char* integer = p.model.DATABASEID == 410 ? "INT" : "INTEGER";
    p.build.Key(parcel, "parcel_id", TypeByPhysicalName(p.model, integer)).NOTNULL = true;
    TAtribut& added = p.build.Attribute(parcel, column, TypeByPhysicalName(p.model, type));
    added.USERDATATYPE = userType;
    return added;
}

TEST(RefusedScript, WhatTheDatabaseWouldRefuseIsNamedAndNothingIsWritten) {
    const std::string accented(16, '\xE8');  // 32 bytes of UTF-8
    const Refusal cases[] = {
        {"two columns of one name", 500,
         [](ShippedProject& p) {
             Parcel(p, "weight", "numeric");
             p.build.Attribute(*p.model.Entities.FindByName("parcel"), "Weight ");
         },
         "Error: Table \"parcel\" has more than one column named \"Weight \"."},
        {"an enumeration without values", 410, [](ShippedProject& p) { Parcel(p, "size", "ENUM"); },
         "Error: Column \"size\" of table \"parcel\" is of type ENUM but lists no values (its user data type holds "
         "them: 'a','b')."},
        {"an enumeration with values", 410, [](ShippedProject& p) { Parcel(p, "size", "ENUM", "'s','m'"); }, ""},
        {"a column name over the bytes Firebird takes", 520,
         [&accented](ShippedProject& p) { Parcel(p, accented.c_str(), "VARCHAR"); },
         "Error: Column name \"" + accented +
             "\" of table \"parcel\" is 32 bytes long; Firebird 3.0 / 4.0 takes at most 31."},
        {"a column name of as many bytes as Firebird takes", 520,
         [](ShippedProject& p) { Parcel(p, std::string(15, '\xE8').append("x").c_str(), "VARCHAR"); }, ""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.label);
        ShippedProject p(c.databaseId);
        BuildOrderModel(p);
        c.spoil(p);
        if (c.line.empty()) {
            EXPECT_NO_THROW(GenerateCreateScript(p.model));
            continue;
        }
        try {
            GenerateCreateScript(p.model);
            ADD_FAILURE() << "a script was written";
        } catch (const std::runtime_error& e) {
            const std::string log = e.what();
            EXPECT_NE(log.find(c.line + "\n"), std::string::npos) << log;
            EXPECT_NE(log.find("The script was not written: the database cannot take 1 of the model's objects"),
                      std::string::npos)
                << log;
        }
    }
}

// Drawn as users draw them, relationships whose keys reach a table by two paths (the diamond of
// three tables, and two parents of one table that share a grandparent) give each table each column
// once, and the script declares both foreign keys on it.
TEST(RefusedScript, AKeyReachedTwiceThroughTheKeyMigrationGenerates) {
    ShippedProject p(500);
    const int32_t integer = TypeByPhysicalName(p.model, "integer");
    std::vector<TEntita*> tables;
    for (int t = 0; t < 5; ++t) {
        TEntita& table = p.build.Entity("table" + std::to_string(t));
        p.build.Key(table, "table" + std::to_string(t) + "_id", integer).NOTNULL = true;
        tables.push_back(&table);
    }
    const auto relate = [&](int parent, int child, uint8_t type) {
        AddRelation(p.model, tables[parent]->ID, tables[child]->ID, type);
    };
    relate(0, 1, TRelace::kIdentifying);
    relate(1, 2, TRelace::kIdentifying);
    relate(0, 2, TRelace::kNonIdentifying);
    relate(0, 3, TRelace::kIdentifying);
    relate(3, 4, TRelace::kNonIdentifying);
    relate(1, 4, TRelace::kNonIdentifying);
    const std::string script = GenerateCreateScript(p.model).text;
    EXPECT_NE(script.find("CREATE TABLE table2 (\r\n  table2_id integer NOT NULL,\r\n  table1_id integer NOT NULL,\r\n"
                          "  table0_id integer NOT NULL,\r\n  PRIMARY KEY (table2_id, table1_id, table0_id)\r\n);"),
              std::string::npos)
        << script;
    EXPECT_NE(
        script.find("CREATE TABLE table4 (\r\n  table4_id integer NOT NULL,\r\n  table3_id integer NOT NULL,\r\n"
                    "  table0_id integer NOT NULL,\r\n  table1_id integer NOT NULL,\r\n  PRIMARY KEY (table4_id)"),
        std::string::npos)
        << script;
}

}  // namespace
}  // namespace zentaro::testing
