/*
 * Supplies the default behaviour of drawable objects: geometry, clamped moves, and showing or
 * hiding. Show and Hide paint directly while the context is painting; at other times they queue
 * the object's area and flush the queue. Moves and size changes end in Changed, which marks the
 * context dirty and modified, whereas Assign and SetBoundsRect write the fields without it.
 */
#include "diagram/objects/TGraph_Base.h"

#include <algorithm>

#include "diagram/objects/tgraphcontext.h"
#include "model/base/AbstractError.h"

namespace zentaro {

void TGraph_Base::Draw() {
    context_->ApplyMapMode();
}

void TGraph_Base::Show() {
    if (context_->IsPainting()) {
        context_->Canvas().Pen().mode = PenMode::Copy;
        Draw();
        return;
    }
    InvalidateBounds();
    context_->UpdateList().Flush();
    context_->UpdateList().Clear();
}

void TGraph_Base::Hide() {
    if (context_->IsPainting()) {
        context_->Canvas().Pen().mode = PenMode::MergeNotPen;
        Draw();
        return;
    }
    InvalidateBounds();
    context_->UpdateList().Flush();
    context_->UpdateList().Clear();
}

// The paint index is built from visible objects only, so a change here makes it stale.
void TGraph_Base::SetVisible(bool visible) {
    visible_ = visible;
    context_->ForgetPaintIndex();
}

void TGraph_Base::MoveTo(int32_t x, int32_t y) {
    // With an extent of 1000 and W = 200, x = 900 becomes 800 and x = -5 becomes 1.
    X = std::min(std::max(x, 1), context_->ExtentX() - W);
    Y = std::min(std::max(y, 1), context_->ExtentY() - H);
    Changed();
}

void TGraph_Base::MoveBy(int32_t dx, int32_t dy) {
    MoveTo(X + dx, Y + dy);
}

// All four edges count as inside. The size is not normalised here, so an object with a negative
// size contains no point.
bool TGraph_Base::ContainsPoint(int32_t x, int32_t y) const {
    return X <= x && x <= X + W && Y <= y && y <= Y + H;
}

void TGraph_Base::Register() {
    context_->AddShape(this);
}

Point TGraph_Base::GetCentre() const {
    return {X + W / 2, Y + H / 2};
}

void TGraph_Base::Layout() {
    context_->ApplyMapMode();
}

Rect TGraph_Base::GetBounds() const {
    int32_t x = X;
    int32_t w = W;
    int32_t y = Y;
    int32_t h = H;
    // X = 100 with W = -30 becomes the span from 70 to 100.
    if (w <= 0) {
        x += w;
        w = -w;
    }
    if (h <= 0) {
        y += h;
        h = -h;
    }
    return {x, y, x + w, y + h};
}

void TGraph_Base::InvalidateBounds() {
    // Covers the present position only; to clear the old place as well, a move needs a call before
    // it and one after.
    context_->UpdateList().AddRect(RectOfPoints({X, Y}, {X + W + 4, Y + H + 4}));
}

void TGraph_Base::InvalidateOnce() {
    // The flag is used up by the first call; later calls do nothing until SetInvalidateOnce sets
    // it again.
    if (invalidateOnce_) {
        InvalidateBounds();
        invalidateOnce_ = false;
    }
}

void TGraph_Base::RecalcSize() {
    // Cleared before Layout, since a layout keeps a size marked as given by the user.
    resized_ = false;
    Layout();
    Changed();
}

void TGraph_Base::Assign(const TGraph_Base& source) {
    context_ = source.context_;
    X = source.X;
    Y = source.Y;
    W = source.W;
    H = source.H;
    visible_ = source.visible_;
    invalidateOnce_ = source.invalidateOnce_;
    resized_ = source.resized_;
}

void TGraph_Base::MoveLabel(int32_t x, int32_t y) {
    RaiseAbstractError();
}

void TGraph_Base::Resize(int32_t w, int32_t h) {
    // A width of 4 becomes 10. The extent of the drawing area is not checked here.
    W = std::max(w, 10);
    H = std::max(h, 10);
    resized_ = true;
    Changed();
}

bool TGraph_Base::IsInsideRect(const Rect& rect) const {
    const Rect b = GetBounds();
    // Strict comparisons: an object that touches the rectangle's edge is not inside.
    return rect.left < b.left && rect.top < b.top && b.right < rect.right && b.bottom < rect.bottom;
}

void TGraph_Base::SetBoundsRect(const Rect& rect) {
    X = rect.left;
    Y = rect.top;
    W = rect.right - rect.left;
    H = rect.bottom - rect.top;
}

// Through MoveTo, so that the snapped position reaches the model and the connectors follow.
void TGraph_Base::SnapPosition() {
    int32_t x = X;
    int32_t y = Y;
    context_->SnapToGrid(x, y);
    MoveTo(x, y);
}

void TGraph_Base::BringToFront() {
    context_->BringToFront(this);
}

void TGraph_Base::Changed() {
    context_->SetDirty(true);
    context_->SetModified(true);
}

}  // namespace zentaro
