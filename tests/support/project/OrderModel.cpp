/*
 * Fills a model with a small order schema whose SQL texts and column types follow the database
 * chosen for it. A ShippedProject loads the definitions and selects the database, then
 * BuildOrderModel reads the id back from the model and picks the matching texts. The build order
 * matters: entities and their own columns come first, then relationships, then the key migration,
 * and after it whatever needs a migrated column, such as the renames and the customer index.
 * Views, procedures and rights follow, since the rights refer to the ids of objects made before
 * them.
 */
#include "support/project/OrderModel.h"

#include <stdexcept>

#include "model/common/Cp1250.h"
#include "model/objects/TTyp.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "model/objects/TUserRoleUser.h"
#include "project/editing/ModelEditing.h"

namespace zentaro::testing {

namespace {

constexpr int32_t kPostgres = 500;
constexpr int32_t kMariaDb = 410;

struct DatabaseTexts {
    const char* integer;
    const char* identity;
    const char* varchar;
    const char* numeric;
    const char* date;
    const char* trigger;
    const char* view;
    const char* procedure;  // empty: the database has none
};

// Picks the texts by database id: 500 gives the PostgreSQL set, 410 the MariaDB set, and any other
// id falls through to the SQLite set without an error. The sets are static, so the returned
// reference stays valid after the call.
const DatabaseTexts& TextsFor(int32_t databaseId) {
    // PostgreSQL triggers run a function, so the trigger text holds two statements, with the
    // function created before the trigger that names it.
    static const DatabaseTexts postgres{
        "integer",
        "serial",
        "varchar",
        "numeric",
        "date",
        "CREATE OR REPLACE FUNCTION fill_created_by() RETURNS trigger AS $$\n"
        "BEGIN\n"
        "  NEW.created_by := 'trigger';\n"
        "  RETURN NEW;\n"
        "END;\n"
        "$$ LANGUAGE plpgsql;\n"
        "CREATE TRIGGER %TRIGGERNAME% BEFORE INSERT ON %tablename% FOR EACH ROW EXECUTE FUNCTION fill_created_by();",
        "CREATE VIEW %VIEWNAME% AS\n"
        "SELECT o.order_id, o.order_no, c.name AS customer_name\n"
        "FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id;",
        "CREATE OR REPLACE FUNCTION %PROCEDURENAME%(p_customer integer) RETURNS bigint AS $$\n"
        "  SELECT count(*) FROM customer_order WHERE customer_id = p_customer;\n"
        "$$ LANGUAGE sql;"};
    static const DatabaseTexts mariadb{"INT",
                                       "INT AUTO_INCREMENT",
                                       "VARCHAR",
                                       "DECIMAL",
                                       "DATE",
                                       "CREATE TRIGGER %TRIGGERNAME% BEFORE INSERT ON %tablename% FOR EACH ROW\n"
                                       "SET NEW.created_by = 'trigger'",
                                       "CREATE VIEW %VIEWNAME% AS\n"
                                       "SELECT o.order_id, o.order_no, c.name AS customer_name\n"
                                       "FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id",
                                       "CREATE PROCEDURE %PROCEDURENAME%(IN p_customer INT)\n"
                                       "BEGIN\n"
                                       "  SELECT COUNT(*) FROM customer_order WHERE customer_id = p_customer;\n"
                                       "END"};
    // An SQLite trigger cannot assign to NEW, so this one updates the stored row after the insert,
    // finding it by order_id. Its WHEN clause leaves a created_by given in the INSERT alone, while
    // the other two databases overwrite it.
    static const DatabaseTexts sqlite{
        "INTEGER",
        "INTEGER PRIMARY KEY AUTOINCREMENT",
        "VARCHAR",
        "NUMERIC",
        "DATE",
        "CREATE TRIGGER %TRIGGERNAME% AFTER INSERT ON %tablename% FOR EACH ROW WHEN NEW.created_by IS NULL\n"
        "BEGIN\n"
        "  UPDATE %tablename% SET created_by = 'trigger' WHERE order_id = NEW.order_id;\n"
        "END;",
        "CREATE VIEW %VIEWNAME% AS\n"
        "SELECT o.order_id, o.order_no, c.name AS customer_name\n"
        "FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id;",
        ""};
    return databaseId == kPostgres ? postgres : databaseId == kMariaDb ? mariadb : sqlite;
}

// Looks the type up by its physical name in the model's current definition, so the database must
// be set first and an unknown name throws. LENGTH is written even when it is 0; a scale has to be
// set on the returned column.
TAtribut& Column(ShippedProject& p, TEntita& entity, const std::string& name, const char* type, int32_t length = 0,
                 bool notNull = false) {
    TAtribut& a = p.build.Attribute(entity, name, TypeByPhysicalName(p.model, type));
    a.LENGTH = length;
    a.NOTNULL = notNull;
    return a;
}

TAtribut& KeyColumn(ShippedProject& p, TEntita& entity, const std::string& name, const char* type) {
    TAtribut& a = p.build.Key(entity, name, TypeByPhysicalName(p.model, type));
    a.NOTNULL = true;
    return a;
}

// The onDelete codes used here are 1 for SET NULL, 2 for RESTRICT and 3 for CASCADE. Only 1 also
// sets PARCIALITYPARENT to 1; a caller passing it must make the migrated column nullable too, as
// is done for category to product.
TRelace& Relation(ShippedProject& p, TEntita& parent, TEntita& child, uint8_t type, uint8_t onDelete) {
    TRelace& r = p.build.Relation(parent, child, type);
    r.PARENTUPDATEINTEGRITY = 2;
    r.PARENTDELETEINTEGRITY = onDelete;
    r.CHILDINSERTINTEGRITY = 0;
    r.CHILDUPDATEINTEGRITY = 0;
    r.PARCIALITYPARENT = onDelete == 1 ? 1 : 0;
    return r;
}

// The column migrated into the child through the relationship.
TAtribut& Migrated(TProjekt& model, const TRelace& relation) {
    // Finds the column by the relationship it refers to and not by name, so it still works after
    // Rename. It throws until CheckAllAttributes has created the column.
    for (TAtribut* a : model.Attributes.Items()) {
        if (a->ENTITYID == relation.CHILDENTITYID && a->ReferencesRelation(relation.ID)) {
            return *a;
        }
    }
    throw std::runtime_error("no migrated column of " + relation.NAME);
}

// Sets the logical name and the column name together so that the two don't drift apart.
void Rename(TAtribut& a, const std::string& name) {
    a.NAME = name;
    a.COLNAME = name;
}

}  // namespace

// The comma expression loads the definitions while the members are being initialized. As loaded is
// declared between global and model, this happens after global exists and before model is
// constructed on it.
ShippedProject::ShippedProject(int32_t databaseId) : loaded((global.LoadShippedDefinitions(), true)) {
    model.SetDatabase(databaseId);
    model.ApplyDatabaseDefaults();
}

int32_t TypeByPhysicalName(const TProjekt& model, const std::string& physicalName) {
    // The first match in list order wins when two types share a physical name.
    for (const TTyp* type : model.DataTypes()->Items()) {
        if (cp1250::SameText(type->PHNAME, physicalName)) {
            return type->ID;
        }
    }
    throw std::runtime_error("no data type " + physicalName);
}

void BuildOrderModel(ShippedProject& p, const std::string& login) {
    const DatabaseTexts& texts = TextsFor(p.model.DATABASEID);
    TDict_item& amount = p.build.DictType("amount", TypeByPhysicalName(p.model, texts.numeric), 12, 2);
    amount.DEFAULT = "0";
    amount.CHECK = "%value% >= 0";

    TEntita& category = p.build.Entity("category");
    KeyColumn(p, category, "category_id", texts.integer);
    Column(p, category, "name", texts.varchar, 60, true);

    TEntita& product = p.build.Entity("product");
    KeyColumn(p, product, "product_id", texts.integer);
    TAtribut& code = Column(p, product, "code", texts.varchar, 20, true);
    Column(p, product, "name", texts.varchar, 80, true);
    TAlterKey& productCode = p.build.AlterKey(product, "ak_product_code", {&code});

    TEntita& customer = p.build.Entity("customer");
    customer.DESCRIPTION = {"The customer's account.", "Kept for ten years."};
    KeyColumn(p, customer, "customer_id", texts.identity);
    Column(p, customer, "name", texts.varchar, 80, true).DESCRIPTION = "The customer's full name";
    Column(p, customer, "email", texts.varchar, 120).UNIQUE = true;
    TAtribut& credit = Column(p, customer, "credit_limit", texts.numeric, 12);
    credit.DECIMAL = 2;
    // Ties the column to the dictionary type; its own type, length 12 and scale 2 repeat those of
    // amount, so the two must be changed together.
    credit.DICTTYPEID = amount.ID;

    TEntita& order = p.build.Entity("customer_order");
    KeyColumn(p, order, "order_id", texts.integer);
    TAtribut& orderNo = Column(p, order, "order_no", texts.varchar, 20, true);
    TAtribut& orderDate = Column(p, order, "order_date", texts.date, 0, true);
    Column(p, order, "created_by", texts.varchar, 40);

    TEntita& line = p.build.Entity("order_line");
    KeyColumn(p, line, "line_no", texts.integer);
    TAtribut& quantity = Column(p, line, "quantity", texts.integer, 0, true);
    quantity.CHECK = "%colname% > 0";
    // With order_line and quantity put in for the placeholders, the name reads
    // ck_order_line_quantity.
    quantity.CHECKCONSTRAINT = "ck_%tablename%_%colname%";

    // Runs once the five entities exist; an entity added below this loop would not get the
    // constraint name.
    for (TEntita* entity : p.model.Entities.Items()) {
        entity->PKCONSTRAINT = "pk_%tablename%";
    }
    TRelace& parentCategory = Relation(p, category, category, TRelace::kNonIdentifying, 2);
    TRelace& productCategory = Relation(p, category, product, TRelace::kNonIdentifying, 1);
    TRelace& customerOrders = Relation(p, customer, order, TRelace::kNonIdentifying, 2);
    Relation(p, order, line, TRelace::kIdentifying, 3);
    TRelace& lineProduct = Relation(p, product, line, TRelace::kNonIdentifying, 2);
    // Must be set before CheckAllAttributes, so that the product's code migrates into order_line
    // in place of product_id.
    lineProduct.KEYTYPE = TRelace::kAlternateKey;
    lineProduct.ATTRIBUTEKEYID = productCode.ID;
    CheckAllAttributes(p.model);
    // The child here is category itself, which already has a key column category_id, so the column
    // that points to the parent needs a name of its own.
    Rename(Migrated(p.model, parentCategory), "parent_category_id");
    // A top category has no parent, so the column must accept NULL; the product's category must
    // too, because deleting a category sets it to NULL.
    Migrated(p.model, parentCategory).NOTNULL = false;
    Migrated(p.model, productCategory).NOTNULL = false;
    Rename(Migrated(p.model, lineProduct), "product_code");

    // Has to follow the migration, because customer_order gets its customer column only there.
    const TIndex& byCustomer =
        p.build.Index(order, "ix_customer_order_customer", {&Migrated(p.model, customerOrders), &orderDate});
    // Writes DESCENDING on the items of the whole model, true only for order_date in this index.
    // The unique index is created afterwards and so is not touched by it.
    for (TIndex_item* item : p.model.IndexItems.Items()) {
        item->DESCENDING = item->INDEXID == byCustomer.ID && item->ATTRIBUTEID == orderDate.ID;
    }
    p.build.Index(order, "ux_customer_order_no", {&orderNo}).UNIQUE = true;

    p.build.Trigger(order, "trg_customer_order_created_by", texts.trigger);
    // The builder makes a trigger on the order entity; changing TYPE and clearing ENTITYID turns
    // it into a view that belongs to no table. The procedure below is made the same way.
    TTrigger& view = p.build.Trigger(order, "v_customer_orders", texts.view);
    view.TYPE = TTrigger::kView;
    view.ENTITYID = 0;
    // The SQLite text is empty, so no procedure object is made there.
    if (*texts.procedure != '\0') {
        TTrigger& procedure = p.build.Trigger(order, "customer_order_count", texts.procedure);
        procedure.TYPE = TTrigger::kProcedure;
        procedure.ENTITYID = 0;
    }

    TUserRole& role = *p.model.UserRoles.AddNew();
    role.NAME = role.USERROLENAME = "order_reader";
    TUser& user = *p.model.Users.AddNew();
    user.NAME = user.USERNAME = login;
    TUserRoleUser& membership = *p.model.UserRoleUsers.AddNew();
    membership.USERID = user.ID;
    membership.ROLEID = role.ID;
    // Each call adds one permission owned by the role, never by the user, who is connected to it
    // only through the membership above.
    const auto grant = [&](uint8_t objectType, int32_t objectId, bool select, bool insert) {
        TUserPermiss& permission = *p.model.UserPermiss.AddNew();
        permission.OWNERID = role.ID;
        permission.OWNERTYPE = TUserPermiss::kOwnerRole;
        permission.OBJECTTYPE = objectType;
        permission.OBJECTID = objectId;
        permission.SetSelect(select);
        permission.SetInsert(insert);
    };
    grant(TUserPermiss::kObjectView, view.ID, true, false);
    grant(TUserPermiss::kObjectEntity, order.ID, false, true);
}

}  // namespace zentaro::testing
