#pragma once

#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// A model on the test database: Customer -> Order -> Line, a note and a title block in the main
// model, a submodel "Orders" with Order and Line and their relationship.
inline void BuildShop(TestProject& p) {
    TEntita& customer = p.build.Entity("Customer");
    TAtribut& customerId = p.build.Key(customer, "CustomerId", kIntegerType);
    TEntita& order = p.build.Entity("Order");
    TAtribut& orderId = p.build.Key(order, "OrderId", kIntegerType);
    TEntita& line = p.build.Entity("Line");
    p.build.Key(line, "LineNo", kIntegerType);
    customer.POSITION = {40, 40};
    order.POSITION = {300, 40};
    line.POSITION = {300, 300};
    TRelace& places = p.build.Relation(customer, order, TRelace::kNonIdentifying);
    p.build.ForeignKey(order, customerId, places);
    TRelace& holds = p.build.Relation(order, line);
    p.build.ForeignKey(line, orderId, holds);
    p.model.EnsureMainSubmodel();
    TSubmodel& main = *p.model.Submodels.FindById(0);
    p.build.Place(main, p.build.Note("Orders of the shop"), {40, 300});
    p.build.Place(main, p.build.TitleBlockItem({600, 500}), {600, 500});
    TSubmodel& orders = p.build.Submodel("Orders");
    p.build.Place(orders, order, {50, 50});
    p.build.Place(orders, line, {50, 300});
    p.build.Place(orders, holds);
}

}  // namespace zentaro::testing
