/*
 * Edits one attribute through three objects: edited_ is the target, working_ receives the form
 * through Store, and shown_ is working_ as first loaded. Load must run before the other steps,
 * since it fills the form, the type choices and the remembered sizes. Ok only stores, validates
 * and marks the dialog accepted; edited_ is written by Commit, which MayClose and OkAndAdd call.
 * In New mode ownedNew_ holds the attribute until Commit hands it to the owner.
 */
#include "editors/logic/attribute/AttributeLogic.h"

#include <algorithm>

#include "editors/logic/attribute/AttributeOwner.h"
#include "editors/logic/columns/WorkingLists.h"
#include "editors/logic/common/ConfirmSave.h"
#include "model/base/StoredForm.h"
#include "model/lists/TList_typ.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

// Direct mode has no owner, which is why OkAndAdd refuses here.
AttributeLogic::AttributeLogic(TProjekt& project, TAtribut& attribute, std::string entityName, AttributeOptions options)
    : project_(project), owner_(nullptr), options_(options), mode_(Mode::Direct), entityName_(std::move(entityName)) {
    StartOn(attribute);
}

AttributeLogic::AttributeLogic(TProjekt& project, AttributeOwner& owner, AttributeOptions options)
    : project_(project), owner_(&owner), options_(options), mode_(Mode::New), entityName_(owner.Entity().TABLENAME) {
    // NewAttribute reads the entity through owner_, so the owner must be set first, as the
    // initializer list does.
    ownedNew_ = NewAttribute();
    StartOn(*ownedNew_);
}

AttributeLogic::AttributeLogic(TProjekt& project, TAtribut& attribute, AttributeOwner& owner, AttributeOptions options)
    : project_(project), owner_(&owner), options_(options), mode_(Mode::Edit), entityName_(owner.Entity().TABLENAME) {
    StartOn(attribute);
}

AttributeLogic::~AttributeLogic() = default;

std::unique_ptr<TAtribut> AttributeLogic::NewAttribute() const {
    std::unique_ptr<TAtribut> attribute = project_.Attributes.NewTypedItem();
    // Needs an owner: it is called only by the New constructor and by OkAndAdd after its null
    // test.
    attribute->ENTITYID = owner_->Entity().ID;
    return attribute;
}

// Points the logic at another attribute but leaves form_ and shown_ alone, so Load has to follow.
// edited_ does not own the attribute, which must stay alive meanwhile.
void AttributeLogic::StartOn(TAtribut& attribute) {
    edited_ = &attribute;
    working_ = CopyOf(attribute, &project_);
    const TRelace* relation = project_.Relations.FindById(attribute.RELATIONFKID);
    // If the relation is not found, the key stays unlocked and the attribute counts as a
    // non-identifying foreign key.
    keyLocked_ = attribute.IsForeignKey() && relation != nullptr && relation->TYPE == TRelace::kIdentifying;
}

const TTyp* AttributeLogic::FindDataType(int32_t id) const {
    const TList_typ* list = project_.DataTypes();
    // An ID of 0 or less stands for no type, and the project may have no type list at all; both
    // give null.
    return list != nullptr && id > 0 ? list->FindById(id) : nullptr;
}

const TDict_item* AttributeLogic::FindDictType(int32_t id) const {
    return id > 0 ? project_.DictTypes.FindById(id) : nullptr;
}

bool AttributeLogic::IsForeignKey() const {
    return working_->IsForeignKey();
}

void AttributeLogic::RefillTypes() {
    choices_.clear();
    if (const TList_typ* types = project_.DataTypes()) {
        for (const TTyp* type : types->Items()) {
            choices_.push_back({type->NAME, type->ID, 0});
            // A type met for the first time starts on its defaults.
            remembered_.try_emplace(type->ID,
                                    Sizes{std::to_string(type->DEFAULTLENGTH), std::to_string(type->DEFAULTDECIMAL)});
        }
    }
    for (const TDict_item* type : project_.DictTypes.Items()) {
        choices_.push_back({type->NAME, 0, type->ID});
    }
    // The sort is stable, so a data type stays ahead of a dictionary type of the same name. Load
    // takes the first entry when the attribute's own type is not found.
    std::stable_sort(choices_.begin(), choices_.end(),
                     [](const AttributeTypeChoice& a, const AttributeTypeChoice& b) { return a.name < b.name; });
}

