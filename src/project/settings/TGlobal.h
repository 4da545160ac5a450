#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "project/clipboard/TSchranka.h"
#include "project/definitions/DefinitionSettings.h"
#include "project/definitions/DefinitionStore.h"
#include "project/gallery/TGalerie.h"
#include "project/global/GlobalContext.h"
#include "project/global/TListModels.h"
#include "project/settings/ConfigLocations.h"
#include "project/settings/ExceptionHandler.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/SettingsHive.h"
#include "project/settings/TGlobalExtended.h"
#include "project/settings/THistoryStringList.h"
#include "project/settings/TListScriptLang.h"
#include "project/settings/TPrinterParams.h"

namespace zentaro {

// The services the program-wide object hands to models; the UI gives the real ones.
struct GlobalServices {
    UiPrompt& prompt;
    GuidGenerator& guids;
    Clock& clock;
    DateFormatter& dates;
    Rng& rng;
    const PrinterInfo* printer = nullptr;  // none: the 7.5 by 10 inch page
};

// The stored printer choice and page settings; the diagram's printing implements it.
class PrinterSetupStore {
public:
    virtual ~PrinterSetupStore() = default;
    virtual void Load(const SettingsHive& user) = 0;
    virtual void Save(SettingsHive& user) = 0;
};

// The one settings-and-services object of the running program: every setting (read at start-up
// from the machine and user settings files and "Config.ini"), the database definitions, the open
// models, the model clipboard, the gallery, the printer page, the script languages. Models reach it
// as their GlobalContext; the definitions as their DefinitionSettings.
//
// Settings change in memory and reach the files only through SaveSettings.
class TGlobal : public GlobalContext, public DefinitionSettings {
public:
    // Reads "Config.ini", "ScriptList.ini" and the printer's page; settings keep their defaults
    // until LoadSettings.
    TGlobal(ConfigLocations locations, GlobalServices services);
    // No model may be open any more (the program stops when one is).
    ~TGlobal() override;
    TGlobal(const TGlobal&) = delete;
    TGlobal& operator=(const TGlobal&) = delete;

    // GlobalContext.
    int32_t Zoom() const override { return Settings.zoom; }
    uint32_t DefaultColor() const override { return Settings.defaultcolor; }
    int32_t WhatView() const override { return Settings.whatview; }
    int32_t SynchronAtr() const override { return Settings.synchronAtr; }
    std::string RuleTableName() const override { return Settings.ruletablename; }
    std::string RuleColName() const override { return Settings.rulecolname; }
    std::string RuleDictName() const override { return Settings.ruledictname; }
    std::string RulePkConstraintName() const override { return Settings.rulepkconstraintname; }
    std::string FileScript() const override { return Settings.filescript; }
    std::string Rtf() const override { return Settings.rtf; }
    std::string FileHtml() const override { return Settings.filehtml; }
    bool LockFiles() const override { return Settings.LockFiles; }
    bool Backup() const override { return Settings.backup; }
    bool DfdDefaultMinispec() const override { return Settings.DFDDefaultMinispec; }
    int32_t IntegParentUpdate() const override { return Settings.parent_update; }
    int32_t IntegParentDelete() const override { return Settings.parent_delete; }
    int32_t IntegChildInsert() const override { return Settings.child_insert; }
    int32_t IntegChildUpdate() const override { return Settings.child_update; }
    bool Beta() const override { return Settings.beta; }
    bool ExpertsOnly() const override { return Settings.ExpertsOnly; }
    std::string GetProgramVersion() const override { return ProgramVersion; }
    DefinitionStore& Definitions() override { return definitions_; }
    TListModels& OpenModels() override { return openModels_; }
    GuidGenerator& GetGuidGenerator() override { return services_.guids; }
    Clock& GetClock() override { return services_.clock; }
    DateFormatter& GetDateFormatter() override { return services_.dates; }
    Rng& GetRng() override { return services_.rng; }
    UiPrompt& GetPrompt() override { return services_.prompt; }

    // DefinitionSettings.
    std::string SystemDefinitionFile() const override { return Settings.filedef; }
    std::string UserDefinitionFile() const override { return Settings.filedefsalter; }
    bool LoadSeparateFiles() const override { return Settings.alterdeffiles; }
    std::string XmlHeader() const override { return Settings.XmlHeader; }  // also GlobalContext's
    DataFolders Folders() const override { return locations_.data; }

