/*
 * Drives EntityLogic, the working state behind editing one entity, against a small model of a
 * customer and its orders. Load copies the entity's attributes, indexes and alternate keys; edits
 * change these copies and the form, and the model stays as it was until Ok has validated them and
 * written them back. Ok asks when validation finds something, and MayClose asks when changes would
 * be lost, so tests queue the answers beforehand and read the shown messages afterwards. Several
 * tests finish with CheckAttributes and CheckIntegrity to show that the saved model is still
 * consistent, foreign keys included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/entity/EntityLogic.h"
#include "project/editing/ModelEditing.h"
#include "project/integrity/CheckIntegrity.h"

namespace zentaro::testing {
namespace {

// Gathers the report of CheckIntegrity line by line, so that a consistent model can be asserted as
// an empty list and a failure prints the lines found.
class CollectedIntegrity : public IntegrityLog {
public:
    // Stores a string of its own, because the view need not stay valid after the call.
    void Writeln(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// A customer with a key, a name and an alternate key over the name; its orders, migrated from it
// through a non-identifying relationship, with an index and their own key.
class Entity : public EditorModelTest {
protected:
    // Runs after the member initializers below, so the entities, attributes and the relationship
    // already exist here.
    Entity() {
        Capability("lAtrNotNullSupp", true);
        Capability("lAtrUniqueSupp", true);
        Capability("lPkNotNull", true);
        customerId.NOTNULL = true;
        // Together with the foreign key's 3 below, these numbers spell the order Load has to give:
        // OrderId 0, Note 1, Total 2, Id 3.
        total.Ordinal = 2;
        note.Ordinal = 1;
        orderId.Ordinal = 0;
        p.build.Index(order, "ix_note", {&note});
        // The ordinal of -1 sorts this index ahead of ix_note although it is built later, so a
        // test can tell sorting from the order of creation.
        p.build.Index(order, "ix_total", {&total, &note}).Ordinal = -1;
        // Has to come before the loop, which looks for the foreign key that this call brings in
        // line with the relationship and gives it the last place.
        CheckAttributes(p.model, customer.ID, true, true);
        for (TAtribut* attribute : p.model.Attributes.Items()) {
            if (attribute->ENTITYID == order.ID && attribute->IsForeignKey()) {
                attribute->Ordinal = 3;
            }
        }
        // Building the model counts as a change; clearing the flag here lets IsModified in a test
        // speak for that test's own steps.
        p.model.SetModified(false);
    }
    std::vector<std::string> Names(const WorkingAttributes& attributes) {
        std::vector<std::string> names;
        for (const auto& attribute : attributes) {
            names.push_back(attribute->NAME);
        }
        return names;
    }
    // Finds the first working attribute with exactly this name, or gives -1. Moves and deletions
    // shift the rows, so a row is good only until the next such edit.
    int Row(EntityLogic& logic, const std::string& name) {
        for (size_t i = 0; i < logic.Attributes().size(); ++i) {
            if (logic.Attributes()[i]->NAME == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Reads the model and not an EntityLogic, so edits show up here only after Ok and a new
    // CheckAttributes have run.
    std::vector<std::string> ForeignKeys(const TEntita& entity) {
        std::vector<std::string> names;
        for (const TAtribut* attribute : p.model.Attributes.Items()) {
            if (attribute->ENTITYID == entity.ID && attribute->IsForeignKey()) {
                names.push_back(attribute->NAME);
            }
        }
        return names;
    }
    std::vector<std::string> Integrity() {
        CollectedIntegrity integrity;
        CheckIntegrity(p.model, integrity);
        return integrity.lines;
    }

    // The order of these members matters, since they are initialized from top to bottom: an entity
    // comes before its attributes, byName after the attribute it covers, and places after both
    // entities.
    TEntita& customer = p.build.Entity("Customer");
    TAtribut& customerId = p.build.Key(customer, "Id", kIntegerType);
    TAtribut& customerName = p.build.Attribute(customer, "Name");
    TAlterKey& byName = p.build.AlterKey(customer, "ByName", {&customerName});
    TEntita& order = p.build.Entity("Order");
    TAtribut& orderId = p.build.Key(order, "OrderId", kIntegerType);
    TAtribut& note = p.build.Attribute(order, "Note");
    TAtribut& total = p.build.Attribute(order, "Total", kNumberType);
    TRelace& places = p.build.Relation(customer, order, TRelace::kNonIdentifying);
};

TEST_F(Entity, LoadsSortedCopiesAndOkPutsThemIntoTheModel) {
    EntityLogic logic(p.model, order);
    logic.Load();
    EXPECT_EQ(Names(logic.Attributes()), (std::vector<std::string>{"OrderId", "Note", "Total", "Id"}));
    EXPECT_EQ(logic.Indexes()[0]->NAME, "ix_total");
    EXPECT_EQ(logic.IndexColumnsText(*logic.Indexes()[0]), "Total,Note");
    EXPECT_NE(logic.Attributes()[0].get(), &orderId);  // a copy
    // Finding this ID again after Ok shows that saving keeps an attribute's identity, on which
    // everything that refers to it by ID depends.
    const int32_t noteId = note.ID;
    // Saving the order must not add or drop attributes of the customer; the count is compared
    // after Ok.
    const int32_t customerParts = p.model.Attributes.CountEntityAttributes(customer.ID);
    logic.QuickAdd("  Shipped on ");
    // Row 3 is the foreign key Id and the quick-added attribute sits at row 4. Moving 3 to 0 gives
    // Id, OrderId, Note, Total, Shipped on, which Ok then numbers from 0 to 4.
    logic.MoveAttribute(3, 0);
    logic.Form().name = "Orders";
    ASSERT_TRUE(logic.Ok());

    EXPECT_EQ(order.NAME, "Orders");
    EXPECT_TRUE(p.model.IsModified());
    EXPECT_EQ(p.model.Attributes.CountEntityAttributes(customer.ID), customerParts);
    std::vector<std::string> names;
    for (const TAtribut* attribute : p.model.Attributes.Items()) {
        if (attribute->ENTITYID == order.ID) {
            names.push_back(attribute->NAME + "#" + std::to_string(attribute->Ordinal));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Id#0", "OrderId#1", "Note#2", "Total#3", "Shipped on#4"}));
    const TAtribut* kept = p.model.Attributes.FindById(noteId);
    ASSERT_NE(kept, nullptr);
    // The order's two indexes end the model's list in their sorted order, so the last but one is
    // ix_total, and its columns still resolve after the attributes were saved.
    EXPECT_EQ(p.model.GetIndexColumns(p.model.Indexes.GetItem(p.model.Indexes.Count() - 2)->ID), "Total,Note");
    CheckAttributes(p.model, order.ID, true, false);
    EXPECT_EQ(Integrity(), std::vector<std::string>{});
}

// An attribute appended to the entity after an edit numbered its attributes is listed last, and
// an OK with a change keeps the model's order.
TEST_F(Entity, AnAttributeAppendedAfterAnEditStaysLast) {
    struct Case {
        const char* name;
        // A function, so that the attribute is added inside the loop, after Ok has numbered the
        // existing ones, and not while the table is built.
        std::function<void()> append;
    };
    const Case cases[] = {
        {"a copy dragged in", [this] { CopyAttributeToEntity(p.model, customerName, false, order.ID); }},
        {"the foreign key of a further relationship",
         [this] { AddRelation(p.model, customer.ID, order.ID, TRelace::kNonIdentifying); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityLogic renamed(p.model, order);
        renamed.Load();
        // The case's name makes the notes differ from the previous pass as well; with equal notes,
        // the second pass would save without a change.
        renamed.Form().notes = {c.name};
        ASSERT_TRUE(renamed.Ok());
        c.append();
        // The model's own order is the yardstick: the attribute just appended is its last entry,
        // and the logic loaded afterwards must list the same one last.
        std::vector<const TAtribut*> listed;
        for (const TAtribut* attribute : p.model.Attributes.Items()) {
            if (attribute->ENTITYID == order.ID) {
                listed.push_back(attribute);
            }
        }
        EntityLogic logic(p.model, order);
        logic.Load();
        ASSERT_EQ(logic.Attributes().size(), listed.size());
        EXPECT_EQ(logic.Attributes().back()->ID, listed.back()->ID);
    }
}

TEST_F(Entity, CancelLeavesTheModelAsItWasAndAsksAfterIndexEdits) {
    const std::string before = ModelXml();
    {
        // Lives only in this block, so the comparison after it also covers whatever its
        // destruction does to the model.
        EntityLogic logic(p.model, order);
        logic.Load();
        logic.PartEdited();  // an accepted index dialog
        // Answers are used up in order: No keeps the dialog open at the first MayClose, and Yes
        // discards the edits at the second.
        p.global.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
        EXPECT_FALSE(logic.MayClose());
        logic.DeleteIndex(0);
        logic.DeleteAttribute(Row(logic, "Total"));  // used by an index
        logic.QuickAdd("More");
        logic.MoveAttribute(0, 2);
        EXPECT_TRUE(logic.MayClose());
    }
    EXPECT_EQ(Shown().front(), "Discard all the changes ?");
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());

    // Without an edit there is nothing to lose, so MayClose agrees and no question appears.
    EntityLogic untouched(p.model, order);
    untouched.Load();
    p.global.prompt.shown.clear();
    EXPECT_TRUE(untouched.MayClose());
    EXPECT_TRUE(p.global.prompt.shown.empty());
}

TEST_F(Entity, ValidationListsItsLinesAndOnlyYesSaves) {
    EntityLogic logic(p.model, order);
    logic.Load();
    // QuickAdd trims the names and the check ignores case, so "Dup0" clashes with " dup0 ". A pair
    // yields one line for the attribute and one for the column, so 25 pairs make 50, of which 20
    // are listed. Two lines for the entity and the question bring the message to 23.
    for (int i = 0; i < 25; ++i) {
        logic.QuickAdd("Dup" + std::to_string(i));
        logic.QuickAdd(" dup" + std::to_string(i) + " ");
    }
    // Clashes with the other entity Customer in spite of the leading space and the small letter.
    logic.Form().name = " customer";
    logic.Form().tableName = "Customer";
    p.global.prompt.answers = {PromptAnswer::No};
    EXPECT_FALSE(logic.Ok());
    const StringList lines = SplitLines(Shown().at(0));
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "Duplicate attribut name \"Dup0\"");
    EXPECT_EQ(lines[1], "Duplicate column name \"Dup0\" in attribut \"Dup0\"");
    EXPECT_EQ(lines[20], "Duplicate entity name");
    EXPECT_EQ(lines[21], "Duplicate table name");
    EXPECT_EQ(lines[22], "Are you sure you want to save it?");
    EXPECT_FALSE(p.model.IsModified());

    struct Case {
        std::string name, tableName;
        std::vector<std::string> lines;
    };
    // These cases edit the customer. A table name of one space counts as empty, just like no name
    // at all.
    const Case cases[] = {
        {"", " ", {"Entity name is empty", "Table name is empty"}},
        {"Order", "order table", {"Invalid table name \"order table\""}},
    };
    for (const Case& c : cases) {
        EntityLogic other(p.model, customer);
        other.Load();
        other.Form().name = c.name;
        other.Form().tableName = c.tableName;
        p.global.prompt.shown.clear();
        p.global.prompt.answers = {PromptAnswer::Cancel};
        EXPECT_FALSE(other.Ok());
        StringList expected = c.lines;
        // The name Order belongs to the other entity, so this case also gets the duplicate line,
        // which comes before the one about the table name.
        if (c.name == "Order") {
            expected.insert(expected.begin(), "Duplicate entity name");
        }
        expected.push_back("Are you sure you want to save it?");
        EXPECT_EQ(SplitLines(Shown().at(0)), expected);
    }
    // The first logic still holds its duplicates, since a refused Ok discards nothing; with Yes
    // they are saved in spite of the messages.
    p.global.prompt.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(logic.Ok());
}

TEST_F(Entity, DeletingAnAttributeIsRefusedWhereItIsUsed) {
    // Note is now in an index and in an alternate key. The message expected for it below is the
    // index one, so indexes are looked at first.
    p.build.AlterKey(order, "ByNote", {&note});
    TAtribut& inherited = p.build.Attribute(order, "Inherited");
    inherited.InheritedFromId = customerName.ID;
    // Used by an alternate key alone, which has a message of its own, with different wording from
    // the index one.
    TAtribut& keyed = p.build.Attribute(order, "Keyed");
    p.build.AlterKey(order, "ByKeyed", {&keyed});
    p.build.Attribute(order, "Free");
    struct Case {
        const char* name;
        std::string error;
    };
    // An empty error marks the case in which the deletion goes through.
    const Case cases[] = {
        {"Id", "Foreign key cannot be deleted"},
        {"Inherited", "Inherited attribut cannot be deleted"},
        {"Total", "Attribute Total is used in index\rIt cannot be deleted."},
        {"Note", "Attribute Note is used in index\rIt cannot be deleted."},  // and in a key
        {"Keyed", " Attribut Keyed is used in index.\r Unable to delete it."},
        {"Free", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new logic for each case starts again from the model, which no case saves to, so the
        // deletions do not affect each other.
        EntityLogic logic(p.model, order);
        logic.Load();
        p.global.prompt.shown.clear();
        const size_t count = logic.Attributes().size();
        EXPECT_EQ(logic.DeleteAttribute(Row(logic, c.name)), c.error.empty());
        // Holds for the refused deletions too: an attempt is enough to mark the logic as changed.
        EXPECT_TRUE(logic.Changed());
        EXPECT_EQ(logic.Attributes().size(), c.error.empty() ? count - 1 : count);
        EXPECT_EQ(Shown(), c.error.empty() ? std::vector<std::string>{} : std::vector{c.error});
    }
}

TEST_F(Entity, DeletingAnIndexOrKeyFreesItsItems) {
    EntityLogic logic(p.model, customer);
    logic.Load();
    ASSERT_EQ(logic.AlterKeyItems().size(), 1u);
    logic.DeleteAlterKey(0);
    EXPECT_TRUE(logic.AlterKeys().empty());
    EXPECT_TRUE(logic.AlterKeyItems().empty());
    EntityLogic orders(p.model, order);
    orders.Load();
    orders.DeleteIndex(0);  // ix_total
    // Three items were loaded, Total and Note of ix_total and Note of ix_note. Deleting ix_total
    // takes its two along and leaves one; an item left behind would point to an index that is
    // gone.
    EXPECT_EQ(orders.IndexItems().size(), 1u);
    EXPECT_EQ(orders.IndexColumnsText(*orders.Indexes()[0]), "Note");
}

TEST_F(Entity, GridTogglesFollowTheDatabase) {
    orderId.NOTNULL = true;
    EntityLogic logic(p.model, order);
    logic.Load();
    const int fk = Row(logic, "Id");
    const int own = Row(logic, "OrderId");
    // A foreign key gets its place in the key from the relationship, so the toggle is refused and
    // does not even count as a change.
    EXPECT_FALSE(logic.ToggleAttribute(fk, EntityLogic::Toggle::Key));
    EXPECT_FALSE(logic.Changed());
    // The return value tells that the toggle was handled, not that the flag flipped: it is true
    // here while NOTNULL stays set.
    EXPECT_TRUE(logic.ToggleAttribute(own, EntityLogic::Toggle::NotNull));  // a key keeps NOT NULL
    EXPECT_TRUE(logic.Attributes()[own]->NOTNULL);
    const int free = Row(logic, "Note");
    // Making an attribute a key sets PK and FORCEDPK together, and it has to end up NOT NULL as
    // well, with lPkNotNull switched on by the fixture.
    EXPECT_TRUE(logic.ToggleAttribute(free, EntityLogic::Toggle::Key));
    EXPECT_TRUE(logic.Attributes()[free]->PK && logic.Attributes()[free]->FORCEDPK);
    EXPECT_TRUE(logic.Attributes()[free]->NOTNULL);
    EXPECT_TRUE(logic.ToggleAttribute(free, EntityLogic::Toggle::Unique));
    EXPECT_TRUE(logic.Attributes()[free]->UNIQUE);
    // Switched off after Load on purpose: the toggles ask for the capability at the moment of use,
    // and a refused one leaves the flag as it was.
    Capability("lAtrUniqueSupp", false);
    Capability("lAtrNotNullSupp", false);
    EXPECT_FALSE(logic.ToggleAttribute(free, EntityLogic::Toggle::Unique));
    EXPECT_FALSE(logic.ToggleAttribute(free, EntityLogic::Toggle::NotNull));
    EXPECT_TRUE(logic.Attributes()[free]->UNIQUE);
}

TEST_F(Entity, QuickAddMakesAnAttributeOfTheDefaultType) {
    p.definition.DEFAULTTYPEID = kNumberType;
    // The rule is filled from the form and not from the stored entity: with the table name ORDERS
    // typed and the name "Unit price", it gives ORDERS_Unit_price, the space turned into an
    // underscore.
    p.model.RULECOLNAME = "%entname%_%atrname%";
    // The default "me" has to reach a new attribute without anybody opening an editor for it.
    p.build.UserEditor("Owner", UserEditLevel::Attribute, TUserEdit::kText, "me");
    EntityLogic logic(p.model, order);
    logic.Load();
    EXPECT_FALSE(logic.QuickAddEnabled("  "));
    logic.Form().tableName = "ORDERS";
    logic.QuickAdd(" Unit price ");
    TAtribut& added = *logic.Attributes().back();
    EXPECT_EQ(added.NAME, "Unit price");
    EXPECT_EQ(added.COLNAME, "ORDERS_Unit_price");
    EXPECT_EQ(added.LastPropagated.COLNAME, added.COLNAME);
    EXPECT_EQ(added.ENTITYID, order.ID);
    EXPECT_EQ(added.DATATYPEID, kNumberType);
    // The test sets no width, so 10 and 2 come along with the default number type.
    EXPECT_EQ(added.LENGTH, 10);
    EXPECT_EQ(added.DECIMAL, 2);
    EXPECT_EQ(added.UserVariables().GetString("Owner"), "me");
    // The new attribute already has an ID, but the model does not know it before Ok.
    EXPECT_EQ(p.model.Attributes.FindById(added.ID), nullptr);
}

TEST_F(Entity, TheTableNameFollowsTheNameUntilTyped) {
    for (bool off : {false, true}) {
        // The second flag switches off the automatic following: with it set, the table name stays
        // Order after the renaming; otherwise it becomes Sales_order.
        EntityLogic logic(p.model, order, {true, off});
        logic.Load();
        EntityForm& form = logic.Form();
        form.name = "Sales order";
        logic.NameChanged();
        EXPECT_EQ(form.tableName, off ? "Order" : "Sales_order");
        // A table name that was typed no longer follows the entity's name, whatever the flag says.
        form.tableName = "SO";
        form.name = "Order";
        logic.NameChanged();
        EXPECT_EQ(form.tableName, "SO");
        // An explicit request replaces even a typed name, and it works with the following switched
        // off.
        logic.ApplyTableRule();
        EXPECT_EQ(form.tableName, "Order");
    }
}

// Firebird 3 takes 31 characters, Firebird 4 63: the field takes a 44-character table name, typed
// or made from the entity's name, as the column name field does.
TEST_F(Entity, TheTableNameFieldTakesWhatTheLaterVersionTakes) {
    p.definition.MAXLENGTHTABLENAME = 31;
    EntityLogic logic(p.model, order);
    EXPECT_EQ(logic.TableNameLimit(), 31);
    // The limit is worked out on each call, so these lines count at once: the later version's 63
    // replaces 31.
    p.definition.UserVariables().SetLines(
        {"NameLengthVersion Firebird 3.0", "LaterNameLength 63", "LaterNameLengthVersion Firebird 4.0"});
    EXPECT_EQ(logic.TableNameLimit(), 63);
    logic.Load();
    // 44 lies between the two limits, so a name cut to the smaller one would fail the comparison.
    const std::string name(44, 'n');
    logic.Form().name = name;
    logic.NameChanged();
    EXPECT_EQ(logic.Form().tableName, name);
}

TEST_F(Entity, RelativesListParentsAndChildrenEachTime) {
    // A relationship of the order with itself makes it both its own parent and its own child.
    p.build.Relation(order, order, TRelace::kNonIdentifying);
    p.build.Relation(customer, order, TRelace::kNonIdentifying);
    const EntityRelatives relatives = RelativesOf(p.model, order.ID);
    // One entry per relationship, in the order they were built: places, the self-relationship,
    // then the second one from the customer. Repeats are kept, so the customer appears twice.
    EXPECT_EQ(relatives.parents, (std::vector<const TEntita*>{&customer, &order, &customer}));
    EXPECT_EQ(relatives.children, (std::vector<const TEntita*>{&order}));
}

TEST_F(Entity, ADeletedAlternateKeyLeavesItsRelationshipsOnThePrimaryKey) {
    // Moves the relationship from the primary key to the alternate key. CheckAttributes then
    // migrates the attribute of that key, and RemoveOrphanAttributes clears away the foreign key
    // no longer needed.
    places.KEYTYPE = TRelace::kAlternateKey;
    places.ATTRIBUTEKEYID = byName.ID;
    CheckAttributes(p.model, customer.ID, true, true);
    RemoveOrphanAttributes(p.model);
    EntityLogic logic(p.model, customer);
    logic.Load();
    logic.DeleteAlterKey(0);
    ASSERT_TRUE(logic.Ok());
    CheckAttributes(p.model, customer.ID, true, true);
    RemoveOrphanAttributes(p.model);
    // The relationship must not keep pointing to the deleted key: it falls back to the primary
    // key, its key ID returns to 0, and the order gets Id as its foreign key again.
    EXPECT_EQ(places.KEYTYPE, TRelace::kPrimaryKey);
    EXPECT_EQ(places.ATTRIBUTEKEYID, 0);
    EXPECT_EQ(ForeignKeys(order), std::vector<std::string>{"Id"});
    EXPECT_EQ(Integrity(), std::vector<std::string>{});
}

TEST_F(Entity, ADeletedUniqueAttributeLeavesItsRelationshipsOnThePrimaryKey) {
    customerName.UNIQUE = true;
    places.KEYTYPE = TRelace::kUniqueAttribute;
    places.ATTRIBUTEKEYID = customerName.ID;
    CheckAttributes(p.model, customer.ID, true, true);
    RemoveOrphanAttributes(p.model);
    // Confirms the starting point: the relationship now carries Name and not Id, so the Id found
    // at the end is the result of the deletion.
    ASSERT_EQ(ForeignKeys(order), std::vector<std::string>{"Name"});
    EntityLogic logic(p.model, customer);
    logic.Load();
    // The alternate key covers Name and would block its deletion, so it has to go first.
    logic.DeleteAlterKey(0);
    ASSERT_TRUE(logic.DeleteAttribute(Row(logic, "Name")));
    ASSERT_TRUE(logic.Ok());
    CheckAttributes(p.model, customer.ID, true, true);
    RemoveOrphanAttributes(p.model);
    EXPECT_EQ(places.KEYTYPE, TRelace::kPrimaryKey);
    EXPECT_EQ(places.ATTRIBUTEKEYID, 0);
    EXPECT_EQ(ForeignKeys(order), std::vector<std::string>{"Id"});
    EXPECT_EQ(Integrity(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zentaro::testing
