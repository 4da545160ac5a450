#pragma once

#include "diagram/context/GlobalDrawingSettings.h"
#include "project/settings/TGlobal.h"
#include "shell/logic/design/DocumentEnvironment.h"

namespace zentaro {

// The model windows' environment as the program's settings object holds it.
class ProgramEnvironment : public DocumentEnvironment {
public:
    explicit ProgramEnvironment(TGlobal& global) : global_(global), drawing_(global) {}

    GlobalContext& Program() override { return global_; }
    TGlobal& ProgramObject() override { return global_; }
    const DrawingSettings& Drawing() const override { return drawing_; }
    Font ModelFont() const override { return global_.Settings.ModelFont; }
    std::filesystem::path FilesFolder() const override { return global_.Settings.files; }
    bool PointerAfterUse() const override { return global_.Settings.delphistyle; }
    bool ScrollTracking() const override { return global_.Settings.tracking; }
    int32_t ScrollStep() const override { return global_.Settings.dScroll; }
    bool ShowHints() const override { return global_.Settings.ShowHint; }
    bool ConfirmAutoLayout() const override { return global_.Settings.ConfirmAutoLayout; }
    int32_t AutoLayoutSpacing() const override { return global_.Extended.gridcellsize; }
    bool ClipboardEmpty() const override { return global_.Clipboard.IsEmpty(); }
    TSchranka& Clipboard() override { return global_.Clipboard; }
    TGalerie& Gallery() override { return global_.Gallery; }
    std::string CustomColors() const override { return global_.Settings.CustomColors; }
    void StoreCustomColors(const std::string& colors) override;
    // The name as the recent-files list keeps names.
    void AddRecentFile(const std::filesystem::path& file) override;

private:
    TGlobal& global_;
    GlobalDrawingSettings drawing_;
};

}  // namespace zentaro
