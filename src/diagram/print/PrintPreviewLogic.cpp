/*
 * Holds the state of a print preview: a page range, the number of the shown page and a colour
 * choice kept apart from the settings until it is committed. Recomputing the range returns to page
 * 1, so a number from the old range is not carried over.
 */
#include "diagram/print/PrintPreviewLogic.h"

#include <cmath>

#include "diagram/objects/tgraphcontext.h"
#include "project/settings/GlobalSettings.h"

namespace zentaro {

PrintPreviewLogic::PrintPreviewLogic(tgraphcontext& context, GlobalSettings& settings, bool printersInstalled)
    : context_(context),
      settings_(settings),
      printersInstalled_(printersInstalled),
      colorPrinting_(settings.printcolor) {}

void PrintPreviewLogic::ComputePages() {
    range_ = PageRange::Of(context_);
    pageNumber_ = 1;
}

void PrintPreviewLogic::PageSizeChanged() {
    // Has to come first, since the range depends on the page size read here.
    context_.ReadPageAndGrid();
    ComputePages();
}

void PrintPreviewLogic::NextPage() {
    if (CanGoNext()) {
        ++pageNumber_;
    }
}

void PrintPreviewLogic::PreviousPage() {
    if (CanGoPrevious()) {
        --pageNumber_;
    }
}

void PrintPreviewLogic::CommitColorChoice() {
    settings_.printcolor = colorPrinting_;
}

int32_t PrintPreviewLogic::PreviewHeight(int32_t width, int32_t paperWidth, int32_t paperHeight) {
    if (paperWidth <= 0 || paperHeight <= 0) {
        return width;
    }
    // Divides as double to keep the fraction: paper 850 by 1100 at width 400 gives about 517.6,
    // rounded to 518.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(paperHeight) / paperWidth * width));
}

}  // namespace zentaro
