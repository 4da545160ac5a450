#pragma once

#include <string>
#include <vector>

#include "model/automation/TZNAO.h"
#include "reveng/connections/TZNAO_Connection.h"
#include "reveng/support/RefusingLoader.h"
#include "support/DispatchCalls.h"
#include "support/ServiceFakes.h"
#include "support/VariantValues.h"

// Drives the "Database" object and its queries by member name, as a script does.
namespace zentaro::testing {

// A "Database" object with the test loader (refusing what it is told to) and a recording prompt.
struct DatabaseFixture {
    explicit DatabaseFixture(std::set<std::string> refused = {}) : loader(std::move(refused)) {}

    RefusingLoader loader;
    FakeUiPrompt prompt;
    reveng::TZNAO_Connection db{{loader, prompt}};
};

// Sets ConnectionType, DatabaseId, Params, UserName and Password through the members.
void Configure(TZNAO& database, int32_t type, int32_t databaseId, const std::string& params,
               const std::string& user = {}, const std::string& password = {});

// DefineQuery with the statement; fails the test when the call fails.
TZNAO& DefineQuery(TZNAO& database, const std::string& sql);

// Open, then while not Eof: GetFieldValue of each column and Next; then Close. The rows read.
std::vector<std::vector<Variant>> Walk(TZNAO& query, const std::vector<std::string>& columns);

}  // namespace zentaro::testing

namespace zentaro {

// Readable values in test failures.
void PrintTo(const Variant& value, std::ostream* os);

}  // namespace zentaro