void AttributeLogic::Load() {
    loading_ = true;
    TAtribut& w = *working_;
    // Only the working copy gets the default type. The snapshot is taken later, so this alone does
    // not raise the discard question.
    if (w.DATATYPEID == 0 && w.DICTTYPEID == 0) {
        if (const TTyp* type = FindDataType(project_.GetDefaultTypeId())) {
            w.DATATYPEID = type->ID;
            w.LENGTH = type->DEFAULTLENGTH;
            w.DECIMAL = type->DEFAULTDECIMAL;
        }
    }
    // Must come before RefillTypes, which keeps entries that exist. Otherwise sizes typed for the
    // previous attribute would carry over after OkAndAdd.
    remembered_.clear();
    RefillTypes();
    form_ = {};
    // A data type that is found wins; an ID that no longer leads to a type falls through to the
    // dictionary type, then to the first choice.
    if (FindDataType(w.DATATYPEID) != nullptr) {
        form_.dataTypeId = w.DATATYPEID;
    } else if (FindDictType(w.DICTTYPEID) != nullptr) {
        form_.dictTypeId = w.DICTTYPEID;
    } else if (!choices_.empty()) {
        form_.dataTypeId = choices_.front().dataTypeId;
        form_.dictTypeId = choices_.front().dictTypeId;
    }
    form_.name = w.NAME;
    form_.columnName = w.COLNAME;
    form_.length = std::to_string(w.LENGTH);
    form_.scale = std::to_string(w.DECIMAL);
    form_.key = w.PK;
    form_.notNull = w.NOTNULL;
    form_.unique = w.UNIQUE;
    form_.uniqueConstraint = w.UNIQUECONSTRAINT;
    form_.defaultValue = w.DEFAULT;
    form_.overrideDefault = w.OVERRIDEDEFAULT;
    form_.defaultConstraint = w.DEFAULTCONSTRAINT;
    form_.check = w.CHECK;
    form_.overrideCheck = w.OVERRIDECHECK;
    form_.checkConstraint = w.CHECKCONSTRAINT;
    form_.roleName = w.ROLENAME;
    form_.imported = w.Migrated;
    form_.def = w.DEF;
    form_.def2 = w.DEF2;
    form_.userType = w.USERDATATYPE;
    form_.description = w.DESCRIPTION;
    form_.notes = w.NOTES;
    lastName_ = w.NAME;
    // Called here for its erasing, once the form is complete. Values the database cannot express
    // are gone before the snapshot, so losing them does not count as a change by the user.
    UpdateTypeControls();
    loading_ = false;
    // What the dialog showed first: closing without OK asks only when the user changed it.
    Store();
    shown_ = CopyOf(w, &project_);
}

AttributeControls AttributeLogic::UpdateTypeControls() {
    AttributeTypeInput in;
    in.dictType = FindDictType(form_.dictTypeId);
    // A dictionary type takes precedence; the data type is looked up only without one.
    in.dataType = in.dictType == nullptr ? FindDataType(form_.dataTypeId) : nullptr;
    in.supported = AttributeCapabilities::Of(project_);
    in.foreignKey = !working_->IsForeignKey() ? ForeignKeyKind::None
                    : keyLocked_              ? ForeignKeyKind::Identifying
                                              : ForeignKeyKind::NonIdentifying;
    in.key = form_.key;
    in.synchronization = project_.SYNCHRONIZATION;
    in.overrideDefault = form_.overrideDefault;
    in.overrideCheck = form_.overrideCheck;
    // Held since loading too: a field the user just cleared stays usable.
    in.userTypeHeld = !form_.userType.empty() || (shown_ != nullptr && !IsBlank(shown_->USERDATATYPE));
    const AttributeControls c = TypeControls(in);
    auto erase = [](const AttributeControlState& state, auto& value) {
        if (state.cleared) {
            // Gives false for a box and an empty text for an edit. This changes the form itself,
            // so the next Store writes the emptied value.
            value = {};
        }
    };
    // These seven are the controls that TypeControls can mark as cleared; another one would need
    // its own line here.
    erase(c.notNull, form_.notNull);
    erase(c.defaultValue, form_.defaultValue);
    erase(c.overrideDefault, form_.overrideDefault);
    erase(c.check, form_.check);
    erase(c.overrideCheck, form_.overrideCheck);
    erase(c.checkConstraint, form_.checkConstraint);
    erase(c.defaultConstraint, form_.defaultConstraint);
    return c;
}

std::string AttributeLogic::DictTypeText() const {
    const TDict_item* type = FindDictType(form_.dictTypeId);
    return type != nullptr ? project_.FormatDictType(*type, working_->IsForeignKey()) : "";
}

std::string AttributeLogic::ParentText() const {
    const TAtribut& w = *working_;
    if (!w.IsForeignKey()) {
        return "";
    }
    // A foreign key to A with an extra one to B gives "Parent - A,B".
    std::string parents = project_.GetEntityName(w.ENTITYFKID);
    for (const ForeignKeyRef& extra : w.ExtraForeignKeys) {
        parents += "," + project_.GetEntityName(extra.entityId);
    }
    return "Parent - " + parents;
}

