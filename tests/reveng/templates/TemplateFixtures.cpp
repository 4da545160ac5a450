#include "reveng/templates/TemplateFixtures.h"
#include "support/SourceFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zentaro::testing {

std::string FixtureText(const std::string& name) {
    std::ifstream in(SourceFolder() / "tests/reveng/templates/fixtures" / name);
    if (!in) {
        throw std::runtime_error("missing fixture " + name);
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace zentaro::testing
