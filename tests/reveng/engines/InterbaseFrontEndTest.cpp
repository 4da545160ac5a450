/*
 * Tests the InterBase front end without a database. Table rows are put straight into the engine's
 * list as if a login had read them, then Run converts them and the host keeps the finished models
 * for the checks. The loader refuses the client library, so a real Login call is followed only as
 * far as that failure. Besides the normal run, the tests cover the choice of the model definition,
 * the ticks on tables and the state left behind by errors.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "project/global/TListModels.h"
#include "reveng/engines/interbase/InterbaseFrontEnd.h"
#include "reveng/support/KeepingRunHost.h"
#include "reveng/support/RefusingLoader.h"
#include "support/project/FakeGlobal.h"

namespace zentaro::testing {
namespace {

using interbase::CatalogReader;
using interbase::InterbaseFrontEnd;

class InterbaseFrontEndTest : public ::testing::Test {
protected:
    // The definitions have to be loaded before a run, because Run picks the model's definition by
    // its ID.
    InterbaseFrontEndTest() { global.LoadShippedDefinitions(); }

    // Tables as a login leaves them.
    void Read(std::initializer_list<const char*> tables) {
        for (const char* name : tables) {
            auto& t = front.Engine().Relations.Add(std::make_unique<interbase::Relation>(), name);
            t.relationName = name;
        }
    }

    // front is built from the three objects above it, so it has to stay the last member.
    FakeGlobal global;
    RefusingLoader loader{{"libfbclient.so.2"}};
    KeepingRunHost host;
    InterbaseFrontEnd front{CatalogReader::Native, global, loader, host};
};

TEST_F(InterbaseFrontEndTest, TheTypeItemDecidesTheDefinitionOfTheModel) {
    EXPECT_EQ(front.TypeItems().size(), 4u);
    EXPECT_EQ(front.TypeItems()[3], "InterBase 6 dialect 3");
    InterbaseFrontEnd alias(CatalogReader::Alias, global, loader, host);
    EXPECT_EQ(alias.TypeItems()[1], "InterBase 5");
    // The items 0 to 3 have their own definitions. Numbers outside that range, here 7 and -1, get
    // 80, the same as item 1.
    const std::pair<int, int32_t> ids[] = {{0, 10}, {1, 80}, {2, 130}, {3, 120}, {7, 80}, {-1, 80}};
    for (const auto& [item, id] : ids) {
        EXPECT_EQ(InterbaseFrontEnd::DatabaseIdOf(item), id) << item;
    }

    Read({"A", "B"});
    // Run returns an error text or nothing, so an empty result means success.
    ASSERT_FALSE(front.Run({}, 2).has_value());
    ASSERT_EQ(host.models.size(), 1u);
    const TProjekt& model = *host.models[0];
    EXPECT_EQ(model.TypeSet()->ID, 130);
    EXPECT_EQ(model.FONT.name, "Arial");
    EXPECT_EQ(model.FONT.size, 8);
    EXPECT_EQ(model.Entities.Count(), 2);
    EXPECT_EQ(front.GetState(), InterbaseFrontEnd::kLoggedIn);
    EXPECT_EQ(front.LogLines().front(), "Beginning");
    EXPECT_EQ(front.LogLines().back(), "0:00:00");
}

// One name for one thing: the item says the name of the definition its model gets.
TEST_F(InterbaseFrontEndTest, EachTypeItemIsTheNameOfTheDefinitionItPicks) {
    for (const CatalogReader reader : {CatalogReader::Native, CatalogReader::Alias}) {
        InterbaseFrontEnd reading(reader, global, loader, host);
        reading.Engine().Relations.Add(std::make_unique<interbase::Relation>(), "A").relationName = "A";
        for (int item = 0; item < static_cast<int>(reading.TypeItems().size()); ++item) {
            // Emptied for each item, so that models[0] below is the model of this item and not of
            // the one before.
            host.models.clear();
            ASSERT_FALSE(reading.Run({}, item).has_value()) << item;
            ASSERT_EQ(host.models.size(), 1u);
            EXPECT_EQ(host.models[0]->TypeSet()->NAME, reading.TypeItems()[static_cast<size_t>(item)]) << item;
        }
    }
}

// A dialog opens on the item stored at its last closing; a missing or foreign value gives the first.
TEST_F(InterbaseFrontEndTest, TheStartItemIsTheStoredOneWhereThatIsAnItem) {
    // The valid items are 0 to 3, so 3 is kept while 4, 99 and the negative values fall back to 0.
    const std::pair<int32_t, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {99, 0}, {-7, 0}};
    for (const CatalogReader reader : {CatalogReader::Native, CatalogReader::Alias}) {
        const InterbaseFrontEnd reading(reader, global, loader, host);
        for (const auto& [stored, item] : cases) {
            EXPECT_EQ(reading.StartTypeIndex(stored), item) << stored;
        }
    }
}

TEST_F(InterbaseFrontEndTest, TicksGoToTheTablesThatRunConverts) {
    Read({"A", "B", "C"});
    // After UntickAll and SetTicked only table 2 is ticked; inverting leaves 0 and 1 ticked, so
    // the run makes two entities out of three tables.
    front.UntickAll();
    front.SetTicked(2, true);
    front.InvertTicks();
    EXPECT_TRUE(front.IsTicked(0));
    EXPECT_TRUE(front.IsTicked(1));
    EXPECT_FALSE(front.IsTicked(2));
    ASSERT_FALSE(front.Run({}, 3).has_value());
    EXPECT_EQ(host.models.at(0)->Entities.Count(), 2);
    front.TickAll();
    EXPECT_TRUE(front.IsTicked(2));
}

TEST_F(InterbaseFrontEndTest, AFailedRunLeavesNoModelAndStaysLoggedIn) {
    Read({"A"});
    const int openBefore = global.OpenModels().Count();
    // The callback is called from within Run, so its exception stands for an error in the middle
    // of a conversion. Run has to turn it into its returned text and take the unfinished model off
    // the open ones.
    front.ProcessEvents = [] { throw std::runtime_error("step failed"); };
    EXPECT_EQ(front.Run({}, 3), "step failed");
    EXPECT_EQ(front.GetState(), InterbaseFrontEnd::kLoggedIn);
    EXPECT_EQ(global.OpenModels().Count(), openBefore);
    EXPECT_TRUE(host.models.empty());

    // The callback is removed first, so that the second failure can come only from the host that
    // refuses the model.
    front.ProcessEvents = {};
    host.refuse = true;
    EXPECT_TRUE(front.Run({}, 3).has_value());
    EXPECT_EQ(global.OpenModels().Count(), openBefore);
}

TEST_F(InterbaseFrontEndTest, AMissingClientLibraryEndsTheLoginLoggedOut) {
    // A table left from an earlier login. The failed login has to clear it, or the dialog would go
    // on offering tables of a closed session.
    Read({"OLD"});
    int changes = 0;
    front.OnChanged = [&] { ++changes; };
    EXPECT_EQ(front.Login("127.0.0.1:/nowhere.fdb", "SYSDBA", "x", 3), "Error loading library 'libfbclient.so.2'!");
    EXPECT_EQ(front.LoginErrorHelp(), 1280);
    EXPECT_EQ(front.GetState(), InterbaseFrontEnd::kLoggedOut);
    EXPECT_EQ(front.TableCount(), 0);
    // The number of notifications is left open; what counts is that the listener hears of the
    // change at all.
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(front.LoginEnabled());
    EXPECT_FALSE(front.SessionEnabled());
}

}  // namespace
}  // namespace zentaro::testing
