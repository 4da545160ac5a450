#pragma once

namespace zentaro {

// How a model asks the diagram window that shows it to act. The diagram editor implements it
// (doing nothing while it holds no window); whoever creates a window for a model creates the
// proxy first and hands it to the model, which owns it.
class TProxyDesign {
public:
    virtual ~TProxyDesign() = default;

    // Saves the model through its window; true when it was saved.
    virtual bool Save() = 0;
    // Closes the window without asking.
    virtual void Close() = 0;
    // Draws the diagram again from the model.
    virtual void Rebuild() = 0;
};

}  // namespace zentaro
