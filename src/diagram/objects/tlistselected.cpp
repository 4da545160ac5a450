/*
 * Keeps a diagram's selection in two places, focused_ and the inherited list, and applies group
 * operations to it. Focusing an unlisted object empties the list, while adding an object to a lone
 * focused one makes that one the first entry. Moves prefer the list and alignments use it alone,
 * whereas bounds, repainting, invalidation and measuring cover both places. Objects are
 * referenced, not owned, so one about to be freed has to leave the selection first.
 */
#include "diagram/objects/tlistselected.h"

#include <algorithm>
#include <limits>

namespace zentaro {

// Focusing a listed object keeps the multiple selection. With an empty list even the object
// already focused passes through Deselect.
void tlistselected::SetFocus(TGraph_Base* object) {
    if (IndexOf(object) < 0) {
        Deselect();
    }
    focused_ = object;
}

void tlistselected::AddObject(TGraph_Base* object) {
    // With A focused and nothing listed, adding B gives the list A, B; adding A itself gives just
    // A, since the check below then finds it.
    if (Count() == 0 && focused_ != nullptr) {
        Add(focused_);
    }
    if (IndexOf(object) < 0) {
        Add(object);
    }
}

void tlistselected::Deselect() {
    paintEnabled_ = false;
    // Needs focused_ and the list intact, so it runs before both are cleared; PaintEnabled answers
    // false meanwhile.
    RepaintAll();
    focused_ = nullptr;
    Clear();
    paintEnabled_ = true;
}

void tlistselected::DeselectQuiet() {
    focused_ = nullptr;
    Clear();
}

void tlistselected::Forget(TGraph_Base* object) {
    if (focused_ == object) {
        focused_ = nullptr;
    }
    const int index = IndexOf(object);
    if (index >= 0) {
        Delete(index);
    }
}

TGraph_Base* tlistselected::Current() const {
    if (focused_ != nullptr) {
        return focused_;
    }
    return Count() > 0 ? GetItem(Count() - 1) : nullptr;
}

Rect tlistselected::GetBounds() const {
    Rect bounds;
    if (focused_ != nullptr) {
        bounds = focused_->GetBounds();
    }
    for (const TGraph_Base* o : *this) {
        bounds = UnionRect(bounds, o->GetBounds());
    }
    return bounds;
}

void tlistselected::MoveBy(int32_t dx, int32_t dy) {
    // A multiple selection lists the focused object too, so moving both would shift it twice.
    if (Count() == 0) {
        if (focused_ != nullptr) {
            focused_->MoveBy(dx, dy);
        }
        return;
    }
    for (TGraph_Base* o : *this) {
        o->MoveBy(dx, dy);
    }
}

void tlistselected::AlignLeft() {
    if (Count() == 0) {
        return;
    }
    int32_t left = std::numeric_limits<int32_t>::max();
    for (const TGraph_Base* o : *this) {
        left = std::min(left, o->X);
    }
    for (TGraph_Base* o : *this) {
        o->MoveTo(left, o->Y);
    }
}

void tlistselected::AlignRight() {
    if (Count() == 0) {
        return;
    }
    // Right edges at 10 + 20 = 30 and 40 + 10 = 50 give 50, which puts the left sides at 30 and
    // 40.
    int32_t right = std::numeric_limits<int32_t>::min();
    for (const TGraph_Base* o : *this) {
        right = std::max(right, o->X + o->W);
    }
    for (TGraph_Base* o : *this) {
        o->MoveTo(right - o->W, o->Y);
    }
}

void tlistselected::AlignTop() {
    if (Count() == 0) {
        return;
    }
    int32_t top = std::numeric_limits<int32_t>::max();
    for (const TGraph_Base* o : *this) {
        top = std::min(top, o->Y);
    }
    for (TGraph_Base* o : *this) {
        o->MoveTo(o->X, top);
    }
}

void tlistselected::AlignBottom() {
    if (Count() == 0) {
        return;
    }
    int32_t bottom = std::numeric_limits<int32_t>::min();
    for (const TGraph_Base* o : *this) {
        bottom = std::max(bottom, o->Y + o->H);
    }
    for (TGraph_Base* o : *this) {
        o->MoveTo(o->X, bottom - o->H);
    }
}

void tlistselected::SnapAll() {
    for (TGraph_Base* o : *this) {
        o->SnapPosition();
    }
}

void tlistselected::RepaintAll() {
    if (focused_ != nullptr) {
        focused_->Show();
    }
    for (TGraph_Base* o : *this) {
        o->Show();
    }
}

void tlistselected::InvalidateAll() {
    if (focused_ != nullptr) {
        focused_->InvalidateBounds();
    }
    for (TGraph_Base* o : *this) {
        o->InvalidateBounds();
    }
}

void tlistselected::RecalcAll() {
    if (focused_ != nullptr) {
        focused_->RecalcSize();
    }
    for (TGraph_Base* o : *this) {
        o->RecalcSize();
    }
}

}  // namespace zentaro
