#pragma once

#include <array>
#include <cstdint>
#include <optional>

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
};

const CommandInfo& InfoOf(Command command);
const std::array<CommandInfo, kCommandCount>& AllCommands();

struct ToolbarInfo {
    Toolbar toolbar;
    const char* caption;   // the toolbar's title
    const char* menuItem;  // its item in "Toolbars"
};
const ToolbarInfo& InfoOf(Toolbar toolbar);

// The object buttons and their tool codes (the diagram window's tool selection). Code 0 has two
// buttons, one in each object toolbar.
struct ToolButton {
    Command button;
    int toolCode;
};
const std::array<ToolButton, 13>& ToolButtons();
// Every object button but the two pointers keeps its tool after use when clicked with Shift.
bool IsStickyCapable(Command button);

}  // namespace zentaro
