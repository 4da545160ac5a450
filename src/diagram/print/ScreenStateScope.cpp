/*
 * Saves a context's mapping, extents and print flags on construction and puts them back on
 * destruction, for code that changes them temporarily.
 */
#include "diagram/print/ScreenStateScope.h"

#include "diagram/objects/tgraphcontext.h"

namespace zentaro {

ScreenStateScope::ScreenStateScope(tgraphcontext& context)
    : context_(context),
      mapMode_(context.GetMapMode()),
      windowX_(context.WindowExtentX()),
      windowY_(context.WindowExtentY()),
      viewportX_(context.ViewportExtentX()),
      viewportY_(context.ViewportExtentY()),
      printing_(context.Printing()),
      selectionHidden_(context.SelectionHidden()),
      printColourChoice_(context.PrintColourChoice()) {}

ScreenStateScope::~ScreenStateScope() {
    context_.SetMapMode(mapMode_);
    context_.SetWindowExtent(windowX_, windowY_);
    context_.SetViewportExtent(viewportX_, viewportY_);
    // The page is not saved: the context goes to (1, 1) whatever page it had before.
    context_.SetPage(1, 1);
    context_.SetPrinting(printing_);
    context_.SetSelectionHidden(selectionHidden_);
    context_.SetPrintColourChoice(printColourChoice_);
    try {
        // Comes last so that the layout sees the restored mapping and flags. An exception must not
        // leave the destructor, which may itself be running during unwinding, as the program would
        // terminate.
        context_.LayoutAll();
    } catch (...) {
        // The shapes measure themselves again at the next draw pass.
    }
}

}  // namespace zentaro
