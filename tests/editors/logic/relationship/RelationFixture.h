/*
 * Builds the two entities and the relationship for the relationship editor tests and keeps
 * references to the parts, so that tests can change and check them directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/logic/EditorModelTest.h"
#include "support/project/ModelBuilder.h"

// Customer (key Id) places Orders (key OrderId, a column CustomerNo and the migrated Id).
namespace zentaro::testing {

class RelationFixture : public EditorModelTest {
protected:
    // Members are initialised in the order of their declaration, so the fields must stay in this
    // order: the foreign key needs the order, the key and the relationship to exist.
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

    TEntita& customer;
    TAtribut& id;
    TEntita& order;
    TAtribut& orderId;
    TAtribut& customerNo;
    TRelace& places;
    TAtribut& migratedId;
};

}  // namespace zentaro::testing
