#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/dfd/DataFlowOperations.h"
#include "project/dfd/DfdModel.h"

// The data-flow check removes flows whose process end is gone and names flows without original.
namespace zentaro::testing {
namespace {

struct CheckedModel : DfdModel {
    CheckedModel() : sell(Lowest("Sell")), ship(Lowest("Ship")), stock(build.DataStore("Stock")) {}

    std::vector<std::string> Warnings() const {
        std::vector<std::string> texts;
        for (const auto& shown : global.prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    TProces& sell;
    TProces& ship;
    TDataStore& stock;
};

TEST(DataFlowCheck, CleanModelIsToldSoAndStaysUnmodified) {
    CheckedModel m;
    m.build.Flow(m.sell, m.ship);
    m.build.Flow(m.stock, m.sell);
    m.model.SetModified(false);

    EXPECT_FALSE(CheckDataFlows(m.model));

    EXPECT_EQ(m.Warnings(), (std::vector<std::string>{kDataFlowsSoundMessage}));
    EXPECT_EQ(m.model.DataFlows.Count(), 2);
    EXPECT_FALSE(m.model.IsModified());
}

TEST(DataFlowCheck, FlowsWithAMissingProcessEndAreRemovedLastFirstAndMarkTheModel) {
    CheckedModel m;
    TDataFlow& kept = m.build.Flow(m.sell, m.stock);
    TDataFlow& badFrom = m.build.Flow(m.ship, m.stock);
    badFrom.NAME = "Parcel";
    TDataFlow& badTo = m.build.Flow(m.stock, m.sell);
    badTo.NAME = "Order";
    badTo.TOID = 999;
    badFrom.FROMID = 998;
    const int32_t fromId = badFrom.ID;
    const int32_t toId = badTo.ID;
    m.model.SetModified(false);

    EXPECT_TRUE(CheckDataFlows(m.model));

    EXPECT_EQ(m.Warnings(), (std::vector<std::string>{"dfd name Order id " + std::to_string(toId) + " parentid 0",
                                                      "dfd name Parcel id " + std::to_string(fromId) + " parentid 0"}));
    ASSERT_EQ(m.model.DataFlows.Count(), 1);
    EXPECT_EQ(m.model.DataFlows.GetItem(0), &kept);
    EXPECT_TRUE(m.model.IsModified());
}

TEST(DataFlowCheck, ImagesAreNamedByTheirOriginalOrByThemselvesWhenItIsGone) {
    CheckedModel m;
    TDataFlow& original = m.build.Flow(m.sell, m.ship);
    original.NAME = "Goods";
    TDataFlow& image = m.build.Flow(m.stock, m.sell);
    image.NAME = "Copy";
    image.PARENTID = original.ID;
    image.FROMOBJTYPE = TDataFlow::kEndProcess;
    image.FROMID = 997;
    TDataFlow& orphan = m.build.Flow(m.ship, m.sell);
    orphan.NAME = "Orphan";
    orphan.PARENTID = 996;
    TDataFlow& orphanBroken = m.build.Flow(m.ship, m.sell);
    orphanBroken.NAME = "Lost";
    orphanBroken.PARENTID = 995;
    orphanBroken.TOID = 994;
    const int32_t imageId = image.ID;
    const int32_t brokenId = orphanBroken.ID;

    CheckDataFlows(m.model);

    EXPECT_EQ(m.Warnings(),
              (std::vector<std::string>{
                  "dfd name Lost id " + std::to_string(brokenId) + " parentid 995",
                  "dfd name Goods id " + std::to_string(imageId) + " parentid " + std::to_string(original.ID),
                  "Master data flow is missing",
              }));
    EXPECT_EQ(m.model.DataFlows.Count(), 2);
}

}  // namespace
}  // namespace zentaro::testing
