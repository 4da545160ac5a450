#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scripting/dialogs/AlterScriptSession.h"
#include "scripting/runner/AlterRunFixture.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

class FakeAlterScriptView : public AlterScriptView {
public:
    void ShowLog() override { ++logShown; }
    void LogChanged() override { ++logChanges; }
    void StateChanged() override { ++stateChanges; }
    void CloseLater() override { ++closes; }
    int logShown = 0;
    int logChanges = 0;
    int stateChanges = 0;
    int closes = 0;
};

// The fixture's pair with Product renamed, Invoice added and Legacy gone from the new model.
struct SessionFixture : AlterRunFixture {
    SessionFixture() {
        p.build.Key(p.build.Entity("Legacy"), "Id");
        newModel->Entities.FindByName("Product")->NAME = "Item";
        ModelBuilder(*newModel).Key(ModelBuilder(*newModel).Entity("Invoice"), "No");
        Compare();
    }
    std::unique_ptr<AlterScriptSession> Session() {
        return std::make_unique<AlterScriptSession>(
            AlterScriptSession::Setup{context, dates, view, changes, p.model, *newModel});
    }
    FakeAlterScriptView view;
};

TEST(AlterScriptSession, TheTreeHoldsTheFourRootsAndTheChangedEntities) {
    SessionFixture f;
    const auto session = f.Session();
    const std::vector<AlterScriptNode>& tree = session->Tree();
    ASSERT_EQ(tree.size(), 4u);
    std::vector<std::string> roots;
    for (const AlterScriptNode& root : tree) {
        roots.push_back(root.text);
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"Entity", "Triggers", "Procedures", "Views"}));
    std::vector<std::pair<std::string, ComparePicture>> entities;
    for (const AlterScriptNode& node : tree[0].children) {
        entities.emplace_back(node.text, node.picture);
    }
    EXPECT_EQ(entities, (std::vector<std::pair<std::string, ComparePicture>>{{"Item", ComparePicture::Changed},
                                                                             {"Invoice", ComparePicture::Added},
                                                                             {"Legacy", ComparePicture::Removed}}));
    for (size_t i = 1; i < tree.size(); ++i) {
        EXPECT_TRUE(tree[i].children.empty()) << tree[i].text;
    }
}

TEST(AlterScriptSession, TickingSetsSelectedAndUntickingClearsIt) {
    SessionFixture f;
    const auto session = f.Session();
    const AlterScriptNode& item = session->Tree()[0].children[0];
    const AlterScriptNode& other = session->Tree()[0].children[1];
    for (int round = 0; round < 2; ++round) {
        SetTicked(item, true);
        EXPECT_TRUE(item.item->Selected);
        EXPECT_TRUE(IsTicked(item));
        SetTicked(item, false);
        EXPECT_FALSE(item.item->Selected);
    }
    EXPECT_FALSE(other.item->Selected);
    SetTicked(session->Tree()[1], true);  // a root carries no pair
    EXPECT_FALSE(IsTicked(session->Tree()[1]));
}

TEST(AlterScriptSession, TheLogEventsWriteIntoTheDialogsLines) {
    SessionFixture f;
    TempFolder folder;
    const std::string saved = (folder.Path() / "log.txt").string();
    struct Case {
        const char* calls;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Log.Write('first');", {"first"}},
        {"Log.Write('a'); Log.Write('b');", {"ab"}},
        {"Log.Writeln('one'); Log.Writeln('');", {"one", ""}},
        {"Log.Writeln('gone'); Log.Clear(); Log.Write('kept');", {"kept"}},
        {"Log.Writeln('x'); Log.Writeln('y'); Log.SaveToFile(SaveTo);", {"x", "y"}},
    };
    for (const Case& c : cases) {
        f.p.definition.Templates.Clear();
        f.Database(kAlterScriptTemplateName, "var SaveTo = '" + saved + "';\nfunction Main() { " + c.calls + " }");
        const auto session = f.Session();
        session->RunOrStop();
        EXPECT_EQ(session->LogLines(), c.lines) << c.calls;
    }
    std::ifstream file(saved);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "x\r\ny\r\n");
    EXPECT_GT(f.view.logChanges, 0);
    EXPECT_EQ(f.view.logShown, 5);
}

TEST(AlterScriptSession, TheRunButtonStopsARunningScriptAndClosingWaitsForIt) {
    for (const bool closing : {false, true}) {
        SessionFixture f;
        f.Database(kAlterScriptTemplateName, "function Main() { for (;;) { Log.Writeln('step'); } }");
        std::unique_ptr<AlterScriptSession> session;
        int pumped = 0;
        f.context.processPendingEvents = [&] {
            if (++pumped == 3) {
                EXPECT_TRUE(session->Running());
                if (closing) {
                    EXPECT_FALSE(session->MayClose());
                } else {
                    session->RunOrStop();
                }
            }
        };
        session = f.Session();
        session->RunOrStop();
        EXPECT_FALSE(session->Running());
        EXPECT_EQ(session->LogLines().back(), "The script was stopped.");
        EXPECT_TRUE(f.Boxes().empty()) << f.Boxes()[0];
        EXPECT_EQ(f.view.closes, closing ? 1 : 0);
        EXPECT_EQ(f.view.stateChanges, 2);
        EXPECT_TRUE(session->MayClose());
    }
}

}  // namespace
}  // namespace zentaro::testing
