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

// The enabled user fields of that kind (a UserEditLevel) that the model shows: its own, then its
// database definition's, then its customisation's; a NAME that an earlier one already has is
// left out. Ordered by their order numbers, equal numbers as gathered.
std::vector<const TUserEdit*> GatherUserFields(const TProjekt& model, uint8_t kind);

// The choices of a list field: ITEMS split at commas, each trimmed. A blank text has none.
StringList SplitUserFieldItems(std::string_view items);

// The starting values of the controls: the variable's value when the object has it, else the
// field's default.
std::string UserFieldText(TListVars& vars, const TUserEdit& field);
bool UserFieldChecked(TListVars& vars, const TUserEdit& field);
// The index of the first item equal (trimmed, without regard to case) to that text, else 0;
// -1 when there are no items.
int UserFieldSelection(const StringList& items, TListVars& vars, const TUserEdit& field);

}  // namespace zentaro
