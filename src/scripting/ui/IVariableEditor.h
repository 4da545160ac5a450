#pragma once

namespace zentaro {

// The input rows of a script's variables on a scroll area, as the template dialogs use them.
class IVariableEditor {
public:
    virtual ~IVariableEditor() = default;
    // Clear, then one row per variable in list order.
    virtual void BuildControls() = 0;
    // Every control's value into its variable (also done after every change of a control).
    virtual void ReadValues() = 0;
    // Frees every control of the scroll area.
    virtual void Clear() = 0;
};

}  // namespace zentaro
