#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editors/logic/attribute/AttributeControls.h"

namespace zentaro {

class AttributeOwner;
class TAtribut;
class TDict_item;
class TProjekt;
class TTyp;

// What the attribute dialog's controls hold. The default, check and user type are the
// attribute's own values, whatever a dictionary type shows in their place.
struct AttributeForm {
    std::string name;
    std::string columnName;
    int32_t dataTypeId = 0;  // the chosen type: a data type, or
    int32_t dictTypeId = 0;  // a dictionary type
    std::string length;
    std::string scale;
    bool key = false;
    bool notNull = false;
    bool unique = false;
    std::string uniqueConstraint;
    std::string defaultValue;
    bool overrideDefault = false;
    std::string defaultConstraint;
    std::string check;
    bool overrideCheck = false;
    std::string checkConstraint;
    std::string roleName;
    bool imported = false;
    std::string def;
    std::string def2;
    std::string userType;
    std::string description;
    std::string notes;
};

// One entry of the type choice: a data type of the target database or a dictionary type.
struct AttributeTypeChoice {
    std::string name;
    int32_t dataTypeId = 0;
    int32_t dictTypeId = 0;
};

struct AttributeOptions {
    bool confirmDiscard = true;
    // The column name does not follow the name ("IntellisenseAttributeEditDisabled").
    bool nameAutomationDisabled = false;
};

// The decisions of the attribute dialog on a working copy of one attribute: a model attribute
// (Direct; the caller then migrates keys and marks the model modified), a new attribute of an
// entity dialog (New) or one of its working attributes (Edit). The length and scale typed for a
// data type are remembered while the user switches types.
class AttributeLogic {
public:
    enum class Mode { Direct = 0, New = 1, Edit = 2 };

    // Direct: the model's attribute; entityName feeds the column-name rule.
    AttributeLogic(TProjekt& project, TAtribut& attribute, std::string entityName, AttributeOptions options = {});
    // New: a new attribute of the owner's entity, the owner's once accepted.
    AttributeLogic(TProjekt& project, AttributeOwner& owner, AttributeOptions options = {});
    // Edit: one of the owner's working attributes.
    AttributeLogic(TProjekt& project, TAtribut& attribute, AttributeOwner& owner, AttributeOptions options = {});
    ~AttributeLogic();
    AttributeLogic(const AttributeLogic&) = delete;
    AttributeLogic& operator=(const AttributeLogic&) = delete;

    // The data types of the target database and the model's dictionary types, by name.
    const std::vector<AttributeTypeChoice>& TypeChoices() const { return choices_; }
    // The choices again (after the dictionary list changed them), the remembered sizes kept.
    void RefillTypes();
    // The working copy into the form; an attribute without a type gets the default type.
    void Load();
    AttributeForm& Form() { return form_; }
    // The usable controls for the form's type and override boxes; erases what a control that
    // the database cannot express held.
    AttributeControls UpdateTypeControls();
    // The dictionary type's type text; empty for a data type.
    std::string DictTypeText() const;
    // "Parent - ..." for a foreign key; empty otherwise.
    std::string ParentText() const;
    bool IsForeignKey() const;
    bool KeyLocked() const { return keyLocked_; }

    // The user chose another type: the form's length and scale are remembered for the data type
    // left, the new data type's remembered values come into the form.
    void ChooseType(int32_t dataTypeId, int32_t dictTypeId);
    // The user checked or unchecked the key box: where keys must be NOT NULL it checks Not null.
    void KeyClicked();
    // The form's name changed: the column name follows while it is the rule's name of the last
    // name. Leaving the name with a blank column name fills it; the button applies the rule.
    void NameChanged();
    void NameLeft();
    void ApplyColumnRule();

    // OK: stores and validates (the messages are asked about); false keeps the dialog open.
    bool Ok();
    // The close, whatever started it: an accepted dialog commits (an edited attribute whose working
    // copy still saves as it does stays untouched and the dialog unchanged); otherwise a working
    // copy that differs from what was loaded and has a name asks "Discard all the changes ?", and
    // No keeps the dialog open.
    bool MayClose();
    // "OK&+Add": commits like OK, then starts on a new attribute; false when refused (the
    // owner already counts as changed).
    bool OkAndAdd();

    Mode GetMode() const { return mode_; }
    bool Accepted() const { return accepted_; }
    bool Changed() const { return changed_; }
    TAtribut& EditedAttribute() const { return *edited_; }
    // Where the dialog's user fields read and write.
    TAtribut& WorkingCopy() const { return *working_; }
    TProjekt& Project() const { return project_; }

private:
    void StartOn(TAtribut& attribute);
    std::unique_ptr<TAtribut> NewAttribute() const;
    const TTyp* FindDataType(int32_t id) const;
    const TDict_item* FindDictType(int32_t id) const;
    void Store();
    bool ValidateAsked();
    void Commit();

    struct Sizes {
        std::string length;
        std::string scale;
    };

    TProjekt& project_;
    AttributeOwner* owner_;
    AttributeOptions options_;
    Mode mode_;
    std::string entityName_;
    TAtribut* edited_ = nullptr;
    std::unique_ptr<TAtribut> ownedNew_;  // a new attribute until the owner takes it
    std::unique_ptr<TAtribut> working_;
    std::unique_ptr<TAtribut> shown_;  // the working copy as loaded
    AttributeForm form_;
    std::vector<AttributeTypeChoice> choices_;
    std::map<int32_t, Sizes> remembered_;
    std::string lastName_;
    bool keyLocked_ = false;
    bool loading_ = false;
    bool accepted_ = false;
    bool changed_ = false;
};

}  // namespace zentaro
