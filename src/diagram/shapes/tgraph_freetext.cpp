#include "diagram/shapes/tgraph_freetext.h"

#include <algorithm>
#include <string>

#include "diagram/objects/tgraphcontext.h"
#include "model/objects/TFreetext.h"

namespace zentaro {

tgraph_freetext::tgraph_freetext(tgraphcontext& context, ErdView& view, const TFreetext& note,
                                 const Tsubmod_item* placement)
    : tgraph_shape_abs(context),
      view_(view),
      noteId_(note.ID),
      placement_(view.project, Tsubmod_item::kNote, note.ID, placement) {
    const Point position = placement != nullptr ? placement->POSITION : note.POS;
    X = position.x;
    Y = position.y;
    // A stored user size is shown as it is, without marking the model modified.
    if (placement != nullptr && !IsZeroPoint(placement->CORRECTION)) {
        W = placement->CORRECTION.x;
        H = placement->CORRECTION.y;
        SetResized(true);
    }
}

TFreetext* tgraph_freetext::Note() const {
    return view_.project.FreeTexts.FindById(noteId_);
}

void tgraph_freetext::Layout() {
    tgraph_shape_abs::Layout();
    if (IsResized()) {
        return;
    }
    const tgraphcontext& context = Context();
    const int32_t lineHeight = context.TextHeight("AA");
    int32_t w = 50;
    int32_t lines = 0;
    if (const TFreetext* note = Note()) {
        for (const std::string& line : note->TEXT) {
            w = std::max(w, context.TextWidth(line));
        }
        lines = static_cast<int32_t>(note->TEXT.size());
    }
    W = w + 13;
    H = std::max(50, lineHeight * lines + 2) + 16;
}

void tgraph_freetext::Draw() {
    tgraph_shape_abs::Draw();
    tgraphcontext& context = Context();
    ICanvas& canvas = context.Canvas();
    const bool printing = context.Printing();
    canvas.Pen().color = colors::kBlack;
    canvas.Pen().style = PenStyle::Solid;
    canvas.Pen().mode = PenMode::Copy;
    canvas.TextFont().color = colors::kBlack;
    const Rect box{X, Y, X + W, Y + H};
    const Tsubmod_item* placement = Placement();
    Color fill = placement != nullptr ? placement->COLOR : Tsubmod_item::kDefaultColor;
    if (context.PrintsWithoutColour()) {
        fill = colors::kWhite;
    }
    canvas.Brush() = {fill, BrushStyle::Solid};
    const TFreetext* note = Note();
    const bool framed = note != nullptr && (printing ? note->FrameOnPrinter : note->FrameOnMonitor);
    if (framed) {
        DrawFrame(box, printing);
    } else {
        context.FillRect(box);
    }
    if (note != nullptr) {
        const Rect area{box.left + 5, box.top + 11, box.right - 5, box.bottom - 5};
        const int32_t lineHeight = context.TextHeight("AAA");
        canvas.Brush().style = BrushStyle::Clear;
        for (size_t i = 0; i < note->TEXT.size(); ++i) {
            context.TextRect(area, area.left + 2, area.top + 1 + static_cast<int32_t>(i) * lineHeight, note->TEXT[i]);
        }
    }
    if (context.IsSelected(this) && !printing) {
        canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
        context.Rectangle(box.right - 5, box.bottom - 5, box.right, box.bottom);
    }
}

// The box with its top-right corner folded down. On screen the fold sits one unit further in,
// where the box's right edge is seen.
void tgraph_freetext::DrawFrame(const Rect& box, bool print) {
    tgraphcontext& context = Context();
    context.Rectangle(box.left, box.top, box.right, box.bottom);
    const int32_t foldX = box.right - (print ? 10 : 11);
    const int32_t tipX = print ? box.right : box.right - 1;
    context.MoveTo(foldX, box.top);
    context.LineTo(tipX, box.top + 10);
    context.LineTo(foldX, box.top + 10);
    context.LineTo(foldX, box.top);
}

void tgraph_freetext::MoveTo(int32_t x, int32_t y) {
    tgraph_shape_abs::MoveTo(x, y);
    if (Tsubmod_item* placement = placement_.Get()) {
        placement->POSITION = {X, Y};
    }
    if (placement_.InMainModel()) {
        if (TFreetext* note = Note()) {
            note->POS = {X, Y};
        }
    }
}

void tgraph_freetext::Resize(int32_t w, int32_t h) {
    tgraph_shape_abs::Resize(w, h);
    if (Tsubmod_item* placement = placement_.Get()) {
        placement->CORRECTION = {W, H};
    }
}

void tgraph_freetext::RecalcSize() {
    tgraph_shape_abs::RecalcSize();
    if (Tsubmod_item* placement = placement_.Get()) {
        placement->CORRECTION = {};
    }
}

}  // namespace zentaro
