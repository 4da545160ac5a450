#include <gtest/gtest.h>

#include "shell/logic/mainwindow/CommandState.h"

namespace zentaro {
namespace {

using enum Command;

bool Enabled(const CommandStates& states, Command command) {
    return states[command].enabled.value_or(false);
}

bool Checked(const CommandStates& states, Command command) {
    return states[command].checked.value_or(false);
}

ProgramState DesignState(DiagramKind kind, int selection, bool clipboardEmpty) {
    ProgramState state;
    state.hasChildWindows = true;
    state.hasActiveChild = true;
    ActiveDesignState design;
    design.diagramKind = kind;
    design.selectionCount = selection;
    design.clipboardEmpty = clipboardEmpty;
    state.design = design;
    return state;
}

struct EditCase {
    DiagramKind kind;
    int selection;
    bool clipboardEmpty;
    bool align, cutCopy, paste, erdObjects, dfdObjects;
};

class EditStates : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditStates, FollowKindSelectionAndClipboard) {
    const EditCase& c = GetParam();
    const CommandStates s = UpdateCommands(DesignState(c.kind, c.selection, c.clipboardEmpty));
    for (Command align : {BtnAlignTops, BtnAlignBottoms, BtnAlignLeft, BtnAlignRight}) {
        EXPECT_EQ(Enabled(s, align), c.align);
    }
    EXPECT_EQ(Enabled(s, BtnCut), c.cutCopy);
    EXPECT_EQ(Enabled(s, BtnCopy), c.cutCopy);
    EXPECT_EQ(s.design.cut.value_or(false), c.cutCopy);
    EXPECT_EQ(s.design.copy.value_or(false), c.cutCopy);
    EXPECT_EQ(Enabled(s, BtnPaste), c.paste);
    EXPECT_EQ(s.design.paste.value_or(false), c.paste);
    for (Command erd : {BtnPointerErd, BtnEntity, BtnStamp, BtnPhysicalView, DisplayLevelList, BtnSubmodels}) {
        EXPECT_EQ(Enabled(s, erd), c.erdObjects) << InfoOf(erd).text;
    }
    for (Command dfd : {BtnProcess, BtnDataStore, BtnPointerDfd}) {
        EXPECT_EQ(Enabled(s, dfd), c.dfdObjects) << InfoOf(dfd).text;
    }
    // Both kinds keep the model-type and colour toolbars.
    EXPECT_TRUE(Enabled(s, BtnDataFlowDiagram));
    EXPECT_TRUE(Enabled(s, ZoomLevel));
    EXPECT_EQ(Checked(s, ModelTypeErd), c.kind == DiagramKind::Erd);
    EXPECT_EQ(Checked(s, BtnDataFlowDiagram), c.kind == DiagramKind::Dfd);
}

INSTANTIATE_TEST_SUITE_P(Table, EditStates,
                         ::testing::Values(
                             // kind, selection, clipboard empty: align, cut/copy, paste, ERD, DFD
                             EditCase{DiagramKind::Erd, 0, true, false, false, false, true, false},
                             EditCase{DiagramKind::Erd, 1, true, false, true, false, true, false},
                             EditCase{DiagramKind::Erd, 2, true, true, true, false, true, false},
                             EditCase{DiagramKind::Erd, 0, false, false, false, true, true, false},
                             EditCase{DiagramKind::Erd, 3, false, true, true, true, true, false},
                             EditCase{DiagramKind::Dfd, 0, false, false, false, false, false, true},
                             EditCase{DiagramKind::Dfd, 1, true, false, false, false, false, true},
                             EditCase{DiagramKind::Dfd, 2, false, true, false, false, false, true}));

TEST(UpdateCommands, WithoutDiagramWindowEverythingOfAModelIsOff) {
    ProgramState state;
    const CommandStates s = UpdateCommands(state);
    for (Command c : {Close, Print, Save, SaveAs, Export, BtnSaveModel, ModelTypeMenu, BtnExplorer, BtnCut, BtnPaste,
                      BtnEntity, BtnProcess, BtnAlignTops, ZoomLevel, Shadow, Tile, CloseAll}) {
        EXPECT_FALSE(Enabled(s, c)) << InfoOf(c).text;
    }
    EXPECT_TRUE(s.clearSubmodels);
    EXPECT_FALSE(s.zoom.has_value());
    // Commands that need no model are left alone.
    EXPECT_FALSE(s[Open].enabled.has_value());
    EXPECT_FALSE(s[NewModel].enabled.has_value());
}

TEST(UpdateCommands, WindowArrangementAndCloseFollowAnyChildWindow) {
    // A version-manager window is a child window but no diagram window.
    ProgramState state;
    state.hasChildWindows = true;
    CommandStates s = UpdateCommands(state);
    for (Command c : {Tile, Cascade, ArrangeIcons, MinimizeAll, CloseAll}) {
        EXPECT_TRUE(Enabled(s, c)) << InfoOf(c).text;
    }
    EXPECT_FALSE(Enabled(s, Close));
    state.hasActiveChild = true;
    s = UpdateCommands(state);
    EXPECT_TRUE(Enabled(s, Close));
    EXPECT_FALSE(Enabled(s, Save));
    EXPECT_FALSE(Enabled(s, Print));
}

TEST(UpdateCommands, SavingNeedsTheDefinitionAndOtherwiseKeepsTheState) {
    ProgramState state = DesignState(DiagramKind::Erd, 0, true);
    CommandStates s = UpdateCommands(state);
    EXPECT_TRUE(Enabled(s, Save));
    EXPECT_TRUE(s.design.insertIntoVersionManager.value_or(false));
    state.design->hasDefinition = false;
    s = UpdateCommands(state);
    EXPECT_FALSE(s[Save].enabled.has_value());
    EXPECT_FALSE(s[BtnSaveModel].enabled.has_value());
    EXPECT_FALSE(s.design.insertIntoVersionManager.has_value());
}

TEST(UpdateCommands, ChecksFollowTheActiveDiagram) {
    ProgramState state = DesignState(DiagramKind::Erd, 0, true);
    state.design->zoom = 70;
    state.design->displayLevel = DisplayLevel::AllKeys;
    state.design->tool = ToolCode::Pointer;
    state.design->flags.Set(ViewFlag::PhysicalView, true);
    state.design->flags.Set(ViewFlag::Shadow, true);
    state.toolbarVisible[static_cast<int>(Toolbar::Align)] = true;
    const CommandStates s = UpdateCommands(state);
    EXPECT_EQ(s.zoom, 70);
    EXPECT_FALSE(Checked(s, LevelPrimaryKeys));
    EXPECT_TRUE(Checked(s, LevelAllKeys));
    EXPECT_TRUE(Checked(s, BtnPhysicalView));
    EXPECT_TRUE(Checked(s, PhysicalView));
    EXPECT_TRUE(Checked(s, Shadow));
    EXPECT_FALSE(Checked(s, DisplayIndexes));
    // Code 0 presses both pointers.
    EXPECT_TRUE(Checked(s, BtnPointerErd));
    EXPECT_TRUE(Checked(s, BtnPointerDfd));
    EXPECT_FALSE(Checked(s, BtnEntity));
    EXPECT_TRUE(s.toolbarItemChecked[static_cast<int>(Toolbar::Align)]);
    EXPECT_FALSE(s.toolbarItemChecked[static_cast<int>(Toolbar::Files)]);
}

TEST(UpdateCommands, ToolCodesPressTheirButtonOnly) {
    for (const ToolButton& tool : ToolButtons()) {
        ProgramState state = DesignState(DiagramKind::Erd, 0, true);
        state.design->tool = tool.tool;
        const CommandStates s = UpdateCommands(state);
        for (const ToolButton& other : ToolButtons()) {
            EXPECT_EQ(Checked(s, other.button), other.tool == tool.tool) << static_cast<int>(tool.tool);
        }
    }
    // A code without a button leaves the buttons alone.
    ProgramState state = DesignState(DiagramKind::Erd, 0, true);
    state.design->tool = static_cast<ToolCode>(9);
    const CommandStates s = UpdateCommands(state);
    EXPECT_FALSE(s[BtnEntity].checked.has_value());
}

TEST(UpdateCommands, UnavailableCommandsStayDisabled) {
    ProgramState state = DesignState(DiagramKind::Erd, 2, false);
    state.unavailable.set(static_cast<size_t>(BtnGenerateScript));
    state.unavailable.set(static_cast<size_t>(UniversalReverseEngineering));
    const CommandStates s = UpdateCommands(state);
    EXPECT_FALSE(Enabled(s, BtnGenerateScript));
    EXPECT_TRUE(s[UniversalReverseEngineering].enabled.has_value());
    EXPECT_FALSE(Enabled(s, UniversalReverseEngineering));
    EXPECT_TRUE(Enabled(s, BtnExplorer));
}

TEST(ZoomDropDown, ChecksTheItemOfTheTens) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases{
        {"75", 70},   {"100", 100}, {"140", 140},          {"10", 10},  {"9", std::nullopt}, {"150", std::nullopt},
        {"abc", 100}, {"", 100},    {"-20", std::nullopt}, {" 90", 90},
    };
    for (const auto& [text, item] : cases) {
        EXPECT_EQ(ZoomItemToCheck(text), item) << text;
    }
}

