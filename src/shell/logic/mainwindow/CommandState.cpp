/*
 * Derives the state of menu items, toolbar controls and the diagram window's own menu from a
 * snapshot of the program, and translates zoom text and wheel turns into decisions. UpdateCommands
 * starts with an empty result, sets what depends on a diagram or child window being there, and
 * hands the rest to ApplyDesign or ApplyNoDesign; unavailable commands are switched off at the
 * end. The steps write into the same object, so where two touch one control the later one wins. A
 * state that no step sets stays empty and leaves its control as it is.
 */
#include "shell/logic/mainwindow/CommandState.h"

#include <charconv>
#include <cstdlib>
#include <initializer_list>

namespace zentaro {

namespace {

using enum Command;

void SetEnabled(CommandStates& states, std::initializer_list<Command> commands, bool on) {
    for (Command command : commands) {
        states[command].enabled = on;
    }
}

void SetChecked(CommandStates& states, std::initializer_list<Command> commands, bool on) {
    for (Command command : commands) {
        states[command].checked = on;
    }
}

// Every control of the toolbar.
void EnableToolbar(CommandStates& states, Toolbar toolbar, bool on) {
    for (const CommandInfo& info : AllCommands()) {
        if (info.toolbar == toolbar) {
            states[info.command].enabled = on;
        }
    }
}

// The button of the tool code is pressed and the others of its groups released; a code without a
// button leaves the buttons as they are.
void SyncToolButtons(CommandStates& states, ToolCode tool) {
    // Finding the code first matters, because the loop below would release all tool buttons for a
    // code without one.
    bool known = false;
    for (const ToolButton& button : ToolButtons()) {
        known = known || button.tool == tool;
    }
    if (!known) {
        return;
    }
    // ToolCode::Pointer has a button for each diagram kind, so both are pressed together.
    for (const ToolButton& button : ToolButtons()) {
        states[button.button].checked = button.tool == tool;
    }
}

void ApplyDesign(CommandStates& states, const ActiveDesignState& d) {
    const bool erd = d.diagramKind == DiagramKind::Erd;
    const bool dfd = d.diagramKind == DiagramKind::Dfd;
    EnableToolbar(states, Toolbar::ErdObjects, erd);
    EnableToolbar(states, Toolbar::DisplayMode, erd);
    EnableToolbar(states, Toolbar::Submodels, erd);
    EnableToolbar(states, Toolbar::DfdObjects, dfd);

    // Saving needs a project with its database definition; without them the items keep their state.
    if (d.hasProject && d.hasDefinition) {
        SetEnabled(states, {BtnSaveModel, Save, SaveAs, Export}, true);
        states.design.insertIntoVersionManager = true;
    }

    // Aligning needs at least two selected objects.
    EnableToolbar(states, Toolbar::Align, d.selectionCount > 1);
    const bool selection = d.selectionCount > 0;
    if (dfd) {
        EnableToolbar(states, Toolbar::Edit, false);
        // The popup items are not set here and so keep their state.
        states.design.cut = states.design.copy = states.design.paste = false;
    } else {
        states.design.paste = !d.clipboardEmpty;
        states[BtnPaste].enabled = !d.clipboardEmpty;
        states.design.cut = states.design.copy = selection;
        states.design.popupCut = states.design.popupCopy = selection;
        SetEnabled(states, {BtnCopy, BtnCut}, selection);
    }

    states.zoom = d.zoom;
    // The order must follow the values of DisplayLevel, since the loop compares by index.
    const std::array<Command, 4> levels{LevelEntities, LevelPrimaryKeys, LevelAllKeys, LevelAttributes};
    for (size_t i = 0; i < levels.size(); ++i) {
        states[levels[i]].checked = d.displayLevel == static_cast<DisplayLevel>(i);
    }
    SetChecked(states, {BtnEntityRelationshipDiagram, ModelTypeErd}, erd);
    SetChecked(states, {BtnDataFlowDiagram, ModelTypeDfd}, dfd);
    for (const ViewSwitch& item : ViewSwitches()) {
        states[item.command].checked = d.flags[item.flag];
    }
    SetChecked(states, {BtnOverviewTree, OverviewTree}, d.overviewTree);
    SyncToolButtons(states, d.tool);
}

// Zoom and the checked marks of commands are left empty on this path, so those controls stay as
// they are.
void ApplyNoDesign(CommandStates& states) {
    EnableToolbar(states, Toolbar::ErdObjects, false);
    EnableToolbar(states, Toolbar::DisplayMode, false);
    EnableToolbar(states, Toolbar::Submodels, false);
    EnableToolbar(states, Toolbar::DfdObjects, false);
    SetEnabled(states, {BtnSaveModel, Save, SaveAs, Export}, false);
    states.clearSubmodels = true;
    EnableToolbar(states, Toolbar::Align, false);
    SetEnabled(states, {BtnPaste, BtnCopy, BtnCut}, false);
}

}  // namespace

CommandStates UpdateCommands(const ProgramState& state) {
    CommandStates states;
    const bool d = state.design.has_value();

    // Buttons of the Files toolbar are named one by one, since EnableToolbar would also switch
    // BtnNewModel and BtnOpenModel.
    SetEnabled(states,
               {Print, ExportToImage, Patterns, HtmlReport, RtfReport, ModelTypeMenu, BtnDictionary, BtnPrint,
                BtnModelProperties, BtnRtfReport, BtnHtmlReport, BtnExplorer, BtnGenerateScript, BtnModelVerification,
                BtnOverviewTree},
               d);
    // Closing and arranging windows needs windows, whatever their kind.
    SetEnabled(states, {Close}, d || state.hasActiveChild);
    SetEnabled(states, {Tile, Cascade, ArrangeIcons, MinimizeAll, CloseAll}, state.hasChildWindows);
    EnableToolbar(states, Toolbar::ColorsAndFonts, d);
    EnableToolbar(states, Toolbar::ModelType, d);
    SetEnabled(
        states,
        {BackgroundColor, DisplayLevelMenu, Font, OverviewTree, StraightLines, Shadow, PhysicalView, DisplayIndexes,
         RelationshipNames, FullRoleNames, AttributeHighlighting, AlignInColumns, DictionaryTypes},
        d);
    if (d) {
        ApplyDesign(states, *state.design);
    } else {
        ApplyNoDesign(states);
    }

    states.toolbarItemChecked = state.toolbarVisible;
    // Comes last, so that it overrides whatever was enabled above; checked marks are not touched.
    for (int i = 0; i < kCommandCount; ++i) {
        if (state.unavailable.test(i)) {
            states.controls[i].enabled = false;
        }
    }
    return states;
}

std::optional<int> ZoomItemToCheck(const std::string& spinText) {
    const std::string_view text = spinText;
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    int value = 0;
    if (first == std::string_view::npos) {
        // Empty text and text of blanks alone count as no number.
        return 100;
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [next, error] = std::from_chars(begin, end, value);
    // The whole text must be a number: "75%" stops at the percent sign and gives 100, as does a
    // value too large for int.
    if (error != std::errc() || next != end) {
        return 100;
    }
    // Rounded down, so negative values never reach an item.
    const int tens = value >= 0 ? value / 10 : -((-value + 9) / 10);
    // 75 gives 7 and checks 70, 149 gives 14 and checks 140, while 9 and 150 fall outside and
    // check nothing.
    if (tens >= 1 && tens <= 14) {
        return tens * 10;
    }
    return std::nullopt;
}

WheelAction DecideWheel(int delta, WheelModifiers m) {
    if (delta == 0 || m.alt || m.meta) {
        return WheelAction::None;
    }
    // Just the sign counts, so a large delta still gives one action.
    const bool forward = delta > 0;
    // Asked before Shift, so that Ctrl and Shift together zoom.
    if (m.ctrl) {
        return forward ? WheelAction::ZoomIn : WheelAction::ZoomOut;
    }
    if (m.shift) {
        return forward ? WheelAction::ScrollLeft : WheelAction::ScrollRight;
    }
    return forward ? WheelAction::ScrollUp : WheelAction::ScrollDown;
}

}  // namespace zentaro
