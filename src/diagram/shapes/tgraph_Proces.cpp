/*
 * Fits an ellipse around a process's number and name and paints it, or shows the bare name when
 * the shape is an image. Layout measures the caption twice, first to estimate a balanced width and
 * then for the real extent, and enlarges the result so that the text fits inside the curve. Draw
 * goes the other way, from W and H to the inscribed rectangle, so the scaling in the two has to
 * stay matched.
 */
#include "diagram/shapes/tgraph_Proces.h"

#include <algorithm>
#include <cmath>

#include "diagram/objects/tgraphcontext.h"
#include "model/common/Text.h"
#include "model/objects/TDataFlow.h"
#include "model/objects/TProces.h"

namespace zentaro {

namespace {

// A rectangle with an ellipse's proportions fits inside it when its half sides are the half axes
// divided by the square root of two.
constexpr double kSqrt2 = 1.414213;
// The first measure of a caption, whose area sets the width of the second.
constexpr int32_t kFirstWrapWidth = 100;

}  // namespace

tgraph_Proces::tgraph_Proces(tgraphcontext& context, TProjekt& project, const TProces& process)
    : tgraph_shape_dfd(context, project, process, TDataFlow::kEndProcess) {
    if (!IsResized()) {
        W = 70;
        H = 70;
    }
}

std::string tgraph_Proces::Caption() const {
    // A missing process leaves the number empty, but the line break stays, so the name keeps to
    // the second line.
    const auto* own = static_cast<const TProces*>(OwnObject());
    return (own != nullptr ? own->NumberText : std::string()) + '\r' + Name();
}

void tgraph_Proces::Layout() {
    tgraph_shape_dfd::Layout();
    if (IsResized()) {
        return;
    }
    const tgraphcontext& context = Context();
    if (IsImage()) {
        const std::string name = Name();
        W = context.TextWidth(name);
        H = context.TextHeight(name);
        return;
    }
    const std::string caption = Caption();
    const TextExtent first = context.MeasureWrapped(caption, kFirstWrapWidth);
    // The square root of the first measure's area is the side of a square with the same area: 100
    // by 64 gives 80. Short captions are held at 70.
    const int32_t side = std::max(RoundHalfEven(std::sqrt(static_cast<double>(first.width) * first.height)), 70);
    const TextExtent wrapped = context.MeasureWrapped(caption, side);
    const int32_t halfWidth = wrapped.width / 2;
    const int32_t halfHeight = wrapped.height / 2;
    // Half the extent is scaled to a half axis, doubled and enlarged by 10 percent, or 20 percent
    // for the height. A wrapped caption of 80 by 80 gives half axes of 57, then 125 by 137.
    const int32_t w = RoundHalfEven(RoundHalfEven(halfWidth * kSqrt2) * 2 * 1.1);
    const int32_t h = RoundHalfEven(RoundHalfEven(halfHeight * kSqrt2) * 2 * 1.2);
    W = std::max(w, 80);
    H = std::max(h, 50);
}

void tgraph_Proces::Resize(int32_t w, int32_t h) {
    if (!IsImage()) {
        tgraph_shape_dfd::Resize(w, h);
    }
}

std::string tgraph_Proces::GetHint(int32_t x, int32_t y) {
    const auto* source = static_cast<const TProces*>(TextSource());
    return source != nullptr ? JoinLines(source->DESCRIPTION) : std::string();
}

void tgraph_Proces::Draw() {
    tgraph_shape_dfd::Draw();
    tgraphcontext& context = Context();
    ICanvas& canvas = context.Canvas();
    const bool printing = context.Printing();
    if (IsImage()) {
        canvas.Brush().style = BrushStyle::Clear;
        canvas.TextFont().color = colors::kBlack;
        context.TextOut(X, Y, Name());
        return;
    }
    const bool selected = context.IsSelected(this) && !printing;
    const Color fill = FillColor();
    canvas.Pen() = {colors::kBlack, PenStyle::Solid, PenMode::Copy, canvas.Pen().width};
    canvas.Brush() = {fill, BrushStyle::Solid};
    context.Ellipse(X, Y, X + W, Y + H);
    if (selected) {
        if (!context.IsMultiSelection()) {
            canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
            context.FillRect(HandleCorner());
        }
        canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
        canvas.TextFont().color = colors::kWhite;
    } else {
        // The ellipse leaves that corner alone, so a former resize handle must go.
        if (!printing) {
            canvas.Brush() = {context.BackgroundColor(), BrushStyle::Solid};
            context.FillRect(HandleCorner());
        }
        canvas.Brush() = {fill, BrushStyle::Solid};
        canvas.TextFont().color = colors::kBlack;
    }
    // The rectangle inscribed in the ellipse, the caption centred in it from top to bottom.
    const Point centre = GetCentre();
    // For W 125 and H 137 the halves 62 and 68 give 43 and 48, so the text area is 86 by 96.
    const int32_t halfWidth = static_cast<int32_t>((W / 2) / kSqrt2);
    const int32_t halfHeight = static_cast<int32_t>((H / 2) / kSqrt2);
    Rect area{centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
    const std::string caption = Caption();
    // A caption 80 high in an area 96 high starts 8 lower; one taller than the area gives a
    // negative shift and starts above it.
    area.top += (area.Height() - context.MeasureWrapped(caption, area.Width()).height) / 2;
    context.TextWrapped(area, caption);
}

}  // namespace zentaro
