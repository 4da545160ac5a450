#pragma once

#include <cstdint>

namespace zentaro {

// What the printer reports about its page; the UI fills it from the current printer.
struct PrinterPage {
    int32_t pageWidth = 0;  // printable page in device pixels
    int32_t pageHeight = 0;
    int32_t pixelsPerInchX = 0;
    int32_t pixelsPerInchY = 0;
};

// The source of printer facts: the UI's printer, or none on a machine without printers.
class PrinterInfo {
public:
    virtual ~PrinterInfo() = default;
    // False when the printer cannot be asked (none installed).
    virtual bool ReadPage(PrinterPage& page) const = 0;
};

// Page size and resolution of the current printer, as the diagram's printing and page boundaries
// read them.
class TPrinterParams {
public:
    // Takes the printer's page; without a printer, or with any of its four values 0, the page is
    // 7.5 by 10 inches. PaperWidth and PaperHeight are the page in hundredths of an inch, rounded
    // half to even. A null printer counts as none.
    void ReadFromPrinter(const PrinterInfo* printer);

    int32_t PageWidth = 0;
    int32_t PageHeight = 0;
    int32_t PixelsPerInchX = 0;
    int32_t PixelsPerInchY = 0;
    int32_t PaperWidth = 750;
    int32_t PaperHeight = 1000;
};

}  // namespace zentaro
