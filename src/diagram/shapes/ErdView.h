#pragma once

#include <cstdint>

#include "model/objects/TSubmodel.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

// The view options of an ERD diagram that its shapes read at every layout and draw; the diagram
// controller keeps them in step with the shown submodel.
struct ErdViewSettings {
    uint8_t displayLevel = 1;  // 0 entities, 1 primary keys, 2 all keys, 3 attributes
    bool physicalView = false;
    bool displayIndexes = false;
    bool syntaxHighlighting = true;
    bool alignInColumns = false;
    bool fullRoleNames = false;
    bool dictionaryTypes = false;
    bool straightLines = true;
    bool relationshipNames = true;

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
