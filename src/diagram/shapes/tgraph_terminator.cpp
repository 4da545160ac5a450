/*
 * Sizes and paints a box with a name in its middle. Unless the user has fixed a size, the
 * constructor sets a provisional one and Layout replaces it with one measured from the name. Draw
 * only uses the bounds it finds, so Layout has to run first for the name to fit.
 */
#include "diagram/shapes/tgraph_terminator.h"

#include <algorithm>

#include "diagram/objects/tgraphcontext.h"
#include "model/objects/TDataFlow.h"
#include "model/objects/TTerminator.h"

namespace zentaro {

tgraph_terminator::tgraph_terminator(tgraphcontext& context, TProjekt& project, const TTerminator& terminator)
    : tgraph_shape_dfd(context, project, terminator, TDataFlow::kEndTerminator) {
    if (!IsResized()) {
        W = 50;
        H = 50;
    }
}

void tgraph_terminator::Layout() {
    tgraph_shape_dfd::Layout();
    if (IsResized()) {
        return;
    }
    // A name 80 wide and 14 high gives 85 by 60: the width is 80 + 5, while 14 + 5 stays under the
    // minimum.
    const std::string name = Name();
    W = std::max(Context().TextWidth(name) + 5, 60);
    H = std::max(Context().TextHeight(name) + 5, 60);
}

std::string tgraph_terminator::GetHint(int32_t x, int32_t y) {
    // The cast is unchecked and relies on the text source being a TTerminator, as the own object
    // given to the constructor is.
    const auto* source = static_cast<const TTerminator*>(TextSource());
    return source != nullptr ? source->DESCRIPTION : std::string();
}

void tgraph_terminator::Draw() {
    tgraph_shape_dfd::Draw();
    tgraphcontext& context = Context();
    ICanvas& canvas = context.Canvas();
    const bool selected = context.IsSelected(this) && !context.Printing();
    const Color pen = IsImage() ? colors::kGray : colors::kBlack;
    const Color fill = FillColor();
    canvas.Pen() = {pen, PenStyle::Solid, PenMode::Copy, canvas.Pen().width};
    canvas.Brush() = {fill, BrushStyle::Solid};
    context.Rectangle(X, Y, X + W, Y + H);
    // A selected box keeps its fill; only the strip behind the name takes the pen colour, with
    // white letters on it.
    canvas.Brush() = {selected ? pen : fill, BrushStyle::Solid};
    canvas.TextFont().color = selected ? colors::kWhite : pen;
    DrawCentredText(Name());
    if (selected && !context.IsMultiSelection()) {
        canvas.Brush() = {pen, BrushStyle::Solid};
        context.FillRect(HandleCorner());
    }
}

}  // namespace zentaro
