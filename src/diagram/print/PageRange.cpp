/*
 * Turns the diagram's bounds into a block of pages and converts between a page and its number in
 * that block.
 */
#include "diagram/print/PageRange.h"

#include "diagram/objects/tgraphcontext.h"
#include "model/common/Text.h"

namespace zentaro {

std::string PageCode::Label() const {
    return Format("[%d,%d]", column, row);
}

PageRange::PageRange(PageCode first, int32_t lastColumn, PageCode last)
    : first_(first), lastColumn_(lastColumn), last_(last) {
    // The last page's number is the page count; first_ and lastColumn_ must be set by now, as
    // PageIndexOf reads them.
    count_ = PageIndexOf(last_);
}

PageRange PageRange::Of(const tgraphcontext& context) {
    const Rect bounds = context.GetDiagramBounds();
    const PageCode first = PageCode::FromPacked(context.PageOfPoint({bounds.left, bounds.top}));
    const PageCode topRight = PageCode::FromPacked(context.PageOfPoint({bounds.right, bounds.top}));
    const PageCode last = PageCode::FromPacked(context.PageOfPoint({bounds.right, bounds.bottom}));
    return PageRange(first, topRight.column, last);
}

int32_t PageRange::PageIndexOf(PageCode page) const {
    return (page.row - first_.row) * Width() + (page.column - first_.column) + 1;
}

PageCode PageRange::PageOfIndex(int32_t index) const {
    const int32_t width = Width();
    // With first page (2, 1) and last column 4 the width is 3, so index 5 gives column 4 % 3 + 2 =
    // 3 and row 4 / 3 + 1 = 2.
    return {(index - 1) % width + first_.column, (index - 1) / width + first_.row};
}

}  // namespace zentaro
