#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>

#include "diagram/context/DiagramKind.h"
#include "model/common/SubmodelView.h"
#include "shell/logic/mainwindow/Commands.h"

namespace zentaro {

// The active diagram window as the command states depend on it.
struct ActiveDesignState {
    bool hasProject = true;
    bool hasDefinition = true;  // the project has its database definition
    DiagramKind diagramKind = DiagramKind::Erd;
    ToolCode tool = ToolCode::Pointer;
    int zoom = 100;
    DisplayLevel displayLevel = DisplayLevel::PrimaryKeys;
    ViewFlags flags;            // the shown submodel's view switches
    bool overviewTree = false;  // the overview tree beside the diagram is shown
    int selectionCount = 0;
    bool clipboardEmpty = true;
};

struct ProgramState {
    // Set when the active child window is a diagram window.
    std::optional<ActiveDesignState> design;
    // Any child window is open, of whatever kind.
    bool hasChildWindows = false;
    // A child window of whatever kind is the active one ("Close" closes it).
    bool hasActiveChild = false;
    std::array<bool, kToolbarCount> toolbarVisible{};
    // Commands whose subsystem is not there, or that the active window cannot do: always disabled.
    std::bitset<kCommandCount> unavailable;
};

// A state to set; an empty one leaves the control as it is.
struct ControlState {
    std::optional<bool> enabled;
    std::optional<bool> checked;  // checked item, pressed button
};

// The diagram window's own menu items that the main window enables.
struct DesignMenuStates {
    std::optional<bool> cut;
    std::optional<bool> copy;
    std::optional<bool> paste;
    std::optional<bool> popupCut;
    std::optional<bool> popupCopy;
    std::optional<bool> insertIntoVersionManager;
};

struct CommandStates {
    std::array<ControlState, kCommandCount> controls;
    std::array<bool, kToolbarCount> toolbarItemChecked{};
    DesignMenuStates design;
    std::optional<int> zoom;      // the spin edit "Zoom Level" takes it
    bool clearSubmodels = false;  // the combo box "Submodels" shows no item

    const ControlState& operator[](Command command) const { return controls[static_cast<size_t>(command)]; }
    ControlState& operator[](Command command) { return controls[static_cast<size_t>(command)]; }
};

// Which commands and controls are enabled, checked and pressed for the program's state: derived
// anew from the active window every time, never kept.
CommandStates UpdateCommands(const ProgramState& state);

// The zoom drop-down opens: the item to check for the spin edit's text (" 70" for 75), none when
// the value is outside the items; a text that is no number checks "100".
std::optional<int> ZoomItemToCheck(const std::string& spinText);

// What the mouse wheel does over the frame while a diagram window is active. Ctrl, with or
// without Shift, zooms; Shift alone scrolls sideways; no modifier scrolls up and down; any other
// combination does nothing.
enum class WheelAction { None, ZoomIn, ZoomOut, ScrollUp, ScrollDown, ScrollLeft, ScrollRight };
struct WheelModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};
WheelAction DecideWheel(int delta, WheelModifiers modifiers);

}  // namespace zentaro
