/*
 * Implements DocumentEnvironment over public fields: a test sets a field and the matching getter
 * hands it back on the next call. Calls that would store something leave a trace instead, in
 * customColors with settingsSaved or in recentFiles. The GlobalContext and the optional TGlobal
 * belong to the caller and must outlive this object, while the clipboard and the gallery are its
 * own.
 */
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "project/clipboard/TSchranka.h"
#include "project/gallery/TGalerie.h"
#include "shell/logic/design/DocumentEnvironment.h"

// A model window's environment for tests: settings in fields, the recent files written down.
namespace zentaro::testing {

class FakeDocumentEnvironment : public DocumentEnvironment {
public:
    explicit FakeDocumentEnvironment(GlobalContext& global) : global_(global) {}

    GlobalContext& Program() override { return global_; }
    TGlobal& ProgramObject() override {
        // The program object is opt-in, unlike the context the constructor demands, so a test that
        // forgot to set it gets a message rather than a null dereference.
        if (program == nullptr) {
            throw std::logic_error("this test gave the environment no program object");
        }
        return *program;
    }
    const DrawingSettings& Drawing() const override { return drawing; }
    Font ModelFont() const override { return modelFont; }
    std::filesystem::path FilesFolder() const override { return filesFolder; }
    bool PointerAfterUse() const override { return pointerAfterUse; }
    bool ScrollTracking() const override { return scrollTracking; }
    int32_t ScrollStep() const override { return scrollStep; }
    bool ShowHints() const override { return showHints; }
    bool ConfirmAutoLayout() const override { return confirmAutoLayout; }
    int32_t AutoLayoutSpacing() const override { return autoLayoutSpacing; }
    // Answers from the flag and not from the clipboard member: a test that fills clipboard must
    // also set clipboardEmpty to false.
    bool ClipboardEmpty() const override { return clipboardEmpty; }
    TSchranka& Clipboard() override { return clipboard; }
    TGalerie& Gallery() override { return gallery; }
    std::string CustomColors() const override { return customColors; }
    void StoreCustomColors(const std::string& colors) override {
        customColors = colors;
        ++settingsSaved;
    }
    // Keeps call order and duplicates: a file added twice is listed twice.
    void AddRecentFile(const std::filesystem::path& file) override { recentFiles.push_back(file); }

    StaticDrawingSettings drawing;
    Font modelFont = DefaultDiagramFont();
    std::filesystem::path filesFolder;
    bool pointerAfterUse = true;
    bool scrollTracking = true;
    int32_t scrollStep = 3;
    bool showHints = true;
    bool confirmAutoLayout = true;
    int32_t autoLayoutSpacing = 50;
    bool clipboardEmpty = true;
    std::vector<std::filesystem::path> recentFiles;
    TSchranka clipboard;
    TGalerie gallery;
    std::string customColors;
    int settingsSaved = 0;
    TGlobal* program = nullptr;  // for the dialogs a test opens from the window

private:
    GlobalContext& global_;
};

}  // namespace zentaro::testing
