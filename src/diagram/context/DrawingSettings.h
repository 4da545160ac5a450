#pragma once

#include <cstdint>

namespace zentaro {

// The program-wide settings that diagram drawing reads: GlobalDrawingSettings takes them from the
// global settings object, StaticDrawingSettings holds fixed values (tests, previews).
class DrawingSettings {
public:
    static constexpr int32_t kDefaultPaperWidth = 750;  // a 7.5 by 10 inch page when there is no printer
    static constexpr int32_t kDefaultPaperHeight = 1000;

    virtual ~DrawingSettings() = default;
    // "pagevisible": page borders and page labels are drawn.
    virtual bool PageVisible() const = 0;
    // "printcolor": print runs and image exports keep the colours.
    virtual bool PrintColor() const = 0;
    // The printer's page in hundredths of an inch (the printer page parameters).
    virtual int32_t PaperWidth() const = 0;
    virtual int32_t PaperHeight() const = 0;
};

class StaticDrawingSettings : public DrawingSettings {
public:
    bool PageVisible() const override { return pageVisible; }
    bool PrintColor() const override { return printColor; }
    int32_t PaperWidth() const override { return paperWidth; }
    int32_t PaperHeight() const override { return paperHeight; }

    bool pageVisible = true;
    bool printColor = false;
    int32_t paperWidth = kDefaultPaperWidth;
    int32_t paperHeight = kDefaultPaperHeight;
};

}  // namespace zentaro
