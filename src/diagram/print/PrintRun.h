#pragma once

#include <cstdint>
#include <string>

#include "diagram/print/PageRange.h"

namespace zentaro {

class ICanvas;
class tgraphcontext;

// A print job on some device. Failures are thrown as exceptions whose message names them.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // Starts the job; the canvas draws on its first sheet.
    virtual ICanvas& Begin(const std::string& title) = 0;
    virtual void NewSheet() = 0;
    virtual void End() = 0;
    // Drops a started job; never throws.
    virtual void Abort() noexcept = 0;
};

inline constexpr int32_t kAllPages = -1;

// Prints one page of the range (its number) or every page (kAllPages), one sheet each, in the
// print mapping and with the printing flag on. Afterwards, also when the job fails (it is aborted
// and the error passes on), the context is back in its screen state: its mapping, extents, page
// (1, 1), printing flag off, and laid out again.
void PrintPages(tgraphcontext& context, PrintJob& job, const PageRange& range, int32_t page, const std::string& title);

// Draws one page of the diagram filling a panel of that size as it will print (no selection marks,
// in colour or not by the choice, whatever "printcolor" holds), then puts the context back.
void RenderPreviewPage(tgraphcontext& context, ICanvas& canvas, PageCode page, int32_t panelWidth, int32_t panelHeight,
                       bool colour);

}  // namespace zentaro
