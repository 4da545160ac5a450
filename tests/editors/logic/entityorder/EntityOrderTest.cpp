/*
 * Exercises EntityOrder, which keeps a working order of a model's entities apart from the model
 * itself. Moves and the automatic ordering change the working order alone; Commit carries it over,
 * numbers the entities and marks the model as modified, and dropping the object without Commit
 * acts as a cancel. The tests therefore compare two lists, the working order and the model's own,
 * before and after these steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/entityorder/EntityOrder.h"
#include "model/stream/ByteWriter.h"

namespace zentaro::testing {
namespace {

using Names = std::vector<std::string>;

class EntityOrderTest : public EditorModelTest {
protected:
    // Entities listed C, B, A; A is the parent of B, B the parent of C; the model unmodified.
    void Chain() {
        // Built with the children first, so the order wanted, A, B, C, is the exact reverse of the
        // listed one and cannot come about by chance.
        c = &p.build.Entity("C");
        b = &p.build.Entity("B");
        a = &p.build.Entity("A");
        p.build.Relation(*a, *b);
        p.build.Relation(*b, *c, TRelace::kNonIdentifying);
        p.model.SetModified(false);
    }
    static Names Listed(const EntityOrder& order) {
        Names names;
        for (const TEntita* entity : order.Entities()) {
            names.push_back(entity->NAME);
        }
        return names;
    }
    // Reads the model's own list, which shows whether a change has got past the working order.
    Names ModelOrder() const {
        Names names;
        for (const TEntita* entity : p.model.Entities.Items()) {
            names.push_back(entity->NAME);
        }
        return names;
    }

    // Null until Chain has run; a test that uses these pointers has to call it first.
    TEntita* a = nullptr;
    TEntita* b = nullptr;
    TEntita* c = nullptr;
};

TEST_F(EntityOrderTest, MovesChangeOnlyTheWorkingOrder) {
    for (const char* name : {"E1", "E2", "E3", "E4"}) {
        p.build.Entity(name);
    }
    p.model.SetModified(false);
    const std::string before = ModelXml();
    EntityOrder order(p.model);

    // The second number is the place the entity has afterwards: E1 is taken out and put back at
    // index 2, behind E2 and E3.
    order.Move(0, 2);
    EXPECT_EQ(Listed(order), (Names{"E2", "E3", "E1", "E4"}));
    order.Move(3, 0);
    EXPECT_EQ(Listed(order), (Names{"E4", "E2", "E3", "E1"}));
    // At either end nothing moves and the same row comes back, so a caller can select the returned
    // row in any case.
    EXPECT_EQ(order.MoveUp(0), 0);
    EXPECT_EQ(order.MoveDown(3), 3);
    EXPECT_EQ(Listed(order), (Names{"E4", "E2", "E3", "E1"}));
    // MoveUp(2) turns E4, E2, E3, E1 into E4, E3, E2, E1, and MoveDown(0) then swaps the first
    // two; both return row 1, where the moved entity now stands.
    EXPECT_EQ(order.MoveUp(2), 1);
    EXPECT_EQ(order.MoveDown(0), 1);
    EXPECT_EQ(Listed(order), (Names{"E3", "E4", "E2", "E1"}));

    // Cancel: the dialog goes without Commit.
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(EntityOrderTest, AutoPutsLoneEntitiesThenRootsThenMiddlesThenLeaves) {
    Chain();
    p.build.Entity("Alone");
    TEntita& self = p.build.Entity("Self");
    // Being its own parent and child puts Self among the middles. It comes after B there because
    // it was listed later.
    p.build.Relation(self, self, TRelace::kNonIdentifying);
    EntityOrder order(p.model);

    // One answer for each of the two calls, since the second asks again.
    Prompt().answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    ASSERT_TRUE(order.AutoOrderEntities(Prompt()));
    EXPECT_EQ(Listed(order), (Names{"Alone", "A", "B", "Self", "C"}));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0],
              "Are you sure you want to reorder the entities automatically.\r\nThe automatic ordering is very "
              "approximate!");
    EXPECT_EQ(p.global.prompt.shown[0].buttons, PromptButtons::YesNoCancel);
    // Pressed again: the same order.
    ASSERT_TRUE(order.AutoOrderEntities(Prompt()));
    EXPECT_EQ(Listed(order), (Names{"Alone", "A", "B", "Self", "C"}));
}

TEST_F(EntityOrderTest, AutoKeepsAModelWithoutRelationshipsAndAnythingButYesChangesNothing) {
    for (const char* name : {"Z", "Y", "X"}) {
        p.build.Entity(name);
    }
    EntityOrder lone(p.model);
    Prompt().answers = {PromptAnswer::Yes};
    // Yes counts as success even though there is nothing to sort by, and the listed order stays.
    EXPECT_TRUE(lone.AutoOrderEntities(Prompt()));
    EXPECT_EQ(Listed(lone), (Names{"Z", "Y", "X"}));

    // A separate project, because p already holds three unrelated entities; its own prompt is
    // passed along with it.
    TestProject q;
    ModelBuilder build(q.model);
    TEntita& child = build.Entity("Child");
    TEntita& parent = build.Entity("Parent");
    build.Relation(parent, child);
    EntityOrder order(q.model);
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Cancel}) {
        q.global.prompt.answers = {answer};
        EXPECT_FALSE(order.AutoOrderEntities(q.global.prompt));
        EXPECT_EQ(Listed(order), (Names{"Child", "Parent"}));
    }
}

TEST_F(EntityOrderTest, CommitNumbersSortsAndMarksModifiedAndTheOrderSurvivesASave) {
    Chain();
    EntityOrder order(p.model);
    Prompt().answers = {PromptAnswer::Yes};
    order.AutoOrderEntities(Prompt());
    // The ordering has been accepted, but the model still shows the old order until Commit.
    EXPECT_EQ(ModelOrder(), (Names{"C", "B", "A"}));

    order.Commit();
    EXPECT_EQ(ModelOrder(), (Names{"A", "B", "C"}));
    EXPECT_EQ((std::vector<int32_t>{a->Ordinal, b->Ordinal, c->Ordinal}), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(p.model.IsModified());

    // Sends the model through its stored form and back into a second project, which shows that the
    // order is saved and does not live in memory alone.
    ByteWriter writer;
    WriteToStream(p.model, writer);
    const std::vector<uint8_t> bytes = writer.TakeBytes();
    TProjekt reloaded(p.global);
    LoadFromMemory(reloaded, bytes);
    Names names;
    for (const TEntita* entity : reloaded.Entities.Items()) {
        names.push_back(entity->NAME);
    }
    EXPECT_EQ(names, (Names{"A", "B", "C"}));
}

TEST_F(EntityOrderTest, CommitWithoutAChangeLeavesTheModelUnmarked) {
    Chain();
    // Commit with the order untouched neither sorts nor marks the model, so opening and accepting
    // the dialog leaves nothing to save.
    EntityOrder(p.model).Commit();
    EXPECT_EQ(ModelOrder(), (Names{"C", "B", "A"}));
    EXPECT_FALSE(p.model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
