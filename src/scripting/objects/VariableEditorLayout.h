#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/automation/Variant.h"
#include "model/objects/TTemplateVariable.h"

namespace zentaro {

class DateFormatter;

// The controls of the script variables' editor.
enum class VariableControl : uint8_t { Label, Edit, CheckBox, SpinEdit, DateEdit, ComboBox };

// What the editor measured: the heights of its controls in its font and the width of a text.
struct VariableEditorMetrics {
    int labelHeight = 0;
    int editHeight = 0;
    int checkBoxHeight = 0;
    int spinEditHeight = 0;
    int dateEditHeight = 0;
    int comboBoxHeight = 0;
    std::function<int(const std::string& text)> textWidth;
    // The room for the rows with their margins of 20 either side, 0 for no limit; a caption wider
    // than that wraps to the lines that wrappedHeight measures at the width given.
    int availableWidth = 0;
    std::function<int(const std::string& text, int width)> wrappedHeight;
};

// Where one control goes; width -1 leaves the control its own width.
struct VariableControlPlace {
    int variable = 0;  // index in the list
    VariableControl control = VariableControl::Label;
    int left = 0;
    int top = 0;
    int width = -1;
    int height = -1;  // -1: the control's own height
};

struct VariableEditorLayout {
    std::vector<VariableControlPlace> places;
    int nextTop = 0;  // below the last row
};

// One row per variable in list order, from the top 20 at the left 20; kinds without a control
// take no room. A caption too wide for the room wraps, so that nothing needs scrolling sideways.
VariableEditorLayout LayOutVariables(const TTemplateVariableList& variables, const VariableEditorMetrics& metrics);

// What a variable's control shows, and what the user left in it.
struct VariableControlState {
    std::string text;            // edit
    bool checked = false;        // check box
    int32_t number = 0;          // spin edit
    std::optional<double> date;  // date edit (an OLE day); none: the empty field
    int32_t selected = -1;       // combo box; -1: nothing selected
};

// The state a control starts in. A value the control cannot show gives its empty state.
VariableControlState ControlStateOf(const TTemplateVariable& variable, const DateFormatter& dates);
// The value the control writes back to a variable of the kind; none for kinds without a control.
std::optional<Variant> VariableValueOf(uint8_t kind, const VariableControlState& state);

}  // namespace zentaro
