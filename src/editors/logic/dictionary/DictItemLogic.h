#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zentaro {

class DictListLogic;
class TDict_item;
class TProjekt;
class TTyp;

// What the item dialog's controls hold.
struct DictItemForm {
    std::string name;
    std::string physicalName;
    int32_t dataTypeId = 0;
    std::string width;
    std::string scale;
    std::string check;
    std::string defaultValue;
    std::string def;
    std::string def2;
    std::string userType;
    std::string description;
    std::string notes;
};

// Which controls are usable: width and scale as the data type has them, the rest as the target
// database supports it; "OK&+Add" only within the list dialog.
struct DictItemStates {
    bool widthVisible = false;
    bool scaleVisible = false;
    bool checkEnabled = false;
    bool defaultEnabled = false;
    bool userTypeEnabled = false;
    bool okAddEnabled = false;
};

struct DictItemOptions {
    bool confirmDiscard = true;
    // The physical name does not follow the name ("IntellisenseDictTypeEditDisabled").
    bool nameAutomationDisabled = false;
};

// The decisions of the dictionary item dialog. It edits a working copy and gives it to the type
// only when accepted: the model's type itself outside the list dialog (the caller marks the model
// modified), a working type of the list dialog, or a new type that then joins the list dialog's
// working list. The width and scale typed for a data type are remembered while the user switches
// data types.
class DictItemLogic {
public:
    enum class Mode { Direct = 0, New = 1, Edit = 2 };

    // Direct without a list, Edit with one.
    DictItemLogic(TProjekt& project, TDict_item& type, DictListLogic* list, DictItemOptions options = {});
    // New: a new type of the list's model, the list's once accepted.
    DictItemLogic(TProjekt& project, DictListLogic& list, DictItemOptions options = {});
    ~DictItemLogic();
    DictItemLogic(const DictItemLogic&) = delete;
    DictItemLogic& operator=(const DictItemLogic&) = delete;

    // The target database's data types in list order: the entries of the data-type choice.
    std::vector<const TTyp*> DataTypes() const;
    // The working copy into the form (the data type's remembered sizes reset to its defaults).
    void Load();
    DictItemForm& Form() { return form_; }
    DictItemStates States() const;

    // The user chose another data type: the form's width and scale are remembered for the one
    // left, the new one's remembered values come into the form.
    void ChooseDataType(int32_t dataTypeId);
    // The form's name changed; the physical name follows while it is the rule's name of the
    // previous name.
    void NameChanged();
    // The name edit lost the focus: a blank physical name takes the rule's name.
    void NameLeft();

    // OK: stores and validates; false keeps the dialog open (a width or scale that is no integer
    // is refused with a message naming it, validation messages are asked about).
    bool Ok();
    // The close, whatever started it: an accepted dialog commits (an edited type whose working copy
    // still saves as it does stays untouched and the dialog unchanged); otherwise a working copy
    // that differs from what was loaded asks "Discard all the changes ?", and No keeps the dialog
    // open.
    bool MayClose();
    // "OK&+Add": commits like OK, then starts on a new type; false when refused.
    bool OkAndAdd();

    Mode GetMode() const { return mode_; }
    bool Accepted() const { return accepted_; }
    bool Changed() const { return changed_; }
    // The type edited: the model's, the list's or the new one.
    TDict_item& EditedType() const { return *edited_; }
    // Where the dialog's user fields read and write.
    TDict_item& WorkingCopy() const { return *working_; }
    TProjekt& Project() const { return project_; }

private:
    void StartOn(TDict_item& type);
    // The form into the working copy; false (message shown) for a size that is no integer when
    // strict, which OK is.
    bool Store(bool strict);
    bool ValidateAsked();
    void Commit();
    const TTyp* FindDataType(int32_t id) const;

    struct Sizes {
        std::string width;
        std::string scale;
    };

    TProjekt& project_;
    DictListLogic* list_;
    DictItemOptions options_;
    Mode mode_;
    TDict_item* edited_ = nullptr;
    std::unique_ptr<TDict_item> ownedNew_;  // a new type until the list takes it
    std::unique_ptr<TDict_item> working_;
    std::unique_ptr<TDict_item> shown_;  // the working copy as loaded
    DictItemForm form_;
    std::map<int32_t, Sizes> remembered_;
    std::string lastName_;
    bool loading_ = false;
    bool accepted_ = false;
    bool changed_ = false;
};

}  // namespace zentaro
