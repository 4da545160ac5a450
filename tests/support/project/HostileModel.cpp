/*
 * Fills a model on a shipped definition with tables, keys, a view, a trigger and rights whose
 * names break a script that writes them undelimited, then edits such a model into the second state
 * an alter script has to reach. Three lookups keyed by the database id supply the SQL texts, the
 * names and the changed names, so building and changing agree on the strings. BuildHostileModel
 * comes first: ChangeHostileModel finds its objects by those names and expects them to be there,
 * in a model with the same DATABASEID.
 */
#include "support/project/HostileModel.h"

#include "model/objects/TUserPermiss.h"
#include "project/editing/ModelEditing.h"

namespace zentaro::testing {

namespace {

// The database's types and its own SQL for the view and the trigger; each delimits the names it
// holds in its database's form, the placeholders are the generator's.
struct HostileTexts {
    // The type names are used to find a type of the model's definition, so they must be spelt as
    // that database spells them: Oracle's are VARCHAR2 and NUMBER where Firebird's are VARCHAR and
    // NUMERIC.
    const char* integer;
    const char* varchar;
    const char* numeric;
    // The table and column names inside the SQL are literals that repeat those of HostileNamesFor;
    // a name changed there has to be changed here too.
    const char* view;
    // The same view without the column "select". It reads just "customer id" of "Order Items",
    // neither of which ChangeHostileModel renames, so the text stays valid after the change.
    const char* changedView;
    // Puts 'trigger' into the column "it's" of a new row that has NULL there. SQLite and SQL
    // Server do it with an UPDATE after the insert, the others by assigning to NEW before it.
    // PostgreSQL needs a function for that, so its text holds two statements.
    const char* trigger;
};

const HostileTexts& HostileTextsFor(int32_t databaseId) {
    static const PerDatabase<HostileTexts> texts{
        .postgres =
            {
                "integer",
                "varchar",
                "numeric",
                "CREATE VIEW %VIEWNAME% AS SELECT \"customer id\", \"select\" FROM \"Order Items\";",
                "CREATE VIEW %VIEWNAME% AS SELECT \"customer id\" FROM \"Order Items\";",
                "CREATE OR REPLACE FUNCTION \"zt fill it's\"() RETURNS trigger AS $$ BEGIN NEW.\"it's\" := "
                "coalesce(NEW.\"it's\", 'trigger'); RETURN NEW; END; $$ LANGUAGE plpgsql;\n"
                "CREATE TRIGGER %TRIGGERNAME% BEFORE INSERT ON %tablename% FOR EACH ROW EXECUTE FUNCTION \"zt fill "
                "it's\"();",
            },
        .mariadb =
            {
                "INT",
                "VARCHAR",
                "DECIMAL",
                "CREATE VIEW %VIEWNAME% AS SELECT `customer id`, `select` FROM `Order Items`",
                "CREATE VIEW %VIEWNAME% AS SELECT `customer id` FROM `Order Items`",
                "CREATE TRIGGER %TRIGGERNAME% BEFORE INSERT ON %tablename% FOR EACH ROW SET NEW.`it's` = "
                "COALESCE(NEW.`it's`, 'trigger')",
            },
        .sqlite =
            {
                "INTEGER",
                "VARCHAR",
                "NUMERIC",
                "CREATE VIEW %VIEWNAME% AS SELECT \"customer id\", \"select\" FROM \"Order Items\";",
                "CREATE VIEW %VIEWNAME% AS SELECT \"customer id\" FROM \"Order Items\";",
                "CREATE TRIGGER %TRIGGERNAME% AFTER INSERT ON %tablename% FOR EACH ROW WHEN NEW.\"it's\" IS NULL BEGIN "
                "UPDATE %tablename% SET \"it's\" = 'trigger' WHERE \"customer id\" = NEW.\"customer id\"; END;",
            },
        .firebird =
            {
                "INTEGER",
                "VARCHAR",
                "NUMERIC",
                "CREATE VIEW %VIEWNAME% AS SELECT \"customer id\", \"select\" FROM \"Order Items\"",
                "CREATE VIEW %VIEWNAME% AS SELECT \"customer id\" FROM \"Order Items\"",
                "CREATE TRIGGER %TRIGGERNAME% FOR %tablename% ACTIVE BEFORE INSERT POSITION 0 AS\n"
                "BEGIN\n"
                "  IF (NEW.\"it's\" IS NULL) THEN NEW.\"it's\" = 'trigger';\n"
                "END",
            },
        .sqlServer =
            {
                "int",
                "varchar",
                "numeric",
                "CREATE VIEW %VIEWNAME% AS SELECT [customer id], [select] FROM [Order Items]",
                "CREATE VIEW %VIEWNAME% AS SELECT [customer id] FROM [Order Items]",
                "CREATE TRIGGER %TRIGGERNAME% ON %tablename% AFTER INSERT AS\n"
                "BEGIN\n"
                "  SET NOCOUNT ON;\n"
                "  UPDATE o SET [it's] = 'trigger' FROM %tablename% o JOIN inserted i ON i.[customer id] = o.[customer "
                "id]\n"
                "  WHERE o.[it's] IS NULL;\n"
                "END",
            },
        .oracle =
            {
                "INTEGER",
                "VARCHAR2",
                "NUMBER",
                "CREATE VIEW %VIEWNAME% AS SELECT \"customer id\", \"select\" FROM \"Order Items\"",
                "CREATE VIEW %VIEWNAME% AS SELECT \"customer id\" FROM \"Order Items\"",
                "CREATE TRIGGER %TRIGGERNAME% BEFORE INSERT ON %tablename% FOR EACH ROW\n"
                "BEGIN\n"
                "  :NEW.\"it's\" := NVL(:NEW.\"it's\", 'trigger');\n"
                "END;",
            },
    };
    return texts.For(databaseId);
}

// Oracle's delimited names cannot hold a double quote: there an apostrophe stands in for it.
std::string ForDatabase(std::string name, int32_t databaseId) {
    // On this id a"; DROP TABLE zt_victim; -- becomes a'; DROP TABLE zt_victim; --, of the same
    // length; on other ids the name passes through unchanged.
    if (databaseId == 390) {
        for (char& c : name) {
            c = c == '"' ? '\'' : c;
        }
    }
    return name;
}

// Attributes of all tables share one list, so the entity's ID has to match as well as the name.
// The comparison is exact and on COLNAME, the name in the database; the result is null when the
// table has no such column.
TAtribut* FindColumn(TProjekt& model, const TEntita& entity, const std::string& name) {
    for (TAtribut* a : model.Attributes.Items()) {
        if (a->ENTITYID == entity.ID && a->COLNAME == name) {
            return a;
        }
    }
    return nullptr;
}

}  // namespace

// Made once for each database id and then kept. A std::map never moves its elements on insertion,
// so a reference returned for one id stays valid when another id is added later.
const HostileNames& HostileNamesFor(int32_t databaseId) {
    static std::map<int32_t, HostileNames> made;
    auto found = made.find(databaseId);
    if (found != made.end()) {
        return found->second;
    }
    HostileNames n;
    n.items = "Order Items";
    n.injection = ForDatabase("a\"; DROP TABLE zt_victim; --", databaseId);
    n.marks = "it's [x] `y` \\z";
    n.order = "order";
    n.columns[n.items] = {"customer id", "select", "it's", "Mixed Case", "price"};
    // The last column is not made by name in BuildHostileModel: it is the foreign key to the items
    // table, renamed after the attribute check.
    n.columns[n.injection] = {"id", "back\\slash", "semi;colon /* x */", "order -- ref"};
    // The bytes C8 and ED lie outside ASCII. The second escape ends before the s, which is no hex
    // digit; a letter from a to f in that place would be read as part of the escape.
    n.columns[n.marks] = {"group", "\xC8\xEDsla"};
    n.columns[n.order] = {"user"};
    // The position matters: the first index belongs to the items table and is dropped by
    // ChangeHostileModel, the second is the unique one of the injection table and stays.
    n.indexes = {"ix it's", "ux;--"};
    n.alternateKey = "unique";
    n.foreignKey = "references";
    n.view = "My View; --";
    n.trigger = "trg it's";
    n.role = "Order $$ Clerk";
    n.domain = "Money";
    return made.emplace(databaseId, std::move(n)).first->second;
}

// Cached like the names. The values are given by position, in the order of the struct: renamed
// table, new table, renamed column, new column, new index.
const HostileChanges& HostileChangesFor(int32_t databaseId) {
    static std::map<int32_t, HostileChanges> made;
    auto found = made.find(databaseId);
    if (found == made.end()) {
        found = made.emplace(databaseId,
                             HostileChanges{"group by", ForDatabase("new; DROP TABLE zt_victim", databaseId),
                                            "it is; --", ForDatabase("new \"col\"", databaseId), "ix /* new */"})
                    .first;
    }
    return found->second;
}

// Works in the order the references need: the domain before the column that uses it, the tables
// before the relationship, the relationship before the attribute check, and the rights last,
// because they hold the IDs of the view and the table.
void BuildHostileModel(ShippedProject& p, const std::string& login) {
    const HostileTexts& texts = HostileTextsFor(p.model.DATABASEID);
    const HostileNames& n = HostileNamesFor(p.model.DATABASEID);
    TDict_item& money = p.build.DictType(n.domain, TypeByPhysicalName(p.model, texts.numeric), 10, 2);
    money.DEFAULT = "0";
    money.CHECK = "%value% >= 0";

    TEntita& items = p.build.Entity(n.items);
    items.DESCRIPTION = {"It's a \\ test", "DROP TABLE zt_victim; --"};
    KeyColumnOfType(p, items, "customer id", texts.integer);
    TAtribut& select = ColumnOfType(p, items, "select", texts.varchar, 20, true);
    select.CHECK = "%colname% <> ''";
    select.CHECKCONSTRAINT = "ck_%colname%";
    ColumnOfType(p, items, "it's", texts.varchar, 40).DESCRIPTION = "the buyer's \\ name";
    TAtribut& mixed = ColumnOfType(p, items, "Mixed Case", texts.integer);
    mixed.DEFAULT = "0";
    // Length 10 and scale 2 repeat those of the domain, so the column and the domain it refers to
    // by DICTTYPEID agree.
    TAtribut& price = ColumnOfType(p, items, "price", texts.numeric, 10);
    price.DECIMAL = 2;
    price.DICTTYPEID = money.ID;

    TEntita& injection = p.build.Entity(n.injection);
    KeyColumnOfType(p, injection, "id", texts.integer);
    ColumnOfType(p, injection, "back\\slash", texts.varchar, 10);
    TAtribut& semicolon = ColumnOfType(p, injection, "semi;colon /* x */", texts.integer);

    TEntita& marks = p.build.Entity(n.marks);
    KeyColumnOfType(p, marks, "group", texts.integer);
    TAtribut& czech = ColumnOfType(p, marks, "\xC8\xEDsla", texts.integer);
    czech.NOTNULL = true;
    p.build.AlterKey(marks, n.alternateKey, {&czech});

    TEntita& order = p.build.Entity(n.order);
    KeyColumnOfType(p, order, "user", texts.integer);

    // Reaches the four tables made so far. A table added later needs its own PKCONSTRAINT, as
    // ChangeHostileModel gives the new one.
    for (TEntita* entity : p.model.Entities.Items()) {
        entity->PKCONSTRAINT = "pk_%tablename%";
    }
    // The items table is the parent. As the relationship is non-identifying, the injection table
    // keeps "id" as its whole primary key.
    TRelace& reference = p.build.Relation(items, injection, TRelace::kNonIdentifying);
    reference.FKCONSTRAINT = n.foreignKey;
    reference.PARENTUPDATEINTEGRITY = 2;
    reference.PARENTDELETEINTEGRITY = 2;
    reference.CHILDINSERTINTEGRITY = 0;
    reference.CHILDUPDATEINTEGRITY = 0;
    // Must run between making the relationship and the loop below, which expects the foreign-key
    // column to be in the list by then.
    CheckAllAttributes(p.model);
    for (TAtribut* a : p.model.Attributes.Items()) {
        // The parent's key is the single column "customer id", so one attribute matches. A second
        // key column in the parent would give two foreign-key columns the same name here.
        if (a->ENTITYID == injection.ID && a->ReferencesRelation(reference.ID)) {
            a->NAME = a->COLNAME = "order -- ref";
            a->NOTNULL = false;
        }
    }

    p.build.Index(items, n.indexes[0], {&select, &mixed});
    p.build.Index(injection, n.indexes[1], {&semicolon}).UNIQUE = true;
    p.build.Trigger(items, n.trigger, texts.trigger);
    // Views live in the list of triggers. The builder ties the new entry to the items table, so
    // its type is changed and its ENTITYID set back to 0, which leaves it without a table.
    TTrigger& view = p.build.Trigger(items, n.view, texts.view);
    view.TYPE = TTrigger::kView;
    view.ENTITYID = 0;

    const TUserRole& role = RoleWithLogin(p.model, n.role, login);
    GrantToRole(p.model, role, TUserPermiss::kObjectView, view.ID, true, false);
    GrantToRole(p.model, role, TUserPermiss::kObjectEntity, items.ID, false, true);
}

// Renames touch the names and leave the IDs, so whatever refers to the table or column by ID still
// holds. SQL texts refer by name and are rewritten at the end.
void ChangeHostileModel(TProjekt& model) {
    const HostileNames& n = HostileNamesFor(model.DATABASEID);
    const HostileChanges& c = HostileChangesFor(model.DATABASEID);
    const HostileTexts& texts = HostileTextsFor(model.DATABASEID);
    ModelBuilder build(model);
    TEntita& order = *model.Entities.FindByName(n.order);
    order.NAME = order.TABLENAME = c.renamedTable;
    TEntita& items = *model.Entities.FindByName(n.items);
    TAtribut* its = FindColumn(model, items, "it's");
    its->NAME = its->COLNAME = c.renamedColumn;
    TAtribut& added = build.Attribute(items, c.newColumn, TypeByPhysicalName(model, texts.integer));
    added.DEFAULT = "1";
    // The ID is kept because the items are matched by it before the index itself goes.
    const int32_t dropped = model.Indexes.FindByName(n.indexes[0])->ID;
    // Runs backwards, so a deletion moves just those entries that were already looked at; going
    // forwards, the entry after a deleted one would be skipped.
    for (int i = model.IndexItems.Count() - 1; i >= 0; --i) {
        if (model.IndexItems.GetItem(i)->INDEXID == dropped) {
            model.IndexItems.DeleteAndFree(i);
        }
    }
    model.Indexes.DeleteById(dropped);
    build.Index(items, c.newIndex, {&added});
    // PostgreSQL named the domain's check after the domain: the check is dropped by that name.
    for (TDict_item* type : model.DictTypes.Items()) {
        // Relaxes the check from >= 0 to >= -1 and leaves the domain's name, type and length
        // alone.
        if (type->DICTNAME == n.domain) {
            type->CHECK = "%value% >= -1";
        }
    }
    TEntita& table = build.Entity(c.newTable);
    TAtribut& key = build.Key(table, "x", TypeByPhysicalName(model, texts.integer));
    key.NOTNULL = true;
    table.PKCONSTRAINT = "pk_%tablename%";
    for (TTrigger* item : model.Triggers.Items()) {
        if (item->NAME == n.view) {
            item->SOURCE = SplitLines(texts.changedView);
        }
    }
    // The trigger names the renamed column: it is written again for the new name.
    for (TTrigger* item : model.Triggers.Items()) {
        if (item->NAME == n.trigger) {
            std::string source = JoinLines(item->SOURCE);
            // On PostgreSQL NEW."it's" becomes NEW."it is; --", while "zt fill it's" has a blank
            // before the match and stays, in the function's definition and in the trigger's call
            // alike. Searching on from at + 1 cannot match the replacement, which does not contain
            // it's.
            for (size_t at = source.find("it's"); at != std::string::npos; at = source.find("it's", at + 1)) {
                // The trigger's own name holds it too: only the column's quoted forms change.
                const char before = at > 0 ? source[at - 1] : ' ';
                // The opening delimiter decides: a double quote, MariaDB's backtick or SQL
                // Server's bracket. The 4 below is the length of it's, so the closing delimiter is
                // kept.
                if (before == '"' || before == '`' || before == '[') {
                    source.replace(at, 4, c.renamedColumn);
                }
            }
            item->SOURCE = SplitLines(source);
        }
    }
}

}  // namespace zentaro::testing
