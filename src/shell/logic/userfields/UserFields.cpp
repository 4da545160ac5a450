/*
 * Decides what a panel of user-defined fields shows: which definitions apply to a kind of object,
 * in what order, and which value each control starts with. GatherUserFields copies the definitions
 * into UserField values, and the starting-value functions then look up the object's variable by
 * the copied name. SplitUserFieldItems must run before UserFieldSelection, which works on its
 * list.
 */
#include "shell/logic/userfields/UserFields.h"

#include <algorithm>

#include "generator/manager/UserEditorCopies.h"
#include "model/objects/TUserEdit.h"
#include "model/vars/TListVars.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

TProjekt* ModelOf(const TBase& object) {
    // No owner and an owner of another class both end as nullptr here.
    return dynamic_cast<TProjekt*>(object.Owner());
}

std::string NoUserFieldsText(uint8_t kind) {
    return "No user-defined fields are defined for the level \"" + std::string(UserEditorLevelName(kind)) +
           "\". They are added on the page \"Editor of variables\" of the Templates Editor.\n\n"
           "Ctrl + double click here edits the object's user variables as text.";
}

UserField UserFieldOf(const TUserEdit& editor) {
    return {TVariable::StorableName(editor.NAME),
            editor.CAPTION,
            editor.TYPE,
            editor.LENGTH,
            TVariable::StorableValue(editor.DEFAULT),
            editor.GetDefaultAsBool(),
            editor.ITEMS};
}

std::vector<UserField> GatherUserFields(const TProjekt& model, uint8_t kind) {
    std::vector<const TUserEdit*> fields;
    // Each kind is one bit of a 16-bit mask: kind 3 gives 8, while kind 16 would be cut to 0 by
    // the cast.
    if (kind >= 16) {
        return {};
    }
    const auto mask = static_cast<uint16_t>(1u << kind);
    const int32_t count = model.CountUserEdits(mask);
    for (int32_t i = 0; i < count; ++i) {
        const TUserEdit* field = model.GetUserEdit(i, mask);
        if (field == nullptr) {
            continue;
        }
        // Names are compared in their storable form, because two spellings that store alike would
        // share one variable.
        const bool known = std::any_of(fields.begin(), fields.end(), [&](const TUserEdit* f) {
            return SameTextTrim(TVariable::StorableName(f->NAME), TVariable::StorableName(field->NAME));
        });
        if (!known) {
            fields.push_back(field);
        }
    }
    // Sorting comes after the duplicates are dropped, so the gathering order picks the survivor,
    // not the lower Ordinal.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const TUserEdit* a, const TUserEdit* b) { return a->Ordinal < b->Ordinal; });
    std::vector<UserField> result;
    for (const TUserEdit* field : fields) {
        result.push_back(UserFieldOf(*field));
    }
    return result;
}

StringList SplitUserFieldItems(std::string_view items) {
    StringList result;
    if (IsBlank(items)) {
        return result;
    }
    size_t start = 0;
    // Empty pieces are kept: "a,,b" gives three items and "a," gives two, the last one empty.
    while (true) {
        const size_t comma = items.find(',', start);
        result.push_back(TrimBlanks(items.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) {
            return result;
        }
        start = comma + 1;
    }
}

std::string UserFieldText(TListVars& vars, const UserField& field) {
    std::string value;
    return vars.TryGetString(field.name, value) ? value : field.defaultValue;
}

bool UserFieldChecked(TListVars& vars, const UserField& field) {
    bool value = false;
    return vars.TryGetBoolean(field.name, value) ? value : field.defaultChecked;
}

int UserFieldSelection(const StringList& items, TListVars& vars, const UserField& field) {
    if (items.empty()) {
        return -1;
    }
    const std::string wanted = UserFieldText(vars, field);
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const std::string& item) { return SameTextTrim(item, wanted); });
    // With items "Red" and "Blue", the text "blue" gives 1 and "Green" gives 0, so an unlisted
    // value appears as the first choice.
    return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

}  // namespace zentaro
