/*
 * Lists one submodel's relationship placements as text lines with check marks and writes the marks
 * back on demand. The constructor gathers and sorts the lines, SetVisible edits only the lines,
 * and Apply copies them into the model's placements. Each line keeps a raw pointer to its
 * placement, so the placements must outlive this object.
 */
#include "editors/logic/submodels/RelationVisibility.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "model/objects/TSubmodel.h"
#include "model/objects/Tsubmod_item.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

RelationVisibility::RelationVisibility(TProjekt& project, const TSubmodel& submodel) {
    for (Tsubmod_item* item : project.SubmodelItems.Items()) {
        if (item->OBJECTTYPE != Tsubmod_item::kRelation || item->SUBMODELID != submodel.ID) {
            continue;
        }
        const TRelace* relation = project.Relations.FindById(item->OBJECTID);
        if (relation == nullptr) {
            continue;
        }
        const TEntita* parent = project.Entities.FindById(relation->PARENTENTITYID);
        const TEntita* child = project.Entities.FindById(relation->CHILDENTITYID);
        const std::string text =
            Format("%s (  %s  -<  %s  )", relation->NAME.c_str(), parent != nullptr ? parent->NAME.c_str() : "",
                   child != nullptr ? child->NAME.c_str() : "");
        lines_.push_back({item, text, item->Visible});
    }
    std::ranges::stable_sort(lines_, [](const RelationVisibilityLine& a, const RelationVisibilityLine& b) {
        return cp1250::CompareText(a.text, b.text) < 0;
    });
}

void RelationVisibility::SetVisible(size_t line, bool visible) {
    if (line < lines_.size()) {
        lines_[line].visible = visible;
        // Set even when the mark already had this value; only Apply compares it with the
        // placement.
        pending_ = true;
    }
}

void RelationVisibility::Apply() {
    for (const RelationVisibilityLine& line : lines_) {
        // The comparison must come before the write below, and an earlier Apply that changed
        // something keeps changed_ true.
        changed_ = changed_ || line.item->Visible != line.visible;
        line.item->Visible = line.visible;
    }
    pending_ = false;
}

}  // namespace zentaro
