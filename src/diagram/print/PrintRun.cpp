/*
 * Draws diagram pages to a print job or a preview panel by switching the context to its print
 * state, selecting a page and rendering it. A ScreenStateScope is created before the first change,
 * so its destructor puts the context back on return and on an exception.
 */
#include "diagram/print/PrintRun.h"

#include "diagram/objects/tgraphcontext.h"
#include "diagram/print/ScreenStateScope.h"

namespace zentaro {

void PrintPages(tgraphcontext& context, PrintJob& job, const PageRange& range, int32_t page, const std::string& title) {
    const ScreenStateScope screen(context);
    context.SetPrinting(true);
    context.SetMapMode(MapMode::LoEnglish);
    context.ApplyMapMode();
    context.ReadPageAndGrid();
    const int32_t first = page == kAllPages ? 1 : page;
    const int32_t last = page == kAllPages ? range.Count() : page;
    try {
        ICanvas& canvas = job.Begin(title);
        for (int32_t n = first; n <= last; ++n) {
            // Begin already supplies the first sheet, so a new one is needed just between pages:
            // three pages make two calls.
            if (n != first) {
                job.NewSheet();
            }
            const PageCode code = range.PageOfIndex(n);
            context.SetPage(code.column, code.row);
            context.RenderTo(canvas, false);
        }
        job.End();
    } catch (...) {
        // Runs before the scope's destructor, which restores the context as the rethrown error
        // leaves the function.
        job.Abort();
        throw;
    }
}

void RenderPreviewPage(tgraphcontext& context, ICanvas& canvas, PageCode page, int32_t panelWidth, int32_t panelHeight,
                       bool colour) {
    const ScreenStateScope screen(context);
    context.SetSelectionHidden(true);
    context.SetPrinting(true);
    context.SetPrintColourChoice(colour);
    context.SetPage(page.column, page.row);
    // The whole page is the window and the panel the viewport, so a panel of other proportions
    // stretches the page.
    context.SetWindowExtent(context.PageWidth(), context.PageHeight());
    context.SetViewportExtent(panelWidth, panelHeight);
    context.RenderTo(canvas, false);
}

}  // namespace zentaro
