#include "support/project/AccentedModel.h"

#include "project/editing/ModelEditing.h"

namespace zentaro::testing {

namespace {

struct AccentedTypes {
    const char* integer;
    const char* varchar;
    const char* numeric;
};

const AccentedTypes& AccentedTypesFor(int32_t databaseId) {
    static const PerDatabase<AccentedTypes> types{
        .postgres = {"integer", "varchar", "numeric"},
        .mariadb = {"INT", "VARCHAR", "DECIMAL"},
        .sqlite = {"INTEGER", "VARCHAR", "NUMERIC"},
        .firebird = {"INTEGER", "VARCHAR", "NUMERIC"},
        .sqlServer = {"int", "varchar", "numeric"},
        .oracle = {"INTEGER", "VARCHAR2", "NUMBER"},
    };
    return types.For(databaseId);
}

}  // namespace

const AccentedNames& TheAccentedNames() {
    static const AccentedNames names{
        .customer = "Z\xE1kazn\xEDk",
        .surname = "P\xF8\xEDjmen\xED",
        .order = "Objedn\xE1vka",
        .number = "\xE8\xEDslo",
        .amount = "\xC8\xE1stka",
        .items = "Polo\x9Eky objedn\xE1vky",
        .quantity = "mno\x9Estv\xED",
        .amountIndex = "ix_objedn\xE1vka_\xE8\xE1stka",
    };
    return names;
}

void BuildAccentedModel(ShippedProject& p, bool withOthers) {
    const AccentedTypes& types = AccentedTypesFor(p.model.DATABASEID);
    const AccentedNames& n = TheAccentedNames();

    TEntita& customer = p.build.Entity(n.customer);
    KeyColumnOfType(p, customer, "id", types.integer);
    ColumnOfType(p, customer, "name", types.varchar, 40, true);
    ColumnOfType(p, customer, n.surname, types.varchar, 40);
    if (withOthers) {
        customer.USERTRIGGER = {kAccentedOthers};
    }

    TEntita& order = p.build.Entity(n.order);
    KeyColumnOfType(p, order, n.number, types.integer);
    TAtribut& amount = ColumnOfType(p, order, n.amount, types.numeric, 10, true);
    amount.DECIMAL = 2;
    amount.CHECK = "%colname% >= 0";
    p.build.Index(order, n.amountIndex, {&amount});
    p.build.Relation(customer, order, TRelace::kNonIdentifying).FKCONSTRAINT = "fk_objedn\xE1vka_z\xE1kazn\xEDk";

    TEntita& items = p.build.Entity(n.items);
    KeyColumnOfType(p, items, "line", types.integer);
    ColumnOfType(p, items, n.quantity, types.integer, 0, true);
    p.build.Relation(order, items, TRelace::kIdentifying).FKCONSTRAINT = "fk_polo\x9Eky_objedn\xE1vka";
    CheckAllAttributes(p.model);
}

}  // namespace zentaro::testing
