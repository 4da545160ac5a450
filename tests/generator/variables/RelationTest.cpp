#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VariablesFixture.h"
#include "project/editing/ModelEditing.h"

namespace zentaro::testing {
namespace {

// CUSTOMER: key C_ID and C_CODE, a unique EMAIL and an alternate key of EMAIL and C_ID (item
// order differs from attribute order).
struct CustomerFixture : VariablesFixture {
    CustomerFixture()
        : customer(p.build.Entity("CUSTOMER")),
          cId(p.build.Key(customer, "C_ID", kIntegerType)),
          cCode(p.build.Key(customer, "C_CODE", kStringType)),
          email(p.build.Attribute(customer, "EMAIL", kStringType)),
          alternateKey(p.build.AlterKey(customer, "AK", {&email, &cId})) {
        email.UNIQUE = true;
    }

    // A relationship to a new child, migrated by the model; the migrated columns are renamed
    // with the prefix and put in reverse model order.
    TRelace& Migrate(const std::string& child, uint8_t keyType, int32_t keyId, const std::string& prefix) {
        TEntita& table = p.build.Entity(child);
        TRelace& relation = p.build.Relation(customer, table);
        relation.KEYTYPE = keyType;
        relation.ATTRIBUTEKEYID = keyId;
        CheckAllAttributes(p.model);
        std::vector<int> positions;
        for (int i = 0; i < p.model.Attributes.Count(); ++i) {
            TAtribut* attribute = p.model.Attributes.GetItem(i);
            if (attribute->ENTITYID == table.ID && attribute->ReferencesRelation(relation.ID)) {
                attribute->COLNAME = prefix + attribute->COLNAME;
                positions.push_back(i);
            }
        }
        for (size_t i = 0; i < positions.size() / 2; ++i) {
            p.model.Attributes.Exchange(positions[i], positions[positions.size() - 1 - i]);
        }
        return relation;
    }

    std::string Keys(TRelace& relation) {
        v.SetRelationshipVariables(relation);
        return Line("%PARENTKEYS% -> %CHILDKEYS%");
    }

    TEntita& customer;
    TAtribut& cId;
    TAtribut& cCode;
    TAtribut& email;
    TAlterKey& alternateKey;
};

TEST(RelationVariables, ChildKeysFollowTheOrderOfTheParentKey) {
    CustomerFixture f;
    TRelace& byPrimaryKey = f.Migrate("ORDERS", 0, 0, "O_");
    TRelace& byUniqueColumn = f.Migrate("INVOICES", 1, f.email.ID, "I_");
    TRelace& byAlternateKey = f.Migrate("TICKETS", 2, f.alternateKey.ID, "T_");
    EXPECT_EQ(f.Keys(byPrimaryKey), "C_ID,C_CODE -> O_C_ID,O_C_CODE");
    EXPECT_EQ(f.Keys(byUniqueColumn), "EMAIL -> I_EMAIL");
    EXPECT_EQ(f.Keys(byAlternateKey), "EMAIL,C_ID -> T_EMAIL,T_C_ID");

    byPrimaryKey.KEYTYPE = 9;
    EXPECT_EQ(f.Keys(byPrimaryKey), " -> O_C_CODE,O_C_ID");
}

// A key migrated in part: each list keeps what it has, nothing is read past the child's columns.
TEST(RelationVariables, AChildWithFewerColumnsThanTheKeyPairsWhatItHas) {
    CustomerFixture f;
    TRelace& relation = f.Migrate("ORDERS", 0, 0, "O_");
    for (TAtribut* attribute : f.p.model.Attributes.Items()) {
        if (attribute->COLNAME == "O_C_CODE") {
            attribute->ClearForeignKeys();
        }
    }
    EXPECT_EQ(f.Keys(relation), "C_ID,C_CODE -> O_C_ID");

    relation.KEYTYPE = 2;
    relation.ATTRIBUTEKEYID = f.alternateKey.ID;
    EXPECT_EQ(f.Keys(relation), "EMAIL,C_ID -> O_C_ID");
}

TEST(RelationVariables, NamesTablesAndTheForeignKeyConstraint) {
    CustomerFixture f;
    TRelace& relation = f.Migrate("ORDERS", 0, 0, "O_");
    relation.NAME = "places";
    relation.FKCONSTRAINT = "FK_%parenttablename%_%childtablename%_%RelName%";
    relation.CARDINALITYNVALUE = 5;
    relation.DESCRIPTION = "Orders of a customer";
    f.v.SetRelationshipVariables(relation);
    EXPECT_EQ(f.Line("%RELNAME%|%PARENTTABLENAME%|%CHILDTABLENAME%|%FRELNAME%|%RELDESCRIPTION%"),
              "places|CUSTOMER|ORDERS|FK_CUSTOMER_ORDERS_places|Orders of a customer");
    EXPECT_EQ(f.Line("[%CARDINALITY%][%INTTOSTR(CARDINALITY)%]"), "[][5]");
    EXPECT_EQ(f.Line("%PARENTTABLE.TABLENAME%|%CHILDTABLE.TABLENAME%|%RELATION.NAME%"), "CUSTOMER|ORDERS|places");
}

}  // namespace
}  // namespace zentaro::testing
