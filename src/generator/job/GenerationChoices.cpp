/*
 * Holds the choices for generating a script: which objects to write, how referential integrity is
 * declared, and which entities take part. Two tables tie a box or combo to a model setting, a
 * generation option and a database capability, and the loops over them do the loading, exporting
 * and storing. Construction copies the model's settings into working state, and the setters change
 * only that copy. Options and FillContainer then hand the state to the generator, while
 * SaveAsDefault writes it back to the model. The model is held by reference, so it must outlive
 * the object.
 */
#include "generator/job/GenerationChoices.h"

#include <algorithm>
#include <unordered_set>

#include "generator/engine/TGeneratorKontejner.h"
#include "model/common/Cp1250.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

using Capability = bool (CapabilityFlags::*)();

// One option box: its caption, the model setting it loads from and stores to, the option it feeds,
// the capability that enables it (none: always enabled), whether a missing capability also clears
// it, and whether a new model's create script has it.
struct BoxRule {
    // The ampersand in some captions marks the keyboard shortcut letter, and Caption returns it
    // unstripped.
    const char* caption;
    bool GenerationSwitches::*setting;
    bool GenerationOptions::*option;
    Capability capability;
    // Read only by the constructor. False for "Alternate Keys" alone, which keeps the model's
    // check mark even while its box is disabled.
    bool clearedWhenDisabled;
    // False for three boxes: user-defined datatypes as domains and the two constraint name boxes.
    bool inOptionsGroup;
    // False for the drop boxes, since a new database has nothing to drop, and for datatypes as
    // domains, which ApplyGenerationDefaults treats separately.
    bool createScript;
};

