#pragma once

#include <optional>

#include "diagram/context/DiagramKind.h"

namespace zentaro {

// The popup menus of the diagram window's right click.
enum class DiagramPopup {
    Selected,     // several objects, entity-relationship diagram
    SelectedDfd,  // several objects, data-flow diagram
    Entity,
    TitleBlock,
    Note,
    Relationship,
    Process,
    DataStore,
    Terminator,
    DataFlow,
    Diagram,     // nothing focused, entity-relationship diagram
    DiagramDfd,  // nothing focused, data-flow diagram
};

// The popup of a right click with the pointer: several selected objects, else the focused object's
// kind (graph_kind; none when nothing is focused), else the diagram's own menu.
DiagramPopup ChoosePopup(int selectedCount, std::optional<int> focusedKind, DiagramKind diagram);

}  // namespace zentaro
