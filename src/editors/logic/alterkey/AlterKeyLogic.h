#pragma once

#include <memory>
#include <string>

#include "editors/logic/columns/KeyColumns.h"

namespace zentaro {

class TAlterKey;
class TProjekt;

// What the alternate-key dialog's controls hold.
struct AlterKeyForm {
    std::string name;
    std::string physicalName;
    std::string description;
    std::string notes;
};

struct AlterKeyOptions {
    // The physical name does not follow the name ("IntellisenseAlterKeyEditDisabled").
    bool nameAutomationDisabled = false;
};

// A new alternate key of the entity, named "Alter Key" and its ID; not in the model's list.
std::unique_ptr<TAlterKey> NewAlterKey(TProjekt& project, int32_t entityId);

// The decisions of the alternate-key dialog on one key of the entity dialog: a working copy,
// its columns, the physical-name automation, validation and the write-back into the entity
// dialog's working item list. Cancel needs nothing: the key and the lists change only on Ok.
class AlterKeyLogic {
public:
    AlterKeyLogic(TProjekt& project, TAlterKey& key, const WorkingAttributes& attributes, WorkingAlterKeyItems& items,
                  AlterKeyOptions options = {});
    ~AlterKeyLogic();
    AlterKeyLogic(const AlterKeyLogic&) = delete;
    AlterKeyLogic& operator=(const AlterKeyLogic&) = delete;

    void Load();
    AlterKeyForm& Form() { return form_; }
    // "A/D": only where the database has descending key columns.
    bool DescendingColumnVisible() const;
    // The form's name changed: the physical name follows while it is the rule's name of the last
    // name. Leaving the name with a blank physical name fills it.
    void NameChanged();
    void NameLeft();

    KeyColumns<TAlterKeyItem>& Columns() { return columns_; }
    void AddColumn(int attributeRow);
    // The column's attribute by role name or name; "" when the attribute is gone.
    std::string ColumnText(const TAlterKeyItem& item) const;
    // The column names of the columns' attributes joined with ",".
    std::string ColumnsText() const;

    // Validates (one error box, refused on any message), then writes the key and its columns;
    // false keeps the dialog open with the input.
    bool Ok();
    bool Accepted() const { return accepted_; }
    TAlterKey& WorkingCopy() const { return *working_; }

private:
    TProjekt& project_;
    TAlterKey& edited_;
    std::unique_ptr<TAlterKey> working_;
    KeyColumns<TAlterKeyItem> columns_;
    AlterKeyOptions options_;
    AlterKeyForm form_;
    std::string lastName_;
    bool loading_ = false;
    bool accepted_ = false;
};

}  // namespace zentaro