// Row order is part of the contract: GenerationBox values are cast to indexes into this table, and
// boxes_ runs parallel to it. Adding or moving a row means changing the enum and
// kGenerationBoxCount with it. A row too few would still compile, leaving a last rule with a null
// caption and null member pointers.
constexpr std::array<BoxRule, kGenerationBoxCount> kBoxes = {{
    {"&Tables", &GenerationSwitches::LTABLESGENER, &GenerationOptions::LTABLEGENER, nullptr, true, true, true},
    {"&Drop table", &GenerationSwitches::LDROPTABLESGENER, &GenerationOptions::LDROPTABLEGENER, nullptr, true, true,
     false},
    {"Primary Keys", &GenerationSwitches::LPKGENER, &GenerationOptions::LPKGENER, nullptr, true, true, true},
    {"&Indexes", &GenerationSwitches::LINDEXESGENER, &GenerationOptions::LINDEXGENER, nullptr, true, true, true},
    {"Drop i&ndex", &GenerationSwitches::LDROPINDEXESGENER, &GenerationOptions::LDROPINDEXGENER, nullptr, true, true,
     false},
    {"&Referential Integrity", &GenerationSwitches::LDRIGENER, &GenerationOptions::LREFINTEGGENER,
     &CapabilityFlags::GetDRISupp, true, true, true},
    {"Tri&ggers for Ref.Integr.", &GenerationSwitches::LTRIGGERSGENER, &GenerationOptions::LTRIGGERSGENER,
     &CapabilityFlags::GetTriggerSupp, true, true, true},
    {"Drop trigger", &GenerationSwitches::LDROPTRIGGERSGENER, &GenerationOptions::LDROPTRIGGERGENER,
     &CapabilityFlags::GetTriggerSupp, true, true, false},
    {"User-defined Triggers", &GenerationSwitches::LTRIGGERSUSERGENER, &GenerationOptions::LTRIGGERSUSERGENER, nullptr,
     true, true, true},
    {"Drop user-def. trigger", &GenerationSwitches::DropUserTriggersGener, &GenerationOptions::LDROPTRIGGERSLISTGENER,
     nullptr, true, true, false},
    {"Domains", &GenerationSwitches::LDOMAINSGENER, &GenerationOptions::LDOMAINGENER, &CapabilityFlags::GetDomainSupp,
     true, true, true},
    {"Drop domain", &GenerationSwitches::LDROPDOMAINSGENER, &GenerationOptions::LDROPDOMAINGENER,
     &CapabilityFlags::GetDomainSupp, true, true, false},
    {"User-defined datatypes as domains", &GenerationSwitches::LDICTASDOMAINSGENER, &GenerationOptions::LDICTASDOMAINS,
     &CapabilityFlags::GetDomainSupp, true, false, false},
    {"Alternate Keys", &GenerationSwitches::LALTERKEYGENER, &GenerationOptions::LALTERKEYSGENER,
     &CapabilityFlags::GetAlterKeySupp, false, true, true},
    {"Procedures", &GenerationSwitches::LPROCEDURESGENER, &GenerationOptions::LPROCEDURESGENER,
     &CapabilityFlags::GetProceduresSupp, true, true, true},
    {"Drop procedure", &GenerationSwitches::DropProceduresGener, &GenerationOptions::LDROPPROCEDURESGENER,
     &CapabilityFlags::GetProceduresSupp, true, true, false},
    {"Views", &GenerationSwitches::LVIEWSGENER, &GenerationOptions::LVIEWSGENER, &CapabilityFlags::GetViewsSupp, true,
     true, true},
    {"Drop view", &GenerationSwitches::DropViewsGener, &GenerationOptions::LDROPVIEWSGENER,
     &CapabilityFlags::GetViewsSupp, true, true, false},
    {"Roles", &GenerationSwitches::RolesGener, &GenerationOptions::LROLEGENER, &CapabilityFlags::GetRoleSupp, true,
     true, true},
    {"Roles permissions", &GenerationSwitches::RolePermissGener, &GenerationOptions::LROLEPERMISSGENER,
     &CapabilityFlags::GetPermissRoleToObjectSupp, true, true, true},
    {"Users permissions", &GenerationSwitches::UserPermissGener, &GenerationOptions::LUSERPERMISSGENER,
     &CapabilityFlags::GetPermissUserToObjectSupp, true, true, true},
    {"Users in roles", &GenerationSwitches::UsersInRolesGener, &GenerationOptions::LUSERTOROLEGENER,
     &CapabilityFlags::GetPermissUserToRoleSupp, true, true, true},
    {"Insertions before script", &GenerationSwitches::LSCRIPTBEFOREGENER, &GenerationOptions::LBEFORESCRIPT, nullptr,
     true, true, true},
    {"Insertions after script", &GenerationSwitches::LSCRIPTAFTERGENER, &GenerationOptions::LAFTERSCRIPT, nullptr, true,
     true, true},
    {"Generate primary key constraint names", &GenerationSwitches::LPKASCONSTRAINTGENER,
     &GenerationOptions::LPKASCONSTRAINT, &CapabilityFlags::GetConstraintPkSupp, true, false, true},
    {"Generate foreign key constraint names", &GenerationSwitches::LFKASCONSTRAINTGENER,
     &GenerationOptions::LFKASCONSTRAINT, &CapabilityFlags::GetConstraintFkSupp, true, false, true},
    {"Others", &GenerationSwitches::LENTITYOTHERSGENER, &GenerationOptions::LENTITYOTHERS, nullptr, true, true, true},
}};

// Unlike a box rule, this always has a capability, which the constructor calls without a null
// check, so a new row must supply one.
struct ComboRule {
    const char* name;
    bool IntegrityGeneration::*setting;
    bool GenerationOptions::*option;
    Capability capability;
};

// Indexed by the plain combo number that ComboName takes, and parallel to combos_, so rows must
// keep their positions.
constexpr std::array<ComboRule, kIntegrityComboCount> kCombos = {{
    {"Parent update restrict", &IntegrityGeneration::LDRIPARUPDRESTRICT, &GenerationOptions::LPARUPDRESTDEKL,
     &CapabilityFlags::GetDriParUpdRestrictSupp},
    {"Parent update cascade", &IntegrityGeneration::LDRIPARUPDCASCADE, &GenerationOptions::LPARUPDCASCDEKL,
     &CapabilityFlags::GetDriParUpdCascadeSupp},
    {"Parent update set NULL", &IntegrityGeneration::LDRIPARUPDSETNULL, &GenerationOptions::LPARUPDSETNULLDEKL,
     &CapabilityFlags::GetDriParUpdSetNullSupp},
    {"Parent update set default", &IntegrityGeneration::LDRIPARUPDSETDEFAULT, &GenerationOptions::LPARUPDSETDEFAULTDEKL,
     &CapabilityFlags::GetDriParUpdSetDefaultSupp},
    {"Parent delete restrict", &IntegrityGeneration::LDRIPARDELRESTRICT, &GenerationOptions::LPARDELRESTDEKL,
     &CapabilityFlags::GetDriParDelRestrictSupp},
    {"Parent delete cascade", &IntegrityGeneration::LDRIPARDELCASCADE, &GenerationOptions::LPARDELCASCDEKL,
     &CapabilityFlags::GetDriParDelCascadeSupp},
    {"Parent delete set NULL", &IntegrityGeneration::LDRIPARDELSETNULL, &GenerationOptions::LPARDELSETNULLDEKL,
     &CapabilityFlags::GetDriParDelSetNullSupp},
    {"Parent delete set default", &IntegrityGeneration::LDRIPARDELSETDEFAULT, &GenerationOptions::LPARDELSETDEFAULTDEKL,
     &CapabilityFlags::GetDriParDelSetDefaultSupp},
    {"Child insert restrict", &IntegrityGeneration::LDRICHILDINSRESTRICT, &GenerationOptions::LCHILDINSRESTDEKL,
     &CapabilityFlags::GetDriChildInsRestrictSupp},
    {"Child update restrict", &IntegrityGeneration::LDRICHILDUPDRESTRICT, &GenerationOptions::LCHILDUPDRESTDEKL,
     &CapabilityFlags::GetDriChildUpdRestrictSupp},
}};

}  // namespace

