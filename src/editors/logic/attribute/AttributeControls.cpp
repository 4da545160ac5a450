/*
 * Works out how each control of the attribute dialog should look, as plain values without touching
 * a widget. Of asks the project what the database supports, and TypeControls combines that with
 * the chosen type and the foreign-key state. It starts with everything usable and takes away in
 * steps: type first, then database, then foreign key. The foreign-key steps only switch off
 * enabled, so a cleared mark or a shown text set earlier survives them.
 */
#include "editors/logic/attribute/AttributeControls.h"

#include "model/objects/TDict_item.h"
#include "model/objects/TTyp.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

AttributeCapabilities AttributeCapabilities::Of(TProjekt& project) {
    AttributeCapabilities c;
    c.notNull = project.GetAtrNotNullSupp();
    c.defaultValue = project.GetAtrDefaultSupp();
    c.check = project.GetAtrCheckSupp();
    c.unique = project.GetAtrUniqueSupp();
    c.userType = project.GetUserTypeAttrSupp();
    c.checkConstraint = project.GetAtrCheckConstraintSupp();
    c.defaultConstraint = project.GetAtrDefaultConstraintSupp();
    c.uniqueConstraint = project.GetAtrUniqueConstraintSupp();
    // Uses c.notNull from above: a database without NOT NULL must not demand it of keys, or the
    // rule would ask for a box that TypeControls clears.
    c.keyNotNull = project.GetPkNotNull() && c.notNull;
    return c;
}

namespace {

// With cleared false the control is only locked and its value is kept; with true the caller erases
// the value too.
AttributeControlState Disabled(bool cleared = false) {
    AttributeControlState state;
    state.enabled = false;
    state.cleared = cleared;
    return state;
}

// Default and check: the dictionary type's value shows, disabled, until the override box is
// checked; a database without them clears both.
void OverridableValue(bool supported, bool overridden, const TDict_item* dictType, const std::string& dictValue,
                      AttributeControlState& edit, AttributeControlState& box) {
    // Support is tested first, so an unsupported value is cleared whatever the type. Without a
    // dictionary type only the box is locked and the edit stays usable. With a dictionary default
    // of "0" the edit is locked and shows "0" until the box is checked, then both are usable.
    if (!supported) {
        edit = Disabled(true);
        box = Disabled(true);
    } else if (dictType == nullptr) {
        box = Disabled();
    } else if (!overridden) {
        edit = Disabled();
        edit.shown = dictValue;
    }
}

}  // namespace

AttributeControls TypeControls(const AttributeTypeInput& in) {
    AttributeControls c;
    const AttributeCapabilities& can = in.supported;
    if (in.dictType != nullptr) {
        c.length.visible = false;
        c.scale.visible = false;
        c.userType = Disabled();
        c.userType.shown = in.dictType->USERDATATYPE;
    } else {
        c.length.visible = in.dataType != nullptr && in.dataType->LLENGTH;
        c.scale.visible = in.dataType != nullptr && in.dataType->LDECIMAL;
        c.userType.enabled = can.userType || in.userTypeHeld;
    }
    if (!can.notNull) {
        c.notNull = Disabled(true);
    }
    OverridableValue(can.defaultValue, in.overrideDefault, in.dictType,
                     in.dictType != nullptr ? in.dictType->DEFAULT : "", c.defaultValue, c.overrideDefault);
    OverridableValue(can.check, in.overrideCheck, in.dictType, in.dictType != nullptr ? in.dictType->CHECK : "",
                     c.check, c.overrideCheck);
    // Disabled without being cleared, so an attribute already marked unique keeps its mark.
    c.unique.enabled = can.unique;
    if (!can.checkConstraint) {
        c.checkConstraint = Disabled(true);
    }
    if (!can.defaultConstraint) {
        c.defaultConstraint = Disabled(true);
    }
    c.uniqueConstraint.enabled = can.uniqueConstraint;  // its text stays

    // A key column that comes through an identifying relation cannot have its key box changed.
    const bool locked = in.foreignKey == ForeignKeyKind::Identifying;
    c.key.enabled = !locked;
    // With locked and None ruled out, this is true only for a checked key on a non-identifying
    // foreign key.
    c.keyRed = in.key && !locked && in.foreignKey != ForeignKeyKind::None;
    // Everything below applies to foreign keys only; other attributes just lose the role name.
    if (in.foreignKey == ForeignKeyKind::None) {
        c.roleName.enabled = false;
        return c;
    }
    c.name.enabled = false;
    c.type.enabled = false;
    c.length.enabled = false;
    c.scale.enabled = false;
    if (in.key) {
        c.notNull.enabled = false;
    }
    if (in.synchronization == 0) {
        // Copied from the parent at every migration.
        for (AttributeControlState* copied : {&c.defaultValue, &c.check, &c.checkConstraint, &c.def, &c.def2}) {
            copied->enabled = false;
        }
    }
    return c;
}

}  // namespace zentaro
