/*
 * Fills models object by object through ModelBuilder, in layers: the faulty and the data-flow
 * models both start from the clean one and add to it. The clean builder sets the target database
 * before it makes any object, so GetDefaultTypeId is asked of a model that already has its
 * database.
 */
#include "support/project/VerificationModels.h"

namespace zentaro::testing {

VerificationProject::VerificationProject() {
    // model is constructed from global before this body runs, so the definitions arrive after the
    // model exists but before a builder fills it.
    global.LoadShippedDefinitions();
}

void BuildCleanModel(TProjekt& model) {
    model.SetDatabase(kVerificationDatabaseId);
    model.ApplyDatabaseDefaults();
    ModelBuilder b(model);
    TEntita& customer = b.Entity("Customer");
    TAtribut& customerId = b.Key(customer, "CustomerId");
    customerId.NOTNULL = true;
    TAtribut& name = b.Attribute(customer, "CustomerName");
    TDict_item& money = b.DictType("Money", model.GetDefaultTypeId());
    TEntita& order = b.Entity("CustomerOrder");
    b.Key(order, "OrderId").NOTNULL = true;
    TAtribut& total = b.Attribute(order, "Total");
    total.DICTTYPEID = money.ID;
    TRelace& places = b.Relation(customer, order, TRelace::kNonIdentifying);
    places.NAME = "places";
    b.ForeignKey(order, customerId, places);
    b.Index(customer, "ix_customer_name", {&name});
    b.AlterKey(customer, "ak_customer_name", {&name});
}

void BuildFaultyModel(TProjekt& model) {
    BuildCleanModel(model);
    ModelBuilder b(model);
    b.Entity("Empty");
    TEntita& nullable = b.Entity("Nullable");
    b.Key(nullable, "NullableId");
    TEntita& keyless = b.Entity("Keyless");
    b.Attribute(keyless, "Untyped").DATATYPEID = 0;
    // The name has 40 characters, 9 over the limit of 31.
    b.Attribute(keyless, "AColumnNameOfMoreThanThirtyOneCharacters");
    b.DictType("Unused", model.GetDefaultTypeId());
}

void BuildDfdModel(TProjekt& model) {
    BuildCleanModel(model);
    ModelBuilder b(model);
    TProces& take = b.Process("Take order");
    b.Process("Ship order");  // no flows at all
    // The lookup's result is dereferenced at once, so it depends on BuildCleanModel making an
    // entity of exactly this name.
    TDataStore& orders = b.DataStore("Orders", 0, model.Entities.FindByName("CustomerOrder")->ID);
    TDataStore& loose = b.DataStore("Loose notes");
    TTerminator& buyer = b.Terminator("Buyer");
    b.Flow(buyer, take);
    b.Flow(take, orders);
    b.Flow(orders, buyer);
    b.Flow(loose, buyer);
    // The process numbers, as a model window keeps them.
    model.UpdateSubmodelItems();
}

}  // namespace zentaro::testing
