#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/MariaDbPlaces.h"
#include "reveng/templates/PostgresPlaces.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/SchemaHistory.h"
#include "reveng/templates/SqlitePlaces.h"
#include "support/project/OrderModel.h"
#include "versions/alter/AlterPair.h"
#include "versions/compare/TProjZmeny.h"

// A model's own history on each real database: the designed model, version 1, made by its create
// script and filled with rows; the model edited as a user edits it into version 2, its objects keeping
// their IDs; the alter script of the comparison by IDs runs on the database, stopping at the first
// error. Read back, the database holds what version 2's create script makes and what version 2 holds
// by the comparison, and the rows keep their values under their new names.
namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr int32_t kPostgres = 500;
constexpr int32_t kMariaDb = 410;
constexpr int32_t kFirebird = 520;
constexpr int32_t kSqlite = 4000;

constexpr const char* kRows =
    "INSERT INTO category (category_id, name) VALUES (1, 'Tools');\n"
    "INSERT INTO product (product_id, code, name, category_id) VALUES (1, 'P1', 'Hammer', 1);\n"
    "INSERT INTO customer (name, email, credit_limit) VALUES ('Ann', 'ann@example.com', 100);\n"
    "INSERT INTO customer_order (order_id, order_no, order_date, customer_id) VALUES (1, 'A1', '2026-01-02', 1);\n"
    "INSERT INTO order_line (line_no, quantity, product_code, order_id) VALUES (1, 3, 'P1', 1);\n";

struct Kept {
    std::string query;
    Lines rows;
};

struct VersionStep {
    std::string name;                                 // also a part of the places' names
    std::function<void(TProjekt& model)> edit;        // version 1 into version 2
    std::vector<Kept> kept;                           // after the alter script
    std::vector<int32_t> only{};                      // the databases it runs on; empty: all
    std::function<void(ShippedProject& p)> extend{};  // more of version 1
    std::string rows{};                               // more rows, after kRows
    Lines changes{};  // what the comparison with version 2 still finds: names the reader gives otherwise
};

// The order model without its role, whose login and role the server holds once for all its databases.
// A database without domains holds the dictionary type's column as a plain column.
void BuildVersionOne(ShippedProject& p) {
    BuildOrderModel(p);
    p.model.UserPermiss.Clear();
    p.model.UserRoleUsers.Clear();
    p.model.Users.Clear();
    p.model.UserRoles.Clear();
    // Firebird's reader gives a table comment of two lines back with a blank line between them.
    if (p.model.DATABASEID == kFirebird) {
        EntityNamed(p.model, "customer").DESCRIPTION = {"The customer's account."};
    }
    if (p.model.DATABASEID == kMariaDb || p.model.DATABASEID == kSqlite) {
        TAtribut& credit = AttributeNamed(p.model, "customer", "credit_limit");
        credit.DICTTYPEID = 0;
        p.model.DictTypes.Clear();
    }
}

TTextObject& TextNamed(TProjekt& model, const std::string& name) {
    for (TTextObject* object : model.TextObjects.Items()) {
        if (object->NAME == name) {
            return *object;
        }
    }
    throw std::logic_error("no text object " + name);
}

TTrigger& CodeNamed(TProjekt& model, const std::string& name) {
    auto* code = static_cast<TTrigger*>(model.Triggers.FindByName(name));
    if (code == nullptr) {
        throw std::logic_error("no code object " + name);
    }
    return *code;
}

// Every code text with `from` replaced by `to`, as a user edits the texts that name what is renamed.
void ReplaceInCodes(TProjekt& model, const std::string& from, const std::string& to) {
    for (TTrigger* code : model.Triggers.Items()) {
        code->SOURCE = SplitLines(ReplaceTextAll(JoinLines(code->SOURCE), from, to));
    }
}

void RenameColumn(TProjekt& model, const std::string& table, const std::string& from, const std::string& to) {
    TAtribut& a = AttributeNamed(model, table, from);
    a.NAME = to;
    a.COLNAME = to;
}

void RenameTable(TProjekt& model, const std::string& from, const std::string& to) {
    TEntita& e = EntityNamed(model, from);
    e.NAME = to;
    e.TABLENAME = to;
}

TRelace& RelationBetween(TProjekt& model, const std::string& parent, const std::string& child) {
    const int32_t parentId = EntityNamed(model, parent).ID;
    const int32_t childId = EntityNamed(model, child).ID;
    for (TRelace* relation : model.Relations.Items()) {
        if (relation->PARENTENTITYID == parentId && relation->CHILDENTITYID == childId) {
            return *relation;
        }
    }
    throw std::logic_error("no relation from " + parent + " to " + child);
}

constexpr int32_t kSchemaText = 1;
constexpr int32_t kSequenceText = 2;
constexpr int32_t kTypeText = 5;

void AddOrderSequence(ShippedProject& p) {
    TTextObject& sequence = *p.model.TextObjects.AddNew();
    sequence.NAME = "order_no_seq";
    sequence.TYPE = kSequenceText;
    sequence.SOURCE = {"CREATE SEQUENCE order_no_seq START WITH 100;"};
}

void RenameOrderSequence(TProjekt& model) {
    TTextObject& sequence = TextNamed(model, "order_no_seq");
    sequence.NAME = "order_seq";
    sequence.SOURCE = {"CREATE SEQUENCE order_seq START WITH 100;"};
}

void AddOrderSequenceNamedApart(ShippedProject& p) {
    AddOrderSequence(p);
    TextNamed(p.model, "order_no_seq").NAME = "order numbers";
}

// Two tables alike, each with a row.
void AddBoxes(ShippedProject& p) {
    for (const std::string name : {"left_box", "right_box"}) {
        TEntita& box = p.build.Entity(name);
        box.PKCONSTRAINT = "pk_" + name;
        KeyColumnOfType(p, box, "box_id", "varchar").LENGTH = 10;
        ColumnOfType(p, box, "first_note", "varchar", 20);
        ColumnOfType(p, box, "second_note", "varchar", 20);
    }
}

