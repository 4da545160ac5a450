#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/Font.h"

namespace zentaro {

class SettingsHive;

// Every registry setting of the program, each named by its registry value and holding its default
// until read. The settings dialog changes them in memory; TGlobal reads and writes them through
// the table of SettingRows below.
struct GlobalSettings {
    GlobalSettings();

    // "directory"
    std::string files;
    std::string bitmaps;
    std::string rtf;
    std::string filescript = "script.sql";
    std::string filereport = "report.txt";
    std::string filehtml;
    std::string filegaller = "Zentaro.DG2";
    std::string filedef;
    std::string filedefsalter;
    std::string path;
    std::string pathstyles;
    bool alterdeffiles = false;
    bool SaveAlterTemplates = false;
    // The files hold Windows-1250 bytes, so that is what the header declares.
    std::string XmlHeader = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";
    bool LockFiles = false;
    bool backup = true;
    std::string extedit;
    // "namerules"
    std::string ruletablename = "%entname%";
    std::string rulecolname = "%atrname%";
    std::string ruledictname = "%dictname%";
    std::string rulepkconstraintname = "pk_%tablename%";
    // "integ": 0 none, 1 set null, 2 restrict, 3 cascade, 4 set default
    int32_t parent_update = 2;
    int32_t parent_delete = 2;
    int32_t child_insert = 0;
    int32_t child_update = 0;
    // "desktop"
    std::string EditorFontName = "courier";
    int32_t EditorFontSize = 10;
    int32_t EditorFontCharset = 1;
    bool EditorFontBold = false;
    bool EditorFontItalic = false;
    Font GlobalFont;  // "GlobalFontName", "GlobalFontSize", "GlobalFontCharset" and the four styles
    uint32_t GlobalFontColor = 0;
    Font ModelFont;  // "ModelFontName" ...; its colour is always black
    bool tracking = true;
    bool delphistyle = true;
    bool pagevisible = true;
    std::string CustomColors;
    bool OneInstance = false;
    int32_t MaxRecentMenu = 5;
    bool XP = true;
    bool TipOfTheDay = true;
    bool DFDDefaultMinispec = true;
    int32_t AliasesMax = 10;
    int32_t edit = 0;  // 0 internal editor, 1 external, 2 the file's associated program
    bool savedesktop = false;
    int32_t whatview = 1;
    int32_t synchronAtr = 1;
    uint32_t defaultcolor = 0x80000001;
    bool ConfirmAutoLayout = true;
    bool ShowHint = true;
    int32_t zoom = 100;
    int32_t dScroll = 3;
    int32_t ToolbarIcons = 0;  // 0 the platform's size, 1 small (16 pixels), 2 large (24 pixels)
    bool GalleryVisible = true;
    bool beta = false;
    bool ExpertsOnly = false;
    // "printer"
    bool printcolor = false;
    bool save = true;
    // "scripting"
    std::string defaultlanguage;
    bool StartEventEnabled = false;
    // Seconds a script may run where nobody can stop it (add-ins, events, macros); 0: no limit.
    int32_t ScriptTimeLimit = 60;
    // "SyntaxHighlight"
    bool HighLight = true;
    uint32_t ColorComment = 0x8000;
    uint32_t ColorString = 0xFF0000;
    // "VerMan"
    int32_t VCSSAVETYPE = 0;
    bool VCSAskSaveType = true;
};

// Where a setting is read from: the machine store only, the user store only, or the machine store
// and then the user store with the machine value as default.
enum class ReadPass : uint8_t { Machine, User, Both };
// Where TGlobal's save writes it.
enum class WriteTarget : uint8_t { User, Machine, None };
enum class SettingKind : uint8_t { Text, Integer, Boolean, Colour };

// One row of the settings table. The stored form is text: an integer as signed decimal text, a
// Boolean "1" or "0", a colour as the signed decimal text of its 32-bit value.
struct SettingRow {
    std::string_view key;  // sub-key of the configuration key
    std::string_view name;
    SettingKind kind;
    ReadPass pass;
    WriteTarget written;
    std::string_view writtenKey;   // the writer's spelling where it differs; else empty
    std::string_view writtenName;  // the same
    // The value in its stored form, and back from a text already valid for the kind.
    std::function<std::string(const GlobalSettings&)> get;
    std::function<void(GlobalSettings&, const std::string&)> set;
};

// Every setting in table order.
const std::vector<SettingRow>& SettingRows();

// The text as a value of the kind, normalised ("2" gives "1" for a Boolean); false when the text
// is no such value.
bool NormalizeSettingText(SettingKind kind, std::string_view text, std::string& normal);

// Reads every row by its pass: machine rows from machine only, user rows from user only, both rows
// from machine (with the default) and then from user (with the machine value as default). A
// missing value, or an integer text that is no integer, gives the default. Afterwards a
// "VCSSAVETYPE" of 0 forces "VCSAskSaveType" true and "AliasesMax" is raised to at least 1.
GlobalSettings ReadGlobalSettings(const SettingsHive& machine, const SettingsHive& user);
// "OneInstance" of the user store alone, as the start-up check reads it before anything else.
bool ReadOneInstance(const SettingsHive& user);
// The rows written to the user store, and those written to the machine store.
void WriteUserSettings(const GlobalSettings& settings, SettingsHive& user);
void WriteMachineSettings(const GlobalSettings& settings, SettingsHive& machine);

}  // namespace zentaro
