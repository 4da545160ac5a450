/*
 * Builds a ready model in its constructor and exposes each object as a reference, so that a test
 * can change fields directly and then ask for grids or details. The objects belong to the model in
 * the TestProject base, and the references hold as long as they stay in it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/editing/ModelEditing.h"
#include "project/integrity/CheckIntegrity.h"
#include "project/verify/TVerify.h"
#include "support/project/ModelBuilder.h"

// A small model for the explorer's tests: Customer -> Order (identifying) and Order -> Invoice
// (non-identifying), keys migrated; an index, an alternate key and a dictionary type.
namespace zentaro::testing {

// Members are initialised in the order of their declaration, not of the initialiser list. An
// entity must therefore stay declared before its attributes, relations and keys, and email before
// the index and alternate key that use it.
struct ExplorerModel : TestProject {
    ExplorerModel()
        : customer(build.Entity("Customer")),
          order(build.Entity("Order")),
          invoice(build.Entity("Invoice")),
          customerId(build.Key(customer, "CustomerId", kIntegerType)),
          email(build.Attribute(customer, "Email", kStringType)),
          orderId(build.Key(order, "OrderId", kIntegerType)),
          invoiceNo(build.Key(invoice, "InvoiceNo", kIntegerType)),
          places(build.Relation(customer, order, TRelace::kIdentifying)),
          bills(build.Relation(order, invoice, TRelace::kNonIdentifying)),
          index(build.Index(customer, "ix_email", {&email})),
          alterKey(build.AlterKey(customer, "ak_email", {&email})),
          money(build.DictType("Money", kNumberType, 12, 2)) {
        // Has to wait for money, which is created last, and comes before CheckAllAttributes so
        // that the check sees the key with its dictionary type.
        customerId.DICTTYPEID = money.ID;
        CheckAllAttributes(model);
        // Building the model counts as editing, so the flag is cleared to let a test see its own
        // changes.
        model.SetModified(false);
    }

    // Finds a key's copy in the child entity, such as "CustomerId" in order. The match is by exact
    // name and entity ID, and the result is null if there is none.
    TAtribut* Migrated(const TEntita& entity, const std::string& name) const {
        for (TAtribut* attribute : model.Attributes.Items()) {
            if (attribute->ENTITYID == entity.ID && attribute->NAME == name) {
                return attribute;
            }
        }
        return nullptr;
    }

    StringList IntegrityLines() {
        // A new collector for each call keeps the lines of earlier checks out of the result.
        TVerify verify;
        CheckIntegrity(model, verify);
        return verify.Lines;
    }

    TEntita& customer;
    TEntita& order;
    TEntita& invoice;
    TAtribut& customerId;
    TAtribut& email;
    TAtribut& orderId;
    TAtribut& invoiceNo;
    TRelace& places;
    TRelace& bills;
    TIndex& index;
    TAlterKey& alterKey;
    TDict_item& money;
};

}  // namespace zentaro::testing
