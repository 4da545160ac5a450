#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ComparisonFixture.h"
#include "model/common/Guid.h"
#include "model/common/Text.h"
#include "model/objects/TTrigger.h"
#include "support/ServiceFakes.h"
#include "support/project/OrderModel.h"

// Compared by name with its database read back, a model whose views, triggers and procedures are
// labelled apart from the names their texts make ("v customer orders" making v_customer_orders):
// the reader names each object by what its text makes.
namespace zentaro::testing {
namespace {

std::vector<std::string> ChangedByName(TProjekt& newModel, TProjekt& oldModel) {
    Comparison comparison(newModel, oldModel, TProjZmeny::kByName);
    std::vector<std::string> changed;
    for (const std::string& row : Rows(comparison.changes)) {
        if (row.back() != '0') {
            changed.push_back(row);
        }
    }
    return changed;
}

TEST(CodeObjectsComparedByName, PairByTheNamesTheirTextsMakeWhereTheirLabelsPairWithNothing) {
    constexpr int32_t kPostgres = 500;
    struct Case {
        const char* what;
        const char* readView;  // the read view's text; empty: as designed
        const char* readName;  // the read view's name
        std::vector<std::string> designedAgainstRead;
        std::vector<std::string> readAgainstDesigned;
    };
    const Case cases[] = {
        {"the same texts", "", "v_customer_orders", {}, {}},
        {"the view's text changed",
         "CREATE VIEW v_customer_orders AS SELECT 2 AS n;",
         "v_customer_orders",
         {"Views [v customer orders] 3"},
         {"Views [v_customer_orders] 3"}},
        // Another name made: one view removed, another added.
        {"the view making another name",
         "CREATE VIEW v_other_orders AS SELECT 1 AS n;",
         "v_other_orders",
         {"Views [v customer orders] 1", "Views [v_other_orders] 2"},
         {"Views [v_other_orders] 1", "Views [v customer orders] 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject designed(kPostgres);
        BuildOrderModel(designed);
        TTrigger* view = designed.model.Triggers.FindByName("v_customer_orders");
        ASSERT_NE(view, nullptr);
        view->SOURCE = SplitLines("CREATE VIEW %VIEWNAME% AS SELECT 1 AS n;");
        LabelCodeObjectsApart(designed.model);
        std::unique_ptr<TProjekt> read = Reloaded(designed.model);
        read->ModelGuid = *GuidFromString("{5A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}");
        for (TTrigger* code : read->Triggers.Items()) {
            std::replace(code->NAME.begin(), code->NAME.end(), ' ', '_');
        }
        if (*c.readView != '\0') {
            TTrigger* readView = read->Triggers.FindByName("v_customer_orders");
            ASSERT_NE(readView, nullptr);
            readView->SOURCE = SplitLines(c.readView);
            readView->NAME = c.readName;
        }
        EXPECT_EQ(ChangedByName(designed.model, *read), c.designedAgainstRead);
        EXPECT_EQ(ChangedByName(*read, designed.model), c.readAgainstDesigned);
    }
}

// Triggers of one name on two tables (a stamp on each, as PostgreSQL allows), labelled apart and
// read back in the reader's order: each pairs with the trigger of its own table.
TEST(CodeObjectsComparedByName, TriggersOfOneNameOnTwoTablesPairByTheirTables) {
    ShippedProject designed(500);
    BuildOrderModel(designed);
    TTrigger& stamp = designed.build.Trigger(
        designed.build.Entity("stamp_function_holder"), "stamp",
        "CREATE OR REPLACE FUNCTION stamp() RETURNS trigger AS $$ BEGIN RETURN NEW; END $$ LANGUAGE plpgsql;");
    stamp.TYPE = TTrigger::kProcedure;
    stamp.ENTITYID = 0;
    for (const char* table : {"customer_order", "customer"}) {
        TEntita* entity = static_cast<TEntita*>(designed.model.Entities.FindByName(table));
        ASSERT_NE(entity, nullptr) << table;
        designed.build.Trigger(*entity, std::string("stamp ") + table,
                               std::string("CREATE TRIGGER set_stamp BEFORE UPDATE ON ") + table +
                                   " FOR EACH ROW EXECUTE FUNCTION stamp();");
    }
    std::unique_ptr<TProjekt> read = Reloaded(designed.model);
    read->ModelGuid = *GuidFromString("{5A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4E}");
    // The reader names them as their texts do, numbering the second, and lists them by table.
    const int last = read->Triggers.Count() - 1;
    read->Triggers.Exchange(last - 1, last);
    read->Triggers.GetItem(last - 1)->NAME = "set_stamp";
    read->Triggers.GetItem(last)->NAME = "set_stamp1";
    EXPECT_EQ(ChangedByName(designed.model, *read), std::vector<std::string>{});
    EXPECT_EQ(ChangedByName(*read, designed.model), std::vector<std::string>{});
}

}  // namespace
}  // namespace zentaro::testing
