/*
 * Holds editable copies of the user editors from up to three lists and writes the changes back on
 * request. The constructor loads the copies and tags each with the Origin of its list; ListOf
 * turns that tag back into the list when an ID is needed or changes are applied. Add and Delete
 * just mark a copy, and Apply hands each one to its list and resets the marks. Removed copies stay
 * in copies_, hidden by Rows, so that Apply can still pass on the deletion.
 */
#include "generator/manager/UserEditorCopies.h"

#include <algorithm>
#include <array>

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "model/lists/TList_UserEdit.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

template <size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, int code) {
    // The bounds check lets codes from stored data be passed as they are; one outside the table
    // yields an empty view.
    return code >= 0 && code < static_cast<int>(N) ? names[code] : std::string_view();
}

}  // namespace

std::string_view UserEditorLevelName(int level) {
    // The array size is tied to kUserEditorLevelCount: an extra name without raising the count
    // does not compile, while a missing one leaves an empty text at the end.
    static constexpr std::array<std::string_view, kUserEditorLevelCount> kNames{
        "Model",        "Generator",  "Entity",        "Attribute", "Index",
        "Relationship", "Dictionary", "Alternate key", "To-Do item"};
    return NameIn(kNames, level);
}

std::string_view UserEditorTypeName(int type) {
    static constexpr std::array<std::string_view, 3> kNames{"Text", "Logical", "Enumeration"};
    return NameIn(kNames, type);
}

std::string_view UserEditorOwnerName(int origin) {
    static constexpr std::array<std::string_view, 3> kNames{"Model", "User.templ.", "Syst.templ."};
    return NameIn(kNames, origin);
}

UserEditorCopies::UserEditorCopies(TProjekt& model) : model_(model) {
    for (uint8_t origin : {TUserEdit::kFromModel, TUserEdit::kFromUserDefinition, TUserEdit::kFromSystemDefinition}) {
        Load(ListOf(origin), origin);
    }
}

// Looks the definitions up in the model on each call instead of keeping pointers to them.
TList_UserEdit* UserEditorCopies::ListOf(uint8_t origin) const {
    switch (origin) {
        case TUserEdit::kFromModel:
            return &model_.UserEditors;
        case TUserEdit::kFromUserDefinition: {
            TCustom_Typ_Sady* custom = model_.CustomTypeSet();
            return custom != nullptr ? &custom->UserEdits : nullptr;
        }
        case TUserEdit::kFromSystemDefinition: {
            ttyp_sady* definition = model_.TypeSet();
            return definition != nullptr ? &definition->UserEdits : nullptr;
        }
        default:
            return nullptr;
    }
}

void UserEditorCopies::Load(const TList_UserEdit* list, uint8_t origin) {
    if (list == nullptr) {
        return;
    }
    for (int i = 0; i < list->Count(); ++i) {
        auto copy = std::make_unique<TUserEdit>(&model_);
        copy->Assign(*list->GetItem(i));
        // Set after Assign, so the tag names the list being loaded whatever Assign brings along.
        copy->Origin = origin;
        copies_.push_back(std::move(copy));
    }
}

// The pointers still belong to copies_; the sort orders just this vector and leaves the stored
// order alone.
std::vector<TUserEdit*> UserEditorCopies::Rows() const {
    std::vector<TUserEdit*> rows;
    for (const auto& copy : copies_) {
        if (!copy->IsRemoved()) {
            rows.push_back(copy.get());
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TUserEdit* a, const TUserEdit* b) {
        // Fields compare from left to right, so LEVEL matters only within one Origin, and Ordinal
        // only within one LEVEL. Copies equal in all three keep their order in copies_.
        return std::tie(a->Origin, a->LEVEL, a->Ordinal) < std::tie(b->Origin, b->LEVEL, b->Ordinal);
    });
    return rows;
}

std::vector<std::string> UserEditorCopies::RowTexts(const TUserEdit& copy, int number) {
    return {std::to_string(number),
            copy.NAME,
            copy.CAPTION,
            std::to_string(copy.Ordinal),
            std::string(UserEditorLevelName(copy.LEVEL)),
            std::string(UserEditorTypeName(copy.TYPE)),
            std::string(UserEditorOwnerName(copy.Origin))};
}

std::unique_ptr<TUserEdit> UserEditorCopies::NewCopy() const {
    auto copy = std::make_unique<TUserEdit>(&model_);
    copy->Origin = TUserEdit::kFromModel;
    return copy;
}

TUserEdit& UserEditorCopies::Add(std::unique_ptr<TUserEdit> copy) {
    // A copy whose Origin has no list, or is the built-in definition, keeps the ID it came with.
    if (TList_UserEdit* list = ListOf(copy->Origin);
        list != nullptr && copy->Origin != TUserEdit::kFromSystemDefinition) {
        // Copies added earlier and not applied yet hold IDs the list has not seen.
        for (const auto& other : copies_) {
            if (other->Origin == copy->Origin) {
                // If an unapplied copy already holds ID 8, the list has to learn of it here, or it
                // could give out 8 again.
                list->RaiseLastId(other->ID);
            }
        }
        copy->ID = list->NextId();
    }
    copy->MarkAdded();
    copies_.push_back(std::move(copy));
    // The parameter is empty after the move, so the reference is taken from the stored element.
    return *copies_.back();
}

std::optional<std::string> UserEditorCopies::RefuseEdit(const TUserEdit& copy) {
    if (copy.Origin == TUserEdit::kFromSystemDefinition) {
        return std::string(kCannotEditSystemEditor);
    }
    return std::nullopt;
}

bool UserEditorCopies::Delete(TUserEdit& copy, UiPrompt& prompt) const {
    if (copy.Origin == TUserEdit::kFromSystemDefinition) {
        prompt.Ask(kCannotDeleteSystemEditor, PromptIcon::Information, PromptButtons::Cancel);
        return false;
    }
    // No and Cancel are treated alike: the copy stays unmarked and the result is false.
    if (prompt.Ask(Format(kDeleteEditorQuestion, copy.NAME.c_str()), PromptIcon::Question,
                   PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    copy.MarkRemoved();
    return true;
}

void UserEditorCopies::Apply() {
    for (const auto& copy : copies_) {
        // Without a list the change has nowhere to go and is skipped, but the copy is still marked
        // applied below.
        if (TList_UserEdit* list = ListOf(copy->Origin)) {
            list->ApplyChange(copy.get());
        }
        copy->MarkApplied();
    }
}

// Includes copies already marked removed, unlike Rows, so callers that care must check IsRemoved
// themselves.
std::vector<TUserEdit*> UserEditorCopies::OfPackage(const Guid& package) const {
    std::vector<TUserEdit*> found;
    for (const auto& copy : copies_) {
        if (copy->PACKAGEGUID == package) {
            found.push_back(copy.get());
        }
    }
    return found;
}

}  // namespace zentaro
