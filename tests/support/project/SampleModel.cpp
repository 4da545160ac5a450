/*
 * Builds a small shop model on PostgreSQL together with its two-level data-flow diagram.
 * SampleBuilder wraps ModelBuilder and fills in the names, positions and flow ends that the plain
 * builder calls leave to the caller, while both work on the same TProjekt. Entities and their keys
 * are made before the relationships, because AddRelation migrates the keys that exist at that
 * moment. In the diagram the outer flows come before the inner level is arranged, since the inner
 * level is wired through the images of those flows. The submodel update and the reset of the
 * modified flag close the build.
 */
#include "support/project/SampleModel.h"

#include <stdexcept>
#include <string>

#include "model/objects/TTyp.h"
#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdObjects.h"
#include "project/editing/ModelEditing.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

namespace {

class SampleBuilder {
public:
    explicit SampleBuilder(TProjekt& model) : model_(model), build_(model) {}

    TEntita& Entity(const std::string& name, const std::string& table, Point position, const std::string& description) {
        TEntita& entity = build_.Entity(name);
        entity.TABLENAME = table;
        // Takes the model's own naming rule, so the rule must be in place before the entity is
        // made.
        entity.PKCONSTRAINT = model_.RULEPKCONSTRAINTNAME;
        entity.POSITION = position;
        entity.DESCRIPTION = {description};
        return entity;
    }

    // A column of the named PostgreSQL type; length and scale 0 keep the type's defaults.
    TAtribut& Column(TEntita& entity, const std::string& name, const char* type, bool key = false, int32_t length = 0,
                     int32_t scale = 0) {
        TAtribut& column = key ? build_.Key(entity, name, TypeId(type)) : build_.Attribute(entity, name, TypeId(type));
        // The column name is derived by the model from the attribute and entity names, so the
        // entity's NAME has to be final by now.
        column.COLNAME = model_.MakeColumnName(name, entity.NAME);
        // Key columns become NOT NULL and others nullable; a caller that wants a required plain
        // column sets NOTNULL on the result.
        column.NOTNULL = key;
        // A scale without a length is ignored. Price passes 10 and 2 and gets both, while a
        // varchar of 100 also has its DECIMAL set to 0.
        if (length != 0) {
            column.LENGTH = length;
            column.DECIMAL = scale;
        }
        return column;
    }

    // A flow made as the diagram's flow tool makes it, so that it is shown inside a decomposed
    // process at either end.
    TDataFlow& Flow(const std::string& name, TBase& from, TBase& to, int32_t level = 0) {
        TDataFlow& flow = *AddDataFlow(model_, &from, &to, level);
        flow.NAME = name;
        // An end is stored as a kind and an ID, and the two must be set together: the ID alone
        // does not tell a process from a store or a terminator.
        flow.FROMOBJTYPE = DfdEndKind(from);
        flow.FROMID = from.ID;
        flow.TOOBJTYPE = DfdEndKind(to);
        flow.TOID = to.ID;
        return flow;
    }

    // The loose end of the flow's image in the level, attached to the object.
    void ConnectImage(const TDataFlow& flow, int32_t level, TBase& object) {
        // An image is a flow of its own whose PROCESSID is the level and whose PARENTID is the
        // original flow. When the level has no such image, nothing happens.
        for (TDataFlow* image : model_.DataFlows.Items()) {
            if (image->PROCESSID == level && image->PARENTID == flow.ID) {
                ConnectDataFlow(model_, *image, object);
            }
        }
    }

    // The image of the original in the level, moved to the point.
    void PlaceImage(const TBase& original, int32_t level, Point position) {
        if (TBase* image = FindObjectImage(model_, original.ID, DfdEndKind(original), level)) {
            // POSITION is reached through the concrete type, which the visitor supplies. The
            // original keeps its position, and a missing image is passed over silently.
            VisitDfdObject(*image, [&](auto& typed) { typed.POSITION = position; });
        }
    }

private:
    int32_t TypeId(const char* name) const {
        // Searches the definition of the model's current database, ignoring case, and throws for
        // an unknown name instead of leaving a column without a type.
        const TTyp* type = model_.DataTypes()->FindByNameIgnoreCase(name);
        if (type == nullptr) {
            throw std::logic_error(std::string("no PostgreSQL type ") + name);
        }
        return type->ID;
    }

    TProjekt& model_;
    ModelBuilder build_;
};

}  // namespace

