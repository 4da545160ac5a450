#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/attribute/AttributeOwner.h"
#include "support/project/ModelBuilder.h"

// A model on the test database with a customer and its orders (a key migrated through an
// identifying relationship) and a fake entity dialog.
namespace zentaro::testing {

// Records what the logic asks of its owner. Added attributes are owned here and do not enter the
// model, so a test can tell the two apart.
class FakeEntityDialog : public AttributeOwner {
public:
    explicit FakeEntityDialog(TEntita& entity) : entity_(entity) {}
    const TEntita& Entity() const override { return entity_; }
    void AddAttribute(std::unique_ptr<TAtribut> attribute) override { added.push_back(std::move(attribute)); }
    void FillAttributeGrid() override { ++refills; }
    void SetChanged() override { changed = true; }

    std::vector<std::unique_ptr<TAtribut>> added;
    int refills = 0;
    bool changed = false;

private:
    TEntita& entity_;
};

class AttributeFixture : public EditorModelTest {
protected:
    // Members are initialized in the order of their declaration, and later ones use earlier ones:
    // the foreign key needs the order, the customer's key and the relationship. Keep the
    // declarations in this order.
    AttributeFixture()
        : customer(p.build.Entity("Customer")),
          customerId(p.build.Key(customer, "Id", kIntegerType)),
          order(p.build.Entity("Order")),
          places(p.build.Relation(customer, order)),
          orderCustomer(p.build.ForeignKey(order, customerId, places)),
          note(p.build.Attribute(order, "Note", kStringType)),
          money(p.build.DictType("Money", kNumberType, 12, 2)) {
        // Unlike the entity's name "Order", so that a test can see which of the two a column name
        // was built from.
        order.TABLENAME = "ORDERS";
    }

    void AllCapabilities(bool on) {
        for (const char* name :
             {"lAtrNotNullSupp", "lAtrDefaultSupp", "lAtrCheckSupp", "lAtrUniqueSupp", "lUserTypeAttrSupp",
              "lAtrCheckConstraintSupp", "lAtrDefaultConstraintSupp", "lAtrUniqueConstraintSupp", "lPkNotNull"}) {
            Capability(name, on);
        }
    }

    TEntita& customer;
    TAtribut& customerId;
    TEntita& order;
    TRelace& places;
    TAtribut& orderCustomer;
    TAtribut& note;
    TDict_item& money;
};

}  // namespace zentaro::testing
