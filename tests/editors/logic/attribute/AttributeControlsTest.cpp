/*
 * Checks the rules that decide which fields of the attribute editor are visible, enabled, cleared
 * or filled with a dictionary type's value. The rules are one function, TypeControls, from an
 * AttributeTypeInput to an AttributeControls, so no dialog or model is needed. A table of cases
 * sets up the input and checks the result, and a single loop runs it. The cases go from plain data
 * types through dictionary types and a database without column features to attributes migrated as
 * foreign keys.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editors/logic/attribute/AttributeControls.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TTyp.h"

namespace zentaro::testing {
namespace {

// The three types are locals that the lambdas capture by reference and the input points to, so
// they have to outlive the loop at the end.
TEST(AttributeControls, FollowTheTypeTheDatabaseAndTheForeignKey) {
    TTyp number(nullptr);
    number.LLENGTH = true;
    number.LDECIMAL = true;
    TTyp integer(nullptr);
    TDict_item money(nullptr);
    money.DEFAULT = "0";
    money.CHECK = "VALUE >= 0";
    money.USERDATATYPE = "t_money";

    // A case changes a default input in given and checks the result in expect; what names the case
    // when a check fails.
    struct Case {
        const char* what;
        std::function<void(AttributeTypeInput&)> given;
        std::function<void(const AttributeControls&)> expect;
    };
    // The default input stands for a free attribute on a database that has the column features, so
    // a case sets just what differs from that.
    const Case cases[] = {
        {"a data type with length and scale", [&](AttributeTypeInput& in) { in.dataType = &number; },
         [](const AttributeControls& c) {
             EXPECT_TRUE(c.length.visible && c.scale.visible);
             EXPECT_TRUE(c.defaultValue.enabled && c.check.enabled && c.userType.enabled);
             // The override boxes make sense only with a dictionary type, since there is nothing
             // to override without one.
             EXPECT_FALSE(c.overrideDefault.enabled || c.overrideCheck.enabled);
             EXPECT_FALSE(c.roleName.enabled);
             EXPECT_TRUE(c.name.enabled && c.type.enabled && c.key.enabled);
         }},
        {"a data type without length", [&](AttributeTypeInput& in) { in.dataType = &integer; },
         [](const AttributeControls& c) { EXPECT_FALSE(c.length.visible || c.scale.visible); }},
        {"a dictionary type, not overridden", [&](AttributeTypeInput& in) { in.dictType = &money; },
         [](const AttributeControls& c) {
             EXPECT_FALSE(c.length.visible || c.scale.visible);
             EXPECT_FALSE(c.defaultValue.enabled);
             // The dictionary's value comes in shown, apart from the attribute's own text. As
             // cleared stays false, the own value is still there when the user turns the override
             // on.
             EXPECT_EQ(c.defaultValue.shown, "0");
             EXPECT_EQ(c.check.shown, "VALUE >= 0");
             EXPECT_TRUE(c.overrideDefault.enabled && c.overrideCheck.enabled);
             EXPECT_FALSE(c.userType.enabled);
             EXPECT_EQ(c.userType.shown, "t_money");
             EXPECT_FALSE(c.defaultValue.cleared);
         }},
        {"a dictionary type, overridden",
         [&](AttributeTypeInput& in) {
             in.dictType = &money;
             in.overrideDefault = in.overrideCheck = true;
         },
         [](const AttributeControls& c) {
             EXPECT_TRUE(c.defaultValue.enabled && c.check.enabled);
             // With the override on, shown is unset, so the attribute's own default and check
             // appear and can be edited.
             EXPECT_FALSE(c.defaultValue.shown || c.check.shown);
         }},
        {"a database without any column feature",
         [&](AttributeTypeInput& in) {
             in.dictType = &money;
             // One flag for each of the nine column features, all off. The dictionary type is kept
             // to show that a missing feature outweighs what the type offers.
             in.supported = {false, false, false, false, false, false, false, false, false};
         },
         [](const AttributeControls& c) {
             // These seven lose their content as well as being disabled. Pointers are listed so
             // that the loop reads the states without copying them.
             for (const AttributeControlState* erased : {&c.notNull, &c.defaultValue, &c.overrideDefault, &c.check,
                                                &c.overrideCheck, &c.checkConstraint, &c.defaultConstraint}) {
                 EXPECT_FALSE(erased->enabled);
                 EXPECT_TRUE(erased->cleared);
             }
             // The dictionary default "0" is not shown either, although the override is off.
             EXPECT_FALSE(c.defaultValue.shown);
             EXPECT_FALSE(c.unique.enabled || c.uniqueConstraint.enabled || c.userType.enabled);
             EXPECT_FALSE(c.uniqueConstraint.cleared);  // its text stays
         }},
        {"migrated through an identifying relationship",
         [&](AttributeTypeInput& in) {
             in.dataType = &number;
             in.foreignKey = ForeignKeyKind::Identifying;
             in.key = true;
         },
         [](const AttributeControls& c) {
             // The key came with the relationship and cannot be taken away here, so it is locked.
             // Red is kept for a key the user may still undo, as in the next case.
             EXPECT_FALSE(c.key.enabled || c.keyRed);
             EXPECT_FALSE(c.name.enabled || c.type.enabled || c.length.enabled || c.scale.enabled);
             EXPECT_FALSE(c.notNull.enabled);
             // The name is locked with the type and sizes, which leaves the role name as the field
             // for telling the column apart.
             EXPECT_TRUE(c.roleName.enabled);
         }},
        {"migrated through a non-identifying relationship, made primary",
         [&](AttributeTypeInput& in) {
             in.dataType = &number;
             in.foreignKey = ForeignKeyKind::NonIdentifying;
             in.key = true;
         },
         [](const AttributeControls& c) {
             // The relationship did not make this a key, so the box stays usable and is marked
             // red. A key fixes NOT NULL, which is why that box is disabled.
             EXPECT_TRUE(c.key.enabled && c.keyRed);
             EXPECT_FALSE(c.notNull.enabled);
         }},
        {"migrated through a non-identifying relationship, not primary",
         [&](AttributeTypeInput& in) {
             in.dataType = &number;
             in.foreignKey = ForeignKeyKind::NonIdentifying;
         },
         [](const AttributeControls& c) {
             // The same input without the key: the mark goes away and NOT NULL can be chosen
             // again.
             EXPECT_FALSE(c.keyRed);
             EXPECT_TRUE(c.notNull.enabled);
             EXPECT_TRUE(c.defaultValue.enabled && c.check.enabled && c.checkConstraint.enabled && c.def.enabled &&
                         c.def2.enabled);
         }},
        {"a foreign key copied in full from its parent",
         [&](AttributeTypeInput& in) {
             in.dataType = &number;
             in.foreignKey = ForeignKeyKind::NonIdentifying;
             // The previous case leaves synchronization at its default and may edit these fields;
             // 0 locks them.
             in.synchronization = 0;
         },
         [](const AttributeControls& c) {
             EXPECT_FALSE(c.defaultValue.enabled || c.check.enabled || c.checkConstraint.enabled || c.def.enabled ||
                          c.def2.enabled);
             // The constraint name and the role name belong to the child's column, so they stay
             // usable even here.
             EXPECT_TRUE(c.defaultConstraint.enabled && c.roleName.enabled);
         }},
        {"a free attribute whatever the synchronization",
         [&](AttributeTypeInput& in) {
             in.dataType = &number;
             // Synchronization matters just for foreign keys, so 0 has no effect on an attribute
             // that is not one.
             in.synchronization = 0;
         },
         [](const AttributeControls& c) { EXPECT_TRUE(c.defaultValue.enabled && c.def.enabled); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh input for each case keeps one case's settings from reaching the next.
        AttributeTypeInput in;
        c.given(in);
        c.expect(TypeControls(in));
    }
}

}  // namespace
}  // namespace zentaro::testing