constexpr const char* kBoxRows =
    "INSERT INTO left_box VALUES ('L', 'one', 'two');\n"
    "INSERT INTO right_box VALUES ('R', 'three', 'four');\n";

// Two tables whose keys, check, foreign key and sequences PostgreSQL names: the model names none.
void AddAccounts(ShippedProject& p) {
    TEntita& account = p.build.Entity("account");
    account.PKCONSTRAINT = "";
    TAtribut& id = KeyColumnOfType(p, account, "account_id", "serial");
    TAtribut& email = ColumnOfType(p, account, "email", "varchar", 80);
    email.UNIQUE = true;
    email.UNIQUECONSTRAINT = "";
    TAtribut& balance = ColumnOfType(p, account, "balance", "integer");
    balance.CHECK = "%colname% >= 0";
    balance.CHECKCONSTRAINT = "";
    p.build.Index(account, "ix_account_email", {&email});
    TEntita& entry = p.build.Entity("account_entry");
    entry.PKCONSTRAINT = "";
    KeyColumnOfType(p, entry, "entry_id", "integer").UserVariables().SetString("Generated", "BY DEFAULT AS IDENTITY");
    TRelace& owner = p.build.Relation(account, entry, TRelace::kNonIdentifying);
    owner.FKCONSTRAINT = "";
    TAtribut& ownerId = p.build.ForeignKey(entry, id, owner);
    ownerId.DATATYPEID = TypeByPhysicalName(p.model, "integer");
    ownerId.PK = false;
}

constexpr const char* kAccountRows =
    "INSERT INTO account (email, balance) VALUES ('a@x.org', 5);\n"
    "INSERT INTO account_entry (account_id) VALUES (1);\n";

constexpr const char* kServerNames =
    "SELECT conname FROM pg_constraint WHERE conrelid IN (SELECT oid FROM pg_class WHERE relkind = 'r' AND relname NOT "
    "IN "
    "('category', 'product', 'customer', 'customer_order', 'order_line') AND relnamespace = "
    "current_schema()::regnamespace) ORDER BY 1";

constexpr const char* kSequenceNames =
    "SELECT relname FROM pg_class WHERE relkind = 'S' AND relname LIKE '%\\_id\\_seq' "
    "AND relnamespace = current_schema()::regnamespace AND relname NOT LIKE 'customer%' ORDER BY 1";

