#include <gtest/gtest.h>

#include <string>

#include "VariablesFixture.h"
#include "model/automation/CallContext.h"

namespace zentaro::testing {
namespace {

TEST(ObjectProperty, ReadsMembersOfTheCurrentObjectsByTheirType) {
    VariablesFixture f;
    TEntita& orders = f.p.build.Entity("Orders");
    orders.TABLENAME = "ORDERS";
    f.v.SetTableContext(orders);
    EXPECT_EQ(f.Line("%TABLE.TABLENAME%|%ITABLE.NAME%|%INTTOSTR(TABLE.ID)%"), "ORDERS|Orders|1");
    EXPECT_EQ(f.Line("%INTTOSTR(MODEL.ENTITYCOUNT + IMODEL.ENTITYCOUNT)%"), "2");
    EXPECT_EQ(f.Line("%TABLE.NOSUCH%"), "error Unknown method NOSUCH of COM object TABLE.");
    EXPECT_EQ(f.Line("%COLUMN.NAME%"), "error Calling of an uninitializate COM object COLUMN.");
}

// An entity with one more member, of a type the calculator has no value for.
class DatedEntity : public TEntita {
public:
    using TEntita::TEntita;
    static const MemberTable& ClassMembers() {
        static const MemberTable table =
            MemberTable::Build<DatedEntity>(&TEntita::ClassMembers(), [](MemberTableBuilder<DatedEntity>& b) {
                b.AddReadOnlyProperty("Stamp", ZNST_DATE,
                                      [](DatedEntity&, CallContext& ctx) { ctx.ReturnDate(45000); });
            });
        return table;
    }
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
};

TEST(ObjectProperty, AValueOfAnotherTypeIsRefused) {
    VariablesFixture f;
    DatedEntity entity(&f.p.model);
    f.v.context.table.Set(&entity);
    EXPECT_EQ(f.Line("%TABLE.STAMP%"), "error Variable TABLE.STAMP in an unsupported type 7.");
    EXPECT_EQ(f.Line("%MODEL.MODELCLOSE%"), "error Procedure doesn't return result");
}

// The slot held the entity weakly: once it is gone it reads as no current table.
TEST(ObjectProperty, AnObjectDeletedAfterItBecameCurrentIsAnEmptySlot) {
    VariablesFixture f;
    TEntita& orders = f.p.build.Entity("ORDERS");
    orders.UserVariables().SetString("X", "from the table");
    f.p.model.VARIABLES.SetString("X", "from the model");
    f.v.SetTableContext(orders);
    EXPECT_EQ(f.Line("%X%"), "from the table");

    f.p.model.Entities.DeleteById(orders.ID);
    EXPECT_EQ(f.Line("%TABLE.TABLENAME%"), "error Calling of an uninitializate COM object TABLE.");
    EXPECT_EQ(f.Line("%X%|%TABLENAME%"), "from the model|ORDERS");
    EXPECT_EQ(f.Line("%IF(TABLE = MODEL, 'same', 'none')%"), "none");
}

}  // namespace
}  // namespace zentaro::testing
