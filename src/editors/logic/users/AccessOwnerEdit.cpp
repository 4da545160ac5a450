/*
 * Runs one editing session of a user or a role against the working lists. Show fills the form, the
 * membership lines and the rights rows and keeps a snapshot of the last two; the dialog then
 * changes the public members. Check validates the form, Store writes it to the owner, and Commit
 * carries lines and rows into the working lists. FillBlankPhysicalName helps only if it runs
 * before Check, which refuses a blank physical name. The project's own rights and memberships stay
 * as they are until the working lists are applied.
 */
#include "editors/logic/users/AccessOwnerEdit.h"

#include <algorithm>

#include "editors/logic/users/PermissionGrid.h"
#include "model/base/StoredForm.h"
#include "model/common/Services.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// Links marked removed are passed over. A role unticked in one session and ticked again in the
// next therefore gets a new link, while the old one keeps its mark.
TUserRoleUser* FindWorkingLink(const TNewList<TBase>& links, int32_t userId, int32_t roleId) {
    for (TBase* item : links) {
        auto* link = static_cast<TUserRoleUser*>(item);
        if (!link->IsRemoved() && link->USERID == userId && link->ROLEID == roleId) {
            return link;
        }
    }
    return nullptr;
}

}  // namespace

AccessOwnerEdit::AccessOwnerEdit(TProjekt& project, AccessLists& lists) : project_(project), lists_(lists) {}

AccessOwnerEdit::~AccessOwnerEdit() = default;

bool AccessOwnerEdit::IsUser() const {
    return lists_.OwnerType() == TUserPermiss::kOwnerUser;
}

void AccessOwnerEdit::Show(const TBase& owner) {
    if (const auto* user = dynamic_cast<const TUser*>(&owner)) {
        form = {user->NAME, user->USERNAME, user->GENERATE, user->DESCRIPTION, user->NOTES};
    } else if (const auto* role = dynamic_cast<const TUserRole*>(&owner)) {
        form = {role->NAME, role->USERROLENAME, role->GENERATE, role->DESCRIPTION, role->NOTES};
    }
    rows = MakePermissionRows(project_, lists_.permissions, {owner.ID, lists_.OwnerType()});
    lines.clear();
    // The lines list the opposite kind: roles for a user, users for a role. The cast gives both
    // branches a common list type, which the conditional needs.
    const TListCleared& others = IsUser() ? static_cast<const TListCleared&>(project_.UserRoles) : project_.Users;
    for (const TBase* other : others) {
        const int32_t userId = IsUser() ? owner.ID : other->ID;
        const int32_t roleId = IsUser() ? other->ID : owner.ID;
        lines.push_back({other->ID, other->NAME, FindWorkingLink(lists_.memberships, userId, roleId) != nullptr});
    }
    // Taken last, once both are complete. The rows are kept as their stored text, because they are
    // owned by pointer and comparing pointers would not reveal an edited right.
    shownLines_ = lines;
    shownRows_ = StoredForm(rows);
}

// Only the ticks are compared for the lines, as Show alone sets their IDs and names. Ticking a
// line and unticking it again counts as no change.
bool AccessOwnerEdit::RowsOrLinesChanged() const {
    const auto sameCheck = [](const MembershipLine& a, const MembershipLine& b) { return a.checked == b.checked; };
    return StoredForm(rows) != shownRows_ ||
           !std::equal(lines.begin(), lines.end(), shownLines_.begin(), shownLines_.end(), sameCheck);
}

void AccessOwnerEdit::Store(TBase& owner) const {
    owner.NAME = form.name;
    if (auto* user = dynamic_cast<TUser*>(&owner)) {
        user->USERNAME = form.physicalName;
        user->GENERATE = form.generate;
        user->DESCRIPTION = form.description;
        user->NOTES = form.notes;
    } else if (auto* role = dynamic_cast<TUserRole*>(&owner)) {
        role->USERROLENAME = form.physicalName;
        role->GENERATE = form.generate;
        role->DESCRIPTION = form.description;
        role->NOTES = form.notes;
    }
}

AccessOwnerField AccessOwnerEdit::Check(UiPrompt& prompt) const {
    auto refuse = [this, &prompt](const char* userText, const char* roleText) {
        if (IsUser()) {
            ShowErrorMessage(prompt, userText);
        } else {
            prompt.Ask(roleText, PromptIcon::Error, PromptButtons::Cancel);
        }
    };
    if (IsBlank(form.name)) {
        refuse("User name is empty.", "Role name is not filled in.");
        return AccessOwnerField::Name;
    }
    if (IsBlank(form.physicalName)) {
        refuse("Physical user name is empty.", "Physical role name is not filled in.");
        return AccessOwnerField::PhysicalName;
    }
    // Without a database definition the name passes once it is not blank. The database's rule
    // reports its own refusal, as it is given the prompt.
    const ttyp_sady* database = project_.TypeSet();
    if (database != nullptr && !(IsUser() ? database->ValidateUserName(form.physicalName, prompt)
                                          : database->ValidateRoleName(form.physicalName, prompt))) {
        return AccessOwnerField::PhysicalName;
    }
    return AccessOwnerField::None;
}

void AccessOwnerEdit::FillBlankPhysicalName() {
    const ttyp_sady* database = project_.TypeSet();
    if (IsBlank(form.physicalName) && database != nullptr) {
        database->MakeTableName(form.name, form.physicalName);
    }
}

// The links take the ID passed here, while the rows still carry the one Show was given, so both
// calls need an owner with the same ID.
void AccessOwnerEdit::Commit(const TBase& owner) {
    for (const MembershipLine& line : lines) {
        const int32_t userId = IsUser() ? owner.ID : line.otherId;
        const int32_t roleId = IsUser() ? line.otherId : owner.ID;
        TUserRoleUser* link = FindWorkingLink(lists_.memberships, userId, roleId);
        // Only a difference between tick and link leads to a change: ticked with a link, or
        // unticked without one, leaves the list alone. A second Commit therefore adds no
        // duplicate.
        if (line.checked && link == nullptr) {
            auto added = project_.UserRoleUsers.NewTypedItem();
            added->USERID = userId;
            added->ROLEID = roleId;
            added->MarkAdded();
            // The list takes over the new link, which is then freed with the working copies.
            lists_.memberships.Add(added.release());
        } else if (!line.checked && link != nullptr) {
            link->MarkRemoved();
        }
    }
    CommitPermissionRows(project_, lists_.permissions, rows);
}

}  // namespace zentaro
