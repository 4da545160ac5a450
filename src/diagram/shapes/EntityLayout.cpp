#include <algorithm>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/tgraph_entita.h"

// The measured size of an entity box and the places of its rows and columns.
namespace zentaro {

void tgraph_entita::Layout() {
    tgraph_entita_abs::Layout();
    const tgraphcontext& context = Context();
    int32_t w = std::max(context.TextWidth(title_), 40);
    const int32_t titleHeight = context.TextHeight(title_);
    rowHeight_ = titleHeight;
    typeColumn_ = 0;
    marksColumn_ = 0;
    keyColumn_ = 0;
    if (view_.settings.On(ViewFlag::AlignInColumns)) {
        LayoutAlignedRows(w);
    } else {
        LayoutPlainRows(w);
    }
    const bool showIndexes = view_.settings.On(ViewFlag::DisplayIndexes);
    if (showIndexes) {
        for (const std::string& name : indexNames_) {
            rowHeight_ = std::max(rowHeight_, context.TextHeight(name));
            w = std::max(w, context.TextWidth(name));
        }
    }
    // Rows lie where the draw pass writes them, one row height apart below the header, so that a
    // row is found under the pointer exactly where it is seen.
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].x = 0;
        rows_[i].y = (static_cast<int32_t>(i) + 1) * rowHeight_ + 4;
        rows_[i].rowHeight = rowHeight_;
    }
    const bool indexRows = showIndexes && !indexNames_.empty();
    int32_t n = static_cast<int32_t>(rows_.size());
    if (indexRows) {
        n += static_cast<int32_t>(indexNames_.size()) + 1;
    }
    int32_t h;
    if (ShowsRows()) {
        h = std::max(titleHeight + rowHeight_ * n + 8, 50);
    } else if (indexRows) {
        h = titleHeight + rowHeight_ * (static_cast<int32_t>(indexNames_.size()) + 1) + 8;
    } else {
        h = std::max(titleHeight + rowHeight_ * n + 8, 30);
    }
    if (IsResized()) {
        return;
    }
    // Every attached relationship gets 10 units of its side.
    W = std::max({w + 15, (SideCount(side::kTop) + 2) * 10, (SideCount(side::kBottom) + 2) * 10});
    H = std::max({h, (SideCount(side::kLeft) + 2) * 10, (SideCount(side::kRight) + 2) * 10});
}

void tgraph_entita::LayoutAlignedRows(int32_t& width) {
    const tgraphcontext& context = Context();
    const bool physical = view_.settings.On(ViewFlag::PhysicalView);
    int32_t nameWidth = 0;
    int32_t typeWidth = 0;
    int32_t marksWidth = context.TextWidth("UNN") + 3;
    int32_t keyWidth = context.TextWidth("PFK") + 3;
    bool anyKey = false;
    bool anyMarks = false;
    for (const TGraph_Atribut& row : rows_) {
        const std::string displayName = AttributeDisplayName(row, view_.settings.On(ViewFlag::FullRoleNames));
        nameWidth = std::max(nameWidth, context.TextWidth(physical ? row.columnName : displayName));
        typeWidth = std::max(typeWidth, context.TextWidth(row.typeText));
        rowHeight_ = std::max(rowHeight_, context.TextHeight(displayName));
        anyKey = anyKey || row.pk || row.fk;
        anyMarks = anyMarks || row.marks;
    }
    nameWidth += 3;
    typeWidth += 3;
    if (physical) {
        typeColumn_ = nameWidth;
        if (anyMarks) {
            marksColumn_ = typeColumn_ + typeWidth;
        }
    } else {
        typeWidth = 0;
        marksWidth = 0;
    }
    if (!anyKey) {
        keyWidth = 0;
    }
    // In the physical view the marks column keeps its width even when no row has marks.
    keyColumn_ = nameWidth + typeWidth + marksWidth;
    width = std::max(width, keyColumn_ + keyWidth);
}

void tgraph_entita::LayoutPlainRows(int32_t& width) {
    const tgraphcontext& context = Context();
    for (const TGraph_Atribut& row : rows_) {
        rowHeight_ = std::max(rowHeight_, context.TextHeight(row.displayText));
        width = std::max(width, context.TextWidth(row.displayText));
    }
}

}  // namespace zentaro
