#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "diagram/context/ToolCode.h"
#include "model/common/SubmodelView.h"

namespace zentaro {

// The main window's eleven toolbars, in the order of the "Toolbars" menu.
enum class Toolbar : uint8_t {
    Files,
    ExitAndHelp,
    Edit,
    ColorsAndFonts,
    Submodels,
    ErdObjects,
    DisplayMode,
    Align,
    ModelType,
    DfdObjects,
    Reports,
};
inline constexpr int kToolbarCount = 11;

// Every menu item and toolbar control of the main window whose state follows the active window.
// Menu items and buttons that do the same thing are separate entries: their rules differ here and
// there.
enum class Command : uint16_t {
    // "&File"
    NewModel,
    Open,
    Save,
    SaveAs,
    Export,
    Close,
    UniversalReverseEngineering,
    UnsupportedDatabases,
    InterbaseNative,
    InterbaseBde,
    MssqlNative,
    MssqlAdo,
    MssqlOdbc,
    Paradox,
    Print,
    PrintSetup,
    ExportToImage,
    HtmlReport,
    RtfReport,
    EnvironmentSetup,
    SettingsForExperts,
    ConversionBetweenDatabases,
    EnabledDatabases,
    Patterns,
    Exit,
    // "&View"
    ModelTypeMenu,
    ModelTypeErd,
    ModelTypeDfd,
    DisplayLevelMenu,
    LevelEntities,
    LevelPrimaryKeys,
    LevelAllKeys,
    LevelAttributes,
    BackgroundColor,
    Font,
    OverviewTree,
    StraightLines,
    Shadow,
    PhysicalView,
    DisplayIndexes,
    RelationshipNames,
    FullRoleNames,
    AttributeHighlighting,
    AlignInColumns,
    DictionaryTypes,
    DisplayGallery,
    // "&Window"
    Tile,
    Cascade,
    ArrangeIcons,
    MinimizeAll,
    CloseAll,
    // "&Help"
    HelpIndex,
    Support,
    Tips,
    About,
    // "Files"
    BtnNewModel,
    BtnOpenModel,
    BtnSaveModel,
    BtnPrint,
    BtnEnvironmentSetup,
    BtnExplorer,
    BtnModelVerification,
    BtnGenerateScript,
    BtnModelProperties,
    BtnRecentFiles,
    BtnDictionary,
    // "Exit and Help"
    BtnExit,
    BtnHelp,
    // "Edit"
    BtnCut,
    BtnCopy,
    BtnPaste,
    // "Colors and fonts"
    BtnFonts,
    BtnSetupColors,
    BtnOverviewTree,
    BtnZoomMenu,
    BtnAutolayout,
    ZoomLevel,
    // "Submodels"
    BtnSubmodels,
    BtnCompareVersions,
    BtnTextObjects,
    BtnUsersRoles,
    BtnUsers,
    BtnToDoList,
    BtnEditTemplates,
    SubmodelList,
    // "ERD Objects"
    BtnPointerErd,
    BtnEntity,
    BtnIdentifying,
    BtnNonIdentifying,
    BtnManyToMany,
    BtnNote,
    BtnStamp,
    BtnInformative,
    // "Display Mode"
    BtnPhysicalView,
    BtnDisplayIndexes,
    DisplayLevelList,
    // "Align"
    BtnAlignTops,
    BtnAlignBottoms,
    BtnAlignLeft,
    BtnAlignRight,
    // "Model type"
    BtnDataFlowDiagram,
    BtnEntityRelationshipDiagram,
    // "DFD Objects"
    BtnProcess,
    BtnDataStore,
    BtnTerminator,
    BtnDataFlow,
    BtnPointerDfd,
    BtnCheckDataFlows,
    // "Reports"
    BtnHtmlReport,
    BtnRtfReport,
};
inline constexpr int kCommandCount = static_cast<int>(Command::BtnRtfReport) + 1;

// A command's caption (menu item) or hint (button; "\r\n" is a line break) and its toolbar.
struct CommandInfo {
    Command command;
    const char* text;
    std::optional<Toolbar> toolbar;
    // What the item does, where its caption does not say it; none: the caption is the hint.
    const char* hint = nullptr;
};

const CommandInfo& InfoOf(Command command);
// The hint and status text of an item.
const char* HintOf(Command command);
const std::array<CommandInfo, kCommandCount>& AllCommands();

struct ToolbarInfo {
    Toolbar toolbar;
    const char* caption;   // the toolbar's title
    const char* menuItem;  // its item in "Toolbars"
};
const ToolbarInfo& InfoOf(Toolbar toolbar);

// The object buttons and their tools (the diagram window's tool selection). The pointer has two
// buttons, one in each object toolbar.
struct ToolButton {
    Command button;
    ToolCode tool;
};
const std::array<ToolButton, 13>& ToolButtons();
// Every object button but the two pointers keeps its tool after use when clicked with Shift.
bool IsStickyCapable(Command button);

// The dialogs and actions of a diagram window that commands start. A window that cannot do one
// (yet) answers false from CanRun, and the main window keeps the command disabled.
enum class DesignAction {
    Print,
    PrintDirect,  // every page, without the print dialog
    ExportToImage,
    HtmlReport,
    RtfReport,
    Patterns,
    ChooseBackgroundColor,
    ChooseFont,
    EditModelProperties,
    ShowDictionary,
    ShowModelExplorer,
    ShowVerification,
    ShowScriptGenerator,
    ShowSubmodels,
    ShowVersionCompare,
    ShowTextObjects,
    ShowUserRoles,
    ShowUsers,
    ShowTemplatesEditor,
    ShowTemplatesEditorModeless,
    ShowToDoList,
    ShowEntityOrder,
    ShowDataFlowTable,
    ShowProcessOrder,
    ConvertDatabase,
    AddGalleryItem,
    ShowScriptConsole,
    CreateVersionedProject,
    Autolayout,
    Cut,
    Copy,
    Paste,  // the global clipboard, renamed, not at a point
    AlignTop,
    AlignBottom,
    AlignLeft,
    AlignRight,
    ZoomIn,
    ZoomOut,
    CheckDataFlows,
};

// The main window's commands that run an action of the active diagram window; redraw: the diagram
// is refreshed afterwards (the print preview and the image export draw it elsewhere).
struct ForwardedCommand {
    Command command;
    DesignAction action;
    bool redraw = false;
};
const std::array<ForwardedCommand, 32>& ForwardedCommands();

// The menu items and buttons that toggle a view switch of the active diagram (checked while on).
struct ViewSwitch {
    Command command;
    ViewFlag flag;
};
const std::array<ViewSwitch, 11>& ViewSwitches();

}  // namespace zentaro