TEST(MouseWheel, CtrlWithOrWithoutShiftZooms) {
    struct Case {
        int delta;
        WheelModifiers modifiers;
        WheelAction action;
    };
    const std::vector<Case> cases{
        {120, {true, false, false, false}, WheelAction::ZoomIn},
        {-120, {true, false, false, false}, WheelAction::ZoomOut},
        {120, {true, true, false, false}, WheelAction::ZoomIn},
        {-120, {true, true, false, false}, WheelAction::ZoomOut},
        {120, {false, true, false, false}, WheelAction::ScrollLeft},
        {-120, {false, true, false, false}, WheelAction::ScrollRight},
        {120, {}, WheelAction::ScrollUp},
        {-120, {}, WheelAction::ScrollDown},
        {120, {false, false, true, false}, WheelAction::None},
        {120, {true, false, true, false}, WheelAction::None},
        {0, {}, WheelAction::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecideWheel(c.delta, c.modifiers), c.action) << c.delta;
    }
}

TEST(CommandTable, ObjectButtonsAndTheirStickyClick) {
    EXPECT_TRUE(IsStickyCapable(BtnEntity));
    EXPECT_TRUE(IsStickyCapable(BtnDataFlow));
    EXPECT_FALSE(IsStickyCapable(BtnPointerErd));
    EXPECT_FALSE(IsStickyCapable(BtnPointerDfd));
    EXPECT_FALSE(IsStickyCapable(BtnCut));
    EXPECT_STREQ(InfoOf(AttributeHighlighting).text, "Attributes Syntax Highlighting");
    EXPECT_STREQ(InfoOf(Toolbar::DfdObjects).menuItem, "DFD objects");
}

TEST(CommandTable, ACaptionOfAFewLettersHasAHintSayingWhatItDoes) {
    for (const CommandInfo& info : AllCommands()) {
        const std::string caption = info.text;
        if (info.toolbar && caption.size() <= 2) {
            EXPECT_GT(std::string(HintOf(info.command)).size(), 20u) << caption;
        } else {
            EXPECT_STREQ(HintOf(info.command), info.text);
        }
    }
    EXPECT_STREQ(InfoOf(BtnCheckDataFlows).text, "RE");
    EXPECT_NE(std::string(HintOf(BtnCheckDataFlows)).find("data flows"), std::string::npos);
}

}  // namespace
}  // namespace zentaro
