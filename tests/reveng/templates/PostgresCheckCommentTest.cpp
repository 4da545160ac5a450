#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"

// Comments on check constraints, read from PostgreSQL: a check over two columns is kept as the
// table's own text and takes its comment along; a one-column check is the column's, which holds no
// comment of its own, so the log says what was left.
namespace zentaro::testing {
namespace {

constexpr const char* kCommentedChecks =
    "CREATE TABLE span (id integer PRIMARY KEY, lo integer, hi integer,\n"
    "  CONSTRAINT ck_span_order CHECK (lo <= hi), CONSTRAINT ck_span_lo CHECK (lo >= 0));\n"
    "COMMENT ON CONSTRAINT ck_span_order ON span IS 'lo first,\nhi after';\n"
    "COMMENT ON CONSTRAINT ck_span_lo ON span IS 'not negative';\n";

constexpr const char* kCheckComments =
    "SELECT conname || ': ' || replace(replace(coalesce(obj_description(oid, 'pg_constraint'), '-'), chr(13), '<CR>'), "
    "chr(10), '<LF>') FROM pg_constraint "
    "WHERE conrelid = 'span'::regclass AND contype = 'c' ORDER BY conname";

TEST(PostgresCheckComment, ATableChecksCommentComesAlongAColumnChecksIsTold) {
    PostgresPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
    }
    const RoundTripPlace source = places.Make("check_comments");
    ASSERT_EQ(source.run(kCommentedChecks).exitCode, 0);
    const RoundTripPlace made = places.Make("check_comments_made");
    const RoundTrip trip = RunRoundTrip(source, made);
    ASSERT_NE(trip.second.model, nullptr);
    ExpectSameModels(trip);
    EXPECT_NE(trip.first.log.find("Left out: the comment of check ck_span_lo of table span."), std::string::npos)
        << trip.first.log;
    EXPECT_EQ(trip.first.log.find("ck_span_order of table"), std::string::npos) << trip.first.log;
    EXPECT_EQ(made.query(kCheckComments),
              (std::vector<std::string>{"ck_span_lo: -", "ck_span_order: lo first,<LF>hi after"}))
        << trip.script;
}

}  // namespace
}  // namespace zentaro::testing
