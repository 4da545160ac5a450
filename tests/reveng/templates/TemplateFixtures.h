#pragma once

#include <string>

namespace zentaro::testing {

// The text of a fixture script under tests/reveng/templates/fixtures.
std::string FixtureText(const std::string& name);

}  // namespace zentaro::testing
