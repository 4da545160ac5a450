#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentaro {

class SubmodelPlacements;
class TEntita;
class TProjekt;
class TSubmodel;
class Tsubmod_item;

// One line of the editor's entity list.
struct SubmodelEntityLine {
    TEntita* entity;
    std::string name;
    bool checked;
};

// The decisions of the submodel editor on a working copy of one submodel and working copies of
// its placements (same IDs): the name, grid and display settings are written into Working() by
// the dialog; the entity lines, sorted by name, say which entities the submodel places.
//
// OK refuses a blank name; otherwise Commit gives the edited submodel the settings and the
// caller's placement list the submodel's new placements: an unchecked entity loses its placement
// and those of its relationships, a newly checked one gets a placement at the entity's position
// in its colour, a kept one stays as it was. The main model (ID 0) places every entity itself,
// so its name and entity lines are not used and its placements are not touched.
class SubmodelEditLogic {
public:
    // preselection: entity IDs whose lines alone are checked. insideList: the submodel list's
    // OK marks the model modified, not this editor's.
    SubmodelEditLogic(TProjekt& project, SubmodelPlacements& placements, TSubmodel& edited,
                      std::optional<std::vector<int32_t>> preselection = std::nullopt, bool insideList = false,
                      bool confirmDiscard = true);
    ~SubmodelEditLogic();
    SubmodelEditLogic(const SubmodelEditLogic&) = delete;
    SubmodelEditLogic& operator=(const SubmodelEditLogic&) = delete;

    TSubmodel& Working() const { return *working_; }
    bool IsMainModel() const;

    const std::vector<SubmodelEntityLine>& Lines() const { return lines_; }
    void SetChecked(size_t line, bool checked);
    // "S", "D" and "I".
    void CheckAll();
    void UncheckAll();
    void InvertAll();

    // "Submodel name is empty." keeps the dialog open; true when it may close accepted. The editor
    // counts as changed unless its settings and placements would save as they do.
    bool Ok();
    // After an accepted Ok that changed something: the settings and placements go to the
    // caller's submodel and list.
    void Commit();
    // A close without OK: asks "Discard all the changes ?" when the settings differ or a line
    // was changed; false keeps the dialog open.
    bool MayClose();

    bool Accepted() const { return accepted_; }
    bool Changed() const { return changed_; }

private:
    void StoreEntities();
    bool SavesAsItWas() const;
    const Tsubmod_item* EntityItem(int32_t entityId) const;

    TProjekt& project_;
    SubmodelPlacements& placements_;
    TSubmodel& edited_;
    std::unique_ptr<TSubmodel> working_;
    std::vector<std::unique_ptr<Tsubmod_item>> items_;
    std::vector<SubmodelEntityLine> lines_;
    bool insideList_;
    bool confirmDiscard_;
    bool accepted_ = false;
    bool changed_ = false;
};

}  // namespace zentaro
