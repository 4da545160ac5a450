#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "generator/engine/GenerationOptions.h"

namespace zentaro {

class TGeneratorKontejner;
class TProjekt;

// The option boxes of the script generation, in the order the dialog shows them.
enum class GenerationBox {
    Tables,
    DropTable,
    PrimaryKeys,
    Indexes,
    DropIndex,
    ReferentialIntegrity,
    Triggers,
    DropTrigger,
    UserTriggers,
    DropUserTrigger,
    Domains,
    DropDomain,
    DictAsDomain,
    AlternateKeys,
    Procedures,
    DropProcedure,
    Views,
    DropView,
    Roles,
    RolePermissions,
    UserPermissions,
    UsersInRoles,
    BeforeScript,
    AfterScript,
    PkConstraintNames,
    FkConstraintNames,
    Others,
    Count
};
inline constexpr int kGenerationBoxCount = static_cast<int>(GenerationBox::Count);
// The referential actions, each generated declaratively or by trigger.
inline constexpr int kIntegrityComboCount = 10;

// What the "Script Generating" dialog shows and decides, apart from its widgets: the option boxes
// and the ten declarative/trigger choices with what the target database allows, the letter case,
// the file, the submodel and the entities chosen. Loaded from the model; "Default" stores it back.
class GenerationChoices {
public:
    struct Box {
        bool checked = false;
        bool enabled = true;
    };
    struct Entity {
        int32_t id = 0;
        std::string name;
        bool checked = false;
    };

    // The model's stored choices; what its database cannot do is disabled (and for most boxes
    // unchecked); the entity list sorted by name and checked for the stored submodel.
    explicit GenerationChoices(TProjekt& model);

    static std::string Caption(GenerationBox box);
    // In the "&Options" group, which select all, none and invert work on.
    static bool InOptionsGroup(GenerationBox box);

    const Box& Option(GenerationBox box) const { return boxes_[static_cast<size_t>(box)]; }
    // A disabled box keeps its mark.
    void SetOption(GenerationBox box, bool checked);
    void SelectAll() {
        ForEnabledOptions([](Box& b) { b.checked = true; });
    }
    void SelectNone() {
        ForEnabledOptions([](Box& b) { b.checked = false; });
    }
    void InvertOptions() {
        ForEnabledOptions([](Box& b) { b.checked = !b.checked; });
    }

    // true: "Declarative", false: "Trigger".
    bool Declarative(int combo) const { return combos_.at(static_cast<size_t>(combo)).checked; }
    bool ComboEnabled(int combo) const { return combos_.at(static_cast<size_t>(combo)).enabled; }
    void SetDeclarative(int combo, bool declarative) { combos_.at(static_cast<size_t>(combo)).checked = declarative; }
    static std::string ComboName(int combo);

    // 0 as generated, 1 upper case, 2 lower case.
    int32_t NameCase = 0;
    std::string FileName;  // as the model stores it (Windows-1250)
    bool CheckScript = false;

    int32_t SubmodelId() const { return submodelId_; }
    bool SelectedOnly() const { return selectedOnly_; }
    // Each checks the entities anew (CheckEntities).
    void SetSubmodel(int32_t submodelId);
    void SetSelectedOnly(bool selectedOnly);
    // The main view (0): every entity, or with selectedOnly those to generate; a submodel: the
    // entities placed in it, and with selectedOnly only those to generate.
    void CheckEntities(int32_t submodelId, bool selectedOnly);

    const std::vector<Entity>& Entities() const { return entities_; }
    void SetEntityChecked(size_t row, bool checked) { entities_.at(row).checked = checked; }
    void UncheckEntities();
    void InvertEntities();

    // The generator's options: every box as checked (enabled or not) and the ten choices.
    GenerationOptions Options() const;
    // The checked entities into the container in model order, each entity's chosen flag set.
    void FillContainer(TGeneratorKontejner& container) const;
    // "Default": everything into the model's settings; the model becomes modified.
    void SaveAsDefault() const;

private:
    template <class F>
    void ForEnabledOptions(F change) {
        for (int i = 0; i < kGenerationBoxCount; ++i) {
            Box& b = boxes_[static_cast<size_t>(i)];
            if (b.enabled && InOptionsGroup(static_cast<GenerationBox>(i))) {
                change(b);
            }
        }
    }

    TProjekt& model_;
    std::array<Box, kGenerationBoxCount> boxes_{};
    std::array<Box, kIntegrityComboCount> combos_{};
    int32_t submodelId_ = 0;
    bool selectedOnly_ = false;
    std::vector<Entity> entities_;
};

// A new model's generation switches: what a create script needs (tables, keys, indexes, integrity,
// domains, triggers, procedures, views, roles and permissions, the texts before and after, the
// constraint names, "Others") as far as the model's database can do it; no drops. A model that
// already holds dictionary types (read from a database) writes them as domains.
void ApplyGenerationDefaults(TProjekt& model);

}  // namespace zentaro
