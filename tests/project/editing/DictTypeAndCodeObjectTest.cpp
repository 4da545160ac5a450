/*
 * Checks two deletions that reach into other objects: a dictionary type that attributes may still
 * use, and a code object that permissions refer to. The first works on a small fixture with a
 * prompt whose answers are set beforehand, so the test can compare the question shown with what
 * the deletion did to the model and to the attributes. The second builds a new project for each
 * kind of code object and checks which permission disappears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/objects/TUserPermiss.h"
#include "project/editing/CodeObjectEditing.h"
#include "project/editing/DictTypeEditing.h"
#include "project/editing/MigrationModel.h"

// Deleting dictionary types (with the question while attributes use them) and code objects
// (with the permissions on them).
namespace zentaro::testing {
namespace {

// Two string attributes, of which only one uses the number type, so a deletion can be checked for
// what it changes and for what it leaves. The pointers lead to objects of the project held in p
// and are of no use without it. The modified flag is cleared last, so a flag seen later comes from
// the operation under test.
struct DictModel {
    DictModel() {
        money = &p.build.DictType("Money", kNumberType, 12, 2);
        money->NAME = "Money";
        TEntita& order = p.build.Entity("Order");
        user = &p.build.Attribute(order, "total", kStringType);
        user->DICTTYPEID = money->ID;
        other = &p.build.Attribute(order, "note", kStringType);
        p.model.SetModified(false);
    }

    TestProject p;
    TDict_item* money;
    TAtribut* user;
    TAtribut* other;
};

TEST(DictTypeEditing, TypeInUseIsDeletedOnlyAfterYesAndItsAttributesKeepItsType) {
    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        DictModel m;
        // Read before the deletion, because after a Yes the type is gone from the model and only
        // its ID can be used to look for it.
        const int32_t id = m.money->ID;
        m.p.global.prompt.answers = {answer};

        const bool deleted = DeleteDictType(m.p.model, *m.money);

        ASSERT_EQ(m.p.global.prompt.shown.size(), 1u);
        const FakeUiPrompt::Shown& question = m.p.global.prompt.shown[0];
        EXPECT_EQ(question.text,
                  "Dictionary item Money is in use.\rShould attributes using this item,\r"
                  "be transformed into the default form ?\rThis change is irreversible !!");
        EXPECT_EQ(question.icon, PromptIcon::Warning);
        EXPECT_EQ(question.buttons, PromptButtons::YesNo);
        if (answer == PromptAnswer::No) {
            EXPECT_FALSE(deleted);
            EXPECT_NE(m.p.model.DictTypes.FindById(id), nullptr);
            EXPECT_EQ(m.user->DICTTYPEID, id);
            EXPECT_EQ(m.user->DATATYPEID, kStringType);
            EXPECT_FALSE(m.p.model.IsModified());
        } else {
            EXPECT_TRUE(deleted);
            EXPECT_EQ(m.p.model.DictTypes.FindById(id), nullptr);
            EXPECT_EQ(m.user->DICTTYPEID, 0);
            // The attribute was a string column before; it now carries the type's own number, 12,
            // 2 directly, since it no longer refers to it.
            EXPECT_EQ(m.user->DATATYPEID, kNumberType);
            EXPECT_EQ(m.user->LENGTH, 12);
            EXPECT_EQ(m.user->DECIMAL, 2);
            EXPECT_EQ(m.other->DATATYPEID, kStringType);
            EXPECT_TRUE(m.p.model.IsModified());
        }
    }
}

TEST(DictTypeEditing, UnusedTypeIsDeletedWithoutAQuestion) {
    DictModel m;
    // Drops the only use of the type, which is what decides whether the question appears.
    m.user->DICTTYPEID = 0;
    EXPECT_TRUE(DeleteDictType(m.p.model, *m.money));
    EXPECT_TRUE(m.p.global.prompt.shown.empty());
    EXPECT_EQ(m.p.model.DictTypes.Count(), 0);
}

TEST(CodeObjectEditing, PermissionsOnTheCodeObjectGoWithIt) {
    struct Case {
        uint8_t codeType;
        uint8_t permissionType;
    };
    for (const Case& c : {Case{TTrigger::kTrigger, TUserPermiss::kObjectTrigger},
                          Case{TTrigger::kProcedure, TUserPermiss::kObjectProcedure},
                          Case{TTrigger::kView, TUserPermiss::kObjectView}}) {
        TestProject p;
        TEntita& entity = p.build.Entity("E");
        TTrigger& code = p.build.Trigger(entity, "code", "text");
        code.TYPE = c.codeType;
        TTrigger& kept = p.build.Trigger(entity, "kept", "text");
        // The entity shares the code object's ID: its permission is another object's.
        ASSERT_EQ(entity.ID, code.ID);
        // Four permissions carry the same OBJECTID and differ only in OBJECTTYPE. A deletion that
        // matched the ID alone would leave none of them instead of three.
        for (uint8_t type : {TUserPermiss::kObjectEntity, TUserPermiss::kObjectProcedure, TUserPermiss::kObjectTrigger,
                             TUserPermiss::kObjectView}) {
            TUserPermiss& permission = *p.model.UserPermiss.AddNew();
            permission.OBJECTTYPE = type;
            permission.OBJECTID = code.ID;
        }

        DeleteCodeObject(p.model, code);

        EXPECT_EQ(p.model.Triggers.Count(), 1);
        EXPECT_EQ(p.model.Triggers.GetItem(0), &kept);
        ASSERT_EQ(p.model.UserPermiss.Count(), 3) << int(c.codeType);
        for (const TUserPermiss* permission : p.model.UserPermiss.Items()) {
            EXPECT_NE(permission->OBJECTTYPE, c.permissionType) << int(c.codeType);
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
