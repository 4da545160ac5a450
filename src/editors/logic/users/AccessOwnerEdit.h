#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editors/logic/users/AccessLists.h"

namespace zentaro {

class TBase;
class TProjekt;
class TUserPermiss;
class UiPrompt;

// One line of the membership check list: a role of the edited user, or a user of the edited role.
struct MembershipLine {
    int32_t otherId;
    std::string name;
    bool checked;
};

// The editor's controls of a user or a role.
struct AccessOwnerForm {
    std::string name;
    std::string physicalName;
    bool generate = false;
    std::string description;
    std::string notes;
};

// The edit that refuses OK, if any.
enum class AccessOwnerField { None, Name, PhysicalName };

// The decisions of the user editor and the role editor (the owner type tells which) over the list
// dialog's working rights and memberships: the form and its rights rows and membership lines,
// the name checks, and the commit of rows and lines into the working lists.
class AccessOwnerEdit {
public:
    AccessOwnerEdit(TProjekt& project, AccessLists& lists);
    ~AccessOwnerEdit();

    // The working copy (a TUser or TUserRole) into the form, rows and lines.
    void Show(const TBase& owner);
    // The form into the working copy.
    void Store(TBase& owner) const;
    // Blank name, blank physical name, then the database's rule on the physical name, each
    // reported through the prompt.
    AccessOwnerField Check(UiPrompt& prompt) const;
    // A blank physical name becomes the database's table name of the name.
    void FillBlankPhysicalName();
    // After the working copy went back: memberships, then rights, into the working lists.
    void Commit(const TBase& owner);
    // The rights rows or membership lines differ from what Show gave them.
    bool RowsOrLinesChanged() const;

    bool IsUser() const;
    AccessOwnerForm form;
    std::vector<MembershipLine> lines;
    std::vector<std::unique_ptr<TUserPermiss>> rows;

private:
    TProjekt& project_;
    AccessLists& lists_;
    std::vector<MembershipLine> shownLines_;
    std::string shownRows_;
};

}  // namespace zentaro