void AttributeLogic::ChooseType(int32_t dataTypeId, int32_t dictTypeId) {
    // Without this return, choosing the same type again would replace a length that is not a
    // number with the type's default while the user is still typing.
    if (dataTypeId == form_.dataTypeId && dictTypeId == form_.dictTypeId) {
        return;
    }
    if (const TTyp* left = form_.dictTypeId == 0 ? FindDataType(form_.dataTypeId) : nullptr) {
        Sizes& sizes = remembered_[left->ID];
        int32_t value = 0;
        // A length of "30" is remembered as typed, while "3x" is not a number and the type's
        // default is kept instead. A type without a length leaves its entry alone, because the
        // form's text then belongs to an earlier type.
        if (left->LLENGTH) {
            sizes.length = TryStrToInt(form_.length, value) ? form_.length : std::to_string(left->DEFAULTLENGTH);
        }
        if (left->LDECIMAL) {
            sizes.scale = TryStrToInt(form_.scale, value) ? form_.scale : std::to_string(left->DEFAULTDECIMAL);
        }
    }
    // A dictionary type sets the data type to 0, so the form never holds both.
    form_.dataTypeId = dictTypeId == 0 ? dataTypeId : 0;
    form_.dictTypeId = dictTypeId;
    if (const TTyp* chosen = form_.dictTypeId == 0 ? FindDataType(form_.dataTypeId) : nullptr) {
        const Sizes& sizes = remembered_[chosen->ID];
        // A type that takes no length leaves the form's text as it was; the same goes for the
        // scale.
        if (chosen->LLENGTH) {
            form_.length = sizes.length;
        }
        if (chosen->LDECIMAL) {
            form_.scale = sizes.scale;
        }
    }
}

void AttributeLogic::KeyClicked() {
    // Works one way only: unchecking the key leaves Not null as it is.
    if (!loading_ && form_.key && AttributeCapabilities::Of(project_).keyNotNull) {
        form_.notNull = true;
    }
}

void AttributeLogic::NameChanged() {
    if (loading_ || options_.nameAutomationDisabled) {
        return;
    }
    // The column name follows only while it equals the rule's result for the previous name. A name
    // typed by hand breaks the match and stays, yet lastName_ still moves on.
    if (form_.columnName == project_.MakeColumnName(lastName_, entityName_)) {
        form_.columnName = project_.MakeColumnName(form_.name, entityName_);
    }
    lastName_ = form_.name;
}

void AttributeLogic::NameLeft() {
    if (!options_.nameAutomationDisabled && IsBlank(form_.columnName)) {
        ApplyColumnRule();
    }
}

void AttributeLogic::ApplyColumnRule() {
    form_.columnName = project_.MakeColumnName(form_.name, entityName_);
    // Brings lastName_ in step with the applied rule, so NameChanged recognises the column name
    // and follows it again.
    lastName_ = form_.name;
}

// Copies the form into the working copy only. Ok, MayClose and OkAndAdd call it before they read
// working_, which would otherwise miss the latest input.
void AttributeLogic::Store() {
    TAtribut& w = *working_;
    w.NAME = form_.name;
    w.DATATYPEID = form_.dictTypeId == 0 ? form_.dataTypeId : 0;
    w.DICTTYPEID = form_.dictTypeId;
    w.COLNAME = form_.columnName;
    w.LENGTH = StrToIntSafe(form_.length);
    w.DECIMAL = StrToIntSafe(form_.scale);
    w.NOTNULL = form_.notNull;
    w.UNIQUE = form_.unique;
    w.DEFAULT = form_.defaultValue;
    w.DEFAULTCONSTRAINT = form_.defaultConstraint;
    w.OVERRIDEDEFAULT = form_.overrideDefault;
    w.OVERRIDECHECK = form_.overrideCheck;
    w.CHECK = form_.check;
    w.CHECKCONSTRAINT = form_.checkConstraint;
    w.UNIQUECONSTRAINT = form_.uniqueConstraint;
    w.DEF = form_.def;
    w.DEF2 = form_.def2;
    w.USERDATATYPE = form_.userType;
    w.ROLENAME = form_.roleName;
    w.DESCRIPTION = form_.description;
    w.NOTES = form_.notes;
    // The key box as loaded leaves the key flags alone: a key the model made (by migration, or
    // read from a database) is not forced by an OK.
    if (form_.key != w.PK) {
        // With a key loaded as true and the box untouched, neither call runs. When the box did
        // change, a key locked by an identifying relation still gets no forced mark.
        if (!keyLocked_) {
            w.SetForcedPK(form_.key);
        }
        w.SetPK(form_.key);
    }
    w.Migrated = form_.imported;
}

