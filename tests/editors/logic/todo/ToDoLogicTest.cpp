#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/todo/ToDoFilter.h"
#include "editors/logic/todo/ToDoNotes.h"
#include "project/projekt/TProjekt.h"

namespace zentaro::testing {
namespace {

// Notes of every kind around two entities joined by a relationship, and a note of a second
// relationship of the first entity that was deleted.
class ToDoFixture : public EditorModelTest {
protected:
    // The members are initialised in the order of their declaration below, not of this list, so
    // order and customer must stay declared before places, which is built from both.
    ToDoFixture()
        : order(p.build.Entity("Order")),
          customer(p.build.Entity("Customer")),
          places(p.build.Relation(customer, order)),
          money(p.build.DictType("Money", kNumberType, 12, 2)) {
        TEntita& invoice = p.build.Entity("Invoice");
        // The ID is copied before the deletion so that the note "gone" can still point at a
        // relationship that the model no longer has.
        const int32_t goneId = p.build.Relation(customer, invoice).ID;
        p.model.Relations.DeleteById(goneId);
        // RowsNameTheirObjectAndDay compares rows by position, so adding or moving a note here
        // changes its expected list too.
        p.build.ToDo("model");
        p.build.ToDo("customer", TToDoItem::kEntity, customer.ID);
        p.build.ToDo("order", TToDoItem::kEntity, order.ID);
        p.build.ToDo("dictionary", TToDoItem::kDictionary);
        p.build.ToDo("money", TToDoItem::kDictionaryType, money.ID);
        p.build.ToDo("places", TToDoItem::kRelationship, places.ID);
        p.build.ToDo("gone", TToDoItem::kRelationship, goneId);
        p.build.ToDo("texts", TToDoItem::kTextObjects);
        p.build.ToDo("users", TToDoItem::kUsers);
        p.build.ToDo("roles", TToDoItem::kUserRoles);
        p.build.ToDo("unassigned", TToDoItem::kUnassigned);
    }

    // Collects texts in a set, so the row order is not tested here and equal texts would count
    // once. The size check against Count() therefore needs every fixture note to have its own
    // text.
    std::set<std::string> Shown(ToDoBinding binding, ToDoFilterMode mode) {
        std::set<std::string> texts;
        for (const ToDoRow& row : ToDoRows(p.model, binding, mode)) {
            texts.insert(row.text);
        }
        return texts;
    }

