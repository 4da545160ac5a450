#pragma once

#include <optional>
#include <string>

namespace zentaro {

class TProjekt;
class TDict_item;
class TTyp;

// One control of the attribute dialog: usable, shown, and whether its value is erased (a check
// box: unchecked). shown replaces the edit's text without becoming the attribute's value (a
// dictionary type's default or check while not overridden).
struct AttributeControlState {
    bool enabled = true;
    bool visible = true;
    bool cleared = false;
    std::optional<std::string> shown;
};

// What the target database can express for a column.
struct AttributeCapabilities {
    bool notNull = true;
    bool defaultValue = true;
    bool check = true;
    bool unique = true;
    bool userType = true;
    bool checkConstraint = true;
    bool defaultConstraint = true;
    bool uniqueConstraint = true;
    bool keyNotNull = false;  // keys must be NOT NULL (and NOT NULL is supported)

    static AttributeCapabilities Of(TProjekt& project);
};

enum class ForeignKeyKind { None, NonIdentifying, Identifying };

// Everything the usable controls depend on.
struct AttributeTypeInput {
    const TTyp* dataType = nullptr;        // the chosen data type, or
    const TDict_item* dictType = nullptr;  // the chosen dictionary type
    AttributeCapabilities supported;
    ForeignKeyKind foreignKey = ForeignKeyKind::None;
    bool key = false;         // the key box
    int synchronization = 1;  // the model's; 0 copies everything from the parent
    bool overrideDefault = false;
    bool overrideCheck = false;
    // The attribute holds a user type text (one read from a database that keeps declared types, or
    // left by an earlier conversion): the field stays usable where the database takes none, so
    // that the user sees it and can clear it.
    bool userTypeHeld = false;
};

struct AttributeControls {
    AttributeControlState name, type, length, scale;
    AttributeControlState key, notNull, unique, uniqueConstraint;
    AttributeControlState defaultValue, overrideDefault, defaultConstraint;
    AttributeControlState check, overrideCheck, checkConstraint;
    AttributeControlState userType, roleName, def, def2;
    bool keyRed = false;  // a migrated column made primary by hand
};

// The usable controls for the chosen type, the database and the attribute's foreign-key state.
AttributeControls TypeControls(const AttributeTypeInput& in);

}  // namespace zentaro
