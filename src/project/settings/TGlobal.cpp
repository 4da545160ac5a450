#include "project/settings/TGlobal.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "Version.h"
#include "model/common/Text.h"
#include "project/files/TextFile.h"
#include "project/global/VersionNumber.h"
#include "project/settings/IniFile.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGalleryFileName = "Zentaro.DG2";
constexpr const char* kUserKeyMessage = "You have no permission to modify register. \r\nHKEY_CURRENT_USER";
constexpr const char* kMachineKeyMessage = "You have no permission to modify register. \r\nHKEY_LOCAL_MACHINE";

// The data folders' copy of the file, else where the shipped one would lie.
fs::path DataFile(const DataFolders& folders, const char* name) {
    return folders.Find(name).value_or(folders.shipped / name);
}

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

}  // namespace

TGlobal::TGlobal(ConfigLocations locations, GlobalServices services)
    : ScriptLanguages(DataFile(locations.data, "ScriptList.ini")),
      ProgramVersion(kProgramVersion),
      locations_(std::move(locations)),
      services_(services),
      machineSettings_(locations_.machineSettings),
      userSettings_(locations_.userSettings) {
    LoadExtendedSettings();
    PrinterParams.ReadFromPrinter(services_.printer);
}

TGlobal::~TGlobal() {
    if (openModels_.Count() != 0) {
        // Every open model still refers to this object; going on would corrupt memory.
        std::fputs("zentaro: the global settings object was freed while models were open\n", stderr);
        std::abort();
    }
    if (handlerInstalled_) {
        RestoreExceptionHandler();
    }
}

void TGlobal::LoadSettings() {
    machineSettings_.Load();
    userSettings_.Load();
    Settings = ReadGlobalSettings(machineSettings_, userSettings_);
}

void TGlobal::SaveSettings(bool machine) {
    try {
        userSettings_.Update([this](SettingsHive& user) { WriteUserSettings(Settings, user); });
    } catch (const EFileError&) {
        GetPrompt().Ask(kUserKeyMessage, PromptIcon::Error, PromptButtons::Cancel);
    }
    if (!machine) {
        return;
    }
    try {
        machineSettings_.Update([this](SettingsHive& hive) { WriteMachineSettings(Settings, hive); });
    } catch (const EFileError&) {
        GetPrompt().Ask(kMachineKeyMessage, PromptIcon::Error, PromptButtons::Cancel);
    }
}

void TGlobal::LoadExtendedSettings() {
    Extended.LoadFromIni(IniFile::Load(DataFile(locations_.data, "Config.ini")));
}

bool TGlobal::LoadDefinitionFiles() {
    try {
        const DefinitionLoadResult result = definitions_.LoadDefinitionFiles();
        if (!result.systemFileFound) {
            GetPrompt().ShowError(result.MissingFileMessage());
            DefinitionLoadFailed = true;
            return false;
        }
        if (!result.messages.empty()) {
            GetPrompt().Ask(JoinLines(result.messages), PromptIcon::Warning, PromptButtons::Ok);
        }
        return true;
    } catch (const std::exception& error) {
        // A damaged definition file: the program must not go on with part of the definitions, nor
        // write the user's file over with them.
        GetPrompt().ShowError(error.what());
        DefinitionLoadFailed = true;
        return false;
    }
}

fs::path TGlobal::GalleryFile() const {
    const DataFolders& folders = locations_.data;
    if (!IsBlank(Settings.filegaller)) {
        const fs::path chosen(Settings.filegaller);
        if (chosen.is_absolute()) {
            if (IsFile(chosen)) {
                return chosen;
            }
        } else if (std::optional<fs::path> found = folders.Find(chosen.string())) {
            return *found;
        }
    }
    return folders.Find(kGalleryFileName).value_or(folders.user / kGalleryFileName);
}

void TGlobal::LoadGallery() {
    const fs::path file = GalleryFile();
    if (!IsFile(file)) {
        return;
    }
    try {
        Gallery.Load(file);
    } catch (const std::exception&) {
        // What was read stays; the file is not written over without asking (SaveGallery).
    }
}

