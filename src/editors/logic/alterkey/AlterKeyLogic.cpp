/*
 * Edits one alternate key on a working copy and a form. Load fills the form from the copy, the
 * name and column methods change the form and the column list, and Ok checks both before it writes
 * the key and its columns back. Load has to come before Ok, because Ok takes all four texts from
 * the form. lastName_ links the name events: it holds the name that the physical name was last
 * compared with.
 */
#include "editors/logic/alterkey/AlterKeyLogic.h"

#include "model/objects/TAlterKey.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

// The name is built from the ID that the new item already carries: ID 7 gives "Alter Key7". The
// caller owns the key.
std::unique_ptr<TAlterKey> NewAlterKey(TProjekt& project, int32_t entityId) {
    std::unique_ptr<TAlterKey> key = project.AlterKeys.NewTypedItem();
    key->ENTITYID = entityId;
    key->NAME = Format("Alter Key%d", key->ID);
    return key;
}

// edited_ is a reference, so the key must outlive this object. Edits go to the copy in working_
// until Ok.
AlterKeyLogic::AlterKeyLogic(TProjekt& project, TAlterKey& key, const WorkingAttributes& attributes,
                             WorkingAlterKeyItems& items, AlterKeyOptions options)
    : project_(project),
      edited_(key),
      working_(CopyOf(key, &project)),
      columns_(project.AlterKeyItems, key.ID, attributes, items),
      options_(options) {}

AlterKeyLogic::~AlterKeyLogic() = default;

void AlterKeyLogic::Load() {
    loading_ = true;
    const TAlterKey& w = *working_;
    form_.name = w.NAME;
    lastName_ = w.NAME;
    // A blank physical name is filled by the rule from the same name as lastName_, so NameChanged
    // will go on following it.
    form_.physicalName = IsBlank(w.ALTERKEYNAME) ? project_.MakeAlterKeyName(w.NAME) : w.ALTERKEYNAME;
    form_.description = w.DESCRIPTION;
    form_.notes = w.NOTES;
    loading_ = false;
}

bool AlterKeyLogic::DescendingColumnVisible() const {
    return project_.GetAlterKeyItDescendSupp();
}

void AlterKeyLogic::NameChanged() {
    if (loading_ || options_.nameAutomationDisabled) {
        return;
    }
    // A physical name typed by hand differs from the rule's name for lastName_ and is left alone.
    // lastName_ moves on in both cases, so the next change is compared with the name just before
    // it.
    if (form_.physicalName == project_.MakeAlterKeyName(lastName_)) {
        form_.physicalName = project_.MakeAlterKeyName(form_.name);
    }
    lastName_ = form_.name;
}

void AlterKeyLogic::NameLeft() {
    if (IsBlank(form_.physicalName)) {
        form_.physicalName = project_.MakeAlterKeyName(form_.name);
    }
}

void AlterKeyLogic::AddColumn(int attributeRow) {
    const WorkingAttributes& attributes = columns_.Attributes();
    // With three attributes the rows 0 to 2 are accepted; -1, as for no selection, or 3 adds
    // nothing.
    if (attributeRow >= 0 && attributeRow < static_cast<int>(attributes.size())) {
        columns_.Add(*attributes[attributeRow]);
    }
}

std::string AlterKeyLogic::ColumnText(const TAlterKeyItem& item) const {
    const TAtribut* attribute = columns_.AttributeOf(item);
    return attribute != nullptr ? attribute->GetRoleNameOrName() : "";
}

std::string AlterKeyLogic::ColumnsText() const {
    std::string text;
    for (const std::unique_ptr<TAlterKeyItem>& item : columns_.Items()) {
        const TAtribut* attribute = columns_.AttributeOf(*item);
        // A column whose attribute is gone adds an empty text: A, gone, B gives "A,,B".
        text += (text.empty() ? "" : ",") + (attribute != nullptr ? attribute->COLNAME : std::string());
    }
    return text;
}

bool AlterKeyLogic::Ok() {
    StringList messages;
    if (IsBlank(form_.name)) {
        messages.push_back("Name of the alternate key is empty.");
    }
    if (IsBlank(form_.physicalName)) {
        messages.push_back("Physical name of the alternate key is empty.");
    }
    if (columns_.Count() == 0) {
        messages.push_back("Alternate key is empty.");
    }
    std::string message;
    const ttyp_sady* definition = project_.TypeSet();
    if (definition != nullptr && !definition->CheckUniqueName(form_.physicalName, message)) {
        messages.push_back(message);
    }
    // All checks have run by now, so one box lists every problem, and a refusal leaves the key and
    // its columns as they were.
    if (!messages.empty()) {
        project_.GetPrompt().Ask(TrimRightBlanks(JoinLines(messages)), PromptIcon::Error, PromptButtons::Ok);
        return false;
    }
    TAlterKey& w = *working_;
    w.NAME = form_.name;
    w.ALTERKEYNAME = form_.physicalName;
    w.DESCRIPTION = form_.description;
    w.NOTES = form_.notes;
    // The key is replaced as a whole from the working copy, so the form's texts must be in the
    // copy before this.
    edited_.Assign(w);
    columns_.Commit();
    accepted_ = true;
    return true;
}

}  // namespace zentaro
