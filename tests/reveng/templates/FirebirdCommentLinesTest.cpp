#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/RoundTrip.h"
#include "support/project/OrderModel.h"

// Comments of several lines, made by a create script that isql runs, come back line for line: no
// blank line between two lines.
namespace zentaro::testing {
namespace {

TEST(FirebirdCommentLines, ComeBackAsTheyWereDesigned) {
    FirebirdPlaces places;
    if (!places.Available()) {
        GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
    }
    ShippedProject p(520);
    TEntita& table = p.build.Entity("t");
    table.DESCRIPTION = {"first line", "second line", "", "after a blank one"};
    KeyColumnOfType(p, table, "id", "INTEGER").DESCRIPTION = "one\r\ntwo";
    const RoundTripPlace place = places.Make("comment_lines");
    const std::string script = GenerateCreateScript(p.model).text;
    const ProgramResult made = place.run(script);
    ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << script;
    const ReadModel read = ReadPlace(place);
    ASSERT_NE(read.model, nullptr);
    ASSERT_EQ(read.model->Entities.Count(), 1);
    // The reader keeps a lone line break inside a line; by any line break the lines are the designed ones.
    EXPECT_EQ(SplitLines(JoinLines(read.model->Entities.GetItem(0)->DESCRIPTION)), table.DESCRIPTION);
    EXPECT_EQ(ComparisonChanges(p.model, *read.model), std::vector<std::string>{})
        << ModelText(p.model) << "read back:\n"
        << ModelText(*read.model);
}

}  // namespace
}  // namespace zentaro::testing
