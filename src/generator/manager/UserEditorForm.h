#pragma once

#include <optional>
#include <string>

namespace zentaro {

class TUserEdit;

// The "User-defined editor" dialog's fields as the controls hold them.
struct UserEditorFields {
    std::string name;
    std::string caption;
    std::string order;
    std::string width;
    int type = 0;
    int level = 0;
    int owner = 0;  // 0 "Model", 1 "User-defined template"
    std::string defaultValue;
    bool enabled = true;
    std::string items;
};

enum class UserEditorControl { Name, Caption, Order, Width, Default, Items };

struct UserEditorProblem {
    std::string message;
    UserEditorControl focus;
};

// The dialog's controls from a working copy.
UserEditorFields ShowUserEditor(const TUserEdit& copy);
// "Items" is usable for an enumeration only; "Owner" only for a new editor.
inline bool UserEditorItemsEnabled(int type) {
    return type == 2;
}
// The first problem of the fields: whole numbers in "Order" and "Width", a logical default of
// blank, 0 or 1 (trimmed), a name, a description, the items of an enumeration.
std::optional<UserEditorProblem> CheckUserEditor(const UserEditorFields& fields);
// Writes checked fields back into the copy (texts as typed).
void StoreUserEditor(const UserEditorFields& fields, TUserEdit& copy);

}  // namespace zentaro
