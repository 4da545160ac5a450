#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/modelfile/ModelFile.h"
#include "support/project/ModelBuilder.h"

// The start of an editor's test: a model on the test database, its capability flags, its XML
// text (to show that nothing changed) and the texts of the boxes shown.
namespace zentaro::testing {

class EditorModelTest : public ::testing::Test {
protected:
    void Capability(const std::string& name, bool on) {
        if (p.model.VARIABLES.Exists(name)) {
            p.model.VARIABLES.SetBoolean(name, on);
        } else {
            p.model.VARIABLES.AddBoolean(name, on);
        }
    }
    std::string ModelXml() {
        StringList lines;
        WriteXml(p.model, lines);
        return JoinLines(lines);
    }
    FakeUiPrompt& Prompt() { return p.global.prompt; }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& shown : p.global.prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    TestProject p;
};

}  // namespace zentaro::testing
