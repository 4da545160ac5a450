#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {

class TBase;
class TListVars;
class TProjekt;
class TUserEdit;

// The plain decisions of the user-field panel of the object editors.

// The model an object belongs to; nullptr for an object outside any model.
TProjekt* ModelOf(const TBase& object);

// What the panel keeps of a user editor (TUserEdit) for one control: a copy, so that a control
// never outlives its definition.
struct UserField {
    std::string name;  // the variable's name
    std::string caption;
    uint8_t type = 0;  // TUserEdit::kText, kLogical or kEnumeration
    int32_t length = 0;
    std::string defaultValue;
    bool defaultChecked = false;  // a check box's state without the variable
    std::string items;
};
UserField UserFieldOf(const TUserEdit& editor);

// The enabled user fields of that kind (a UserEditLevel) that the model shows: its own, then its
// database definition's, then its customisation's; a NAME that an earlier one already has is
// left out. Ordered by their order numbers, equal numbers as gathered.
std::vector<UserField> GatherUserFields(const TProjekt& model, uint8_t kind);

// What the panel says when the kind has no fields: where fields are defined, and that the
// variables can still be edited as text.
std::string NoUserFieldsText(uint8_t kind);

// The choices of a list field: ITEMS split at commas, each trimmed. A blank text has none.
StringList SplitUserFieldItems(std::string_view items);

// The starting values of the controls: the variable's value when the object has it, else the
// field's default.
std::string UserFieldText(TListVars& vars, const UserField& field);
bool UserFieldChecked(TListVars& vars, const UserField& field);
// The index of the first item equal (trimmed, without regard to case) to that text, else 0;
// -1 when there are no items.
int UserFieldSelection(const StringList& items, TListVars& vars, const UserField& field);

}  // namespace zentaro
