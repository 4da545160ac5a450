/*
 * Edits one dictionary type through a form of plain texts: Load fills the form from a working
 * copy, Store writes the form back into it, and Commit assigns the copy to the edited type. The
 * constructors fill only the working copy, so Load has to run before the form is used. Ok
 * validates and sets accepted_ but leaves the assignment to MayClose, while OkAndAdd commits at
 * once and starts the next type. A snapshot taken at the end of Load decides whether closing
 * without OK asks first.
 */
#include "editors/logic/dictionary/DictItemLogic.h"

#include "editors/logic/common/ConfirmSave.h"
#include "editors/logic/dictionary/DictListLogic.h"
#include "model/base/StoredForm.h"
#include "model/lists/TList_typ.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

// ownedNew_ stays empty here. The object keeps a plain pointer to the type, so the type must
// outlive it.
DictItemLogic::DictItemLogic(TProjekt& project, TDict_item& type, DictListLogic* list, DictItemOptions options)
    : project_(project), list_(list), options_(options), mode_(list != nullptr ? Mode::Edit : Mode::Direct) {
    StartOn(type);
}

// ownedNew_ holds the new type until Commit passes it to the list; when the dialog is discarded,
// the type is destroyed with this object and the list is not touched.
DictItemLogic::DictItemLogic(TProjekt& project, DictListLogic& list, DictItemOptions options)
    : project_(project), list_(&list), options_(options), mode_(Mode::New), ownedNew_(list.NewType()) {
    StartOn(*ownedNew_);
}

DictItemLogic::~DictItemLogic() = default;

// The form and the snapshot shown_ still belong to the previous type until Load runs.
void DictItemLogic::StartOn(TDict_item& type) {
    edited_ = &type;
    working_ = std::make_unique<TDict_item>(&project_);
    working_->Assign(type);
}

std::vector<const TTyp*> DictItemLogic::DataTypes() const {
    std::vector<const TTyp*> types;
    if (const TList_typ* list = project_.DataTypes()) {
        for (const TTyp* type : list->Items()) {
            types.push_back(type);
        }
    }
    return types;
}

const TTyp* DictItemLogic::FindDataType(int32_t id) const {
    const TList_typ* list = project_.DataTypes();
    return list != nullptr ? list->FindById(id) : nullptr;
}

void DictItemLogic::Load() {
    // While this is set NameChanged returns at once, so a change reported during filling cannot
    // rename anything.
    loading_ = true;
    TDict_item& w = *working_;
    lastName_ = w.NAME;
    // A type without a data type starts with the project's default; when that is not found either,
    // the ID stays 0 and the fallback below applies.
    if (w.DATATYPEID == 0) {
        if (const TTyp* defaultType = FindDataType(project_.GetDefaultTypeId())) {
            w.SetDataType(*defaultType);
        }
    }
    remembered_.clear();
    const std::vector<const TTyp*> types = DataTypes();
    // Only the defaults are remembered here. The type's own width and scale go into the form and
    // are remembered when ChooseDataType leaves that data type.
    for (const TTyp* type : types) {
        remembered_[type->ID] = {std::to_string(type->DEFAULTLENGTH), std::to_string(type->DEFAULTDECIMAL)};
    }
    const TTyp* current = FindDataType(w.DATATYPEID);
    // An ID that the database's list does not have falls back to the first data type. Without any
    // types the form gets 0, which ValidateAsked reports.
    if (current == nullptr && !types.empty()) {
        current = types.front();
    }
    form_.dataTypeId = current != nullptr ? current->ID : 0;
    form_.name = w.NAME;
    form_.physicalName = w.DICTNAME;
    form_.width = std::to_string(w.LENGTH);
    form_.scale = std::to_string(w.DECIMAL);
    form_.check = w.CHECK;
    form_.defaultValue = w.DEFAULT;
    form_.def = w.DEF;
    form_.def2 = w.DEF2;
    // Shown, if disabled, also where the database has no user types: storing keeps it.
    form_.userType = w.USERDATATYPE;
    form_.description = w.DESCRIPTION;
    form_.notes = w.NOTES;
    loading_ = false;
    // What the dialog showed first: closing without OK asks only when the user changed it.
    Store(false);
    // Taken after Store, so that names trimmed, sizes rewritten or a data type filled in by Load
    // do not count as changes of the user.
    shown_ = std::make_unique<TDict_item>(&project_);
    shown_->Assign(w);
}

DictItemStates DictItemLogic::States() const {
    DictItemStates states;
    // With no such data type both sizes stay hidden, as DictItemStates starts with false.
    if (const TTyp* type = FindDataType(form_.dataTypeId)) {
        states.widthVisible = type->LLENGTH;
        states.scaleVisible = type->LDECIMAL;
    }
    states.checkEnabled = project_.GetAtrCheckSupp();
    states.defaultEnabled = project_.GetAtrDefaultSupp();
    // A user type held where the database takes none stays usable, so that it can be seen and cleared.
    states.userTypeEnabled = project_.GetUserTypeDomainSupp() || !form_.userType.empty() ||
                             (shown_ != nullptr && !IsBlank(shown_->USERDATATYPE));
    states.okAddEnabled = list_ != nullptr;
    return states;
}