// Loads the working state in dependent steps: the submodel must be settled and the entity rows
// filled before CheckEntities can run. The model is taken non-const because the capability getters
// are not const members.
GenerationChoices::GenerationChoices(TProjekt& model)
    : NameCase(model.NameCase),
      FileName(model.SCRIPTFILENAME),
      model_(model),
      submodelId_(model.GenerSubmodelId),
      selectedOnly_(model.SelectedOnly) {
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        const BoxRule& rule = kBoxes[i];
        Box& box = boxes_[i];
        box.checked = model.Generation.*rule.setting;
        box.enabled = rule.capability == nullptr || (model.*rule.capability)();
        if (!box.enabled && rule.clearedWhenDisabled) {
            // Example: a model with LDOMAINSGENER true whose database has no domains gets
            // "Domains" disabled and unchecked. Options then reports false, and a later
            // SaveAsDefault stores that false in the model.
            box.checked = false;
        }
    }
    for (size_t i = 0; i < kCombos.size(); ++i) {
        // The check mark is kept even when the capability is missing, so Options can report true
        // for a disabled combo.
        combos_[i].checked = model.Integrity.*kCombos[i].setting;
        combos_[i].enabled = (model.*kCombos[i].capability)();
    }
    // The stored id may name a submodel that no longer exists. The first submodel replaces it, or
    // 0 when the model has none, and CheckEntities reads 0 as no submodel limit.
    if (model.Submodels.FindById(submodelId_) == nullptr) {
        const TSubmodel* first = model.Submodels.Count() > 0 ? model.Submodels.GetItem(0) : nullptr;
        submodelId_ = first != nullptr ? first->ID : 0;
    }
    for (const TEntita* entity : model.Entities.Items()) {
        entities_.push_back({entity->ID, entity->NAME, !selectedOnly_ || entity->GENERATE});
    }
    // Upper-casing makes the order ignore case: "alpha" comes before "Beta", though by raw
    // character codes "B" (66) would precede "a" (97). Names that differ only in case keep their
    // model order because the sort is stable.
    std::stable_sort(entities_.begin(), entities_.end(), [](const Entity& a, const Entity& b) {
        return cp1250::UpperCase(a.name) < cp1250::UpperCase(b.name);
    });
    // Only here does the submodel narrow the initial checks. Without the selected-only setting,
    // the rows start checked whatever submodel is stored.
    if (selectedOnly_) {
        CheckEntities(submodelId_, selectedOnly_);
    }
}

// Overwrites every box setting of the model, so earlier choices are lost and the drop settings
// become false. The integrity settings stay as they are, and SetModified is not called here.
void ApplyGenerationDefaults(TProjekt& model) {
    // Where the database makes domains, the columns of a dictionary type name the domain made of it
    // (also one read from a database) instead of repeating its type, default and check.
    for (const BoxRule& rule : kBoxes) {
        const bool wanted = rule.createScript || rule.setting == &GenerationSwitches::LDICTASDOMAINSGENER;
        // A missing capability always gives false here, even for "Alternate Keys", whose
        // clearedWhenDisabled flag is not consulted.
        model.Generation.*rule.setting = wanted && (rule.capability == nullptr || (model.*rule.capability)());
    }
}