const std::vector<VersionStep>& Steps() {
    static const std::vector<VersionStep> steps{
        // Its child's foreign key, its indexes, its trigger, the view and the procedure on it.
        {.name = "table_renamed",
         .edit =
             [](TProjekt& m) {
                 RenameTable(m, "customer_order", "sales_order");
                 ReplaceInCodes(m, "FROM customer_order ", "FROM sales_order ");
             },
         .kept = {{"SELECT order_no FROM sales_order", {"A1"}},
                  {"SELECT quantity FROM order_line", {"3"}},
                  {"SELECT order_no FROM v_customer_orders", {"A1"}}}},
        // In the view's text, in an alternate key a foreign key refers to, in an index.
        {.name = "columns_renamed",
         .edit =
             [](TProjekt& m) {
                 RenameColumn(m, "customer", "name", "full_name");
                 ReplaceInCodes(m, "c.name AS", "c.full_name AS");
                 RenameColumn(m, "product", "code", "sku");
                 RenameColumn(m, "customer_order", "order_date", "placed_on");
             },
         .kept = {{"SELECT full_name FROM customer", {"Ann"}},
                  {"SELECT sku FROM product", {"P1"}},
                  {"SELECT product_code FROM order_line", {"P1"}},
                  {"SELECT CASE WHEN placed_on = '2026-01-02' THEN 'kept' ELSE 'lost' END FROM customer_order",
                   {"kept"}},
                  {"SELECT customer_name FROM v_customer_orders", {"Ann"}}}},
        // Its check is named after it.
        {.name = "column_renamed_and_retyped",
         .edit =
             [](TProjekt& m) {
                 TAtribut& quantity = AttributeNamed(m, "order_line", "quantity");
                 quantity.NAME = quantity.COLNAME = "qty";
                 quantity.DATATYPEID = TypeByPhysicalName(m, "bigint");
             },
         .kept = {{"SELECT qty FROM order_line", {"3"}}}},
        // PostgreSQL places no column: its script warns of it.
        {.name = "column_moved",
         .edit =
             [](TProjekt& m) {
                 m.Attributes.Exchange(m.Attributes.IndexOf(&AttributeNamed(m, "customer_order", "created_by")),
                                       m.Attributes.IndexOf(&AttributeNamed(m, "customer_order", "order_no")));
             },
         .kept = {{"SELECT order_no FROM customer_order", {"A1"}},
                  {"SELECT created_by FROM customer_order", {"trigger"}}},
         .only = {kMariaDb, kFirebird, kSqlite}},
        {.name = "tables_swapped",
         .edit =
             [](TProjekt& m) {
                 RenameTable(m, "left_box", "box");
                 RenameTable(m, "right_box", "left_box");
                 RenameTable(m, "box", "right_box");
             },
         .kept = {{"SELECT box_id FROM left_box", {"R"}}, {"SELECT box_id FROM right_box", {"L"}}},
         .extend = AddBoxes,
         .rows = kBoxRows},
        // One takes the name the other leaves.
        {.name = "tables_renamed_in_a_chain",
         .edit =
             [](TProjekt& m) {
                 RenameTable(m, "right_box", "box");
                 RenameTable(m, "left_box", "right_box");
             },
         .kept = {{"SELECT box_id FROM right_box", {"L"}}, {"SELECT box_id FROM box", {"R"}}},
         .extend = AddBoxes,
         .rows = kBoxRows},
        {.name = "columns_swapped",
         .edit =
             [](TProjekt& m) {
                 RenameColumn(m, "left_box", "first_note", "note");
                 RenameColumn(m, "left_box", "second_note", "first_note");
                 RenameColumn(m, "left_box", "note", "second_note");
             },
         .kept = {{"SELECT first_note FROM left_box", {"two"}}, {"SELECT second_note FROM left_box", {"one"}}},
         .extend = AddBoxes,
         .rows = kBoxRows},
        // A child's key grows by its parent's key, or sheds it.
        {.name = "relation_made_identifying",
         .edit =
             [](TProjekt& m) {
                 RelationBetween(m, "product", "order_line").TYPE = TRelace::kIdentifying;
                 AttributeNamed(m, "order_line", "product_code").SetPK(true);
             },
         .kept = {{"SELECT line_no FROM order_line", {"1"}}, {"SELECT product_code FROM order_line", {"P1"}}}},
        {.name = "relation_made_non_identifying",
         .edit =
             [](TProjekt& m) {
                 RelationBetween(m, "customer_order", "order_line").TYPE = TRelace::kNonIdentifying;
                 AttributeNamed(m, "order_line", "order_id").SetPK(false);
             },
         .kept = {{"SELECT line_no FROM order_line", {"1"}}, {"SELECT order_id FROM order_line", {"1"}}}},
        {.name = "key_widened",
         .edit = [](TProjekt& m) { AttributeNamed(m, "order_line", "product_code").SetPK(true); },
         .kept = {{"SELECT line_no FROM order_line", {"1"}}}},
        // Given a value too, which goes in before the transaction, under the old name.
        {.name = "enum_type_renamed",
         .edit =
             [](TProjekt& m) {
                 TTextObject& type = TextNamed(m, "order_state");
                 type.NAME = "order_status";
                 type.SOURCE = {"CREATE TYPE order_status AS ENUM ('new', 'paid', 'sent');"};
                 AttributeNamed(m, "customer_order", "state").USERDATATYPE = "order_status";
             },
         .kept = {{"SELECT state::text FROM customer_order", {"paid"}},
                  {"SELECT string_agg(enumlabel, ',' ORDER BY enumsortorder) FROM pg_enum WHERE enumtypid = "
                   "'order_status'::regtype",
                   {"new,paid,sent"}}},
         .only = {kPostgres},
         .extend =
             [](ShippedProject& p) {
                 TTextObject& type = *p.model.TextObjects.AddNew();
                 type.NAME = "order_state";
                 type.TYPE = kTypeText;
                 type.SOURCE = {"CREATE TYPE order_state AS ENUM ('new', 'paid');"};
                 ColumnOfType(p, EntityNamed(p.model, "customer_order"), "state", "text").USERDATATYPE = "order_state";
             },
         .rows = "UPDATE customer_order SET state = 'paid';\n"},
        {.name = "domain_renamed",
         .edit =
             [](TProjekt& m) {
                 TDict_item& amount = *m.DictTypes.FindByName("amount");
                 amount.NAME = amount.DICTNAME = "money_amount";
             },
         .kept = {{"SELECT CASE WHEN credit_limit = 100 THEN 'kept' ELSE 'lost' END FROM customer", {"kept"}}},
         .only = {kPostgres, kFirebird}},
        // Its tables go with it, named with it in the model.
        {.name = "schema_renamed",
         .edit =
             [](TProjekt& m) {
                 TTextObject& schema = TextNamed(m, "billing");
                 schema.NAME = "sales";
                 schema.SOURCE = {"CREATE SCHEMA IF NOT EXISTS sales;"};
                 EntityNamed(m, "invoice").TABLENAME = "sales.invoice";
             },
         .kept = {{"SELECT invoice_id || ' ' || total FROM sales.invoice", {"1 10"}}},
         .only = {kPostgres},
         .extend =
             [](ShippedProject& p) {
                 TTextObject& schema = *p.model.TextObjects.AddNew();
                 schema.NAME = "billing";
                 schema.TYPE = kSchemaText;
                 schema.SOURCE = {"CREATE SCHEMA IF NOT EXISTS billing;"};
                 TEntita& invoice = p.build.Entity("invoice");
                 invoice.TABLENAME = "billing.invoice";
                 invoice.PKCONSTRAINT = "pk_invoice";
                 KeyColumnOfType(p, invoice, "invoice_id", "integer");
                 ColumnOfType(p, invoice, "total", "integer");
             },
         .rows = "INSERT INTO billing.invoice VALUES (1, 10);\n"},
        // Its text names it by the placeholder of its name.
        {.name = "view_renamed",
         .edit = [](TProjekt& m) { CodeNamed(m, "v_customer_orders").NAME = "v_orders"; },
         .kept = {{"SELECT order_no FROM v_orders", {"A1"}}}},
        // It goes on from the value it stands at.
        {.name = "sequence_renamed",
         .edit = RenameOrderSequence,
         .kept = {{"SELECT nextval('order_seq')", {"102"}}},
         .only = {kPostgres},
         .extend = AddOrderSequence,
         .rows = "SELECT nextval('order_no_seq');\nSELECT nextval('order_no_seq');\n"},
        {.name = "sequence_renamed",
         .edit = RenameOrderSequence,
         // Past the values given; the server's cache of numbers may leave a gap.
         .kept = {{"SELECT NEXTVAL(order_seq) > 101", {"1"}}},
         .only = {kMariaDb},
         .extend = AddOrderSequence,
         .rows = "SELECT NEXTVAL(order_no_seq);\nSELECT NEXTVAL(order_no_seq);\n"},
        // Firebird renames no generator: a new one takes the old one's value.
        {.name = "sequence_renamed",
         .edit = RenameOrderSequence,
         .kept = {{"SELECT GEN_ID(order_seq, 0) FROM RDB$DATABASE", {"150"}}},
         .only = {kFirebird},
         .extend = AddOrderSequence,
         .rows = "SET GENERATOR order_no_seq TO 150;\n"},
        // The text object is named apart from the sequence its text makes: the statements name the sequence.
        {.name = "sequence_named_apart_changed",
         .edit =
             [](TProjekt& m) {
                 TextNamed(m, "order numbers").SOURCE = {"CREATE SEQUENCE order_no_seq START WITH 100 INCREMENT BY 5;"};
             },
         .kept = {{"SELECT NEXTVAL(order_no_seq) > 101", {"1"}}},
         .only = {kMariaDb},
         .extend = AddOrderSequenceNamedApart,
         .rows = "SELECT NEXTVAL(order_no_seq);\nSELECT NEXTVAL(order_no_seq);\n",
         .changes = {"text object order_no_seq: added", "text object order numbers: removed"}},
        {.name = "sequence_named_apart_dropped",
         .edit = [](TProjekt& m) { m.TextObjects.DeleteById(TextNamed(m, "order numbers").ID); },
         .kept = {{"SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_TYPE = 'SEQUENCE' AND TABLE_SCHEMA = "
                   "DATABASE()",
                   {"0"}}},
         .only = {kMariaDb},
         .extend = AddOrderSequenceNamedApart},
        {.name = "index_renamed",
         .edit = [](TProjekt& m) { m.Indexes.FindByName("ix_customer_order_customer")->NAME = "ix_order_customer"; },
         .kept = {{"SELECT order_no FROM customer_order", {"A1"}}}},
        // Renames that the code over the tables and a foreign key between them follow: the child takes
        // the name its parent leaves.
        {.name = "tables_renamed_in_a_chain_under_code",
         .edit =
             [](TProjekt& m) {
                 RenameTable(m, "customer", "client");
                 RenameTable(m, "customer_order", "customer");
                 ReplaceInCodes(m, "JOIN customer c", "JOIN client c");
                 ReplaceInCodes(m, "customer_order ", "customer ");
             },
         .kept = {{"SELECT order_no FROM customer", {"A1"}},
                  {"SELECT name FROM client", {"Ann"}},
                  {"SELECT quantity FROM order_line", {"3"}},
                  {"SELECT customer_name FROM v_customer_orders", {"Ann"}},
                  {"INSERT INTO client (name) VALUES ('Bob') RETURNING customer_id", {"2"}}}},
        // The trigger that draws from it follows it.
        {.name = "sequence_renamed_under_a_trigger",
         .edit =
             [](TProjekt& m) {
                 RenameOrderSequence(m);
                 ReplaceInCodes(m, "order_no_seq", "order_seq");
             },
         .kept = {{"SELECT GEN_ID(order_seq, 0) FROM RDB$DATABASE", {"150"}}},
         .only = {kFirebird},
         .extend =
             [](ShippedProject& p) {
                 AddOrderSequence(p);
                 p.build.Trigger(EntityNamed(p.model, "customer_order"), "trg_customer_order_id",
                                 "CREATE TRIGGER %TRIGGERNAME% FOR %tablename% ACTIVE BEFORE INSERT POSITION 1 AS\n"
                                 "BEGIN\n"
                                 "  IF (NEW.order_id IS NULL) THEN NEW.order_id = GEN_ID(order_no_seq, 1);\n"
                                 "END");
             },
         .rows = "SET GENERATOR order_no_seq TO 150;\n"},
        {.name = "sequence_renamed_with_new_bounds",
         .edit =
             [](TProjekt& m) {
                 TTextObject& sequence = TextNamed(m, "order_no_seq");
                 sequence.NAME = "order_seq";
                 sequence.SOURCE = {"CREATE SEQUENCE order_seq START WITH 100 MAXVALUE 100000;"};
             },
         .kept = {{"SELECT NEXTVAL(order_seq) > 101", {"1"}}},
         .only = {kMariaDb},
         .extend = AddOrderSequence,
         .rows = "SELECT NEXTVAL(order_no_seq);\nSELECT NEXTVAL(order_no_seq);\n"},
        // Each has a check named after it and an index: the one dropped goes with its own, the one
        // that takes its name keeps its index, and its check takes the name the dropped one's held.
        {.name = "column_renamed_onto_dropped_with_checks",
         .edit =
             [](TProjekt& m) {
                 const int32_t dropped = AttributeNamed(m, "left_box", "first_note").ID;
                 m.Indexes.DeleteById(m.Indexes.FindByName("ix_left_box_first")->ID);
                 std::vector<int32_t> items;
                 for (const TIndex_item* item : m.IndexItems.Items()) {
                     if (item->ATTRIBUTEID == dropped) {
                         items.push_back(item->ID);
                     }
                 }
                 for (const int32_t id : items) {
                     m.IndexItems.DeleteById(id);
                 }
                 m.Attributes.DeleteById(dropped);
                 RenameColumn(m, "left_box", "second_note", "first_note");
             },
         .kept = {{"SELECT first_note FROM left_box", {"two"}}},
         .extend =
             [](ShippedProject& p) {
                 AddBoxes(p);
                 TEntita& box = EntityNamed(p.model, "left_box");
                 for (const char* name : {"first_note", "second_note"}) {
                     TAtribut& note = AttributeNamed(p.model, "left_box", name);
                     note.CHECK = "%colname% <> ''";
                     note.CHECKCONSTRAINT = "ck_%tablename%_%colname%";
                 }
                 p.build.Index(box, "ix_left_box_first", {&AttributeNamed(p.model, "left_box", "first_note")});
                 p.build.Index(box, "ix_left_box_note", {&AttributeNamed(p.model, "left_box", "second_note")});
             },
         .rows = kBoxRows},
        // With a view over its table and the sequence of the table's serial column.
        {.name = "schema_renamed_under_a_view_and_a_serial",
         .edit =
             [](TProjekt& m) {
                 TTextObject& schema = TextNamed(m, "billing");
                 schema.NAME = "sales";
                 schema.SOURCE = {"CREATE SCHEMA IF NOT EXISTS sales;"};
                 EntityNamed(m, "invoice").TABLENAME = "sales.invoice";
                 CodeNamed(m, "billing.v_invoice").NAME = "sales.v_invoice";
                 ReplaceInCodes(m, "billing.", "sales.");
             },
         .kept = {{"SELECT invoice_id || ' ' || total FROM sales.v_invoice", {"1 10"}},
                  {"SELECT nextval('sales.invoice_invoice_id_seq')", {"2"}}},
         .only = {kPostgres},
         .extend =
             [](ShippedProject& p) {
                 TTextObject& schema = *p.model.TextObjects.AddNew();
                 schema.NAME = "billing";
                 schema.TYPE = kSchemaText;
                 schema.SOURCE = {"CREATE SCHEMA IF NOT EXISTS billing;"};
                 TEntita& invoice = p.build.Entity("invoice");
                 invoice.TABLENAME = "billing.invoice";
                 invoice.PKCONSTRAINT = "pk_invoice";
                 KeyColumnOfType(p, invoice, "invoice_id", "serial");
                 ColumnOfType(p, invoice, "total", "integer");
                 TTrigger& view =
                     p.build.Trigger(invoice, "billing.v_invoice",
                                     "CREATE VIEW %VIEWNAME% AS\nSELECT invoice_id, total FROM billing.invoice;");
                 view.TYPE = TTrigger::kView;
                 view.ENTITYID = 0;
             },
         .rows = "INSERT INTO billing.invoice (total) VALUES (10);\n"},
        // Changed, two views end in a line comment in place of their semicolon: the terminator the
        // script gives each follows the comment.
        {.name = "views_changed_ending_in_a_line_comment",
         .edit =
             [](TProjekt& m) {
                 for (const char* name : {"v_customer_orders", "v_products"}) {
                     std::string& last = CodeNamed(m, name).SOURCE.back();
                     if (last.back() == ';') {
                         last.pop_back();
                     }
                     last += " -- changed";
                 }
             },
         .kept = {{"SELECT customer_name FROM v_customer_orders", {"Ann"}}, {"SELECT code FROM v_products", {"P1"}}},
         .extend =
             [](ShippedProject& p) {
                 TTrigger& view = p.build.Trigger(EntityNamed(p.model, "product"), "v_products",
                                                  "CREATE VIEW %VIEWNAME% AS\nSELECT code, name FROM product");
                 view.TYPE = TTrigger::kView;
                 view.ENTITYID = 0;
             }},
        // So do a trigger and a procedure, written between DELIMITER lines. The client leaves the
        // comments out: the database's texts differ from the model's by them.
        {.name = "routines_changed_ending_in_a_line_comment",
         .edit =
             [](TProjekt& m) {
                 CodeNamed(m, "trg_customer_order_created_by").SOURCE.back() += " -- changed";
                 CodeNamed(m, "customer_order_count").SOURCE.back() += " -- changed";
             },
         .kept = {{"SELECT order_no FROM customer_order", {"A1"}}},
         .only = {kMariaDb},
         .changes = {"trigger trg_customer_order_created_by: changed", "procedure customer_order_count: changed"}},
        // Comments given a second line: the table's and a column's.
        {.name = "comments_of_two_lines",
         .edit =
             [](TProjekt& m) {
                 EntityNamed(m, "customer").DESCRIPTION = {"The customer's account.", "Kept for ten years."};
                 AttributeNamed(m, "customer", "email").DESCRIPTION = "Where the invoices go,\r\nif any.";
             },
         .kept = {{"SELECT name FROM customer", {"Ann"}}}},
        // Renamed with a new start and narrower bounds: it takes its new start, beyond the values given
        // and below the numbers the server had cached.
        {.name = "sequence_renamed_with_new_start_and_bounds",
         .edit =
             [](TProjekt& m) {
                 TTextObject& sequence = TextNamed(m, "order_no_seq");
                 sequence.NAME = "order_seq";
                 sequence.SOURCE = {"CREATE SEQUENCE order_seq START WITH 500 MINVALUE 1 MAXVALUE 1000;"};
             },
         .kept = {{"SELECT NEXTVAL(order_seq)", {"500"}}},
         .only = {kMariaDb},
         .extend = AddOrderSequence,
         .rows = "SELECT NEXTVAL(order_no_seq);\nSELECT NEXTVAL(order_no_seq);\n"},
        // Its text sets where it stands; the new one sets it on beyond that, with new bounds, on one line.
        {.name = "sequence_value_set_on_with_new_bounds",
         .edit =
             [](TProjekt& m) {
                 TextNamed(m, "order_no_seq").SOURCE = {
                     "CREATE SEQUENCE order_no_seq START WITH 100 MAXVALUE 100000; DO SETVAL(order_no_seq, 5000, 0);"};
             },
         .kept = {{"SELECT NEXTVAL(order_no_seq)", {"5000"}}},
         .only = {kMariaDb},
         .extend =
             [](ShippedProject& p) {
                 AddOrderSequence(p);
                 TextNamed(p.model, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq START WITH 100;",
                                                              "SELECT SETVAL(order_no_seq, 200, 0);"};
             },
         .rows = "SELECT NEXTVAL(order_no_seq);\nSELECT NEXTVAL(order_no_seq);\n"},
        // Its identity column goes on after the rows it brought along.
        {.name = "table_with_identity_renamed",
         .edit =
             [](TProjekt& m) {
                 RenameTable(m, "customer", "client");
                 ReplaceInCodes(m, "JOIN customer c", "JOIN client c");
             },
         .kept = {{"SELECT name FROM client", {"Ann"}},
                  {"INSERT INTO client (name) VALUES ('Bob') RETURNING customer_id", {"2"}}},
         .only = {kFirebird, kSqlite, kPostgres}},

        // Names PostgreSQL gave where the model names none (primary, unique and foreign keys, checks,
        // serial and identity sequences) follow the renames of their tables and columns, as a database
        // made fresh names them; the index the model names keeps its name.
        {.name = "tables_renamed_under_names_the_server_gave",
         .edit =
             [](TProjekt& m) {
                 RenameTable(m, "account", "client_account");
                 RenameTable(m, "account_entry", "client_entry");
             },
         .kept = {{kServerNames,
                   {"client_account_balance_check", "client_account_email_key", "client_account_pkey",
                    "client_entry_account_id_fkey", "client_entry_pkey"}},
                  {kSequenceNames, {"client_account_account_id_seq", "client_entry_entry_id_seq"}},
                  {"SELECT indexrelid::regclass::text FROM pg_index WHERE indrelid = 'client_account'::regclass "
                   "ORDER BY 1",
                   {"client_account_email_key", "client_account_pkey", "ix_account_email"}},
                  {"INSERT INTO client_account (email, balance) VALUES ('b@x.org', 1) RETURNING account_id", {"2"}}},
         .only = {kPostgres},
         .extend = AddAccounts,
         .rows = kAccountRows},
        {.name = "columns_renamed_under_names_the_server_gave",
         .edit =
             [](TProjekt& m) {
                 RenameColumn(m, "account", "account_id", "id");
                 RenameColumn(m, "account", "email", "mail");
                 RenameColumn(m, "account", "balance", "amount");
                 RenameColumn(m, "account_entry", "entry_id", "id");
                 RenameColumn(m, "account_entry", "account_id", "owner_id");
             },
         .kept = {{kServerNames,
                   {"account_amount_check", "account_entry_owner_id_fkey", "account_entry_pkey", "account_mail_key",
                    "account_pkey"}},
                  {kSequenceNames, {"account_entry_id_seq", "account_id_seq"}},
                  {"INSERT INTO account (mail, amount) VALUES ('b@x.org', 1) RETURNING id", {"2"}}},
         .only = {kPostgres},
         .extend = AddAccounts,
         .rows = kAccountRows},
    };
    return steps;
}

