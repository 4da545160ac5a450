#pragma once

#include <cstdint>
#include <string>

#include "diagram/print/PageRange.h"

namespace zentaro {

struct GlobalSettings;
class tgraphcontext;

// The print preview's decisions: the page range of the context, the shown page with its label
// and the Prev/Next states, where a print goes (a printer, or a PDF file on a machine without
// printers), the setup that needs a printer, and the colour choice, which reaches the settings
// only when something is printed.
class PrintPreviewLogic {
public:
    PrintPreviewLogic(tgraphcontext& context, GlobalSettings& settings, bool printersInstalled);

    // The range over the diagram on the context's current page size; page 1 is shown.
    void ComputePages();
    // After the printer setup: the page size is read again and the range recomputed.
    void PageSizeChanged();

    const PageRange& Range() const { return range_; }
    int32_t PageCount() const { return range_.Count(); }
    int32_t PageNumber() const { return pageNumber_; }
    PageCode ShownPage() const { return range_.PageOfIndex(pageNumber_); }
    std::string PageLabel() const { return ShownPage().Label(); }
    bool CanGoPrevious() const { return pageNumber_ > 1; }
    bool CanGoNext() const { return pageNumber_ < range_.Count(); }
    void NextPage();
    void PreviousPage();

    bool CanPrint() const { return true; }
    bool PrintsToFile() const { return !printersInstalled_; }
    bool CanSetUp() const { return printersInstalled_; }

    // "Color Printing": the preview follows it at once.
    bool ColorPrinting() const { return colorPrinting_; }
    void SetColorPrinting(bool on) { colorPrinting_ = on; }
    // Before a print from the dialog: the setting takes the choice, for later prints too.
    void CommitColorChoice();

    // The preview's height for a width, in the paper's proportions.
    static int32_t PreviewHeight(int32_t width, int32_t paperWidth, int32_t paperHeight);

private:
    tgraphcontext& context_;
    GlobalSettings& settings_;
    bool printersInstalled_;
    PageRange range_;
    int32_t pageNumber_ = 1;
    bool colorPrinting_;
};

}  // namespace zentaro
