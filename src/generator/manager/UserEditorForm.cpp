/*
 * Moves the data of a TUserEdit in and out of the text-based fields of its editing dialog.
 * ShowUserEditor turns the numbers into text, CheckUserEditor reports the first unacceptable field
 * with the control to focus, and StoreUserEditor parses the text back. Storing reports no errors
 * itself, so it belongs after a check that returned nothing.
 */
#include "generator/manager/UserEditorForm.h"

#include "model/common/Text.h"
#include "model/objects/TUserEdit.h"

namespace zentaro {

namespace {

// Keeps a parsed 0 apart from text that is not a number, which a plain int32_t result could not
// do.
std::optional<int32_t> WholeNumber(const std::string& text) {
    int32_t value = 0;
    return TryStrToInt(text, value) ? std::optional<int32_t>(value) : std::nullopt;
}

}  // namespace

UserEditorFields ShowUserEditor(const TUserEdit& copy) {
    UserEditorFields fields;
    fields.name = copy.NAME;
    fields.caption = copy.CAPTION;
    fields.order = std::to_string(copy.Ordinal);
    fields.width = std::to_string(copy.LENGTH);
    fields.type = copy.TYPE;
    fields.level = copy.LEVEL;
    fields.owner = copy.Origin;
    fields.defaultValue = copy.DEFAULT;
    fields.enabled = copy.ENABLED;
    fields.items = copy.ITEMS;
    return fields;
}

std::optional<UserEditorProblem> CheckUserEditor(const UserEditorFields& fields) {
    if (!WholeNumber(fields.order)) {
        return UserEditorProblem{"\"Order\" must be a whole number.", UserEditorControl::Order};
    }
    if (!WholeNumber(fields.width)) {
        return UserEditorProblem{"\"Width\" must be a whole number.", UserEditorControl::Width};
    }
    // Trimming happens for the check alone: " 1 " passes and is stored with its blanks, while "2"
    // is refused.
    if (fields.type == TUserEdit::kLogical) {
        const std::string value = TrimBlanks(fields.defaultValue);
        if (!value.empty() && value != "0" && value != "1") {
            return UserEditorProblem{
                "If you are defining an editor of a logical variable,\r\nthe \"Default\" must contain values 0,1 or "
                "empty.",
                UserEditorControl::Default};
        }
    }
    if (IsBlank(fields.name)) {
        return UserEditorProblem{"Variable name is missing.", UserEditorControl::Name};
    }
    if (IsBlank(fields.caption)) {
        return UserEditorProblem{"Description is missing.", UserEditorControl::Caption};
    }
    if (fields.type == TUserEdit::kEnumeration && IsBlank(fields.items)) {
        return UserEditorProblem{"Items missing", UserEditorControl::Items};
    }
    return std::nullopt;
}

void StoreUserEditor(const UserEditorFields& fields, TUserEdit& copy) {
    copy.NAME = fields.name;
    copy.CAPTION = fields.caption;
    // Text that does not parse becomes 0 here without any message.
    copy.Ordinal = WholeNumber(fields.order).value_or(0);
    copy.LENGTH = WholeNumber(fields.width).value_or(0);
    // The casts keep the low 8 bits, so the three values must lie in 0 to 255; 256 would be stored
    // as 0.
    copy.TYPE = static_cast<uint8_t>(fields.type);
    copy.LEVEL = static_cast<uint8_t>(fields.level);
    copy.Origin = static_cast<uint8_t>(fields.owner);
    copy.DEFAULT = fields.defaultValue;
    copy.ENABLED = fields.enabled;
    copy.ITEMS = fields.items;
}

}  // namespace zentaro