struct Database {
    int32_t id;
    const char* name;
};

struct StepOn {
    Database database;
    VersionStep step;
};

// Each step on every database its `only` names (all four where it names none).
std::vector<StepOn> OnTheirDatabases(const std::vector<VersionStep>& steps) {
    std::vector<StepOn> all;
    for (const Database& database : {Database{kPostgres, "postgres"}, Database{kMariaDb, "mariadb"},
                                     Database{kFirebird, "firebird"}, Database{kSqlite, "sqlite"}}) {
        for (const VersionStep& step : steps) {
            if (step.only.empty() || std::find(step.only.begin(), step.only.end(), database.id) != step.only.end()) {
                all.push_back({database, step});
            }
        }
    }
    return all;
}

std::string StepOnName(const ::testing::TestParamInfo<StepOn>& info) {
    return std::string(info.param.database.name) + "_" + info.param.step.name;
}

void PrintTo(const StepOn& s, std::ostream* out) {
    *out << s.database.name << "_" << s.step.name;
}

// A view's text, which PostgreSQL and MariaDB rebuild from their catalogues (PostgreSQL's own layout;
// MariaDB's names quoted, its clauses on one line). Texts naming their objects by placeholders compare
// as the script wrote them, sequences by their options, functions by their clauses and bodies, a view
// listing its columns as its query names them as one without the list.
bool TextRebuiltByTheDatabase(int32_t databaseId, const std::string& change) {
    const auto changedCode = [&change](const char* kind) {
        return change.rfind(kind, 0) == 0 && change.size() > 9 &&
               change.compare(change.size() - 9, 9, ": changed") == 0;
    };
    switch (databaseId) {
        case kPostgres:
        case kMariaDb:
            return changedCode("view ");
        default:
            return false;
    }
}

