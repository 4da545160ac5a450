#pragma once

#include <string>

#include "generator/engine/Tgenerator.h"
#include "model/common/CalcError.h"
#include "support/generator/FakeGeneratorHost.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// A generator on a test model; what a test sets through the setters it reads back through
// template lines, as a template would.
struct VariablesFixture {
    // The text of one template line, or "error " and the message.
    std::string Line(const std::string& text) {
        try {
            return generator.ExpandSingleLine(text);
        } catch (const ECalcError& e) {
            return "error " + e.Message();
        }
    }
    // "1" or "0": the truth of a condition, as a condition line takes it.
    std::string Truth(const std::string& condition) { return Line("%IF(" + condition + ", '1', '0')%"); }

    TestProject p;
    FakeGeneratorHost host;
    Tgenerator generator{p.model, host};
    TemplateVariables& v = generator.Variables();
};

}  // namespace zentaro::testing
