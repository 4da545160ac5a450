#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editors/logic/submodels/SubmodelPlacements.h"

namespace zentaro {

class TProjekt;
class TSubmodel;
class Tsubmod_item;

// The decisions of the submodel list on copies of all the model's submodels and placements (same
// IDs). The editor runs against this list's placements; OK refuses names equal but for case and
// surrounding blanks; Commit then makes the copies the model's submodels and placements. Until
// Commit the model is not touched, so Cancel leaves it as it was.
class SubmodelListLogic : public SubmodelPlacements {
public:
    explicit SubmodelListLogic(TProjekt& project, bool confirmDiscard = true);
    ~SubmodelListLogic() override;
    SubmodelListLogic(const SubmodelListLogic&) = delete;
    SubmodelListLogic& operator=(const SubmodelListLogic&) = delete;

    TProjekt& Project() const { return project_; }
    const std::vector<std::unique_ptr<TSubmodel>>& Submodels() const { return submodels_; }

    // A new submodel for the editor (the model's next ID and display defaults), in no list yet.
    std::unique_ptr<TSubmodel> NewSubmodel() const;
    // Takes a new submodel the editor accepted.
    void Add(std::unique_ptr<TSubmodel> submodel);
    // An editor run on one of the submodels ended; its Changed counts for the list.
    void EditorClosed(bool changed) { changed_ = changed_ || changed; }
    // The main model is refused with "Main view cannot be deleted."; another submodel goes with
    // its placements after "Delete subview %s" was answered Yes. True when it went.
    bool Delete(size_t index);

    // "Duplicate names occure in the list of submodels." keeps the dialog open.
    bool Ok();
    // Whether the working submodels and placements would save otherwise than the model's do.
    bool HasChanges() const;
    // After Ok: the model's submodels and placements become the working ones; modified.
    void Commit();
    // A close without OK: a changed list asks "Discard all the changes ?"; false keeps it open.
    bool MayClose();

    bool Accepted() const { return accepted_; }
    bool Changed() const { return changed_; }

    std::vector<const Tsubmod_item*> Of(int32_t submodelId) const override;
    void Replace(int32_t submodelId, std::vector<std::unique_ptr<Tsubmod_item>> items) override;

private:
    TProjekt& project_;
    bool confirmDiscard_;
    bool accepted_ = false;
    bool changed_ = false;
    std::vector<std::unique_ptr<TSubmodel>> submodels_;
    std::vector<std::unique_ptr<Tsubmod_item>> items_;
};

}  // namespace zentaro
