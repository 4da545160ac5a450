/*
 * Deletes and edits model objects through the explorer's operations and checks the result against
 * an ExplorerModel built anew for each scenario. DeleteExplorerObject gets the object together
 * with its grid and takes its answers from the model's prompt, so a test queues answers before the
 * call and reads the recorded questions after it. The edit tests call BeginObjectEdit before the
 * change and EndObjectEdit after it, with a flag that says whether the editor changed anything.
 * The table of deletions drives both the confirmed and the refused case, so a kind added there is
 * covered by both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExplorerModel.h"
#include "project/editing/DictTypeEditing.h"
#include "project/editing/ModelEditing.h"
#include "shell/logic/explorer/ExplorerOperations.h"

namespace zentaro::testing {
namespace {

// One kind of deletable object. The grid and the object must belong together, because ListOf uses
// the grid to find the list in which the object is looked up afterwards.
struct Deletion {
    const char* name;
    ExplorerGrid grid;
    // Takes the model as a parameter because the tests build a new ExplorerModel for each row, so
    // the table can't hold the object itself. The lambdas capture nothing and therefore convert to
    // this plain function pointer.
    TBase& (*object)(ExplorerModel&);
    const char* question;
};

// The questions are compared character by character, including the space before the question mark
// and the spelling in the dictionary type's text.
const Deletion kDeletions[] = {
    {"entity", ExplorerGrid::Entities, [](ExplorerModel& m) -> TBase& { return m.order; },
     "Are you sure you want to delete entity Order ?"},
    {"attribute", ExplorerGrid::Attributes, [](ExplorerModel& m) -> TBase& { return m.email; },
     "Are you sure you want to delete attribute Email ?"},
    {"relationship", ExplorerGrid::Relations, [](ExplorerModel& m) -> TBase& { return m.places; },
     "Are you sure you want to delete relationship Relationship1 ?"},
    {"dictionary type", ExplorerGrid::Dictionary, [](ExplorerModel& m) -> TBase& { return m.money; },
     "Are you sure you want to delete user-definded data type Money ?"},
    {"index", ExplorerGrid::Indexes, [](ExplorerModel& m) -> TBase& { return m.index; },
     "Are you sure you want to delete index ix_email ?"},
    {"alternate key", ExplorerGrid::AlterKeys, [](ExplorerModel& m) -> TBase& { return m.alterKey; },
     "Are you sure you want to delete alternate key ak_email ?"},
};

// Maps a grid to the model list behind it, so that one test body can look up IDs and compare
// counts for the six kinds.
const TListCleared& ListOf(ExplorerModel& m, ExplorerGrid grid) {
    switch (grid) {
        case ExplorerGrid::Entities:
            return m.model.Entities;
        case ExplorerGrid::Attributes:
            return m.model.Attributes;
        case ExplorerGrid::Relations:
            return m.model.Relations;
        case ExplorerGrid::Dictionary:
            return m.model.DictTypes;
        case ExplorerGrid::Indexes:
            return m.model.Indexes;
        case ExplorerGrid::AlterKeys:
            return m.model.AlterKeys;
    }
    // Reached only by a grid value without a case above; it gives that path a return value too.
    return m.model.Entities;
}

// The integrity check at the end must report no lines, which covers references to the deleted
// object held elsewhere in the model.
TEST(ExplorerDelete, EveryKindIsDeletedAfterYesMarksTheModelAndLeavesNoDanglingReference) {
    for (const Deletion& d : kDeletions) {
        SCOPED_TRACE(d.name);
        ExplorerModel m;
        TBase& object = d.object(m);
        // Kept before the deletion, so that the later lookup doesn't have to read the deleted
        // object.
        const int32_t id = object.ID;
        // The dictionary type is in use: its own question comes second.
        m.global.prompt.answers = {PromptAnswer::Yes, PromptAnswer::Yes};

        EXPECT_TRUE(DeleteExplorerObject(m.model, d.grid, object, m.global.prompt));
        ASSERT_FALSE(m.global.prompt.shown.empty());
        // Looks at the first question alone, since the dictionary type is followed by a second
        // one.
        EXPECT_EQ(m.global.prompt.shown[0].text, d.question);
        EXPECT_EQ(m.global.prompt.shown[0].icon, PromptIcon::Warning);
        EXPECT_EQ(m.global.prompt.shown[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(ListOf(m, d.grid).FindById(id), nullptr);
        EXPECT_TRUE(m.model.IsModified());
        EXPECT_EQ(m.IntegrityLines(), StringList{});
    }
}

// Runs two answers over six kinds, twelve new models in total. One queued answer is enough,
// because a refusal of the first question ends the deletion.
TEST(ExplorerDelete, NoOrCancelDeletesNothing) {
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Cancel}) {
        for (const Deletion& d : kDeletions) {
            SCOPED_TRACE(d.name);
            ExplorerModel m;
            const int count = ListOf(m, d.grid).Count();
            m.global.prompt.answers = {answer};
            EXPECT_FALSE(DeleteExplorerObject(m.model, d.grid, d.object(m), m.global.prompt));
            EXPECT_EQ(ListOf(m, d.grid).Count(), count);
            EXPECT_FALSE(m.model.IsModified());
        }
    }
}

// OrderId reached Invoice by key migration, so it can't be deleted there by itself. No answer is
// queued: the one message shown is an error with just a Cancel button, and neither the attribute
// count nor the modified mark changes.
TEST(ExplorerDelete, AForeignKeyIsRefusedWithoutAQuestion) {
    ExplorerModel m;
    TAtribut* migrated = m.Migrated(m.invoice, "OrderId");
    ASSERT_NE(migrated, nullptr);
    const int count = m.model.Attributes.Count();

    EXPECT_FALSE(DeleteExplorerObject(m.model, ExplorerGrid::Attributes, *migrated, m.global.prompt));
    ASSERT_EQ(m.global.prompt.shown.size(), 1u);
    EXPECT_EQ(m.global.prompt.shown[0].text, "Unable to delete foreign key.");
    EXPECT_EQ(m.global.prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(m.global.prompt.shown[0].buttons, PromptButtons::Cancel);
    EXPECT_EQ(m.model.Attributes.Count(), count);
    EXPECT_FALSE(m.model.IsModified());
}

TEST(ExplorerDelete, AnIndexGoesWithItsItems) {
    ExplorerModel m;
    const int32_t id = m.index.ID;
    m.global.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(DeleteExplorerObject(m.model, ExplorerGrid::Indexes, m.index, m.global.prompt));
    // Names an item that still points to the deleted index; the count below then requires that no
    // item is left at all.
    for (const TIndex_item* item : m.model.IndexItems.Items()) {
        EXPECT_NE(item->INDEXID, id);
    }
    EXPECT_EQ(m.model.IndexItems.Count(), 0);
}

// Contact first receives Email through the alternate key. Once that key is deleted, the
// relationship itself survives with both key fields at 0, and Contact receives CustomerId, the
// primary key, in place of Email.
TEST(ExplorerDelete, RelationshipsToADeletedAlternateKeyFallBackToThePrimaryKey) {
    ExplorerModel m;
    TEntita& contact = m.build.Entity("Contact");
    TRelace& byEmail = m.build.Relation(m.customer, contact, TRelace::kNonIdentifying);
    byEmail.KEYTYPE = 2;
    byEmail.ATTRIBUTEKEYID = m.alterKey.ID;
    // Has to run after the two key fields are set, so that the migration follows the alternate key
    // and gives Contact its Email.
    CheckAllAttributes(m.model);
    TAtribut* migratedEmail = m.Migrated(contact, "Email");
    ASSERT_NE(migratedEmail, nullptr);
    ASSERT_EQ(migratedEmail->RELATIONFKID, byEmail.ID);

    m.global.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(DeleteExplorerObject(m.model, ExplorerGrid::AlterKeys, m.alterKey, m.global.prompt));

    // Looked up again by name, because migratedEmail pointed to an attribute that the deletion has
    // removed.
    EXPECT_EQ(m.Migrated(contact, "Email"), nullptr);
    EXPECT_EQ(byEmail.KEYTYPE, 0);
    EXPECT_EQ(byEmail.ATTRIBUTEKEYID, 0);
    TAtribut* migratedKey = m.Migrated(contact, "CustomerId");
    ASSERT_NE(migratedKey, nullptr);
    EXPECT_EQ(migratedKey->RELATIONFKID, byEmail.ID);
    EXPECT_EQ(m.model.AlterKeyItems.Count(), 0);
    EXPECT_EQ(m.IntegrityLines(), StringList{});
}

TEST(ExplorerEdit, OnlyAnEditThatChangedTheObjectMigratesTheKeysAndMarksTheModel) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        ExplorerModel m;
        // Email is a primary key that has not migrated yet: Order and, through it, Invoice would
        // receive it.
        m.email.SetPK(true);
        const ExplorerEdit edit = BeginObjectEdit(m.email);
        EXPECT_TRUE(EndObjectEdit(m.model, edit, changed));
        EXPECT_EQ(m.Migrated(m.order, "Email") != nullptr, changed);
        EXPECT_EQ(m.Migrated(m.invoice, "Email") != nullptr, changed);
        // Also shows that SetPK alone leaves the model unmarked: in the unchanged round the flag
        // is still false.
        EXPECT_EQ(m.model.IsModified(), changed);
    }
}

// The edit was begun on an object that no longer exists when it ends, so EndObjectEdit must manage
// without touching it and still return true.
TEST(ExplorerEdit, AnEditorMayDeleteItsObject) {
    ExplorerModel m;
    const ExplorerEdit edit = BeginObjectEdit(m.money);
    m.global.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(DeleteDictType(m.model, m.money));
    // Clears any mark left by the deletion, so the last check sees just what EndObjectEdit does.
    m.model.SetModified(false);
    EXPECT_TRUE(EndObjectEdit(m.model, edit, false));
    EXPECT_FALSE(m.model.IsModified());
}

TEST(ExplorerEdit, WhatEachKindOfObjectGets) {
    ExplorerModel m;
    struct Case {
        TBase* object;
        // Expected both as a kind other than None from BeginObjectEdit and as the return value of
        // EndObjectEdit.
        bool editor;
        // Whether EndObjectEdit marks the model when told that the object changed. Indexes and
        // alternate keys have no editor here, so even a reported change leaves the model unmarked.
        bool modified;
    };
    const Case cases[] = {
        {&m.customer, true, false},  // the entity editor marks the model itself
        {&m.email, true, true},     {&m.places, true, true},     {&m.money, true, true},
        {&m.index, false, false},   {&m.alterKey, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->NAME);
        // The cases share one model, so a mark from the previous case would hide a missing or a
        // wrong one in the next.
        m.model.SetModified(false);
        const ExplorerEdit edit = BeginObjectEdit(*c.object);
        EXPECT_EQ(edit.kind != ExplorerEdit::Kind::None, c.editor);
        EXPECT_EQ(EndObjectEdit(m.model, edit, true), c.editor);
        EXPECT_EQ(m.model.IsModified(), c.modified);
    }
}

}  // namespace
}  // namespace zentaro::testing
