#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/modelfile/ModelFile.h"
#include "support/project/ModelBuilder.h"

// Customer (key Id) places Orders (key OrderId, a column CustomerNo and the migrated Id).
namespace zentaro::testing {

class RelationFixture : public ::testing::Test {
protected:
    RelationFixture()
        : customer(p.build.Entity("Customer")),
          id(p.build.Key(customer, "Id", kIntegerType)),
          order(p.build.Entity("Order")),
          orderId(p.build.Key(order, "OrderId", kIntegerType)),
          customerNo(p.build.Attribute(order, "CustomerNo", kIntegerType)),
          places(p.build.Relation(customer, order, TRelace::kNonIdentifying)),
          migratedId(p.build.ForeignKey(order, id, places)) {
        places.NAME = "places";
        p.model.SetModified(false);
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
    TEntita& customer;
    TAtribut& id;
    TEntita& order;
    TAtribut& orderId;
    TAtribut& customerNo;
    TRelace& places;
    TAtribut& migratedId;
};

}  // namespace zentaro::testing
