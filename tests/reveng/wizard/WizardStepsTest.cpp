#include <gtest/gtest.h>

#include <stdexcept>

#include "reveng/wizard/WizardFixture.h"

namespace zentaro::testing {
namespace {

using reveng::RevEngSession;

TEST(WizardSteps, TheTemplatesDatabaseIdDecidesTheOfferedTypes) {
    struct Row {
        int32_t id;
        std::vector<int> types;
        bool setup;
    };
    for (const Row& row :
         std::vector<Row>{{500, {0, 4}, true}, {250, {8, 9}, true}, {110, {10}, false}, {0, {}, false}}) {
        SCOPED_TRACE(row.id);
        WizardFixture f;
        f.AddTemplate("T", row.id);
        auto& session = f.Make();
        session.Open();
        session.SelectTemplate(session.Templates()[0]);
        EXPECT_EQ(session.ConnectionTypes(), row.types);
        EXPECT_EQ(session.ChosenType(), row.types.empty() ? -1 : row.types[0]);
        EXPECT_EQ(session.Controls().setup, row.setup);
        EXPECT_EQ(session.Controls().connect, !row.types.empty());
        const bool boxShown = !f.prompt.shown.empty();
        EXPECT_EQ(boxShown, row.id == 0);
        if (boxShown) {
            EXPECT_EQ(f.prompt.shown[0].text, reveng::kNoDatabaseIdMessage);
            EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::Cancel);
        }
    }
}

// A template of "other connection type" whose Connect reads three tables.
struct StepsFixture : WizardFixture {
    StepsFixture() {
        AddTemplate("T", 110);
        actions["Connect"] = [this] {
            db.Connect();
            for (auto [catalog, schemaName, name] : {std::tuple{"c2", "s", "a"}, {"c1", "t", "b"}, {"c1", "s", "c"}}) {
                auto& table = static_cast<TSchemaTables&>(schema.AddRecord(SchemaList::Tables));
                table.TableCatalog = catalog;
                table.TableSchema = schemaName;
                table.TableName = name;
                table.Selected = true;
            }
        };
        actions["Disconnect"] = [this] { db.Disconnect(); };
        Make().Open();
        session->SelectTemplate(session->Templates()[0]);
    }
};

TEST(WizardSteps, ConnectFillsTheFiltersAndMainRunsOnTheVisibleTicks) {
    StepsFixture f;
    RevEngSession& s = *f.session;
    std::vector<bool> selectedInMain;
    f.actions["Main"] = [&f, &selectedInMain] {
        for (int i = 0; i < f.schema.TableCount(); ++i) {
            selectedInMain.push_back(f.schema.GetTable(i).Selected);
        }
    };
    ASSERT_TRUE(s.Connect());
    EXPECT_EQ(s.Catalogs(), (StringList{"All", "c1", "c2"}));
    EXPECT_EQ(s.Schemas(), (StringList{"All", "s", "t"}));
    EXPECT_EQ(s.TableLines().size(), 3u);
    EXPECT_TRUE(s.Controls().execute);
    EXPECT_FALSE(s.Controls().alias) << "connected is not idle";
    s.FilterTables("c1", "All");
    s.TableLines()[1].checked = false;  // c1.s.c
    ASSERT_TRUE(s.Execute());
    EXPECT_EQ(selectedInMain, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s.Log(), (StringList{"Connecting to database (12:00)", "Connected to database (12:00)"}));
}

TEST(WizardSteps, AnErrorInMainIsLoggedAndReportedAndTheWizardStaysConnected) {
    StepsFixture f;
    RevEngSession& s = *f.session;
    f.actions["Main"] = [] { throw std::runtime_error("Main failed"); };
    s.closeWhenFinished = true;
    ASSERT_TRUE(s.Connect());
    EXPECT_FALSE(s.Execute());
    EXPECT_EQ(s.Log().back(), "Main failed");
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "The database was not read: Main failed");
    EXPECT_FALSE(s.Busy());
    EXPECT_TRUE(s.Connected()) << "no automatic disconnect";
    EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), "T.Disconnect"), 0);
}

TEST(WizardSteps, AFailedConnectIsLoggedAndTheWizardStaysUsable) {
    StepsFixture f;
    RevEngSession& s = *f.session;
    f.actions["Connect"] = [] { throw std::runtime_error("no server"); };
    EXPECT_FALSE(s.Connect());
    EXPECT_EQ(s.Log(), (StringList{"Connecting to database (12:00)", "no server", "Connection unsuccessful"}));
    EXPECT_FALSE(s.Connected());
    EXPECT_TRUE(s.Controls().connect);
    EXPECT_TRUE(f.prompt.shown.empty());
    f.actions["Connect"] = [] {};  // the script did not connect
    EXPECT_FALSE(s.Connect());
    EXPECT_EQ(s.Log().back(), "Connection unsuccessful");
}

TEST(WizardSteps, DisconnectEmptiesTheTablesAndClosesWhenAsked) {
    StepsFixture f;
    RevEngSession& s = *f.session;
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(s.Disconnect());
    EXPECT_TRUE(s.TableLines().empty());
    EXPECT_TRUE(s.Catalogs().empty());
    EXPECT_FALSE(s.CloseRequested());
    EXPECT_TRUE(s.Controls().connect);

    s.closeWhenFinished = true;
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(s.Execute());
    EXPECT_FALSE(s.Connected()) << "the run is followed by Disconnect";
    EXPECT_TRUE(s.CloseRequested());
    EXPECT_EQ(s.Log().back(), "Disconnected from database (12:00)");
}

TEST(WizardSteps, AStepDoesNotStartWhileAnotherRuns) {
    StepsFixture f;
    RevEngSession& s = *f.session;
    bool nested = true;
    f.actions["Main"] = [&s, &nested] {
        EXPECT_TRUE(s.Busy());
        EXPECT_FALSE(s.Controls().execute);
        EXPECT_FALSE(s.Controls().help);
        nested = s.Execute() || s.Disconnect();
    };
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(s.Execute());
    EXPECT_FALSE(nested);
}

}  // namespace
}  // namespace zentaro::testing
