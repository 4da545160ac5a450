/*
 * Edits one relationship through a form and a working copy. Load fills the form from the copy, and
 * Store writes the form back into it; neither touches the relationship itself. Ok stores,
 * validates and merely records acceptance, and MayClose then assigns the copy to the relationship
 * and marks the model modified if something differs. Load must run before Store, Ok or an
 * unaccepted MayClose, because it builds the parent key list that Store indexes.
 */
#include "editors/logic/relationship/RelationLogic.h"

#include <cctype>

#include "model/base/StoredForm.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "project/editing/ModelEditing.h"
#include "shell/logic/config/IntegrityChoice.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

namespace {

// The partiality value that CardinalityPrefix shows as "0"; other values show as "1".
constexpr uint8_t kOptional = 1;

// A stored code stays while its combo is unselected.
int32_t ChosenCode(int index, int32_t stored, int32_t (*codeOf)(int)) {
    return index < 0 ? stored : codeOf(index);
}

// Accepts exactly one character after trimming, an ASCII letter or "*". The unsigned cast keeps
// std::isalpha defined for bytes above 127, and the range test stops a locale from accepting them
// as letters.
bool IsCardinalityLetter(const std::string& text) {
    const std::string trimmed = TrimBlanks(text);
    if (trimmed.size() != 1) {
        return false;
    }
    const unsigned char c = static_cast<unsigned char>(trimmed[0]);
    return c == '*' || (c < 0x80 && std::isalpha(c) != 0);
}

}  // namespace

RelationLogic::RelationLogic(TProjekt& project, TRelace& relation, RelationOptions options)
    : project_(project), edited_(relation), options_(options), working_(std::make_unique<TRelace>(&project)) {
    working_->Assign(relation);
}

RelationLogic::~RelationLogic() = default;

std::string RelationLogic::ParentName() const {
    const TEntita* parent = project_.Entities.FindById(working_->PARENTENTITYID);
    return parent != nullptr ? parent->NAME : std::string();
}

std::string RelationLogic::ChildName() const {
    const TEntita* child = project_.Entities.FindById(working_->CHILDENTITYID);
    return child != nullptr ? child->NAME : std::string();
}

// The order fixes the combo indexes: the primary key is always entry 0, then come the parent's
// unique attributes, then its alternate keys.
void RelationLogic::FillParentKeys() {
    parentKeys_.clear();
    parentKeys_.push_back({"Primary Key", TRelace::kPrimaryKey, 0});
    const int32_t parentId = working_->PARENTENTITYID;
    for (const TAtribut* attribute : project_.Attributes.Items()) {
        if (attribute->ENTITYID == parentId && attribute->UNIQUE) {
            // A named constraint is shown with its attribute: constraint "UQ1" on attribute "code"
            // gives "UQ1( code )".
            std::string caption = IsBlank(attribute->UNIQUECONSTRAINT)
                                      ? attribute->NAME
                                      : attribute->UNIQUECONSTRAINT + "( " + attribute->NAME + " )";
            parentKeys_.push_back({std::move(caption), TRelace::kUniqueAttribute, attribute->ID});
        }
    }
    for (const TAlterKey* key : project_.AlterKeys.Items()) {
        if (key->ENTITYID == parentId) {
            parentKeys_.push_back({key->NAME, TRelace::kAlternateKey, key->ID});
        }
    }
}

void RelationLogic::Load() {
    const TRelace& w = *working_;
    form_.name = w.NAME;
    form_.description = w.DESCRIPTION;
    form_.notes = w.NOTES;
    form_.generate = w.GENERATE;
    form_.type = w.TYPE;
    form_.parentPartiality = w.PARCIALITYPARENT;
    form_.childPartiality = w.PARCIALITYCHILD;
    // A negative number stands for an unspecified count: -1 is shown as "N", 5 as "5".
    form_.cardinality = w.CARDINALITYNVALUE < 0 ? "N" : std::to_string(w.CARDINALITYNVALUE);
    for (int i = 0; i < kGenerationActionCount; ++i) {
        form_.generation[i] = GenerationShown(w.*kGenerationActions[i].choice);
    }
    form_.parentUpdate = ParentIntegrityShown(w.PARENTUPDATEINTEGRITY);
    form_.parentDelete = ParentIntegrityShown(w.PARENTDELETEINTEGRITY);
    form_.childInsert = ChildIntegrityShown(w.CHILDINSERTINTEGRITY);
    form_.childUpdate = ChildIntegrityShown(w.CHILDUPDATEINTEGRITY);
    form_.constraintName = w.FKCONSTRAINT;
    FillParentKeys();
    // The primary key entry is the fallback, so the search starts at 1. A stored key that no
    // longer matches an entry is shown as the primary key.
    form_.parentKey = 0;
    for (size_t i = 1; i < parentKeys_.size(); ++i) {
        if (parentKeys_[i].keyType == w.KEYTYPE && parentKeys_[i].objectId == w.ATTRIBUTEKEYID) {
            form_.parentKey = static_cast<int>(i);
        }
    }
    // What the dialog showed first: closing without OK asks only when the user changed it.
    Store();
    // The snapshot is taken after Store, so what the round trip through the form normalises is no
    // user change. A stored cardinality of -5, for example, is shown as "N" and comes back as -1
    // in both copies.
    shown_ = std::make_unique<TRelace>(&project_);
    shown_->Assign(*working_);
}

