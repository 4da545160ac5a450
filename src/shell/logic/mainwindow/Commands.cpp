/*
 * Holds the constant tables behind the main window's commands and hands them out by reference.
 * kCommands and kToolbars are indexed by the value of their enum, which is why InfoOf needs no
 * search and why a compile-time check guards their order. The other three are lists to be walked,
 * linking tool buttons to tool codes, commands to design actions and commands to view flags; their
 * rows may stand in any order. UpdateCommands walks the command, tool button and view switch
 * tables, so a control's toolbar or flag is changed here and not there.
 */
#include "shell/logic/mainwindow/Commands.h"

#include <algorithm>

namespace zentaro {

namespace {

using enum Command;
// An entry without a toolbar never equals the toolbar EnableToolbar looks for, so switching a
// toolbar passes it by; such commands have to be named one by one, as UpdateCommands does with
// Print and Tile. A control that gets a toolbar here is switched along with that whole toolbar.
constexpr std::optional<Toolbar> kNone;

// In the order of Command.
constexpr std::array<CommandInfo, kCommandCount> kCommands{{
    {NewModel, "New Model", kNone},
    {Open, "Open", kNone},
    {Save, "Save", kNone},
    {SaveAs, "Save as ...", kNone},
    {Export, "Export...", kNone},
    {Close, "Close", kNone},
    {UniversalReverseEngineering, "Universal Reverse Engineering", kNone},
    {UnsupportedDatabases, "Unsupported databases", kNone},
    {InterbaseNative, "Interbase via Native Link", kNone},
    {InterbaseBde, "Interbase via BDE", kNone},
    {MssqlNative, "MS SQL via Native Link", kNone},
    {MssqlAdo, "MS SQL via ADO", kNone},
    {MssqlOdbc, "MS SQL via ODBC", kNone},
    {Paradox, "Paradox", kNone},
    {Print, "Print...", kNone},
    {PrintSetup, "Print Setup...", kNone},
    {ExportToImage, "Export to Image...", kNone},
    {HtmlReport, "HTML Report...", kNone},
    {RtfReport, "RTF Report...", kNone},
    {EnvironmentSetup, "Environment Setup...", kNone},
    {SettingsForExperts, "Settings for experts", kNone},
    {ConversionBetweenDatabases, "Conversion Between Databases...", kNone},
    {EnabledDatabases, "Enabled Databases", kNone},
    {Patterns, "Patterns", kNone},
    {Exit, "Exit", kNone},
    {ModelTypeMenu, "Model Type", kNone},
    {ModelTypeErd, "ERD", kNone},
    {ModelTypeDfd, "DFD", kNone},
    {DisplayLevelMenu, "Display Level", kNone},
    {LevelEntities, "Entities", kNone},
    {LevelPrimaryKeys, "Primary Keys", kNone},
    {LevelAllKeys, "All Keys", kNone},
    {LevelAttributes, "Attributes", kNone},
    {BackgroundColor, "Background Color", kNone},
    {Font, "Font", kNone},
    {OverviewTree, "Overview Tree", kNone},
    {StraightLines, "Straight Relationship Lines", kNone},
    {Shadow, "Shadow", kNone},
    {PhysicalView, "Physical View", kNone},
    {DisplayIndexes, "Display Indexes", kNone},
    {RelationshipNames, "Display Relationship Names", kNone},
    {FullRoleNames, "Full Rolenames", kNone},
    {AttributeHighlighting, "Attributes Syntax Highlighting", kNone},
    {AlignInColumns, "Align In Columns", kNone},
    {DictionaryTypes, "Dictionary Types", kNone},
    {DisplayGallery, "Display Gallery", kNone},
    {Tile, "Tile", kNone},
    {Cascade, "Cascade", kNone},
    {ArrangeIcons, "Arrange Icons", kNone},
    {MinimizeAll, "Minimize All", kNone},
    {CloseAll, "Close All", kNone},
    {HelpIndex, "Index", kNone},
    {Support, "Support", kNone},
    {Tips, "Tips", kNone},
    {About, "About", kNone},
    {BtnNewModel, "New Model", Toolbar::Files},
    {BtnOpenModel, "Open Model", Toolbar::Files},
    {BtnSaveModel, "Save Model", Toolbar::Files},
    {BtnPrint, "Print", Toolbar::Files},
    {BtnEnvironmentSetup, "Environment\r\nSetup", Toolbar::Files},
    {BtnExplorer, "Explorer", Toolbar::Files},
    {BtnModelVerification, "Model Verification", Toolbar::Files},
    {BtnGenerateScript, "Generate Script", Toolbar::Files},
    {BtnModelProperties, "Model\r\nProperties", Toolbar::Files},
    {BtnRecentFiles, "Reopen", Toolbar::Files},
    {BtnDictionary, "Dictionary", Toolbar::Files},
    {BtnExit, "Exit", Toolbar::ExitAndHelp},
    {BtnHelp, "Help", Toolbar::ExitAndHelp},
    {BtnCut, "Cut", Toolbar::Edit},
    {BtnCopy, "Copy", Toolbar::Edit},
    {BtnPaste, "Paste", Toolbar::Edit},
    {BtnFonts, "Fonts", Toolbar::ColorsAndFonts},
    {BtnSetupColors, "Setup Colors", Toolbar::ColorsAndFonts},
    {BtnOverviewTree, "Overview Tree", Toolbar::ColorsAndFonts},
    {BtnZoomMenu, "Zoom", Toolbar::ColorsAndFonts},
    {BtnAutolayout, "Autolayout", Toolbar::ColorsAndFonts},
    {ZoomLevel, "Zoom Level", Toolbar::ColorsAndFonts},
    {BtnSubmodels, "Submodels", Toolbar::Submodels},
    {BtnCompareVersions, "Compare Versions", Toolbar::Submodels},
    {BtnTextObjects, "Text objects", Toolbar::Submodels},
    {BtnUsersRoles, "Users Roles", Toolbar::Submodels},
    {BtnUsers, "Users", Toolbar::Submodels},
    {BtnToDoList, "To-Do list", Toolbar::Submodels},
    {BtnEditTemplates, "Edit Templates", Toolbar::Submodels},
    {SubmodelList, "Submodels", Toolbar::Submodels},
    {BtnPointerErd, "Pointer", Toolbar::ErdObjects},
    {BtnEntity, "Entity", Toolbar::ErdObjects},
    {BtnIdentifying, "Identifying\r\nRelationship", Toolbar::ErdObjects},
    {BtnNonIdentifying, "Non-identifying\r\nRelationship", Toolbar::ErdObjects},
    {BtnManyToMany, "Relationship M:N", Toolbar::ErdObjects},
    {BtnNote, "Note", Toolbar::ErdObjects},
    {BtnStamp, "Stamp", Toolbar::ErdObjects},
    {BtnInformative, "Informative\r\nrelation", Toolbar::ErdObjects},
    {BtnPhysicalView, "Physical\r\nView", Toolbar::DisplayMode},
    {BtnDisplayIndexes, "Display\r\nIndexes", Toolbar::DisplayMode},
    {DisplayLevelList, "Display Level", Toolbar::DisplayMode},
    {BtnAlignTops, "Align\r\nTops", Toolbar::Align},
    {BtnAlignBottoms, "Align\r\nBottoms", Toolbar::Align},
    {BtnAlignLeft, "Align\r\nLeft Sides", Toolbar::Align},
    {BtnAlignRight, "Align\r\nRight Sides", Toolbar::Align},
    {BtnDataFlowDiagram, "Data Flow Diagram", Toolbar::ModelType},
    {BtnEntityRelationshipDiagram, "Entity Relationship Diagram", Toolbar::ModelType},
    {BtnProcess, "Process", Toolbar::DfdObjects},
    {BtnDataStore, "Data Store", Toolbar::DfdObjects},
    {BtnTerminator, "Terminator", Toolbar::DfdObjects},
    {BtnDataFlow, "Data Flow", Toolbar::DfdObjects},
    {BtnPointerDfd, "Pointer", Toolbar::DfdObjects},
    {BtnCheckDataFlows, "RE", Toolbar::DfdObjects,
     "Check data flows: removes the flows whose process is gone and names those without their original"},
    {BtnHtmlReport, "HTML Report", Toolbar::Reports},
    {BtnRtfReport, "RTF Report", Toolbar::Reports},
}};

// Rows follow the enum Toolbar, as InfoOf takes its row by position. The two texts of a row are
// separate and may differ, as with "Exit and Help" and "Exit", so changing one leaves the other as
// it was.
constexpr std::array<ToolbarInfo, kToolbarCount> kToolbars{{
    {Toolbar::Files, "Files", "File"},
    {Toolbar::ExitAndHelp, "Exit and Help", "Exit"},
    {Toolbar::Edit, "Edit", "Edit"},
    {Toolbar::ColorsAndFonts, "Colors and fonts", "Colors and Fonts"},
    {Toolbar::Submodels, "Submodels", "Submodels"},
    {Toolbar::ErdObjects, "ERD Objects", "ERD Objects"},
    {Toolbar::DisplayMode, "Display Mode", "Display Mode"},
    {Toolbar::Align, "Align", "Align"},
    {Toolbar::ModelType, "Model type", "Model Type"},
    {Toolbar::DfdObjects, "DFD Objects", "DFD objects"},
    {Toolbar::Reports, "Reports", "Reports"},
}};

// Both pointer buttons carry ToolCode::Pointer, so a search by tool code can find two rows; the
// other codes stand in one row each. The size 13 is also part of the type that ToolButtons()
// returns, so a new row changes it in both places. IsStickyCapable reads this table too: a button
// added here becomes sticky capable without further work.
constexpr std::array<ToolButton, 13> kToolButtons{{
    {BtnPointerErd, ToolCode::Pointer},
    {BtnPointerDfd, ToolCode::Pointer},
    {BtnEntity, ToolCode::Entity},
    {BtnIdentifying, ToolCode::Identifying},
    {BtnNonIdentifying, ToolCode::NonIdentifying},
    {BtnInformative, ToolCode::Informative},
    {BtnManyToMany, ToolCode::ManyToMany},
    {BtnStamp, ToolCode::Stamp},
    {BtnNote, ToolCode::Note},
    {BtnDataStore, ToolCode::DataStore},
    {BtnTerminator, ToolCode::Terminator},
    {BtnProcess, ToolCode::Process},
    {BtnDataFlow, ToolCode::DataFlow},
}};

// Several commands may lead to one action: Print and BtnPrint both give DesignAction::Print. Each
// command stands here once, and none of them is also a tool button or a view switch, so the three
// tables never claim the same command. Rows that give no third value take that field's default.
// Being listed here does not enable a command; that is left to UpdateCommands.
constexpr std::array<ForwardedCommand, 32> kForwarded{{
    {Print, DesignAction::Print, true},
    {BtnPrint, DesignAction::Print, true},
    {ExportToImage, DesignAction::ExportToImage, true},
    {HtmlReport, DesignAction::HtmlReport},
    {BtnHtmlReport, DesignAction::HtmlReport},
    {RtfReport, DesignAction::RtfReport},
    {BtnRtfReport, DesignAction::RtfReport},
    {Patterns, DesignAction::Patterns},
    {BackgroundColor, DesignAction::ChooseBackgroundColor},
    {BtnSetupColors, DesignAction::ChooseBackgroundColor},
    {Command::Font, DesignAction::ChooseFont},
    {BtnFonts, DesignAction::ChooseFont},
    {BtnModelProperties, DesignAction::EditModelProperties},
    {BtnDictionary, DesignAction::ShowDictionary},
    {BtnModelVerification, DesignAction::ShowVerification},
    {BtnGenerateScript, DesignAction::ShowScriptGenerator},
    {BtnSubmodels, DesignAction::ShowSubmodels},
    {BtnCompareVersions, DesignAction::ShowVersionCompare},
    {BtnTextObjects, DesignAction::ShowTextObjects},
    {BtnUsersRoles, DesignAction::ShowUserRoles},
    {BtnUsers, DesignAction::ShowUsers},
    {BtnEditTemplates, DesignAction::ShowTemplatesEditor},
    {BtnToDoList, DesignAction::ShowToDoList},
    {BtnAutolayout, DesignAction::Autolayout},
    {BtnCut, DesignAction::Cut},
    {BtnCopy, DesignAction::Copy},
    {BtnPaste, DesignAction::Paste},
    {BtnAlignTops, DesignAction::AlignTop},
    {BtnAlignBottoms, DesignAction::AlignBottom},
    {BtnAlignLeft, DesignAction::AlignLeft},
    {BtnAlignRight, DesignAction::AlignRight},
    {BtnCheckDataFlows, DesignAction::CheckDataFlows},
}};

// Eleven rows cover nine flags, because the physical view and the indexes have a menu item and a
// button each. ApplyDesign sets the checked mark of each row from its flag, so the two controls of
// one flag get the same mark.
constexpr std::array<ViewSwitch, 11> kViewSwitches{{
    {StraightLines, ViewFlag::StraightLines},
    {Shadow, ViewFlag::Shadow},
    {PhysicalView, ViewFlag::PhysicalView},
    {BtnPhysicalView, ViewFlag::PhysicalView},
    {DisplayIndexes, ViewFlag::DisplayIndexes},
    {BtnDisplayIndexes, ViewFlag::DisplayIndexes},
    {RelationshipNames, ViewFlag::RelationshipNames},
    {FullRoleNames, ViewFlag::FullRoleNames},
    {AlignInColumns, ViewFlag::AlignInColumns},
    {AttributeHighlighting, ViewFlag::AttributeHighlighting},
    {DictionaryTypes, ViewFlag::DictionaryTypes},
}};

// Being constexpr lets the assertion below run this while compiling. A row is in place when its
// enum value equals its index.
constexpr bool InEnumOrder() {
    for (int i = 0; i < kCommandCount; ++i) {
        if (static_cast<int>(kCommands[i].command) != i) {
            return false;
        }
    }
    for (int i = 0; i < kToolbarCount; ++i) {
        if (static_cast<int>(kToolbars[i].toolbar) != i) {
            return false;
        }
    }
    return true;
}
// Swapping the rows of Save and SaveAs would put value 3 at index 2 and stop the build here;
// without the check InfoOf(Save) would return the row of SaveAs.
static_assert(InEnumOrder(), "the command and toolbar tables follow their enums");

}  // namespace

const CommandInfo& InfoOf(Command command) {
    // at() throws std::out_of_range for a value beyond the table, where plain indexing would read
    // past its end.
    return kCommands.at(static_cast<size_t>(command));
}

const char* HintOf(Command command) {
    const CommandInfo& info = InfoOf(command);
    // BtnCheckDataFlows has both, so its hint is returned and not "RE". A text used in place of a
    // hint keeps its line breaks.
    return info.hint != nullptr ? info.hint : info.text;
}

const std::array<CommandInfo, kCommandCount>& AllCommands() {
    // The position in this array is the command's value, so it matches CommandStates::controls
    // index for index.
    return kCommands;
}

const ToolbarInfo& InfoOf(Toolbar toolbar) {
    return kToolbars.at(static_cast<size_t>(toolbar));
}

const std::array<ToolButton, 13>& ToolButtons() {
    return kToolButtons;
}

const std::array<ForwardedCommand, 32>& ForwardedCommands() {
    return kForwarded;
}

const std::array<ViewSwitch, 11>& ViewSwitches() {
    return kViewSwitches;
}

bool IsStickyCapable(Command button) {
    // The pointer buttons are in the table and have to be ruled out by name. That leaves eleven
    // buttons: BtnEntity gives true, while BtnPointerErd and commands without a tool, such as
    // BtnCut, give false.
    return button != BtnPointerErd && button != BtnPointerDfd &&
           std::any_of(kToolButtons.begin(), kToolButtons.end(),
                       [&](const ToolButton& t) { return t.button == button; });
}

}  // namespace zentaro
