#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "reveng/templates/RoundTrip.h"

// A step of a schema's history on a real database: the old schema made with rows, the new one made
// apart; both are read, the alter script between the two models (paired by physical name) runs on the
// old database, stopping at the first error, and the old database read again must hold what the new
// one holds, by the whole text of the model and by the comparison, and still hold its rows; or, for
// a change the rows do not allow, the run must stop at the server's error and report it. A step
// without a new schema is a plain round trip: read, generated into an empty place, read again. What
// the model does not show (a catalogue's own form of a type, a sequence's type) a query compares.
namespace zentaro::testing {

struct SchemaStep {
    std::string name;                        // also a part of the places' names: lower-case letters, digits and '_'
    std::string oldSql{};                    // makes the old schema
    std::string newSql{};                    // makes the new one; empty for a round trip
    std::string rows{};                      // put into the old database after its schema
    std::string kept{};                      // a one-column query, run on the old database after the alter script
    std::vector<std::string> keptRows{};     // what it must give
    std::string alike{};                     // a one-column query, alike on the old and the new (or made) database
    std::vector<std::string> scriptHas{};    // texts the (first) alter or the create script must hold
    std::vector<std::string> scriptLacks{};  // texts it must not hold (a warning that does not apply)
    std::vector<std::string> laterSql{};     // later schemas the old database is altered into in turn, after newSql
    std::string stopsWith{};                 // the alter script must fail on the rows, the server's message holding it
};

// "name" for the test's name.
std::string StepName(const ::testing::TestParamInfo<SchemaStep>& info);
void PrintTo(const SchemaStep& step, std::ostream* out);

using PlaceMaker = std::function<RoundTripPlace(const std::string& suffix)>;

// Runs the step on places of one database; each failing part fails the test.
void ExpectSchemaStep(const PlaceMaker& make, const SchemaStep& step);

}  // namespace zentaro::testing
