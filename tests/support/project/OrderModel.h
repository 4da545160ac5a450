#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "support/project/ModelBuilder.h"

// One logical model of orders for script generation on a shipped database definition, each
// database with its own texts for the trigger, the view and the procedure:
//   category (recursive non-identifying parent), product (alternate key on code, foreign key to
//   category ON DELETE SET NULL), customer (identity key where the database has one, a description
//   with an apostrophe and a line break, a column of the dictionary type amount: numeric(12,2),
//   default 0, not negative), customer_order (child of customer ON DELETE RESTRICT; a two-column
//   index with a descending item (on Firebird, which orders whole indexes only, a descending index),
//   a unique index, a trigger filling created_by on insert),
//   order_line (identifying child of customer_order ON DELETE CASCADE; foreign key to product
//   through its alternate key), a view over customer_order and customer, and where the database
//   has them a procedure and the role order_reader (SELECT on the view, INSERT on customer_order)
//   with the login as a user in it. Keys are migrated by the model's own key migration.
namespace zentaro::testing {

// A model on a shipped database definition (data/ under ZENTARO_SOURCE_DIR), or on the copy of
// the definitions file that a user data folder holds.
struct ShippedProject {
    explicit ShippedProject(int32_t databaseId, const std::filesystem::path& userFolder = {});

    FakeGlobal global;
    bool loaded;
    TProjekt model{global};
    ModelBuilder build{model};
};

void BuildOrderModel(ShippedProject& p, const std::string& login = "zentaro_tester");

// Each trigger, procedure and view of the model named by its own text in place of its placeholder,
// under a label that names nothing in the database: that name with blanks for its underscores
// ("v customer orders" for the view whose text makes v_customer_orders).
void LabelCodeObjectsApart(TProjekt& model);

// The data type of the model's definition with that physical name (case does not count); throws
// when there is none.
int32_t TypeByPhysicalName(const TProjekt& model, const std::string& physicalName);

// A column of the definition's type with that physical name; a key column is NOT NULL.
TAtribut& ColumnOfType(ShippedProject& p, TEntita& entity, const std::string& name, const char* type,
                       int32_t length = 0, bool notNull = false);
TAtribut& KeyColumnOfType(ShippedProject& p, TEntita& entity, const std::string& name, const char* type);

// A role of that name with the login as its one user.
TUserRole& RoleWithLogin(TProjekt& model, const std::string& role, const std::string& login);
// The role's rights on an object (TUserPermiss::kObjectEntity, kObjectView ...).
TUserPermiss& GrantToRole(TProjekt& model, const TUserRole& role, uint8_t objectType, int32_t objectId, bool select,
                          bool insert);

// What a test keeps for each shipped definition the script tests build on.
template <class T>
struct PerDatabase {
    T postgres;
    T mariadb;
    T sqlite;
    T firebird;
    T sqlServer;
    T oracle;

    // nullptr for another database.
    const T* Find(int32_t databaseId) const {
        switch (databaseId) {
            case 500:
                return &postgres;
            case 410:
                return &mariadb;
            case 4000:
                return &sqlite;
            case 520:
                return &firebird;
            case 480:
                return &sqlServer;
            case 390:
                return &oracle;
            default:
                return nullptr;
        }
    }
    // Throws for another database.
    const T& For(int32_t databaseId) const {
        const T* found = Find(databaseId);
        if (found == nullptr) {
            throw std::runtime_error("nothing kept for database " + std::to_string(databaseId));
        }
        return *found;
    }
};

}  // namespace zentaro::testing
