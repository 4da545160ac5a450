#pragma once

#include <gtest/gtest.h>

#include <string>

#include "project/modelfile/ModelFile.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"

// A model on the test database with two dictionary types, one of them used by an attribute.
namespace zentaro::testing {

class DictionaryFixture : public ::testing::Test {
protected:
    DictionaryFixture()
        : money(p.build.DictType("Money", kNumberType, 12, 2)),
          code(p.build.DictType("Code", kStringType, 8)),
          customer(p.build.Entity("Customer")),
          balance(p.build.Attribute(customer, "Balance")) {
        balance.DATATYPEID = 0;
        balance.DICTTYPEID = money.ID;
    }

    std::string ModelXml() {
        StringList lines;
        WriteXml(p.model, lines);
        return JoinLines(lines);
    }
    void Capability(const std::string& name, bool on) {
        if (p.model.VARIABLES.Exists(name)) {
            p.model.VARIABLES.SetBoolean(name, on);
        } else {
            p.model.VARIABLES.AddBoolean(name, on);
        }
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
    TDict_item& money;
    TDict_item& code;
    TEntita& customer;
    TAtribut& balance;
    TempFolder folder;
};

}  // namespace zentaro::testing
