/*
 * Adds tables or columns to the order model, generates, and reads the outcome.
 * GenerateCreateScript either returns the text with its log or throws a runtime_error whose
 * message contains the log, so refusals are checked in the catch branch and warnings in both. The
 * first test takes one refused object at a time, the second compares all warnings and errors about
 * name lengths, and the last checks that keys arriving by two paths are not refused as duplicate
 * columns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "project/editing/ModelEditing.h"
#include "support/project/OrderModel.h"

// What the database would refuse of a table stops the generation before anything is written: the
// log names each object, and a model without it generates as before.
namespace zentaro::testing {
namespace {

struct Refusal {
    const char* label;
    int32_t databaseId;
    // Runs on a fresh project after BuildOrderModel, so the rest of the model is sound and the new
    // objects alone decide the outcome.
    std::function<void(ShippedProject&)> spoil;
    std::string line;  // the log's line; empty: the script is written
};

// A table "parcel" with a key and a column of the type and user data type.
TAtribut& Parcel(ShippedProject& p, const char* column, const char* type, const char* userType = "") {
    // Makes a new table at each call. A case that needs a second column therefore finds parcel by
    // name and adds to it instead of calling this again.
    TEntita& parcel = p.build.Entity("parcel");
    const char* integer = p.model.DATABASEID == 410 ? "INT" : "INTEGER";
    p.build.Key(parcel, "parcel_id", TypeByPhysicalName(p.model, integer)).NOTNULL = true;
    TAtribut& added = p.build.Attribute(parcel, column, TypeByPhysicalName(p.model, type));
    added.USERDATATYPE = userType;
    return added;
}

// Each case has its own project, so nothing refused in one can show up in the log of the next.
TEST(RefusedScript, WhatTheDatabaseWouldRefuseIsNamedAndNothingIsWritten) {
    // The last case sits exactly on the limit: 15 accented letters of two bytes in UTF-8 and one x
    // make 15 * 2 + 1 = 31 bytes, which Firebird 3.0 still takes, so no refusal is expected.
    const Refusal cases[] = {
        {"two columns of one name", 500,
         [](ShippedProject& p) {
             // The second name differs in case and by a trailing blank and still counts as the
             // same column; the message quotes it as it was entered, blank included.
             Parcel(p, "weight", "numeric");
             p.build.Attribute(*p.model.Entities.FindByName("parcel"), "Weight ");
         },
         "Error: Table \"parcel\" has more than one column named \"Weight \"."},
        {"an enumeration without values", 410, [](ShippedProject& p) { Parcel(p, "size", "ENUM"); },
         "Error: Column \"size\" of table \"parcel\" is of type ENUM but lists no values: give them in the column's "
         "\"User type\", for example 'a','b'."},
        {"an enumeration with values", 410, [](ShippedProject& p) { Parcel(p, "size", "ENUM", "'s','m'"); }, ""},
        {"a column name over the characters Firebird 4 takes", 520,
         [](ShippedProject& p) { Parcel(p, std::string(64, 'c').c_str(), "VARCHAR"); },
         "Error: Column name \"" + std::string(64, 'c') +
             "\" of table \"parcel\" is 64 characters long; Firebird 4.0 takes at most 63 characters, Firebird 3.0 "
             "31 bytes."},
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
            // Has to throw. ADD_FAILURE does not end the test, so the remaining cases still run.
            GenerateCreateScript(p.model);
            ADD_FAILURE() << "a script was written";
        } catch (const std::runtime_error& e) {
            const std::string log = e.what();
            // The added line break makes sure that the message ends there and says nothing more.
            // The count of 1 in the next check holds because each case spoils a single object.
            EXPECT_NE(log.find(c.line + "\n"), std::string::npos) << log;
            EXPECT_NE(log.find("The script was not written: the database cannot take 1 of the model's objects"),
                      std::string::npos)
                << log;
        }
    }
}

// Names over the database's limits: a name PostgreSQL shortens, or only Firebird 4 takes, is a
// warning in the log and the script is written; two names PostgreSQL shortens to one, and a name no
// version takes, write nothing. Made names the script does not write are not measured, and those it
// writes are cut to the bytes the database counts.
TEST(RefusedScript, NamesOverTheLimitsAreWarnedOfOrRefused) {
    // As long as PostgreSQL allows, so one more character gives the shortest name that is cut, and
    // the cut gives c63 back.
    const std::string c63(63, 'c');
    // These are 62 bytes. Two more letters make 66; a cut at 63 would split the 32nd letter, so
    // the name falls back to 31 letters.
    const std::string z31(31, '\x9E');  // "ž", two bytes of UTF-8 each
    struct Case {
        const char* label;
        int32_t databaseId;
        std::function<void(ShippedProject&)> build;
        // Sets the PkConstraintNames box: it decides whether the names made from "pk_%tablename%"
        // are written at all.
        bool pkConstraintNames;
        // Must be complete: an empty list means that the log may hold neither a warning nor an
        // error.
        std::vector<std::string> lines;  // "Warning: ..." and "Error: ..." lines of the log, in order
        bool written;
    };
    // Returns a builder for a case. The name is captured by value, since the temporary string
    // passed in is gone when the case runs.
    const auto column = [](const std::string& name, const char* type = "VARCHAR") {
        return [name, type](ShippedProject& p) { Parcel(p, name.c_str(), type); };
    };
    const auto table = [](const std::string& name, const char* integer) {
        return [name, integer](ShippedProject& p) {
            TEntita& table = p.build.Entity(name);
            // The made name is longer than the table's own: 31 accented letters are 62 bytes and
            // fit PostgreSQL, but with pk_ they are 65. In Firebird 15 letters give 30 and 33
            // bytes against 31. Neither case expects a warning, with the box on or off.
            table.PKCONSTRAINT = "pk_%tablename%";
            p.build.Key(table, "id", TypeByPhysicalName(p.model, integer)).NOTNULL = true;
        };
    };
    const Case cases[] = {
        {"a PostgreSQL column of 64 bytes",
         500,
         column(c63 + "d", "varchar"),
         true,
         {"Warning: Column name \"" + c63 +
          "d\" of table \"parcel\" is 64 bytes long; PostgreSQL 15 takes at most 63 "
          "and shortens it to \"" +
          c63 + "\"."},
         true},
        {"a PostgreSQL table of 70 bytes",
         500,
         table(std::string(70, 't'), "integer"),
         false,
         {"Warning: Table name \"" + std::string(70, 't') +
          "\" is 70 bytes long; PostgreSQL 15 takes at most 63 and "
          "shortens it to \"" +
          std::string(63, 't') + "\"."},
         true},
        {"an accented PostgreSQL column of 64 bytes, shortened to whole characters",
         500,
         column(z31 + "\x9E\x9E", "varchar"),
         true,
         {"Warning: Column name \"" + z31 +
          "\x9E\x9E\" of table \"parcel\" is 66 bytes long; PostgreSQL 15 takes "
          "at most 63 and shortens it to \"" +
          z31 + "\"."},
         true},
        {"two PostgreSQL columns that become one once shortened",
         500,
         [&](ShippedProject& p) {
             // Both names are too long and differ only in the 64th character, so each gets its
             // warning and the error follows for the pair.
             Parcel(p, (c63 + "a").c_str(), "varchar");
             p.build.Attribute(*p.model.Entities.FindByName("parcel"), c63 + "b");
         },
         false,
         {"Warning: Column name \"" + c63 +
              "a\" of table \"parcel\" is 64 bytes long; PostgreSQL 15 takes at most 63 "
              "and shortens it to \"" +
              c63 + "\".",
          "Warning: Column name \"" + c63 +
              "b\" of table \"parcel\" is 64 bytes long; PostgreSQL 15 takes at most 63 "
              "and shortens it to \"" +
              c63 + "\".",
          "Error: Column name \"" + c63 + "a\" of table \"parcel\" and column name \"" + c63 +
              "b\" of table \"parcel\" are both \"" + c63 + "\" once PostgreSQL 15 shortens them to 63 bytes."},
         false},
        {"a PostgreSQL column shortened to the name of a column before it",
         500,
         [&](ShippedProject& p) {
             // The first name has exactly 63 characters and gets no warning, yet it takes part in
             // the collision: the second is shortened to it.
             Parcel(p, c63.c_str(), "varchar");
             p.build.Attribute(*p.model.Entities.FindByName("parcel"), c63 + "a");
         },
         false,
         {"Warning: Column name \"" + c63 +
              "a\" of table \"parcel\" is 64 bytes long; PostgreSQL 15 takes at most 63 "
              "and shortens it to \"" +
              c63 + "\".",
          "Error: Column name \"" + c63 + "\" of table \"parcel\" and column name \"" + c63 +
              "a\" of table \"parcel\" are both \"" + c63 + "\" once PostgreSQL 15 shortens them to 63 bytes."},
         false},
        {"two PostgreSQL tables that become one once shortened",
         500,
         [&](ShippedProject& p) {
             // Here the name that is shortened comes first and the one that fits second, so the
             // order of the two must not matter. The error lists them in the model's order.
             table(c63 + "a", "integer")(p);
             table(c63, "integer")(p);
         },
         false,
         {"Warning: Table name \"" + c63 +
              "a\" is 64 bytes long; PostgreSQL 15 takes at most 63 and shortens it to \"" + c63 + "\".",
          "Error: Table name \"" + c63 + "a\" and table name \"" + c63 + "\" are both \"" + c63 +
              "\" once PostgreSQL 15 shortens them to 63 bytes."},
         false},
        {"an accented PostgreSQL table, without primary key constraint names",
         500,
         table(std::string(31, '\xE8'), "integer"),
         false,
         {},
         true},
        {"an accented PostgreSQL table, with primary key constraint names",
         500,
         table(std::string(31, '\xE8'), "integer"),
         true,
         {},
         true},
        {"an accented Firebird table, without primary key constraint names",
         520,
         table(std::string(15, '\xE8'), "INTEGER"),
         false,
         {},
         true},
        {"an accented Firebird table, with primary key constraint names",
         520,
         table(std::string(15, '\xE8'), "INTEGER"),
         true,
         {},
         true},
        {"a Firebird column of 32 characters",
         520,
         column(std::string(32, 'c')),
         true,
         {"Warning: Column name \"" + std::string(32, 'c') +
          "\" of table \"parcel\" is 32 bytes long; Firebird 3.0 "
          "takes at most 31 bytes, Firebird 4.0 63 characters."},
         true},
        {"a Firebird column of 63 characters",
         520,
         column(c63),
         true,
         {"Warning: Column name \"" + c63 +
          "\" of table \"parcel\" is 63 bytes long; Firebird 3.0 takes at most 31 "
          "bytes, Firebird 4.0 63 characters."},
         true},
        {"a MariaDB column of 65 characters",
         410,
         column(std::string(65, 'c')),
         true,
         {"Error: Column name \"" + std::string(65, 'c') +
          "\" of table \"parcel\" is 65 characters long; MariaDB "
          "10.6 / MySQL 8.0 takes at most 64."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShippedProject p(c.databaseId);
        BuildOrderModel(p);
        c.build(p);
        std::string log;
        try {
            // The log is available here only when the script was written; otherwise the catch
            // branch takes it from the exception.
            log = GenerateCreateScript(p.model, [&c](GenerationChoices& choices) {
                      choices.SetOption(GenerationBox::PkConstraintNames, c.pkConstraintNames);
                  }).log;
            EXPECT_TRUE(c.written) << log;
        } catch (const std::runtime_error& e) {
            // Cuts off the text put before the log. Left in place, it would stand ahead of the
            // first warning or error, and the search at the line's start below would miss that
            // line.
            log = std::string(e.what()).substr(std::string("no script written: ").size());
            EXPECT_FALSE(c.written) << log;
        }
        // Keeps only the lines that begin as a warning or an error; others, such as the one
        // counting the refused objects, are not compared.
        std::vector<std::string> found;
        for (const std::string& line : SplitLines(log)) {
            if (line.rfind("Warning: ", 0) == 0 || line.rfind("Error: ", 0) == 0) {
                found.push_back(line);
            }
        }
        // Compares number, order and wording at once, so a warning given twice fails too.
        EXPECT_EQ(found, c.lines) << log;
    }
}

// Drawn as users draw them, relationships whose keys reach a table by two paths (the diamond of
// three tables, and two parents of one table that share a grandparent) give each table each column
// once, and the script declares both foreign keys on it.
TEST(RefusedScript, AKeyReachedTwiceThroughTheKeyMigrationGenerates) {
    // Five tables, each with one key column of its own, stand for both shapes: 0, 1 and 2 form the
    // diamond, while 3 and 1 are the parents of 4 with the common grandparent 0.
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
    // After the first relation table1's key is table1_id and table0_id. The second takes both into
    // table2's key, so the third, from table0 directly, finds table0_id there already and must not
    // add another.
    relate(0, 1, TRelace::kIdentifying);
    relate(1, 2, TRelace::kIdentifying);
    relate(0, 2, TRelace::kNonIdentifying);
    // Table3 gets table0_id into its key and passes it to table4 along with table3_id. Table1 then
    // brings table1_id and the same table0_id again, which gives the column order expected below.
    relate(0, 3, TRelace::kIdentifying);
    relate(3, 4, TRelace::kNonIdentifying);
    relate(1, 4, TRelace::kNonIdentifying);
    const std::string script = GenerateCreateScript(p.model).text;
    // All three columns are in the key, as they came through an identifying relation; the later
    // non-identifying one does not take table0_id out of it.
    EXPECT_NE(script.find("CREATE TABLE table2 (\r\n  table2_id integer NOT NULL,\r\n  table1_id integer NOT NULL,\r\n"
                          "  table0_id integer NOT NULL,\r\n  PRIMARY KEY (table2_id, table1_id, table0_id)\r\n);"),
              std::string::npos)
        << script;
    // Both relations to table4 are non-identifying, so its key stays table4_id alone although
    // three more columns have arrived.
    EXPECT_NE(
        script.find("CREATE TABLE table4 (\r\n  table4_id integer NOT NULL,\r\n  table3_id integer NOT NULL,\r\n"
                    "  table0_id integer NOT NULL,\r\n  table1_id integer NOT NULL,\r\n  PRIMARY KEY (table4_id)"),
        std::string::npos)
        << script;
}

}  // namespace
}  // namespace zentaro::testing