RelationStates RelationLogic::States() const {
    RelationStates states;
    states.integrityPageVisible = project_.GetDRISupp() || project_.GetTriggerSupp();
    states.cardinalityEnabled = project_.GetCardinalitySupp();
    // Read from the form, not the working copy, so the answer follows ChooseType at once, before
    // anything is stored.
    states.parentPartialityEnabled = form_.type != TRelace::kIdentifying;
    for (int i = 0; i < kGenerationActionCount; ++i) {
        states.generationEnabled[i] = (project_.*kGenerationActions[i].supported)();
    }
    return states;
}

// The action is a row of kGenerationActions and is not checked, so it must lie from 0 to
// kGenerationActionCount - 1.
std::string RelationLogic::DefaultCaption(int action) const {
    return project_.Integrity.*kGenerationActions[action].modelDefault ? "Default (Declarative)" : "Default (Trigger)";
}

void RelationLogic::ChooseType(int type) {
    form_.type = type;
    // An identifying relationship cannot have an optional parent, so the value is forced to 0
    // while States disables the control. Switching back to another type does not restore the
    // earlier value.
    if (type == TRelace::kIdentifying) {
        form_.parentPartiality = 0;
    }
}

std::vector<KeyPairRow> RelationLogic::KeyRows() const {
    std::vector<KeyPairRow> rows;
    // The other types show no key pairs. The type comes from the form, but the pairs below come
    // from the model's attributes, so a type chosen in the dialog migrates nothing yet.
    if (form_.type != TRelace::kIdentifying && form_.type != TRelace::kNonIdentifying) {
        return rows;
    }
    const int32_t relationId = working_->ID;
    for (const TAtribut* attribute : project_.Attributes.Items()) {
        if (attribute->ENTITYID != working_->CHILDENTITYID) {
            continue;
        }
        // Zero means that the attribute does not belong to this relationship. The main reference
        // takes precedence; among the extra ones the last match wins, so an attribute gives at
        // most one row.
        int32_t parentKeyId = 0;
        if (attribute->RELATIONFKID == relationId) {
            parentKeyId = attribute->ATTRFKID;
        } else {
            for (const ForeignKeyRef& extra : attribute->ExtraForeignKeys) {
                if (extra.relationId == relationId) {
                    parentKeyId = extra.attrId;
                }
            }
        }
        if (const TAtribut* parentKey = parentKeyId != 0 ? project_.Attributes.FindById(parentKeyId) : nullptr) {
            rows.push_back({parentKey->NAME, attribute->GetRoleQualifiedName()});
        }
    }
    return rows;
}

// The parent's side comes first: an optional parent with a mandatory child gives "0 : 1 .. ", to
// be followed by the cardinality itself.
std::string RelationLogic::CardinalityPrefix() const {
    std::string prefix = form_.parentPartiality == kOptional ? "0" : "1";
    prefix += " : ";
    prefix += form_.childPartiality == kOptional ? "0" : "1";
    prefix += " .. ";
    return prefix;
}

