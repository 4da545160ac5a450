#pragma once

namespace zentaro {

class tgraphcontext2;

// The focused relationship's or data flow's break points removed, in the model as well: a
// relationship's in its placement in the shown submodel, else its own. False (nothing changed)
// when no line is focused.
bool RemoveBreakPoints(tgraphcontext2& controller);

// The enabled items of the popup of the focused data-flow object.
struct DfdPopupStates {
    bool masterProcess = false;     // a process that is no image
    bool image = false;             // a data store or terminator that repeats one of another level
    bool disconnectSource = false;  // both ends attached and no image process at the FROM end
    bool disconnectTarget = false;  // the same for the TO end
};
DfdPopupStates PopupStatesOfFocused(const tgraphcontext2& controller);

// The focused flow's end detached (the model's rules decide); the model is marked modified and
// its level drawn anew. False when nothing changed.
bool DisconnectFlowEnd(tgraphcontext2& controller, bool fromEnd);

}  // namespace zentaro
