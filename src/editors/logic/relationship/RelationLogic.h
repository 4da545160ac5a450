#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editors/logic/relationship/IntegrityActions.h"

namespace zentaro {

class TProjekt;
class TRelace;

// What the relationship dialog's controls hold. A combo index of -1 is an unselected combo: the
// stored code was one the combo cannot show, and it stays unless the user picks an entry.
struct RelationForm {
    std::string name;
    int type = 0;              // 0 identifying, 1 non-identifying, 2 informative
    int parentPartiality = 0;  // 0 mandatory, 1 optional
    int childPartiality = 0;
    std::string cardinality;
    int parentKey = 0;  // index into ParentKeys()
    std::string constraintName;
    int parentUpdate = 0;  // "None", "Restrict", "Cascade", "Set NULL", "Set default"
    int parentDelete = 0;
    int childInsert = 0;  // "None", "Restrict"
    int childUpdate = 0;
    std::array<int, kGenerationActionCount> generation{};  // "Default", "Declarative", "Trigger"
    bool generate = true;
    std::string description;
    std::string notes;
};

struct RelationStates {
    // Hidden when the database supports neither declarative integrity nor triggers.
    bool integrityPageVisible = false;
    bool cardinalityEnabled = false;
    // Only non-identifying and informative relationships choose it.
    bool parentPartialityEnabled = false;
    std::array<bool, kGenerationActionCount> generationEnabled{};
};

// One entry of "Linking method": the primary key, a unique attribute or an alternate key.
struct ParentKeyEntry {
    std::string caption;
    uint8_t keyType = 0;
    int32_t objectId = 0;
};

// One row of the key grid: a parent attribute and the child attribute migrated from it.
struct KeyPairRow {
    std::string parentName;
    std::string childName;  // role-qualified
};

struct RelationOptions {
    bool confirmDiscard = true;
};

// The decisions of the relationship dialog: a working copy of the relationship, filled into the
// form, read back, validated and given to the relationship on OK. The keys are never migrated
// here; the caller does that after an accepted edit.
class RelationLogic {
public:
    RelationLogic(TProjekt& project, TRelace& relation, RelationOptions options = {});
    ~RelationLogic();
    RelationLogic(const RelationLogic&) = delete;
    RelationLogic& operator=(const RelationLogic&) = delete;

    void Load();
    RelationForm& Form() { return form_; }
    RelationStates States() const;
    const std::vector<ParentKeyEntry>& ParentKeys() const { return parentKeys_; }
    // "Default (Declarative)" or "Default (Trigger)" by the model's own flag of the action.
    std::string DefaultCaption(int action) const;

    // The kind chosen: identifying makes the parent mandatory.
    void ChooseType(int type);
    // The model's current migration of this relationship; empty unless the form's kind carries
    // keys.
    std::vector<KeyPairRow> KeyRows() const;
    // "1 : 0 .. " and the like, before the cardinality edit.
    std::string CardinalityPrefix() const;

    // Stores and validates; false (messages shown in one error box) keeps the dialog open.
    bool Ok();
    // The close: an accepted dialog gives the copy to the relationship and marks the model
    // modified (a copy that still saves as the relationship does leaves both untouched and the
    // dialog unchanged); otherwise a copy that differs from what was first shown asks "Discard
    // all the changes ?", and No keeps the dialog open.
    bool MayClose();

    bool Accepted() const { return accepted_; }
    bool Changed() const { return changed_; }
    TRelace& WorkingCopy() const { return *working_; }
    std::string ParentName() const;
    std::string ChildName() const;

private:
    void Store();
    std::vector<std::string> Validate() const;
    void FillParentKeys();

    TProjekt& project_;
    TRelace& edited_;
    RelationOptions options_;
    std::unique_ptr<TRelace> working_;
    std::unique_ptr<TRelace> shown_;
    RelationForm form_;
    std::vector<ParentKeyEntry> parentKeys_;
    bool accepted_ = false;
    bool changed_ = false;
};

}  // namespace zentaro
