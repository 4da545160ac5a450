#pragma once

#include <vector>

#include "project/clipboard/TSchranka.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// A customer (key Id, attributes Name and Note typed by the dictionary type Text) and its orders
// (identifying relationship, migrated key), plus a product that an order line refers to through
// a second relationship. Names: Customer, Order, Product, OrderLine.
struct ShopModel {
    ShopModel() {
        text.DEFAULT = "'none'";
        text.CHECK = "len(value) > 0";
        customerName.DICTTYPEID = text.ID;
        note.DICTTYPEID = text.ID;
        note.OVERRIDEDEFAULT = true;
        note.DEFAULT = "'own'";
        customer.POSITION = {100, 50};
        order.POSITION = {300, 40};
        p.build.ForeignKey(orderLine, productId, productLine).ROLENAME = "Item";
    }

    // The selection copied in the usual way.
    void Copy(TSchranka& clipboard, std::vector<const TBase*> objects) { clipboard.Copy(p.model, objects); }

    TestProject p;
    TDict_item& text = p.build.DictType("Text", kStringType, 40);
    TEntita& customer = p.build.Entity("Customer");
    TAtribut& customerId = p.build.Key(customer, "Id", kIntegerType);
    TAtribut& customerName = p.build.Attribute(customer, "Name", kStringType);
    TAtribut& note = p.build.Attribute(customer, "Note", kStringType);
    TIndex& byName = p.build.Index(customer, "ByName", {&customerName});
    TAlterKey& nameKey = p.build.AlterKey(customer, "NameKey", {&customerName});
    TEntita& order = p.build.Entity("Order");
    TRelace& places = p.build.Relation(customer, order);
    TAtribut& orderCustomer = p.build.ForeignKey(order, customerId, places);
    TAtribut& orderNumber = p.build.Key(order, "Number", kIntegerType);
    TEntita& product = p.build.Entity("Product");
    TAtribut& productId = p.build.Key(product, "Id", kIntegerType);
    TEntita& orderLine = p.build.Entity("OrderLine");
    TRelace& productLine = p.build.Relation(product, orderLine, TRelace::kNonIdentifying);
};

}  // namespace zentaro::testing
