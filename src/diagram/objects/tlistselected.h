#pragma once

#include "diagram/canvas/Geometry.h"
#include "diagram/objects/TGraph_Base.h"
#include "model/common/TNewList.h"

namespace zentaro {

// The selection of a diagram: a focused object and a list that does not own its objects. A single
// selection is the focused object with an empty list; a multiple selection lists every selected
// object, the focused one included.
class tlistselected : public TNewList<TGraph_Base> {
public:
    TGraph_Base* Focused() const { return focused_; }
    // Deselects first unless the object is listed.
    void SetFocus(TGraph_Base* object);
    // Lists the object (after the focused one, when the list was empty).
    void AddObject(TGraph_Base* object);
    // Everything deselected, its selection marks repainted.
    void Deselect();
    // Everything deselected without repainting: before the selected objects are freed.
    void DeselectQuiet();
    // Forgets one object (it is about to be freed).
    void Forget(TGraph_Base* object);

    bool IsMulti() const { return Count() > 1; }
    bool HasAny() const { return focused_ != nullptr || Count() > 0; }
    // The focused object, else the last listed one, else nullptr.
    TGraph_Base* Current() const;
    bool Contains(const TGraph_Base* object) const { return object == focused_ || IndexOf(object) >= 0; }
    bool PaintEnabled() const { return paintEnabled_; }

    // The union of the bounds of the focused and listed objects; (0, 0, 0, 0) for none.
    Rect GetBounds() const;
    // Moves every listed object, or the focused one when none is listed.
    void MoveBy(int32_t dx, int32_t dy);
    // Edges of the listed objects to the outermost one; a single selection stays.
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void SnapAll();
    void RepaintAll();
    void InvalidateAll();
    void RecalcAll();

    Point MoveOrigin() const { return moveOrigin_; }
    void SetMoveOrigin(Point origin) { moveOrigin_ = origin; }

private:
    TGraph_Base* focused_ = nullptr;
    Point moveOrigin_;
    bool paintEnabled_ = true;
};

}  // namespace zentaro