std::string GenerationChoices::Caption(GenerationBox box) {
    return kBoxes.at(static_cast<size_t>(box)).caption;
}

bool GenerationChoices::InOptionsGroup(GenerationBox box) {
    return kBoxes.at(static_cast<size_t>(box)).inOptionsGroup;
}

// A negative number becomes a huge index in the cast, so at() throws std::out_of_range for it just
// as for one past the end.
std::string GenerationChoices::ComboName(int combo) {
    return kCombos.at(static_cast<size_t>(combo)).name;
}

// Does not look at the enabled flag, so a caller can check a box whose capability is missing, and
// Options will pass that on.
void GenerationChoices::SetOption(GenerationBox box, bool checked) {
    boxes_.at(static_cast<size_t>(box)).checked = checked;
}

void GenerationChoices::SetSubmodel(int32_t submodelId) {
    submodelId_ = submodelId;
    CheckEntities(submodelId_, selectedOnly_);
}

void GenerationChoices::SetSelectedOnly(bool selectedOnly) {
    selectedOnly_ = selectedOnly;
    CheckEntities(submodelId_, selectedOnly_);
}

// Recomputes every row from the model, so check marks set by hand or by InvertEntities are lost
// whenever the submodel or the selected-only choice changes.
void GenerationChoices::CheckEntities(int32_t submodelId, bool selectedOnly) {
    for (Entity& row : entities_) {
        const TEntita* entity = model_.Entities.FindById(row.id);
        // Rows hold ids rather than pointers, so an entity removed from the model since
        // construction is simply not found and its row is unchecked.
        const bool chosen = entity != nullptr && (!selectedOnly || entity->GENERATE);
        // Testing for 0 first skips the item lookup. With any other id, an entity needs an item of
        // kind kEntity in that submodel to be checked.
        const bool placed = submodelId == 0 ||
                            model_.SubmodelItems.FindSubmodelItem(row.id, Tsubmod_item::kEntity, submodelId) != nullptr;
        row.checked = chosen && placed;
    }
}

void GenerationChoices::UncheckEntities() {
    for (Entity& row : entities_) {
        row.checked = false;
    }
}

void GenerationChoices::InvertEntities() {
    for (Entity& row : entities_) {
        row.checked = !row.checked;
    }
}

// Only options named in the two tables are set; the others keep the defaults of GenerationOptions.
// NameCase and FileName are not carried over, so a caller reads them from this object.
GenerationOptions GenerationChoices::Options() const {
    GenerationOptions options;
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        options.*kBoxes[i].option = boxes_[i].checked;
    }
    for (size_t i = 0; i < kCombos.size(); ++i) {
        options.*kCombos[i].option = combos_[i].checked;
    }
    return options;
}

// Although const, this writes to the model's entities through the held reference.
void GenerationChoices::FillContainer(TGeneratorKontejner& container) const {
    container.Clear();
    // Collecting the ids first lets the loop below follow the model's entity order, not the
    // alphabetical order of the rows.
    std::unordered_set<int32_t> checked;
    for (const Entity& row : entities_) {
        if (row.checked) {
            checked.insert(row.id);
        }
    }
    for (TEntita* entity : model_.Entities.Items()) {
        // Set for unchecked entities too, so a true left from an earlier run is reset.
        entity->SelectedForGeneration = checked.count(entity->ID) > 0;
        if (entity->SelectedForGeneration) {
            container.Add(*entity);
        }
    }
}

void GenerationChoices::SaveAsDefault() const {
    // Only a value that differs from the model's marks the model modified.
    bool changed = false;
    // Generic because it serves the bool settings as well as the file name, the name case and the
    // submodel id.
    const auto store = [&changed](auto& setting, const auto& value) {
        if (setting != value) {
            setting = value;
            changed = true;
        }
    };
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        store(model_.Generation.*kBoxes[i].setting, boxes_[i].checked);
    }
    for (size_t i = 0; i < kCombos.size(); ++i) {
        store(model_.Integrity.*kCombos[i].setting, combos_[i].checked);
    }
    store(model_.SCRIPTFILENAME, FileName);
    store(model_.NameCase, NameCase);
    store(model_.SelectedOnly, selectedOnly_);
    // Holds the replacement id if the constructor had to pick one, so saving without any user
    // change can still mark the model modified.
    store(model_.GenerSubmodelId, submodelId_);
    if (changed) {
        model_.SetModified(true);
    }
}

}  // namespace zentaro
