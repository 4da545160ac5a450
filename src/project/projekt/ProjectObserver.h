#pragma once

#include <cstdint>

#include "model/common/SubmodelView.h"

namespace zentaro {

class TSubmodel;

// The window that shows a model, as the model reaches it: scripts and automation clients save
// and close the model through it, operations outside the window ask for the diagram anew, and a
// script's change of a submodel's view setting reaches the diagram. The window's document
// registers itself with its model for its whole life (TProjekt::SetObserver).
class ProjectObserver {
public:
    virtual ~ProjectObserver() = default;

    // Saves as the window's "Save" does; true when saved.
    virtual bool SaveModel() = 0;
    // Closes the window without asking.
    virtual void CloseModel() = 0;
    // Draws the diagram again from the model.
    virtual void RebuildDiagram() = 0;
    // A script stored a new value of that view setting in the submodel; the window decides
    // whether its diagram follows.
    virtual void SubmodelViewChanged(const TSubmodel& submodel, ViewChange change) = 0;
    // The model's modified flag changed, either way (a save by a client clears it too).
    virtual void ModifiedChanged() {}
    // Scripts switch the view as the user does: the entity-relationship diagram of that submodel
    // (an ID no submodel has leaves the submodel shown), or the data-flow diagram at a level (0 the
    // top level, else a process whose inside is drawn; the caller checks that it has one).
    virtual void ShowSubmodel(int32_t /*submodelId*/) {}
    virtual void ShowDfdLevel(int32_t /*level*/) {}
    // The data-flow level shown, 0 for the top level.
    virtual int32_t ShownDfdLevel() const { return 0; }
};

}  // namespace zentaro
