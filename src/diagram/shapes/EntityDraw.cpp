/*
 * Paints an entity box from the back to the front: shadow, filled frame, header, attribute rows,
 * index names and last the resize handle. Positions come from the row height, row places and
 * column offsets that Layout stored, so the box must be laid out before it is drawn. Text is
 * clipped to the box, which matters once a box has been resized, since Layout then no longer fits
 * its size to the content. Draw restores the brush and font it found, but not the pen.
 */
#include <algorithm>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/tgraph_entita.h"
#include "model/objects/TEntita.h"

// Painting an entity box: shadow, frame, header, rows, index names and selection marks.
namespace zentaro {

namespace {

constexpr int32_t kCorner = 15;  // rounded corners of a dependent entity

Color KindColor(uint8_t kind) {
    switch (kind) {
        case TGraph_Atribut::kPrimaryKey:
            return colors::kRed;
        case TGraph_Atribut::kForeignKey:
            return colors::kGreen;
        case TGraph_Atribut::kPrimaryForeignKey:
            return colors::kBlue;
        default:
            return colors::kBlack;
    }
}

// An empty text stands for a row that is no key, and DrawRows skips the key column for it.
const char* KeyText(uint8_t kind) {
    switch (kind) {
        case TGraph_Atribut::kPrimaryKey:
            return "(PK)";
        case TGraph_Atribut::kForeignKey:
            return "(FK)";
        case TGraph_Atribut::kPrimaryForeignKey:
            return "(PFK)";
        default:
            return "";
    }
}

// Shared by shadow and frame so that both have the same outline.
void DrawBox(tgraphcontext& context, bool rounded, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (rounded) {
        context.RoundRect(x1, y1, x2, y2, kCorner, kCorner);
    } else {
        context.Rectangle(x1, y1, x2, y2);
    }
}

}  // namespace

void tgraph_entita::Draw() {
    tgraph_entita_abs::Draw();
    tgraphcontext& context = Context();
    ICanvas& canvas = context.Canvas();
    // Copies of the state, put back at the end, because the steps between change brush and font
    // repeatedly.
    const BrushState savedBrush = canvas.Brush();
    const TextFontState savedFont = canvas.TextFont();

    // Selection is never shown in print. The resize handle needs this box to be the only one
    // selected, while the inverted header appears for each selected box.
    const bool printing = context.Printing();
    const bool selected = context.IsSelected(this) && !printing;
    const bool single = selected && !context.IsMultiSelection();
    const TEntita* entity = Entity();
    const bool dependent = entity != nullptr && entity->DEPENDENT;
    const Rect handle{X + W - 5, Y + H - 5, X + W, Y + H};

    // The rounded box leaves that corner alone, so a former resize handle must go.
    if (!single && dependent && !printing) {
        canvas.Brush() = {context.BackgroundColor(), BrushStyle::Solid};
        context.FillRect(handle);
    }
    const Tsubmod_item* placement = Placement();
    // The colour of the placement wins over that of the entity; white serves when there is
    // neither. Printing without colour overrides both.
    Color fill = placement != nullptr ? placement->COLOR : entity != nullptr ? entity->COLOR : colors::kWhite;
    if (context.PrintsWithoutColour()) {
        fill = colors::kWhite;
    }
    canvas.Pen().mode = PenMode::Copy;
    canvas.Pen().color = colors::kBlack;
    canvas.Pen().style = PenStyle::Solid;
    // Drawn before the box, which then covers all but a strip 4 units wide at the right and
    // bottom.
    if (context.ShadowOn()) {
        canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
        DrawBox(context, dependent, X + 4, Y + 4, X + W + 4, Y + H + 4);
    }
    canvas.Brush() = {fill, BrushStyle::Solid};
    DrawBox(context, dependent, X, Y, X + W, Y + H);
    if (ShowsRows()) {
        // The rule lies one unit above the first row: with a row height of 14 it is at Y + 17 and
        // the row starts at Y + 18.
        context.MoveTo(X, Y + rowHeight_ + 3);
        context.LineTo(X + W, Y + rowHeight_ + 3);
    }

    // The header, inverted while selected.
    if (selected) {
        canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
        canvas.TextFont().color = colors::kWhite;
    } else {
        canvas.Brush().style = BrushStyle::Clear;
        canvas.TextFont().color = colors::kBlack;
    }
    // Limits the title to its own text size and to the box, less a margin. With X = 0 and W = 100,
    // a title 120 wide is cut at 95 and one 40 wide ends at 45.
    const Rect titleClip{X + 5, Y + 2, std::min(X + W - 5, X + 5 + context.TextWidth(title_)),
                         std::min(Y + H - 2, Y + 2 + context.TextHeight(title_))};
    context.TextRect(titleClip, X + 5, Y + 2, title_);

    canvas.Pen().color = colors::kBlack;
    canvas.Brush().style = BrushStyle::Clear;
    canvas.TextFont().color = colors::kBlack;
    DrawRows();
    DrawIndexNames();
    // Filled last so that no row or index text covers the handle.
    if (single) {
        canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
        context.FillRect(handle);
    }
    canvas.Brush() = savedBrush;
    canvas.TextFont() = savedFont;
}

// Writes each row at the height Layout gave it, either as one text or split into columns. The
// marks and type columns appear only in the physical view.
void tgraph_entita::DrawRows() {
    if (!ShowsRows()) {
        return;
    }
    tgraphcontext& context = Context();
    ICanvas& canvas = context.Canvas();
    const ErdViewSettings& s = view_.settings;
    const Rect box{X, Y, X + W, Y + H};
    const bool colours = s.On(ViewFlag::AttributeHighlighting) && !context.PrintsWithoutColour();
    for (const TGraph_Atribut& row : rows_) {
        canvas.TextFont().color = colours ? KindColor(row.kind) : colors::kBlack;
        // Row places are relative to the box, so moving the box needs no change to them.
        const int32_t y = Y + row.y;
        if (!s.On(ViewFlag::AlignInColumns)) {
            context.TextRect(box, X + 5, y, row.displayText);
            continue;
        }
        if (s.On(ViewFlag::PhysicalView)) {
            context.TextRect(box, X + 5, y, row.columnName);
            context.TextRect(box, X + typeColumn_ + 5, y, row.typeText);
            if (row.marks) {
                context.TextRect(box, X + marksColumn_ + 5, y, PhysicalMarker(row));
            }
        } else {
            context.TextRect(box, X + 5, y, AttributeDisplayName(row, s.On(ViewFlag::FullRoleNames)));
        }
        const std::string key = KeyText(row.kind);
        if (!key.empty()) {
            context.TextRect(box, X + keyColumn_ + 5, y, key);
        }
    }
}

void tgraph_entita::DrawIndexNames() {
    if (!view_.settings.On(ViewFlag::DisplayIndexes) || indexNames_.empty()) {
        return;
    }
    tgraphcontext& context = Context();
    // DrawRows leaves the colour of its last row in the font, so black is set again here.
    context.Canvas().TextFont().color = colors::kBlack;
    // Hidden rows take no space, so the index names then move up below the header.
    const int32_t k = ShowsRows() && !rows_.empty() ? static_cast<int32_t>(rows_.size()) : 0;
    // Leaves the header and one spare row height above the names. With 3 rows of height 14 the
    // rule is at Y + 5 * 14 + 4 = Y + 74 and the first name at Y + 75.
    const int32_t y = Y + (k + 2) * rowHeight_ + 4;
    // In a box resized too low the rule would fall on or below the bottom edge, so rule and names
    // are dropped together.
    if (y >= Y + H) {
        return;
    }
    context.MoveTo(X + 1, y);
    context.LineTo(X + W - 1, y);
    const Rect box{X, Y, X + W, Y + H};
    for (size_t j = 0; j < indexNames_.size(); ++j) {
        context.TextRect(box, X + 5, Y + (k + static_cast<int32_t>(j) + 2) * rowHeight_ + 5, indexNames_[j]);
    }
}

}  // namespace zentaro