// Expects Store to have run: most checks read the working copy, but number texts are checked in
// the form, since the copy holds only the converted values.
bool AttributeLogic::ValidateAsked() {
    const TAtribut& w = *working_;
    StringList messages;
    if (const TTyp* dataType = w.DICTTYPEID == 0 ? FindDataType(w.DATATYPEID) : nullptr) {
        // Stored as 0, which the limits below may still accept.
        int32_t value = 0;
        if (dataType->LLENGTH && !TryStrToInt(form_.length, value)) {
            messages.push_back("Length \"" + form_.length + "\" is not a number.");
        }
        if (dataType->LDECIMAL && !TryStrToInt(form_.scale, value)) {
            messages.push_back("Scale \"" + form_.scale + "\" is not a number.");
        }
    }
    int32_t length = w.LENGTH;
    int32_t decimal = w.DECIMAL;
    // A dictionary type brings its own length and scale, so those are checked in place of the
    // attribute's.
    if (w.DICTTYPEID != 0) {
        int32_t dataTypeId = 0;
        project_.DictTypes.GetDictTypeDef(w.DICTTYPEID, dataTypeId, length, decimal);
    }
    std::string message;
    const TTyp* type = project_.GetDataType(w.DATATYPEID, w.DICTTYPEID);
    if (type != nullptr && !type->ValidateLengthScale(length, decimal, message)) {
        messages.push_back(TrimRightBlanks(message));
    }
    if (IsBlank(w.NAME)) {
        messages.push_back("Attribute name is empty.");
    }
    if (IsBlank(w.COLNAME)) {
        messages.push_back("Column name is empty.");
    }
    if (w.PK && !w.NOTNULL && AttributeCapabilities::Of(project_).keyNotNull) {
        messages.push_back("Key attribut must be NOT NULL.");
    }
    if (const ttyp_sady* definition = project_.TypeSet();
        definition != nullptr && !definition->CheckAttributeName(w.COLNAME, message)) {
        messages.push_back(message);
    }
    // The problems do not refuse the input by themselves; the user's answer decides.
    return ConfirmSaveDespite(project_.GetPrompt(), std::move(messages), "Are you sure you want to save it?");
}

// A true result has not changed the edited attribute yet: the write follows when MayClose sees
// accepted_.
bool AttributeLogic::Ok() {
    Store();
    if (!ValidateAsked()) {
        return false;
    }
    accepted_ = true;
    return true;
}

void AttributeLogic::Commit() {
    // A working copy that saves as the attribute does changes nothing.
    changed_ = mode_ == Mode::New || StoredForm(*working_) != StoredForm(*edited_);
    if (!changed_) {
        return;
    }
    edited_->Assign(*working_);
    // Filled only when empty, so a rename keeps the column name that was last propagated: with "A"
    // recorded and "B" entered, it stays "A".
    if (edited_->LastPropagated.COLNAME.empty()) {
        edited_->LastPropagated.COLNAME = edited_->COLNAME;
    }
    // The values must be assigned before the handover, so that the owner receives the finished
    // attribute.
    if (mode_ == Mode::New) {
        owner_->AddAttribute(std::move(ownedNew_));
    }
}

bool AttributeLogic::MayClose() {
    if (accepted_) {
        Commit();
        return true;
    }
    // Stores first so that the comparison sees what is in the form now. A blank name closes
    // without asking, and so does a dialog with confirmDiscard off.
    Store();
    if (options_.confirmDiscard && shown_ != nullptr && !shown_->IsEqual(*working_) && !IsBlank(working_->NAME)) {
        return ConfirmDiscard(project_.GetPrompt());
    }
    return true;
}

bool AttributeLogic::OkAndAdd() {
    if (owner_ == nullptr) {
        return false;
    }
    owner_->SetChanged();
    Store();
    if (!ValidateAsked()) {
        return false;
    }
    const Mode was = mode_;
    Commit();
    // In Edit mode the owner already has the attribute, so its grid is refilled to show the new
    // values; in New mode Commit has passed the attribute to AddAttribute instead.
    if (was == Mode::Edit) {
        owner_->FillAttributeGrid();
    }
    // The next round starts unaccepted: closing it without OK must not add the blank attribute.
    mode_ = Mode::New;
    ownedNew_ = NewAttribute();
    // StartOn moves edited_ and working_ to the blank attribute, and Load then renews the form,
    // the sizes and shown_. In this order a later close compares with the new attribute and not
    // with the one just saved.
    StartOn(*ownedNew_);
    Load();
    return true;
}

}  // namespace zentaro