bool TGlobal::MaySaveGalleryOver(const fs::path& file) {
    const fs::path& failed = Gallery.FailedLoadFile();
    if (failed.empty() || (failed != file && failed != GalleryFile())) {
        return true;
    }
    const std::string question =
        Format("The gallery file %s could not be read completely.\r\nSave the gallery items that were read over it ?",
               failed.string().c_str());
    return GetPrompt().Ask(question, PromptIcon::Warning, PromptButtons::YesNo) == PromptAnswer::Yes;
}

bool TGlobal::SaveGallery() {
    if (!Gallery.Modified) {
        return true;
    }
    const fs::path target = locations_.data.WritePathFor(GalleryFile());
    if (!MaySaveGalleryOver(target)) {
        return false;
    }
    try {
        locations_.data.PrepareWrite(target);
        Gallery.Save(target, ProgramVersion);
        return true;
    } catch (const EFileError& error) {
        GetPrompt().ShowError(error.what());
        return false;
    }
}

bool TGlobal::ReloadGallery(const std::string& newFileSetting) {
    const fs::path target = locations_.data.WritePathFor(GalleryFile());
    if (!MaySaveGalleryOver(target)) {
        return false;
    }
    try {
        locations_.data.PrepareWrite(target);
        Gallery.Save(target, ProgramVersion);
    } catch (const EFileError& error) {
        GetPrompt().ShowError(error.what());
        return false;
    }
    Settings.filegaller = newFileSetting;
    Gallery.Clear();
    LoadGallery();
    return true;
}

void TGlobal::LoadPrinterSetup() {
    if (Settings.save && PrinterSetup) {
        PrinterSetup->Load(userSettings_);
    }
}

void TGlobal::SavePrinterSetup() {
    if (!Settings.save || !PrinterSetup) {
        return;
    }
    try {
        userSettings_.Update([this](SettingsHive& user) { PrinterSetup->Save(user); });
    } catch (const EFileError&) {
        GetPrompt().Ask(kUserKeyMessage, PromptIcon::Error, PromptButtons::Cancel);
    }
}

void TGlobal::HandleException(const std::exception& error) {
    if (HideSplash) {
        HideSplash();
    }
    if (ProcessPendingEvents) {
        ProcessPendingEvents();
    }
    GetPrompt().ShowError(error.what());
}

void TGlobal::InstallExceptionHandler() {
    if (handlerInstalled_) {
        return;
    }
    SavedExceptionHandler = CurrentExceptionHandler();
    CurrentExceptionHandler() = [this](const std::exception& error) { HandleException(error); };
    handlerInstalled_ = true;
}

void TGlobal::RestoreExceptionHandler() {
    if (handlerInstalled_) {
        CurrentExceptionHandler() = SavedExceptionHandler;
        handlerInstalled_ = false;
    }
}

std::string TGlobal::GetExeDir() const {
    std::string dir = locations_.data.shipped.string();
    if (dir.empty() || dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

int32_t TGlobal::VersionToNumber(std::string_view text) {
    return zentaro::VersionToNumber(text);
}

std::unique_ptr<TGlobal> CreateGlobal(ConfigLocations locations, GlobalServices services) {
    auto global = std::make_unique<TGlobal>(std::move(locations), services);
    global->InstallExceptionHandler();
    global->LoadSettings();
    global->LoadDefinitionFiles();
    global->LoadGallery();
    global->LoadPrinterSetup();
    global->PrinterParams.ReadFromPrinter(services.printer);
    return global;
}

bool FreeGlobal(std::unique_ptr<TGlobal>& global) {
    if (global == nullptr) {
        return true;
    }
    // The end-of-program writes happen even when the object has to stay; a failure was shown.
    global->SaveGallery();
    if (global->OpenModels().Count() != 0) {
        return false;
    }
    global.reset();
    return true;
}

}  // namespace zentaro
