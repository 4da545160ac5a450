#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/objects/TUserEdit.h"

namespace zentaro {

class TList_UserEdit;
class TProjekt;
class UiPrompt;

inline constexpr const char* kCannotEditSystemEditor = "Unable to edit the editor defined\r\nin the system templates.";
inline constexpr const char* kCannotDeleteSystemEditor = "Unable to delete editor defined\r\nin the system templates.";
inline constexpr const char* kDeleteEditorQuestion = "Are you sure you want to delete editor %s ?";

// "Model", "Generator" ... "To-Do item" by LEVEL; "Text", "Logical", "Enumeration" by TYPE;
// "Model", "User.templ.", "Syst.templ." by Origin. Empty outside the tables.
std::string_view UserEditorLevelName(int level);
std::string_view UserEditorTypeName(int type);
std::string_view UserEditorOwnerName(int origin);
inline constexpr int kUserEditorLevelCount = 9;

// Working copies of the user editors the templates editor shows: the model's (Origin
// kFromModel), those of the user customisation of the model's database (kFromUserDefinition) and
// of its built-in definition (kFromSystemDefinition). Edits change the copies only; Apply takes
// them to their lists.
class UserEditorCopies {
public:
    explicit UserEditorCopies(TProjekt& model);

    // The list of an Origin; nullptr when the model's database has no such definition.
    TList_UserEdit* ListOf(uint8_t origin) const;

    // The copies not removed, by Origin, then LEVEL, then ORD (stable).
    std::vector<TUserEdit*> Rows() const;
    // "No." (from 1), "Variable", "Description", "Order", "Validity", "Datatype", "Owner".
    static std::vector<std::string> RowTexts(const TUserEdit& copy, int number);

    // A new copy of the model's list, not yet among the copies, for the editor dialog.
    std::unique_ptr<TUserEdit> NewCopy() const;
    // Takes a copy the dialog made: marked added, its ID the next of its Origin's list.
    TUserEdit& Add(std::unique_ptr<TUserEdit> copy);
    // kCannotEditSystemEditor for a built-in definition's editor.
    static std::optional<std::string> RefuseEdit(const TUserEdit& copy);
    // Refuses a built-in definition's editor with its box; otherwise asks and, on Yes, marks the
    // copy removed. True when it was removed.
    bool Delete(TUserEdit& copy, UiPrompt& prompt) const;
    // Every copy's change to its list; a removed copy then counts as added-then-removed (a
    // second Apply skips it), every other one as unchanged.
    void Apply();

    const std::vector<std::unique_ptr<TUserEdit>>& Copies() const { return copies_; }
    // The copies of editors of the package (its GUID).
    std::vector<TUserEdit*> OfPackage(const Guid& package) const;

private:
    void Load(const TList_UserEdit* list, uint8_t origin);

    TProjekt& model_;
    std::vector<std::unique_ptr<TUserEdit>> copies_;
};

}  // namespace zentaro