void DictItemLogic::ChooseDataType(int32_t dataTypeId) {
    if (dataTypeId == form_.dataTypeId) {
        return;
    }
    // The texts are turned into numbers and back, so an entry that is no integer does not return
    // as typed.
    remembered_[form_.dataTypeId] = {std::to_string(StrToIntSafe(form_.width)),
                                     std::to_string(StrToIntSafe(form_.scale))};
    form_.dataTypeId = dataTypeId;
    // A data type that has no remembered sizes takes over the width and scale now in the form.
    if (auto found = remembered_.find(dataTypeId); found != remembered_.end()) {
        form_.width = found->second.width;
        form_.scale = found->second.scale;
    }
}

void DictItemLogic::NameChanged() {
    if (loading_ || options_.nameAutomationDisabled) {
        return;
    }
    // Equality with the name made from lastName_ means that the physical name was not typed by
    // hand. Once the user gives another one, the test fails and the name is left alone.
    if (form_.physicalName == project_.MakeDictTypeName(lastName_)) {
        form_.physicalName = project_.MakeDictTypeName(form_.name);
    }
    // Moves on even when the physical name did not follow, as the next change is compared with the
    // name shown just before it.
    lastName_ = form_.name;
}

void DictItemLogic::NameLeft() {
    if (options_.nameAutomationDisabled || !IsBlank(form_.physicalName)) {
        return;
    }
    form_.physicalName = project_.MakeDictTypeName(form_.name);
    lastName_ = form_.name;
}

bool DictItemLogic::Store(bool strict) {
    TDict_item& w = *working_;
    int32_t length = StrToIntSafe(form_.width);
    int32_t decimal = StrToIntSafe(form_.scale);
    // Load and MayClose store without strict: they need a copy to compare, not a message, and take
    // what StrToIntSafe makes of the text.
    if (strict) {
        // The width is tested first, so when both texts are wrong the message names Length.
        const char* wrong = !TryStrToInt(form_.width, length)    ? "Length"
                            : !TryStrToInt(form_.scale, decimal) ? "Decimal"
                                                                 : nullptr;
        if (wrong != nullptr) {
            project_.GetPrompt().Ask(Format("%s must be an integer.", wrong), PromptIcon::Error, PromptButtons::Ok);
            return false;
        }
    }
    // The working copy is written only from here on; a refused size leaves it as it was.
    w.NAME = TrimBlanks(form_.name);
    w.DICTNAME = TrimBlanks(form_.physicalName);
    w.DATATYPEID = form_.dataTypeId;
    w.LENGTH = length;
    w.DECIMAL = decimal;
    w.CHECK = form_.check;
    w.DEFAULT = form_.defaultValue;
    w.DEF = form_.def;
    w.DEF2 = form_.def2;
    w.USERDATATYPE = form_.userType;
    w.DESCRIPTION = form_.description;
    w.NOTES = form_.notes;
    return true;
}

// Reads the working copy, not the form, so Store must have run before. The messages are put to the
// user together, and the answer decides whether saving goes on.
bool DictItemLogic::ValidateAsked() {
    const TDict_item& w = *working_;
    StringList messages;
    if (w.DATATYPEID == 0) {
        messages.push_back("Unknown type, internal error");
    }
    if (IsBlank(w.NAME)) {
        messages.push_back("Name is empty");
    }
    std::string typeMessage;
    const TList_typ* types = project_.DataTypes();
    if (types != nullptr && !types->ValidateType(w.DATATYPEID, w.LENGTH, w.DECIMAL, typeMessage)) {
        messages.push_back(TrimRightBlanks(typeMessage));
    }
    return ConfirmSaveDespite(project_.GetPrompt(), std::move(messages), "\r\nAre you sure you want to save it ?");
}

bool DictItemLogic::Ok() {
    if (!Store(true) || !ValidateAsked()) {
        return false;
    }
    accepted_ = true;
    return true;
}

void DictItemLogic::Commit() {
    // A working copy that saves as the type does changes nothing.
    changed_ = mode_ == Mode::New || StoredForm(*working_) != StoredForm(*edited_);
    // A new type counts as changed even when nothing was typed, since it still has to join the
    // list.
    if (!changed_) {
        return;
    }
    edited_->Assign(*working_);
    // The list takes over the object itself, so edited_ keeps pointing at a living type.
    if (mode_ == Mode::New) {
        list_->AddItem(std::move(ownedNew_));
    }
}

bool DictItemLogic::MayClose() {
    if (accepted_) {
        Commit();
        return true;
    }
    // Not strict, so a width that is no integer cannot keep the dialog from closing.
    Store(false);
    if (options_.confirmDiscard && shown_ != nullptr && !shown_->IsEqual(*working_)) {
        if (!ConfirmDiscard(project_.GetPrompt())) {
            return false;
        }
        changed_ = false;
    }
    return true;
}

bool DictItemLogic::OkAndAdd() {
    if (list_ == nullptr || !Store(true) || !ValidateAsked()) {
        return false;
    }
    // Commit marks the list as changed through AddItem for a new type only; an edited one needs
    // this call.
    list_->SetChanged();
    Commit();
    // The next round starts unaccepted: closing it without OK must not commit the blank type.
    mode_ = Mode::New;
    // Commit has moved a former new type out, and in Edit mode there was none, so this assignment
    // destroys nothing.
    ownedNew_ = list_->NewType();
    StartOn(*ownedNew_);
    Load();
    return true;
}

}  // namespace zentaro
