#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "diagram/context/DrawingSettings.h"
#include "model/common/Font.h"
#include "project/global/GlobalContext.h"

namespace zentaro {

class TGalerie;
class TGlobal;
class TSchranka;

// What a model window reads of the program's settings and state, read anew at every use (the
// settings dialog may change them while the window is open).
class DocumentEnvironment {
public:
    virtual ~DocumentEnvironment() = default;

    // What the window's models are created with.
    virtual GlobalContext& Program() = 0;
    // What the window's dialogs are made with (settings, placements, prompt).
    virtual TGlobal& ProgramObject() = 0;

    virtual const DrawingSettings& Drawing() const = 0;
    // The font of a new model.
    virtual Font ModelFont() const = 0;
    // Where "Save As" starts for a model that has no file yet.
    virtual std::filesystem::path FilesFolder() const = 0;
    // Whether placing an object ends its tool (unless the tool was chosen to stay).
    virtual bool PointerAfterUse() const = 0;
    // Whether the view follows a scroll bar while it is dragged.
    virtual bool ScrollTracking() const = 0;
    // Pixels the view scrolls by at each mouse move while dragging near its edge.
    virtual int32_t ScrollStep() const = 0;
    virtual bool ShowHints() const = 0;
    // "Autolayout" asks first; its rows stand twice this far apart.
    virtual bool ConfirmAutoLayout() const = 0;
    virtual int32_t AutoLayoutSpacing() const = 0;
    // The model clipboard holds nothing to paste.
    virtual bool ClipboardEmpty() const = 0;
    // The program's model clipboard and gallery.
    virtual TSchranka& Clipboard() = 0;
    virtual TGalerie& Gallery() = 0;
    // The colour dialog's custom colours in their settings text; storing them saves the settings
    // (without the machine's).
    virtual std::string CustomColors() const = 0;
    virtual void StoreCustomColors(const std::string& colors) = 0;
    virtual void AddRecentFile(const std::filesystem::path& file) = 0;

    // 1, 2, ... for the captions of models that have no file yet ("Model1").
    int NextUntitledNumber() { return ++untitled_; }

private:
    int untitled_ = 0;
};

}  // namespace zentaro
