/*
 * Works out where the controls of the variable editor go and carries values between variables and
 * controls, without touching a real control. LayOutVariables walks the list with a running y that
 * PlaceRow moves down row by row. ControlStateOf fills the one state field that fits the
 * variable's Kind, and VariableValueOf turns that same field back into a value. The three switches
 * over the kind have to agree, or a control would show one field and save another.
 */
#include "scripting/objects/VariableEditorLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/common/Text.h"
#include "scripting/objects/ScriptValueText.h"

namespace zentaro {

namespace {

// Serves as the left edge, as the margin on either side and as the slack added to a measured
// caption. Check boxes and the first row's top use a plain 20, so a change here has to be made
// there too.
constexpr int kMargin = 20;
constexpr int kNarrowest = 120;

// A caption above its control: the control `gap` below the label; the next row 5 below it. A caption
// wider than the room wraps within it.
void PlaceRow(VariableEditorLayout& layout, int index, const std::string& caption, VariableControl control,
              int controlHeight, int gap, const VariableEditorMetrics& metrics, int& y) {
    int width = metrics.textWidth(caption) + kMargin;
    int height = -1;
    int labelHeight = metrics.labelHeight;
    // Wrapping needs both a limit and a wrappedHeight function. With 300 available and a caption
    // measured at 290, the width of 310 exceeds 260, so the label gets 260 and its wrapped height.
    if (metrics.availableWidth > 0 && metrics.wrappedHeight && width > metrics.availableWidth - 2 * kMargin) {
        // With less than 160 available the room would fall below kNarrowest, so the label keeps
        // 120 and may stick out.
        width = std::max(metrics.availableWidth - 2 * kMargin, kNarrowest);
        height = std::max(metrics.wrappedHeight(caption, width), metrics.labelHeight);
        labelHeight = height;
    }
    layout.places.push_back({index, VariableControl::Label, kMargin, y, width, height});
    layout.places.push_back({index, control, kMargin, y + labelHeight + gap});
    // With y 20, a label of 13, a gap of 3 and an edit of 21, the label sits at 20, the edit at 36
    // and the next row at 62.
    y += controlHeight + labelHeight + gap + 5;
}

// A whole number of 32 bits; 0 for anything else.
int32_t NumberOf(const Variant& value) {
    switch (value.Type()) {
        case VariantType::I2:
        case VariantType::I4:
            return value.AsInt();
        case VariantType::Bool:
            return value.AsBool() ? -1 : 0;
        case VariantType::BStr: {
            const std::string text = TrimBlanks(value.AsString());
            int32_t number = 0;
            const char* end = text.data() + text.size();
            const auto [rest, error] = std::from_chars(text.data(), end, number);
            // from_chars stores 12 for "12x", so the check on rest is what turns such a text into
            // 0. Blank, fractional and overflowing texts give 0 as well.
            return error == std::errc() && rest == end ? number : 0;
        }
        default:
            return 0;
    }
}

std::optional<double> DateOf(const Variant& value) {
    switch (value.Type()) {
        case VariantType::Date:
        case VariantType::R8:
        case VariantType::R4:
            // NaN and infinity are no days, so they leave the field empty. Texts aren't parsed as
            // dates and end up empty too.
            return std::isfinite(value.AsDouble()) ? std::optional<double>(value.AsDouble()) : std::nullopt;
        case VariantType::I2:
        case VariantType::I4:
            return value.AsInt();
        default:
            return std::nullopt;
    }
}

// True, a number other than 0, or the text "true" or of such a number.
bool ReadsAsTrue(const Variant& value) {
    // The word needs its own test because NumberOf gives 0 for it. Of the other texts, "-1" checks
    // the box, while "0" and "yes" don't.
    if (value.Type() == VariantType::BStr && SameTextTrim(value.AsString(), "true")) {
        return true;
    }
    return NumberOf(value) != 0;
}

}  // namespace

VariableEditorLayout LayOutVariables(const TTemplateVariableList& variables, const VariableEditorMetrics& metrics) {
    VariableEditorLayout layout;
    int y = 20;
    for (int i = 0; i < variables.Count(); ++i) {
        const TTemplateVariable& variable = *variables.GetItem(i);
        switch (variable.Kind) {
            case TTemplateVariable::kText:
                PlaceRow(layout, i, variable.Caption, VariableControl::Edit, metrics.editHeight, 3, metrics, y);
                break;
            case TTemplateVariable::kBoolean:
                // A check box carries its own caption, so it gets one place instead of two. It
                // doesn't wrap, and the next row follows without the 5 that PlaceRow adds.
                layout.places.push_back(
                    {i, VariableControl::CheckBox, 20, y, metrics.textWidth(variable.Caption) + 20});
                y += metrics.checkBoxHeight;
                break;
            case TTemplateVariable::kInteger:
                PlaceRow(layout, i, variable.Caption, VariableControl::SpinEdit, metrics.spinEditHeight, 5, metrics, y);
                break;
            case TTemplateVariable::kDate:
                PlaceRow(layout, i, variable.Caption, VariableControl::DateEdit, metrics.dateEditHeight, 3, metrics, y);
                break;
            case TTemplateVariable::kChoice:
                PlaceRow(layout, i, variable.Caption, VariableControl::ComboBox, metrics.comboBoxHeight, 3, metrics, y);
                break;
            default:
                break;
        }
    }
    layout.nextTop = y;
    return layout;
}

VariableControlState ControlStateOf(const TTemplateVariable& variable, const DateFormatter& dates) {
    VariableControlState state;
    const Variant& value = variable.Value;
    switch (variable.Kind) {
        case TTemplateVariable::kText:
            // An object's text form would call into the script; it shows as empty.
            state.text = value.Type() == VariantType::Dispatch ? std::string() : ScriptValueText(value, dates);
            break;
        case TTemplateVariable::kBoolean:
            state.checked = ReadsAsTrue(value);
            break;
        case TTemplateVariable::kInteger:
            state.number = NumberOf(value);
            break;
        case TTemplateVariable::kDate:
            state.date = DateOf(value);
            break;
        case TTemplateVariable::kChoice:
            // Only an I4 value within the items selects one: with three items, 2 selects the last,
            // while 3 or the text "1" leaves the default of -1.
            if (value.Type() == VariantType::I4 && value.AsInt() >= -1 &&
                value.AsInt() < static_cast<int32_t>(variable.Items.size())) {
                state.selected = value.AsInt();
            }
            break;
        default:
            break;
    }
    return state;
}

std::optional<Variant> VariableValueOf(uint8_t kind, const VariableControlState& state) {
    switch (kind) {
        case TTemplateVariable::kText:
            return Variant::FromString(state.text);
        case TTemplateVariable::kBoolean:
            return Variant::FromBool(state.checked);
        case TTemplateVariable::kInteger:
            return Variant::FromI4(state.number);
        case TTemplateVariable::kDate:
            // An empty date field gives an empty Variant, which differs from the nullopt for an
            // unknown kind: the first is a value, the second means there is nothing to write.
            // TVariables::Put ignores an empty value, so the old date stays if the result is
            // stored that way.
            return state.date ? Variant::FromDate(*state.date) : Variant();
        case TTemplateVariable::kChoice:
            // Nothing selected is written as -1, which TVariables::SelectedItem reads as no item.
            return Variant::FromI4(state.selected);
        default:
            return std::nullopt;
    }
}

}  // namespace zentaro
