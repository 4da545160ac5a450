/*
 * Builds a model full of awkward texts for report templates, and can then decompose its process or
 * turn it into a changed successor. The later steps find their objects by the names given in
 * BuildReportModel, so it must run first on the same model, and a renamed object there needs the
 * same change in the functions below. The model is edited in place, so a caller that wants to
 * compare both states needs the first one before calling ChangeReportModel.
 */
#include "support/project/ReportModels.h"

#include "model/common/Cp1250.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserRole.h"
#include "model/objects/TUserRoleUser.h"
#include "project/dfd/DataFlowOperations.h"

namespace zentaro::testing {

ReportProject::ReportProject() {
    global.LoadShippedDefinitions();
    global.AddTestDefinition();
    // Both definition calls come before this one, so that the test database is there to be
    // selected; the defaults are then taken for the selected database.
    model.SetDatabase(kTestDatabaseId);
    model.ApplyDatabaseDefaults();
}

void BuildReportModel(ReportProject& p) {
    BuildReportModel(p.model);
}

void BuildReportModel(TProjekt& m) {
    // Uses a builder of its own, so a bare TProjekt without a ReportProject around it is enough.
    ModelBuilder b(m);
    TRazitko& title = m.TitleBlock;
    title.PROJECTNAME = "Shop & <Co>";
    title.MODELNAME = "Shop {report}";
    title.AUTHOR = cp1250::FromUtf8("Jan Novák");
    title.COMPANY = "C:\\Shop \"Ltd\"";
    title.VERSION = "1.0";
    title.CREATED = 45000.5;    // 2023-03-15 12:00
    // The whole part counts days and the fraction is the time of day: 45031.75 lies 31 days and 6
    // hours after 45000.5.
    title.MODIFIED = 45031.75;  // 2023-04-15 18:00
    title.DESCRIPTION = {"The model of the report tests."};

    TEntita& customer = b.Entity("Customer <&> \"VIP\"");
    customer.TABLENAME = "customer";
    customer.DESCRIPTION = {"Buyers of {all} kinds", "stored in C:\\shop\\data"};
    TAtribut& customerId = b.Key(customer, "Id", kIntegerType);
    customerId.DESCRIPTION = "Key {1}\r\nof the customer";
    TAtribut& email = b.Attribute(customer, "Email", kStringType);
    email.NOTNULL = true;
    email.DESCRIPTION = "Mail\nwith a lone LF";
    b.AlterKey(customer, "ak_customer_email", {&email});

    // The source text is UTF-8 while the model holds Windows-1250, so names with Czech letters are
    // converted here and must be converted again for any lookup.
    TEntita& horse = b.Entity(cp1250::FromUtf8("Žluťoučký kůň"));
    horse.TABLENAME = "horse";
    TAtribut& horseId = b.Key(horse, "HorseId", kIntegerType);
    b.Attribute(horse, cp1250::FromUtf8("Jméno \\ {kůň"), kStringType);

    TEntita& order = b.Entity("Order");
    order.TABLENAME = "orders";
    b.Key(order, "OrderNo", kIntegerType);
    TRelace& places = b.Relation(customer, order, TRelace::kIdentifying);
    places.NAME = "places";
    places.DESCRIPTION = "Each order has\r\none customer";
    // The relationship is identifying, so the migrated column joins the order's primary key; the
    // one from horse below stays outside it.
    b.ForeignKey(order, customerId, places).PK = true;
    TRelace& carries = b.Relation(horse, order, TRelace::kNonIdentifying);
    carries.NAME = "carries";
    b.ForeignKey(order, horseId, carries);
    TAtribut& date = b.Attribute(order, "OrderDate", kStringType);
    TIndex& byDate = b.Index(order, "ix_order_date", {&customerId, &date});
    // OrderDate was passed last, so its item is the last in the model's list. Adding another index
    // before this line would mark the wrong item.
    m.IndexItems.GetItem(m.IndexItems.Count() - 1)->DESCENDING = true;
    byDate.UNIQUE = false;

    TEntita& note = b.Entity("Note");
    note.TABLENAME = "notes";
    b.Attribute(note, "Text", kStringType);

    TDict_item& money = b.DictType("Money {dec}", kNumberType, 10, 2);
    money.DESCRIPTION = "Amounts <in> \\ CZK";

    b.Trigger(order, "tr_orders", "BEGIN\r\n  IF (x) { y := '\\'; }\r\nEND");
    TTrigger& procedure = b.Trigger(order, "p_total", "CREATE PROCEDURE p_total { RETURN 1; }");
    procedure.TYPE = TTrigger::kProcedure;
    procedure.ENTITYID = 0;
    TTrigger& view = b.Trigger(order, "v_orders", "SELECT '{a}' FROM orders");
    view.TYPE = TTrigger::kView;
    view.ENTITYID = 0;

    TUser& user = *m.Users.AddNew();
    user.NAME = "anna";
    TUserRole& role = *m.UserRoles.AddNew();
    role.NAME = "clerks {all}";
    TUserRoleUser& membership = *m.UserRoleUsers.AddNew();
    membership.USERID = user.ID;
    membership.ROLEID = role.ID;

    b.ToDo("Check \\ {todo} <soon>");

    TProces& take = b.Process("Take order");
    TDataStore& store = b.DataStore("Orders store");
    TTerminator& desk = b.Terminator("Customer desk");
    b.Flow(desk, take).NAME = "request {x}";
    b.Flow(take, store).NAME = "stored order";
}

// Needs a process named "Take order", since the lookup result is used directly. The process stops
// being a lowest-level one before it is decomposed.
void DecomposeReportProcess(TProjekt& m) {
    auto& take = static_cast<TProces&>(*m.Processes.FindByName("Take order"));
    take.LOWESTLEVEL = false;
    DecomposeProcess(m, take.ID);
}

void ChangeReportModel(ReportProject& p) {
    ModelBuilder& b = p.build;
    TProjekt& m = p.model;
    TEntita& invoice = b.Entity("Invoice");
    invoice.TABLENAME = "invoice";
    b.Key(invoice, "InvoiceNo", kIntegerType);

    auto* note = static_cast<TEntita*>(m.Entities.FindByName("Note"));
    // Goes backwards because a deletion moves the later items down by one; a forward loop would
    // skip the item after each deleted one. The columns go before the entity, whose ID the loop
    // still reads.
    for (int i = m.Attributes.Count() - 1; i >= 0; --i) {
        if (m.Attributes.GetItem(i)->ENTITYID == note->ID) {
            m.Attributes.DeleteAndFree(i);
        }
    }
    m.Entities.DeleteAndFree(m.Entities.IndexOfId(note->ID));

    auto* email = static_cast<TAtribut*>(m.Attributes.FindByName("Email"));
    // Changes the existing attribute, so it keeps its ID and its place in the alternate key.
    email->DATATYPEID = kNumberType;
    email->LENGTH = 10;
    email->DECIMAL = 2;

    // ix_order_date: (Id, OrderDate DESC) becomes (OrderDate DESC).
    auto* index = static_cast<TIndex*>(m.Indexes.FindByName("ix_order_date"));
    // Keeps only the item marked DESCENDING by BuildReportModel: of the two items the ascending
    // one is freed and OrderDate remains.
    for (int i = m.IndexItems.Count() - 1; i >= 0; --i) {
        const TIndex_item* item = m.IndexItems.GetItem(i);
        if (item->INDEXID == index->ID && !item->DESCENDING) {
            m.IndexItems.DeleteAndFree(i);
        }
    }

    // Triggers, procedures and views share one list, so the type is part of the lookup.
    TTrigger* view = m.Triggers.FindByNameAndType("v_orders", TTrigger::kView);
    view->SOURCE = {"SELECT '{b}' FROM orders"};
}

}  // namespace zentaro::testing
