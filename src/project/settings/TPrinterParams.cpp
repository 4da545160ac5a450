/*
 * Turns a printer's pixel page into a paper size in hundredths of an inch, with a fixed size when
 * the facts are missing.
 */
#include "project/settings/TPrinterParams.h"

#include <cmath>
#include <limits>

namespace zentaro {

namespace {

// The caller must rule out a perInch of 0. For example, 4960 pixels at 600 per inch give 826.67,
// so 827; a result outside int32_t gives 0, since casting it would be undefined.
int32_t Hundredths(int32_t pixels, int32_t perInch) {
    const double value = std::nearbyint(static_cast<double>(pixels) * 100 / perInch);
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

void TPrinterParams::ReadFromPrinter(const PrinterInfo* printer) {
    PrinterPage page;
    const bool read = printer != nullptr && printer->ReadPage(page);
    if (read) {
        PageWidth = page.pageWidth;
        PageHeight = page.pageHeight;
        PixelsPerInchX = page.pixelsPerInchX;
        PixelsPerInchY = page.pixelsPerInchY;
    }
    // The zero test also guards the divisions below. After a failed read the four pixel fields
    // keep their earlier values, and only the paper size falls back.
    if (!read || PageWidth == 0 || PageHeight == 0 || PixelsPerInchX == 0 || PixelsPerInchY == 0) {
        PaperWidth = 750;
        PaperHeight = 1000;
        return;
    }
    PaperWidth = Hundredths(PageWidth, PixelsPerInchX);
    PaperHeight = Hundredths(PageHeight, PixelsPerInchY);
}

}  // namespace zentaro
