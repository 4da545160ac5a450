#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComparisonFixture.h"
#include "model/common/Guid.h"
#include "model/objects/TDict_item.h"
#include "support/ServiceFakes.h"
#include "support/project/OrderModel.h"
#include "versions/compare/TProjZmeny.h"

// Columns of dictionary types on MariaDB, which holds no domains, against the database read back:
// the read columns are plain, of the type, size, default and check the create script wrote for them.
namespace zentaro::testing {
namespace {

constexpr int32_t kDomainlessDatabaseId = 410;  // MariaDB

// parent (id of the type id_t, INT AUTO_INCREMENT), child (id, parent's id as its foreign key, qty of
// the type positive: INT, default 1, check VALUE > 0, the form a domain's check takes).
void BuildDomainlessDictColumns(ShippedProject& p) {
    TDict_item& idType = p.build.DictType("id_t", TypeByPhysicalName(p.model, "INT AUTO_INCREMENT"));
    TDict_item& positive = p.build.DictType("positive", TypeByPhysicalName(p.model, "INT"));
    positive.DEFAULT = "1";
    positive.CHECK = "VALUE > 0";
    TEntita& parent = p.build.Entity("parent");
    TAtribut& parentId = KeyColumnOfType(p, parent, "id", "INT");
    parentId.DICTTYPEID = idType.ID;
    TEntita& child = p.build.Entity("child");
    KeyColumnOfType(p, child, "child_id", "INT");
    p.build.ForeignKey(child, parentId, p.build.Relation(parent, child, TRelace::kNonIdentifying)).NOTNULL = true;
    TAtribut& qty = p.build.Attribute(child, "qty");
    qty.DICTTYPEID = positive.ID;
    for (TAtribut* column : {&parentId, &qty}) {
        column->DATATYPEID = 0;  // as the attribute's editor leaves it for a dictionary type
    }
}

// A table's column of a dictionary type read back as the script made it: plain, of the type, default
// and check given.
void ReadAsPlain(TProjekt& read, const std::string& table, const std::string& name, const char* type,
                 const std::string& defaultValue = {}, const std::string& check = {}) {
    const TEntita* entity = read.Entities.FindByName(table);
    for (TAtribut* column : read.Attributes.Items()) {
        if (column->ENTITYID == entity->ID && column->COLNAME == name) {
            column->DICTTYPEID = 0;
            column->DATATYPEID = TypeByPhysicalName(read, type);
            column->DEFAULT = defaultValue;
            column->CHECK = check;
        }
    }
}

TEST(DictColumnsWithoutDomains, MeetTheColumnsTheScriptMadeAndDifferWhereTheDatabaseHoldsOthers) {
    const struct {
        const char* what;
        std::function<void(TProjekt&)> read;
        std::vector<std::string> changed;
    } cases[] = {
        {"as made",
         [](TProjekt& m) {
             ReadAsPlain(m, "parent", "id", "INT AUTO_INCREMENT");
             ReadAsPlain(m, "child", "id", "INT");                     // a foreign key takes its type's export type
             ReadAsPlain(m, "child", "qty", "INT", "1", "`qty` > 0");  // the type's check names the column
         },
         {}},
        {"a foreign key of the type itself",
         [](TProjekt& m) {
             ReadAsPlain(m, "parent", "id", "INT AUTO_INCREMENT");
             ReadAsPlain(m, "child", "id", "INT AUTO_INCREMENT");
             ReadAsPlain(m, "child", "qty", "INT", "1", "qty > 0");
         },
         {"Entities [child] 3", "  Attributes [id] 3"}},
        {"another check",
         [](TProjekt& m) {
             ReadAsPlain(m, "parent", "id", "INT AUTO_INCREMENT");
             ReadAsPlain(m, "child", "id", "INT");
             ReadAsPlain(m, "child", "qty", "INT", "1", "qty > 5");
         },
         {"Entities [child] 3", "  Attributes [qty] 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(kDomainlessDatabaseId);
        BuildDomainlessDictColumns(p);
        const std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        c.read(*read);
        EXPECT_EQ(ChangedRows(p.model, *read), c.changed);
        EXPECT_EQ(ChangedRows(*read, p.model), c.changed);
    }
}

}  // namespace
}  // namespace zentaro::testing
