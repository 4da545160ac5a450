#pragma once

#include <cstdint>

#include "model/common/SubmodelView.h"
#include "model/objects/TSubmodel.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

// The view options of an ERD diagram that its shapes read at every layout and draw; the diagram
// controller keeps them in step with the shown submodel.
struct ErdViewSettings {
    DisplayLevel displayLevel = DisplayLevel::PrimaryKeys;
    ViewFlags flags{ViewFlag::AttributeHighlighting, ViewFlag::StraightLines, ViewFlag::RelationshipNames};

    bool On(ViewFlag flag) const { return flags[flag]; }
    bool operator==(const ErdViewSettings&) const = default;
};

// The submodel's stored options as view settings.
ErdViewSettings ViewSettingsOf(const TSubmodel& submodel);

// What the shapes of one ERD diagram share: the model they show and the view options.
struct ErdView {
    explicit ErdView(TProjekt& model) : project(model) {}

    TProjekt& project;
    ErdViewSettings settings;
};

}  // namespace zentaro
