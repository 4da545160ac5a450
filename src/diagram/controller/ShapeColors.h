#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zentaro {

class TGraph_Base;
class tgraphcontext2;

// What a colour command of the diagram colours: the focused object of a kind, or the selection.
enum class ColorTarget {
    Entity,
    Relationship,
    Note,
    Process,
    DataStore,
    Terminator,
    DataFlow,
    Selection,
    DfdSelection
};

// The colour the dialog starts with: a placement's colour before its object's, white for a note
// without placement and for the selections. None when the focused object is not of the kind (or
// its model object is gone): the command then does nothing.
std::optional<uint32_t> StartingColor(const tgraphcontext2& controller, ColorTarget target);

// The confirmed colour written where the command writes it: a placement, else the object together
// with its placements or images that still had its old colour. The model is marked modified and
// the view repainted.
void ApplyColor(tgraphcontext2& controller, ColorTarget target, uint32_t color);

// The focused object and every listed one, each once.
std::vector<TGraph_Base*> SelectedShapes(const tgraphcontext2& controller);

}  // namespace zentaro