// The model text without the values sequences stand at, which the rows gave them: data, not schema.
std::string WithoutSequenceValues(const std::string& text) {
    std::string kept;
    for (const std::string& line : SplitLines(text)) {
        if (line.rfind("SELECT setval(", 0) != 0 && line.rfind("SELECT SETVAL(", 0) != 0 &&
            line.rfind("SET GENERATOR ", 0) != 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

void ExpectVersionStep(int32_t databaseId, const PlaceMaker& make, const VersionStep& step) {
    ShippedProject p(databaseId);
    BuildVersionOne(p);
    if (step.extend) {
        step.extend(p);
    }
    const RoundTripPlace holding = make(step.name);
    const std::string create = GenerateCreateScript(p.model).text;
    std::string rows = kRows + step.rows;
    if (databaseId == kFirebird) {
        rows += "COMMIT;\n";
    }
    const ProgramResult made = holding.run(create + "\n" + rows);
    ASSERT_EQ(made.exitCode, 0) << made.output << "\n" << create;

    const std::unique_ptr<TProjekt> next = ReadBack(p.model);
    step.edit(*next);
    const AlterLeg leg = RunAlterLeg(p.model, *next, holding, make(step.name + "_made"), {}, TProjZmeny::kByGuid);
    ASSERT_NE(leg.altered.model, nullptr);
    ASSERT_NE(leg.fresh.model, nullptr);
    EXPECT_EQ(FirstDifference(WithoutSequenceValues(leg.alteredText), WithoutSequenceValues(leg.freshText)), "")
        << leg.script;
    std::vector<std::string> changes;
    for (const std::string& change : leg.changes) {
        if (!TextRebuiltByTheDatabase(databaseId, change)) {
            changes.push_back(change);
        }
    }
    EXPECT_EQ(changes, step.changes) << leg.script;
    for (const Kept& k : step.kept) {
        EXPECT_EQ(holding.query(k.query), k.rows) << k.query << "\n" << leg.script;
    }
}

class VersionHistory : public ::testing::TestWithParam<StepOn> {};

TEST_P(VersionHistory, AltersTheDatabaseOfTheEarlierVersionKeepingItsRows) {
    const StepOn& s = GetParam();
    switch (s.database.id) {
        case kPostgres: {
            PostgresPlaces places;
            if (!places.Available()) {
                GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
            }
            ExpectVersionStep(
                s.database.id, [&](const std::string& suffix) { return places.Make(suffix); }, s.step);
            break;
        }
        case kMariaDb: {
            MariaDbPlaces places;
            if (!places.Available()) {
                GTEST_SKIP() << "ZENTARO_TEST_MARIADB is not set: start the servers with scripts/test-services.sh";
            }
            ExpectVersionStep(
                s.database.id, [&](const std::string& suffix) { return places.Make(suffix); }, s.step);
            break;
        }
        case kFirebird: {
            FirebirdPlaces places;
            if (!places.Available()) {
                GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
            }
            ExpectVersionStep(
                s.database.id, [&](const std::string& suffix) { return places.Make(suffix); }, s.step);
            break;
        }
        default: {
            SqliteFiles files;
            ExpectVersionStep(
                s.database.id, [&](const std::string& name) { return files.Make(name); }, s.step);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, VersionHistory, ::testing::ValuesIn(OnTheirDatabases(Steps())), StepOnName);

}  // namespace
}  // namespace zentaro::testing

// More steps, each on the databases it names.
// Names PostgreSQL gives after long table and column names: it shortens the longer of the two until the
// name fits in 63 bytes, so that a name made by joining them does not name what it made. A model read
// back holds such a shortened name: the name the database gave the constraint the model leaves unnamed.
namespace zentaro::testing {
namespace {

constexpr const char* kLongTable = "customer_loyalty_programme_membership";
constexpr const char* kLongColumn = "membership_reference_number";

void AddMemberships(ShippedProject& p) {
    TEntita& member = p.build.Entity(kLongTable);
    member.PKCONSTRAINT = "";
    KeyColumnOfType(p, member, "member_id", "serial");
    TAtribut& reference = ColumnOfType(p, member, kLongColumn, "varchar", 40);
    reference.UNIQUE = true;
    reference.UNIQUECONSTRAINT = "";
    reference.CHECK = "%colname% <> ''";
    reference.CHECKCONSTRAINT = "";
}

constexpr const char* kMembershipNames =
    "SELECT conname FROM pg_constraint WHERE conrelid = (SELECT oid FROM pg_class WHERE relkind = 'r' AND relname "
    "LIKE '%loyalty%' AND relnamespace = current_schema()::regnamespace) ORDER BY 1";

// A domain of a name over 57 bytes: PostgreSQL shortens it in its check's name.
constexpr const char* kLongDomain = "loyalty_programme_membership_reference_amount_of_a_customers";
constexpr const char* kLongDomainChecks =
    "SELECT conname FROM pg_constraint WHERE contypid IN (SELECT oid FROM pg_type WHERE typname LIKE 'loyalty%' "
    "AND typnamespace = current_schema()::regnamespace)";

void LongDomain(ShippedProject& p) {
    TDict_item& amount = *p.model.DictTypes.FindByName("amount");
    amount.NAME = amount.DICTNAME = kLongDomain;
}

const std::vector<VersionStep>& LaterSteps() {
    static const std::vector<VersionStep> steps{
        {.name = "long_table_renamed_under_names_the_server_gave",
         .edit = [](TProjekt& m) { RenameTable(m, kLongTable, "client_loyalty_programme_membership_record"); },
         .kept = {{kMembershipNames,
                   {"client_loyalty_programme_memb_membership_reference_number_check",
                    "client_loyalty_programme_member_membership_reference_number_key",
                    "client_loyalty_programme_membership_record_pkey"}},
                  {"SELECT relname FROM pg_class WHERE relkind = 'S' AND relname LIKE '%loyalty%' "
                   "AND relnamespace = current_schema()::regnamespace",
                   {"client_loyalty_programme_membership_record_member_id_seq"}}},
         .only = {kPostgres},
         .extend = AddMemberships,
         .rows = "INSERT INTO customer_loyalty_programme_membership (membership_reference_number) VALUES ('M1');\n"},
        {.name = "long_column_renamed_under_names_the_server_gave",
         .edit = [](TProjekt& m) { RenameColumn(m, kLongTable, kLongColumn, "membership_reference_code_given"); },
         .kept = {{kMembershipNames,
                   {"customer_loyalty_programme_m_membership_reference_code_gi_check",
                    "customer_loyalty_programme_me_membership_reference_code_giv_key",
                    "customer_loyalty_programme_membership_pkey"}}},
         .only = {kPostgres},
         .extend = AddMemberships,
         .rows = "INSERT INTO customer_loyalty_programme_membership (membership_reference_number) VALUES ('M1');\n"},
        // A sequence's text naming no option sets where it stands, the newer one beyond it.
        {.name = "sequence_without_options_set_on",
         .edit =
             [](TProjekt& m) {
                 TextNamed(m, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;",
                                                        "DO SETVAL(order_no_seq, 5000, 0);"};
             },
         .kept = {{"SELECT NEXTVAL(order_no_seq)", {"5000"}}},
         .only = {kMariaDb},
         .extend =
             [](ShippedProject& p) {
                 AddOrderSequence(p);
                 TextNamed(p.model, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;",
                                                              "SELECT SETVAL(order_no_seq, 200, 0);"};
             },
         .rows = "SELECT NEXTVAL(order_no_seq);\nSELECT NEXTVAL(order_no_seq);\n"},
        // A value set as not yet given (false) is the next one it gives.
        {.name = "sequence_next_value_set_on",
         .edit =
             [](TProjekt& m) {
                 TextNamed(m, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;",
                                                        "SELECT setval('order_no_seq', 5000, false);"};
             },
         .kept = {{"SELECT nextval('order_no_seq')", {"5000"}}},
         .only = {kPostgres},
         .extend =
             [](ShippedProject& p) {
                 AddOrderSequence(p);
                 TextNamed(p.model, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;",
                                                              "SELECT setval('order_no_seq', 200, false);"};
             },
         .rows = "SELECT nextval('order_no_seq');\nSELECT nextval('order_no_seq');\n"},
        // A generator's text setting another generator's value sets its own none.
        {.name = "generator_text_setting_another_ones_value",
         .edit =
             [](TProjekt& m) {
                 TextNamed(m, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;",
                                                        "SET GENERATOR invoice_no_seq TO 500;"};
             },
         .kept = {{"SELECT GEN_ID(order_no_seq, 0) FROM RDB$DATABASE", {"2"}}},
         .only = {kFirebird},
         .extend =
             [](ShippedProject& p) {
                 TTextObject& invoices = *p.model.TextObjects.AddNew();
                 invoices.NAME = "invoice_no_seq";
                 invoices.TYPE = kSequenceText;
                 invoices.SOURCE = {"CREATE SEQUENCE invoice_no_seq;"};
                 AddOrderSequence(p);
                 TextNamed(p.model, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;"};
             },
         .rows =
             "SELECT GEN_ID(order_no_seq, 1) FROM RDB$DATABASE;\nSELECT GEN_ID(order_no_seq, 1) FROM RDB$DATABASE;\n",
         .changes = {"text object ORDER_NO_SEQ: changed"}},
        // Renamed, its bounds as they were: the rename loses the numbers the server had cached, which
        // would take it beyond them.
        {.name = "sequence_renamed_within_its_bounds",
         .edit =
             [](TProjekt& m) {
                 TTextObject& sequence = TextNamed(m, "order_no_seq");
                 sequence.NAME = "order_seq";
                 sequence.SOURCE = {"CREATE SEQUENCE order_seq START WITH 100 MAXVALUE 1000;"};
             },
         .kept = {{"SELECT NEXTVAL(order_seq)", {"102"}}},
         .only = {kMariaDb},
         .extend =
             [](ShippedProject& p) {
                 AddOrderSequence(p);
                 TextNamed(p.model, "order_no_seq").SOURCE = {
                     "CREATE SEQUENCE order_no_seq START WITH 100 MAXVALUE 1000;"};
             },
         .rows = "SELECT NEXTVAL(order_no_seq);\nSELECT NEXTVAL(order_no_seq);\n"},
        {.name = "long_domain_check_changed",
         .edit = [](TProjekt& m) { m.DictTypes.FindByName(kLongDomain)->CHECK = "%value% < 1000000"; },
         .kept = {{kLongDomainChecks, {"loyalty_programme_membership_reference_amount_of_a_custom_check"}}},
         .only = {kPostgres},
         .extend = LongDomain},
        {.name = "long_domain_renamed",
         .edit =
             [](TProjekt& m) {
                 TDict_item& amount = *m.DictTypes.FindByName(kLongDomain);
                 amount.NAME = amount.DICTNAME = "loyalty_programme_membership_reference_amount_of_the_buyers";
             },
         .kept = {{kLongDomainChecks, {"loyalty_programme_membership_reference_amount_of_the_buye_check"}},
                  {"SELECT CASE WHEN credit_limit = 100 THEN 'kept' ELSE 'lost' END FROM customer", {"kept"}}},
         .only = {kPostgres},
         .extend = LongDomain},
        // Values near the end of bigint, one beyond the other.
        {.name = "sequence_near_its_end_set_on",
         .edit =
             [](TProjekt& m) {
                 TextNamed(m, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;",
                                                        "SELECT setval('order_no_seq', 9223372036854775001);"};
             },
         .kept = {{"SELECT nextval('order_no_seq')", {"9223372036854775002"}}},
         .only = {kPostgres},
         .extend =
             [](ShippedProject& p) {
                 AddOrderSequence(p);
                 TextNamed(p.model, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;",
                                                              "SELECT setval('order_no_seq', 9223372036854775000);"};
             }},
        {.name = "sequence_near_its_end_set_on",
         .edit =
             [](TProjekt& m) {
                 TextNamed(m, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;",
                                                        "SELECT SETVAL(order_no_seq, 9223372036854775001);"};
             },
         .kept = {{"SELECT NEXTVAL(order_no_seq)", {"9223372036854775002"}}},
         .only = {kMariaDb},
         .extend =
             [](ShippedProject& p) {
                 AddOrderSequence(p);
                 TextNamed(p.model, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq;",
                                                              "SELECT SETVAL(order_no_seq, 9223372036854775000);"};
             }},
        // Set after a block comment on its line, its bounds as they were.
        {.name = "sequence_set_after_a_comment",
         .edit =
             [](TProjekt& m) {
                 TextNamed(m, "order_no_seq").SOURCE = {"CREATE SEQUENCE order_no_seq START WITH 100 MAXVALUE 100000;",
                                                        "/* moved on */ SELECT SETVAL(order_no_seq, 900);"};
             },
         .kept = {{"SELECT NEXTVAL(order_no_seq)", {"901"}}},
         .only = {kMariaDb},
         .extend =
             [](ShippedProject& p) {
                 AddOrderSequence(p);
                 TextNamed(p.model, "order_no_seq").SOURCE = {
                     "CREATE SEQUENCE order_no_seq START WITH 100 MAXVALUE 100000;",
                     "SELECT SETVAL(order_no_seq, 150);"};
             }},
    };
    return steps;
}

INSTANTIATE_TEST_SUITE_P(LaterSteps, VersionHistory, ::testing::ValuesIn(OnTheirDatabases(LaterSteps())), StepOnName);

}  // namespace
}  // namespace zentaro::testing

// A text column's default written as a bare number: the server keeps the text it makes of it, which
// its reader gives back in its own form ('7' for 007); the model that wrote it holds what the
// database holds.
namespace zentaro::testing {
namespace {

const std::vector<VersionStep>& BareNumberSteps() {
    static const std::vector<VersionStep> steps{
        {.name = "text_defaults_written_as_bare_numbers",
         .edit =
             [](TProjekt& m) {
                 AttributeNamed(m, "product", "name").DEFAULT = "007";
                 AttributeNamed(m, "category", "name").DEFAULT = "0";
             },
         .kept = {{"SELECT name FROM product", {"Hammer"}}}},
    };
    return steps;
}

INSTANTIATE_TEST_SUITE_P(BareNumbers, VersionHistory, ::testing::ValuesIn(OnTheirDatabases(BareNumberSteps())),
                         StepOnName);

}  // namespace
}  // namespace zentaro::testing

// A column of numbers given a default written as a negative number or quoted: the server keeps the
// number, which its reader gives back in its own form ('-1'::integer, 2); the model that wrote it
// holds what the database holds.
namespace zentaro::testing {
namespace {

const std::vector<VersionStep>& NumberDefaultSteps() {
    static const std::vector<VersionStep> steps{
        {.name = "number_defaults_negative_and_quoted",
         .edit =
             [](TProjekt& m) {
                 AttributeNamed(m, "customer", "credit_limit").DEFAULT = "-1";
                 AttributeNamed(m, "order_line", "quantity").DEFAULT = "'2'";
             },
         .kept = {{"SELECT name FROM product", {"Hammer"}}}},
    };
    return steps;
}

INSTANTIATE_TEST_SUITE_P(NumberDefaults, VersionHistory, ::testing::ValuesIn(OnTheirDatabases(NumberDefaultSteps())),
                         StepOnName);

}  // namespace
}  // namespace zentaro::testing