    TEntita& order;
    TEntita& customer;
    TRelace& places;
    TDict_item& money;
};

TEST_F(ToDoFixture, FilterModesAgainstEveryKindOfList) {
    // Ten of the eleven notes: whatever has an object, even a deleted one. Only "unassigned" stays
    // out when the model's list shows dependents.
    const std::set<std::string> attached = {"model",  "customer", "order", "dictionary", "money",
                                            "places", "gone",     "texts", "users",      "roles"};
    struct Case {
        ToDoBinding binding;
        ToDoFilterMode mode;
        std::set<std::string> shown;
    };
    // Object shows the notes of the bound object itself, Category those of the same kind whatever
    // their object, and Dependent adds notes of what belongs to the object. For the customer,
    // Category brings in "order", while Dependent brings in "places" because the customer is one
    // end of that relationship.
    const std::vector<Case> cases = {
        {{1, 0}, ToDoFilterMode::Object, {"model"}},
        {{1, 0}, ToDoFilterMode::Dependent, attached},
        {{2, customer.ID}, ToDoFilterMode::Object, {"customer"}},
        {{2, customer.ID}, ToDoFilterMode::Category, {"customer", "order"}},
        // The deleted relationship's note is not the entity's any more.
        {{2, customer.ID}, ToDoFilterMode::Dependent, {"customer", "places"}},
        {{2, order.ID}, ToDoFilterMode::Dependent, {"order", "places"}},
        {{3, 0}, ToDoFilterMode::Object, {"dictionary"}},
        {{3, 0}, ToDoFilterMode::Dependent, {"dictionary", "money"}},
        {{5, places.ID}, ToDoFilterMode::Object, {"places"}},
        {{5, places.ID}, ToDoFilterMode::Category, {"places", "gone"}},
        {{5, places.ID}, ToDoFilterMode::Dependent, {"places"}},
        {{6, 0}, ToDoFilterMode::Dependent, {"texts"}},
        {{7, 0}, ToDoFilterMode::Object, {"users"}},
        {{7, 0}, ToDoFilterMode::Dependent, {"users"}},
        {{8, 0}, ToDoFilterMode::Category, {"roles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.binding.kind << " mode " << static_cast<int>(c.mode));
        EXPECT_EQ(Shown(c.binding, c.mode), c.shown);
    }
    // The All mode ignores the binding: a list bound to the users still gets all eleven notes.
    EXPECT_EQ(Shown({7, 0}, ToDoFilterMode::All).size(), p.model.ToDoItems.Count());
}

TEST_F(ToDoFixture, RowsNameTheirObjectAndDay) {
    // After this call the note of the deleted relationship is listed as "Unassigned", the seventh
    // name expected below.
    p.model.CheckToDoLinks();
    p.global.clock.now = 45000.75;
    std::vector<std::string> objects;
    std::vector<std::string> days;
    int day = 0;
    for (TToDoItem* note : p.model.ToDoItems.Items()) {
        // The notes cycle through 45000.2, 44999.2 and 44998.2. With the clock at 45000.75 the
        // second is 1.55 days old yet reads "Yesterday", since whole day numbers are compared.
        note->DATE = 45000.2 - (day++ % 3);
    }
    for (const ToDoRow& row : ToDoRows(p.model, {1, 0}, ToDoFilterMode::All)) {
        objects.push_back(row.object);
        days.push_back(row.date);
    }
    EXPECT_EQ(objects, (std::vector<std::string>{"Model", "Customer-Entity", "Order-Entity", "Dictionary",
                                                 "Dictionary Type", places.NAME + "-Relationship", "Unassigned",
                                                 "Text Objects", "Users", "Users Roles", "Unassigned"}));
    EXPECT_EQ(std::vector<std::string>(days.begin(), days.begin() + 3),
              (std::vector<std::string>{"Today", "Yesterday", "day 44998"}));
}

TEST_F(ToDoFixture, SortKeysOfTheColumns) {
    std::vector<ToDoRow> rows = ToDoRows(p.model, {1, 0}, ToDoFilterMode::Object);
    ASSERT_EQ(rows.size(), 1u);
    // Added after the first query, so it is the last row of the All query below; the pointer check
    // on b.note confirms that.
    TToDoItem& other = p.build.ToDo("Zeta");
    ToDoRow a = rows[0];
    ToDoRow b = ToDoRows(p.model, {1, 0}, ToDoFilterMode::All).back();
    ASSERT_EQ(b.note, &other);

    // The rows were made before this change, yet the comparison sees it, because Done and Date are
    // read through the row's note pointer. Open notes sort before done ones.
    a.note->DONE = true;
    EXPECT_TRUE(ToDoRowLess(b, a, ToDoColumn::Done));
    EXPECT_FALSE(ToDoRowLess(a, b, ToDoColumn::Done));

    // Newer dates come first: 45001 is less than 45000 in this column's order.
    a.note->DATE = 45001;
    b.note->DATE = 45000;
    EXPECT_TRUE(ToDoRowLess(a, b, ToDoColumn::Date));
    EXPECT_FALSE(ToDoRowLess(b, a, ToDoColumn::Date));

    // Text without case; priorities as text.
    a.text = "alpha";
    // By character code "Beta" would precede "alpha", as capitals come before small letters, so
    // this passes only if case is ignored.
    b.text = "Beta";
    // As numbers 9 would come first; as text "10" does, because '1' precedes '9'. Text and
    // Priority are compared from the row's own strings, not from the note.
    a.priority = "10";
    b.priority = "9";
    EXPECT_TRUE(ToDoRowLess(a, b, ToDoColumn::Text));
    EXPECT_TRUE(ToDoRowLess(a, b, ToDoColumn::Priority));
}

class ToDoMaintenanceTest : public EditorModelTest {};

TEST_F(ToDoMaintenanceTest, DeletesByGroupAndAge) {
    const double today = 45000;
    p.global.clock.now = today + 0.6;
    // Kind 0 stands for a note without an object. A done note counts as done whatever its kind:
    // "done 11" has kind 0 but stays when only unassigned notes are cleaned.
    struct Note {
        const char* text;
        double date;
        bool done;
        uint8_t kind;
    };
    // The fractions probe the day arithmetic. "done 10" is dated 44990.99, only 9.61 days before
    // the clock's 45000.6, but 45000 - 44990 gives an age of 10. "done today" lies later than the
    // clock on the same day, so its age is 0.
    const std::vector<Note> notes = {
        {"done today", today + 0.9, true, 1},
        {"done 10", today - 10 + 0.99, true, 2},
        {"done 11", today - 11, true, 0},
        {"done tomorrow", today + 1, true, 1},
        {"unassigned today", today + 0.1, false, 0},
        {"unassigned 10", today - 10, false, 0},
        {"unassigned 11", today - 11, false, 0},
        {"unassigned tomorrow", today + 1.2, false, 0},
        {"open 11", today - 11, false, 1},
    };
    struct Case {
        ToDoMaintenanceSettings settings;
        std::set<std::string> deleted;
    };
    // Each settings entry holds the switch and day limit for unassigned notes, then the same pair
    // for done notes. The limit is inclusive: 10 deletes a note aged 10, 11 spares it. A limit of
    // 0 takes today's notes but not tomorrow's, and "open 11", attached and not done, survives
    // every case.
    const std::vector<Case> cases = {
        {{false, 10, false, 10}, {}},
        {{true, 10, false, 10}, {"unassigned 10", "unassigned 11"}},
        {{false, 10, true, 10}, {"done 10", "done 11"}},
        {{true, 0, true, 0},
         {"done today", "done 10", "done 11", "unassigned today", "unassigned 10", "unassigned 11"}},
        {{true, 11, true, 0}, {"done today", "done 10", "done 11", "unassigned 11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.settings.unassignedDays << "/" << c.settings.doneDays);
        // The previous case has deleted notes, so each case starts from a freshly built list.
        p.model.ToDoItems.Clear();
        for (const Note& n : notes) {
            TToDoItem& note = p.build.ToDo(n.text, n.kind);
            note.DATE = n.date;
            note.DONE = n.done;
        }
        // Clears the flag after the setup, so the check at the end of the loop sees only what the
        // maintenance run did. A run that deletes nothing must leave it cleared.
        p.model.SetModified(false);
        EXPECT_EQ(RunToDoMaintenance(p.model, c.settings), static_cast<int>(c.deleted.size()));
        std::set<std::string> left;
        for (const TToDoItem* note : p.model.ToDoItems.Items()) {
            left.insert(note->TEXT.front());
        }
        for (const Note& n : notes) {
            // Checks both directions for each note: what should go is gone, and what should stay
            // is still there.
            EXPECT_EQ(left.count(n.text) == 0, c.deleted.count(n.text) == 1) << n.text;
        }
        EXPECT_EQ(p.model.IsModified(), !c.deleted.empty());
    }
}

TEST(ToDoRecentValues, KnownValuesStayNewOnesGoOnTopAndTheThirteenthDropsTheLast) {
    std::vector<std::string> owners = {"Ann", "Bob"};
    // The match ignores case, and a known value keeps its place and spelling instead of moving to
    // the top. The blank value that follows is not stored.
    RememberRecentValue(owners, "bob");
    RememberRecentValue(owners, "  ");
    EXPECT_EQ(owners, (std::vector<std::string>{"Ann", "Bob"}));
    RememberRecentValue(owners, "Cid");
    EXPECT_EQ(owners, (std::vector<std::string>{"Cid", "Ann", "Bob"}));
    // Nine new values on top of three fill the list to its limit of twelve, with "Bob" last. The
    // next one pushes him out and leaves "Ann" at the end.
    for (int i = 0; i < 9; ++i) {
        RememberRecentValue(owners, "x" + std::to_string(i));
    }
    ASSERT_EQ(owners.size(), 12u);
    EXPECT_EQ(owners.back(), "Bob");
    RememberRecentValue(owners, "new");
    EXPECT_EQ(owners.size(), 12u);
    EXPECT_EQ(owners.front(), "new");
    EXPECT_EQ(owners.back(), "Ann");
}

TEST_F(ToDoMaintenanceTest, NewNoteTakesTheListsObjectTheClocksMomentAndABoundedPriority) {
    p.global.clock.now = 45123.25;
    auto note = p.model.ToDoItems.NewTypedItem();
    // The test creates no relationship with ID 7; the binding's kind and ID are taken over as
    // given.
    AttachToDoNote(*note, {TToDoItem::kRelationship, 7});
    EXPECT_EQ(note->PARENTOBJECTTYPE, TToDoItem::kRelationship);
    EXPECT_EQ(note->PARENTOBJECTID, 7);
    EXPECT_DOUBLE_EQ(note->DATE, 45123.25);
    // Fractions are cut off, not rounded, so 12.9 becomes 12, and the result is held within 0 to
    // 1000.
    for (auto [typed, stored] : std::vector<std::pair<double, int>>{{12.9, 12}, {-3, 0}, {5000, 1000}}) {
        ToDoNoteForm form = ReadToDoNote(*note);
        form.priority = typed;
        StoreToDoNote(form, *note);
        EXPECT_EQ(note->PRIORITY, stored);
    }
}

}  // namespace
}  // namespace zentaro::testing
