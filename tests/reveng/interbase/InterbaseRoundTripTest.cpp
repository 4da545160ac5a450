#include <gtest/gtest.h>

#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/TemplateFixtures.h"

// The InterBase engine on a shop as rich as real schemas: its model generated through "InterBase 6
// dialect 3" makes the database again, on the Firebird test server.
namespace zentaro::testing {
namespace {

class InterbaseShop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
        }
    }

    FirebirdPlaces places_;
};

TEST_F(InterbaseShop, TheShopComesBackAsItWasTwiceInARow) {
    const RoundTripPlace source = places_.Make("ibshop", FixtureText("interbase_shop.sql"), FirebirdReader::Engine);
    const RoundTripPlace copy = places_.Make("ibcopy", {}, FirebirdReader::Engine);
    const RoundTrip first = RunRoundTrip(source, copy);
    ExpectSameModels(first);
    ASSERT_NE(first.second.model, nullptr);
    const RoundTrip second = RunRoundTrip(copy, places_.Make("ibagain", {}, FirebirdReader::Engine));
    ExpectSameModels(second);
    EXPECT_EQ(FirstDifference(first.firstText, second.secondText), "");
    EXPECT_EQ(first.script, second.script);

    // What a round trip could lose on both ways without a difference.
    const std::string text = ModelText(*first.first.model);
    for (const char* kept : {
             "dict \"Weight\" type=DOUBLE PRECISION(0,0) default= check=VALUE > 0\n",
             "  attr PHONE dict=D_PHONE default='555-1234'\n",
             "  attr \"Bin\" type=VARCHAR(10,0)\n",
             "  attr FULL_NAME type=COMPUTED usertype=Computed by (TRIM(COALESCE(FIRST_NAME, '') || ' ' || LAST_NAME)) "
             " descr=First and last name\n",
             "  index IX_CUSTOMER_LOWER expr=LOWER(LAST_NAME) ()\n",
             "  index IX_PRICE_HISTORY_CHANGED descending expr=EXTRACT(YEAR FROM CHANGED) ()\n",
             "  attr TXT type=TEXT BLOB\n",
             "rel fk_SHIPMENT_Orders \"Orders\"->SHIPMENT type=1 key=0 upd=2 del=3 (ORDER_ID=ORDER_ID)\n",
             "member Stock Keeper ZT_CLERK\n",
             "perm ZT_AUDITOR on 1:CUSTOMER_ORDERS X\n",
         }) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
    }
    EXPECT_EQ(text.find("user PUBLIC"), std::string::npos) << text;
    EXPECT_EQ(text.find("user SYSDBA"), std::string::npos) << text;
    EXPECT_EQ(first.first.log.find("Error"), std::string::npos) << first.first.log;

    // The made database, as its catalogue says.
    const ProgramResult made = copy.run(
        "SELECT 'made ' || (SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'EMPLOYEE_BU') || "
        "(SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'ORDERS_BI') || ' ' || "
        "(SELECT RDB$TRIGGER_SEQUENCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'Audit Orders') || ' ' || "
        "GEN_ID(\"g_Invoice\", 0) || ' ' || GEN_ID(G_CUSTOMER, 0) || ' ' || "
        "(SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CUSTOMER_LOWER' AND "
        "RDB$EXPRESSION_SOURCE IS NOT NULL) || ' ' || "
        "(SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'STOCK' AND RDB$FIELD_NAME = 'Bin') "
        "FROM RDB$DATABASE;\n");
    EXPECT_NE(made.output.find("made 10 20 78 1002 1 1"), std::string::npos) << made.output;
}

}  // namespace
}  // namespace zentaro::testing
