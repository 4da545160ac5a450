/*
 * Reads each drawing setting from the global settings object at every call and keeps no copy, so a
 * change there counts from the next read.
 */
#pragma once

#include "diagram/context/DrawingSettings.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

// The drawing settings as the program-wide settings object holds them.
class GlobalDrawingSettings : public DrawingSettings {
public:
    explicit GlobalDrawingSettings(const TGlobal& global) : global_(global) {}

    bool PageVisible() const override { return global_.Settings.pagevisible; }
    bool PrintColor() const override { return global_.Settings.printcolor; }
    int32_t PaperWidth() const override { return global_.PrinterParams.PaperWidth; }
    int32_t PaperHeight() const override { return global_.PrinterParams.PaperHeight; }

private:
    // Only a reference is held, so the settings object must outlive this one.
    const TGlobal& global_;
};

}  // namespace zentaro