    // Reads both settings files and every setting by its pass.
    void LoadSettings();
    // Writes the user settings, and with machine also the machine settings. A file that cannot be
    // written is reported ("You have no permission to modify register. ...") and keeps its content;
    // the machine part runs also when the user part failed.
    void SaveSettings(bool machine);
    void LoadExtendedSettings();

    // The definitions at start-up. A missing built-in definition file ("Unable to load definition
    // file %s") or a definition file that does not load is reported, sets DefinitionLoadFailed and
    // answers false.
    bool LoadDefinitionFiles();
    void LoadCustomTypeSets(const std::filesystem::path& file) { definitions_.LoadCustomTypeSets(file); }
    void ReloadCustomTypeSets(const std::string& saveFile, const std::string& loadFile) {
        definitions_.ReloadCustomTypeSets(saveFile, loadFile);
    }

    // The gallery file: "filegaller" when it names a file (a relative name is looked for in the
    // data folders), else "Zentaro.DG2" of the data folders, else that name in the user's folder.
    std::filesystem::path GalleryFile() const;
    // Loads the gallery from GalleryFile when it exists; a failure is not reported and leaves what
    // was read.
    void LoadGallery();
    // Saves a modified gallery (into the user's copy when it came from the shipped folder). A file
    // that failed to load is overwritten only when the user agrees; a failed save is reported and
    // leaves the gallery modified. Answers whether nothing is left unsaved.
    bool SaveGallery();
    // The settings dialog's change of "filegaller": the gallery is saved into its file (as
    // SaveGallery asks and reports), then replaced by the new file's. Answers false, changing
    // nothing, when the save did not happen.
    bool ReloadGallery(const std::string& newFileSetting);

    // With "save" on, the printer setup is read from or stored into the user settings.
    void LoadPrinterSetup();
    void SavePrinterSetup();

    // The start-up exception handler: hides the splash, lets pending events run, then shows the
    // error, so that no start-up error hides behind the splash.
    void HandleException(const std::exception& error);
    void InstallExceptionHandler();
    // Puts back the handler that InstallExceptionHandler replaced; the splash calls it when it goes.
    void RestoreExceptionHandler();

    // The folder the program's shipped files lie in, with a trailing separator.
    std::string GetExeDir() const;
    std::string GetScriptLanguageName(int32_t number) const { return ScriptLanguages.GetLanguageName(number); }
    static int32_t VersionToNumber(std::string_view text);

    // The two settings stores (the registry's HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER), as read
    // by the last LoadSettings; other parts of the program keep their own settings in them.
    SettingsHive& MachineSettings() { return machineSettings_; }
    SettingsHive& UserSettings() { return userSettings_; }
    const ConfigLocations& Locations() const { return locations_; }

    GlobalSettings Settings;
    TGlobalExtended Extended;
    TPrinterParams PrinterParams;
    TSchranka Clipboard;
    TGalerie Gallery;
    std::unique_ptr<PrinterSetupStore> PrinterSetup;  // none until the UI gives one
    TListScriptLang ScriptLanguages;

    std::string ProgramVersion;
    std::string HelpFile;
    THistoryStringList* RecentFiles = nullptr;  // the main window's; not owned
    bool DefinitionLoadFailed = false;
    const bool ConfirmDiscardEnabled = true;
    bool ToDoOpen = false;
    ApplicationExceptionHandler SavedExceptionHandler;
    // Set by the UI while the splash is shown, and to run the pending events.
    std::function<void()> HideSplash;
    std::function<void()> ProcessPendingEvents;

private:
    // Asks before a file that failed to load is written over.
    bool MaySaveGalleryOver(const std::filesystem::path& file);

    ConfigLocations locations_;
    GlobalServices services_;
    SettingsHive machineSettings_;
    SettingsHive userSettings_;
    DefinitionStore definitions_{*this};
    TListModels openModels_;
    bool handlerInstalled_ = false;
};

// Creates the program-wide object, which main() owns and hands down, and fills it: exception
// handler, settings, definitions, gallery, printer setup.
std::unique_ptr<TGlobal> CreateGlobal(ConfigLocations locations, GlobalServices services);
// Saves the gallery (a failure is shown) and frees the object. While a model is still open the
// object stays and the answer is false: every model refers to it.
bool FreeGlobal(std::unique_ptr<TGlobal>& global);

}  // namespace zentaro