void BuildSampleModel(TProjekt& model) {
    SampleBuilder b(model);
    // A second builder on the same model, for objects that SampleBuilder has no method for.
    ModelBuilder build(model);

    TRazitko& title = model.TitleBlock;
    title.PROJECTNAME = "Zentaro samples";
    title.MODELNAME = "Shop";
    title.AUTHOR = "Zentaro";
    title.VERSION = "1.0";
    title.DESCRIPTION = {"Customers, their orders and the products they order."};

    TEntita& customer = b.Entity("Customer", "customer", {40, 40}, "Someone who buys.");
    b.Column(customer, "CustomerId", "serial", true);
    b.Column(customer, "Name", "varchar", false, 100).NOTNULL = true;
    TAtribut& email = b.Column(customer, "Email", "varchar", false, 200);
    b.Column(customer, "Created", "timestamp");

    TEntita& product = b.Entity("Product", "product", {40, 300}, "Something to buy.");
    b.Column(product, "ProductId", "serial", true);
    TAtribut& productName = b.Column(product, "Name", "varchar", false, 100);
    productName.NOTNULL = true;
    b.Column(product, "Price", "numeric", false, 10, 2);

    TEntita& order = b.Entity("Order", "purchase_order", {360, 40}, "One purchase of a customer.");
    b.Column(order, "OrderId", "serial", true);
    b.Column(order, "OrderDate", "date").NOTNULL = true;

    TEntita& line = b.Entity("OrderLine", "order_line", {360, 300}, "One product in an order.");
    // The line is the child of the identifying relationship "holds" made below.
    line.DEPENDENT = true;
    b.Column(line, "LineNo", "integer", true);
    b.Column(line, "Quantity", "integer").CHECK = "Quantity > 0";

    TIndex& byEmail = build.Index(customer, "ix_customer_email", {&email});
    byEmail.UNIQUE = true;
    build.AlterKey(product, "ak_product_name", {&productName});

    // The keys migrate as the diagram's relationship tool makes them migrate.
    TSubmodel& main = *model.CreateMainSubmodel();
    TSubmodel& orders = build.Submodel("Orders");
    for (TSubmodel* submodel : {&main, &orders}) {
        submodel->ALIGNGRIDSTEPX = 10;  // what loading would give them
        submodel->ALIGNGRIDSTEPY = 10;
    }
    // These points apply to the submodel only: the order stands at {360, 40} by its own POSITION
    // and at {40, 40} here.
    build.Place(orders, order, {40, 40});
    build.Place(orders, line, {40, 300});
    // Customer and product keys migrate as plain columns of their children, while the order's key
    // becomes part of the key of OrderLine, next to LineNo.
    AddRelation(model, customer.ID, order.ID, TRelace::kNonIdentifying)->NAME = "places";
    AddRelation(model, order.ID, line.ID, TRelace::kIdentifying)->NAME = "holds";
    AddRelation(model, product.ID, line.ID, TRelace::kNonIdentifying)->NAME = "is ordered in";

    TFreetext& note =
        build.Note("A sample model: a small shop on PostgreSQL.\r\nThe submodel \"Orders\" shows the orders alone.");
    note.POS = {640, 40};
    build.Place(main, note, note.POS);
    TRazitko_item& stamp = build.TitleBlockItem({640, 300});
    build.Place(main, stamp, stamp.POS);

    // The data flows: customers order, the orders are booked and shipped by a carrier; taking an
    // order is checking the customer and booking the order.
    TTerminator& buyer = build.Terminator("Customer");
    buyer.POSITION = {40, 60};
    buyer.DESCRIPTION = "Someone who buys.";
    TProces& take = build.Process("Take orders");
    take.POSITION = {240, 40};
    take.DESCRIPTION = {"Takes an order from a customer and books it."};
    // Set before the flows are added, so that those touching this process get images inside it for
    // ConnectImage to find.
    take.LOWESTLEVEL = false;
    TProces& ship = build.Process("Ship goods");
    ship.POSITION = {240, 260};
    ship.LOWESTLEVEL = true;
    TDataStore& booked = build.DataStore("Orders", 0, order.ID);
    booked.POSITION = {480, 160};
    TTerminator& carrier = build.Terminator("Carrier");
    carrier.POSITION = {480, 320};
    const TDataFlow& placed = b.Flow("order", buyer, take);
    const TDataFlow& stored = b.Flow("booked order", take, booked);
    b.Flow("order to ship", booked, ship);
    b.Flow("parcel", ship, carrier);
    TDataFlow& ready = b.Flow("ready to ship", take, ship);
    // Passes from process to process without a store between them and is marked as control, unlike
    // the data flows above.
    ready.TYPE = TDataFlow::kControlFlow;

    // The level inside a decomposed process is numbered by the ID of that process; 0 is the top
    // level.
    const int32_t inside = take.ID;
    TProces& check = build.Process("Check customer", inside);
    check.POSITION = {220, 40};
    check.LOWESTLEVEL = true;
    TProces& book = build.Process("Book order", inside);
    book.POSITION = {220, 240};
    book.LOWESTLEVEL = true;
    // The incoming order ends at the check, and the two flows that leave "Take orders" start at
    // the booking, so the inner level has the same inputs and outputs as the process outside.
    b.ConnectImage(placed, inside, check);
    b.ConnectImage(stored, inside, book);
    b.ConnectImage(ready, inside, book);
    // Both ends lie inside the level, so this flow is made directly there and needs no image.
    b.Flow("checked order", check, book, inside);
    // Moves the neighbours' images only: "Ship goods" stays at {240, 260} on the top level and its
    // image goes to {460, 340}.
    b.PlaceImage(buyer, inside, {20, 60});
    b.PlaceImage(booked, inside, {460, 200});
    b.PlaceImage(ship, inside, {460, 340});

    // Comes after the last entity, relationship and placement, so that the submodels are brought
    // up to date with the finished model.
    model.UpdateSubmodelItems();
    // Must stay last, because a later edit could mark the fresh sample as modified again.
    model.SetModified(false);
}

}  // namespace zentaro::testing