void RelationLogic::Store() {
    TRelace& w = *working_;
    w.NAME = form_.name;
    w.TYPE = static_cast<uint8_t>(form_.type);
    w.PARCIALITYPARENT = static_cast<uint8_t>(form_.parentPartiality);
    w.PARCIALITYCHILD = static_cast<uint8_t>(form_.childPartiality);
    int32_t cardinality = -1;
    // Text that is no number is stored as -1, so "N", "M" and "*" all come back as "N". Invalid
    // text ends up the same way, which is why Validate looks at the form.
    w.CARDINALITYNVALUE = TryStrToInt(form_.cardinality, cardinality) ? cardinality : -1;
    // Throws when the list is still empty or the index is out of range, including -1, which
    // becomes a huge unsigned position.
    const ParentKeyEntry& key = parentKeys_.at(form_.parentKey);
    w.KEYTYPE = key.keyType;
    w.ATTRIBUTEKEYID = key.objectId;
    w.FKCONSTRAINT = form_.constraintName;
    w.PARENTUPDATEINTEGRITY =
        static_cast<uint8_t>(ChosenCode(form_.parentUpdate, w.PARENTUPDATEINTEGRITY, ParentIntegrityCode));
    w.PARENTDELETEINTEGRITY =
        static_cast<uint8_t>(ChosenCode(form_.parentDelete, w.PARENTDELETEINTEGRITY, ParentIntegrityCode));
    w.CHILDINSERTINTEGRITY =
        static_cast<uint8_t>(ChosenCode(form_.childInsert, w.CHILDINSERTINTEGRITY, ChildIntegrityCode));
    w.CHILDUPDATEINTEGRITY =
        static_cast<uint8_t>(ChosenCode(form_.childUpdate, w.CHILDUPDATEINTEGRITY, ChildIntegrityCode));
    for (int i = 0; i < kGenerationActionCount; ++i) {
        // An unselected combo keeps the stored method, so a value the list cannot show survives
        // the dialog.
        if (form_.generation[i] >= 0) {
            w.*kGenerationActions[i].choice = static_cast<uint8_t>(form_.generation[i]);
        }
    }
    w.GENERATE = form_.generate;
    w.DESCRIPTION = form_.description;
    w.NOTES = form_.notes;
}

// The type checks read the working copy and so need a Store first. The cardinality check reads the
// form's text, since the stored number no longer tells bad input from "N".
std::vector<std::string> RelationLogic::Validate() const {
    const TRelace& w = *working_;
    std::vector<std::string> messages;
    if (w.TYPE == TRelace::kIdentifying) {
        // Both ends being the same entity is reported by itself. Otherwise an identifying path
        // that already leads from the child to the parent would be closed into a loop by this
        // relationship.
        if (w.PARENTENTITYID == w.CHILDENTITYID) {
            messages.push_back("Self relationship cannot be identifying");
        } else if (IdentifyingPathExists(project_, w.CHILDENTITYID, w.PARENTENTITYID, w.ID)) {
            messages.push_back("Recursive relationship");
        }
    }
    int32_t cardinality = 0;
    if (TryStrToInt(form_.cardinality, cardinality)) {
        // Zero passes despite the wording of the message: "0" and "12" are accepted, "-3" is
        // refused here, and "NN" fails the letter test below.
        if (cardinality < 0) {
            messages.push_back("Cardinality must contain positive numbers only");
        }
    } else if (!IsCardinalityLetter(form_.cardinality)) {
        messages.push_back("Cardinality must contain positive numbers or char \"N\" only");
    }
    return messages;
}

// On refusal the working copy keeps the stored input, but the relationship is untouched and
// accepted_ stays false, so the user can correct the form and try again.
bool RelationLogic::Ok() {
    Store();
    const std::vector<std::string> messages = Validate();
    if (!messages.empty()) {
        project_.GetPrompt().Ask(TrimRightBlanks(JoinLines(messages)), PromptIcon::Error, PromptButtons::Ok);
        return false;
    }
    accepted_ = true;
    return true;
}

bool RelationLogic::MayClose() {
    if (accepted_) {
        // A working copy that saves as the relationship does changes nothing.
        changed_ = StoredForm(*working_) != StoredForm(edited_);
        // The write-back happens here and not in Ok, so an accepted dialog that never asks
        // MayClose leaves the relationship unchanged.
        if (changed_) {
            edited_.Assign(*working_);
            project_.SetModified(true);
        }
        return true;
    }
    // Takes the current input into the working copy so that it can be compared with the snapshot.
    // The relationship itself is not written on this path.
    Store();
    // The order matters: the question comes last, so the user sees it only when confirmation is
    // wanted and the input differs from what was first shown.
    return !options_.confirmDiscard || shown_ == nullptr || shown_->IsEqual(*working_) ||
           ConfirmDiscard(project_.GetPrompt());
}

}  // namespace zentaro
