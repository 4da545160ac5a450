#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"

// The PostgreSQL template reads many rows with one split at the character between their fields; a
// comment holding that character (chr(31)), alone or with the markers around a row, moves the later
// fields of its own row only: every other column of the batch, before it, after it and in the next
// table, comes in whole, and no row is made of the pieces.
namespace zentaro::testing {
namespace {

constexpr const char* kSeparatorComments =
    "CREATE TABLE a (id integer, x text, y text, z text);\n"
    "CREATE TABLE b (id integer, w text);\n"
    "COMMENT ON COLUMN a.id IS 'first';\n"
    "COMMENT ON COLUMN a.x IS E'one\\x1ftwo';\n"
    // The markers between two rows and then a whole row of a column b.phantom.
    "DO $$ BEGIN EXECUTE format('COMMENT ON COLUMN a.y IS %L', concat_ws(chr(31), 'p', '>', '<', current_schema(),"
    " 'b', 'phantom', '0', 'text', 'pg_catalog', 'text', 'text', '', '-1', '0')); END $$;\n"
    "COMMENT ON COLUMN a.z IS '>';\n"
    "COMMENT ON COLUMN b.id IS '<';\n"
    "COMMENT ON COLUMN b.w IS 'last';\n";

TEST(PostgresSeparatorTexts, ShiftTheFieldsOfTheirOwnRowOnly) {
    PostgresPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    const RoundTripPlace place = places.Make("separator_texts");
    ASSERT_EQ(place.run(kSeparatorComments).exitCode, 0);
    const ReadModel read = ReadPlace(place);
    ASSERT_NE(read.model, nullptr) << read.log;
    std::vector<std::string> columns;
    for (const TAtribut* a : read.model->Attributes.Items()) {
        const TEntita* entity = read.model->Entities.FindById(a->ENTITYID);
        columns.push_back((entity != nullptr ? entity->TABLENAME : std::string("?")) + "." + a->COLNAME.str() + " " +
                          a->DESCRIPTION.str());
    }
    std::sort(columns.begin(), columns.end());
    // A text's pieces past the separator land in the row's later fields, which are no text of the model.
    EXPECT_EQ(columns, (std::vector<std::string>{"a.id first", "a.x one", "a.y p", "a.z >", "b.id <", "b.w last"}))
        << read.log;
}

}  // namespace
}  // namespace zentaro::testing
