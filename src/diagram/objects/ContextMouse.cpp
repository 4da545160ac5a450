/*
 * Interprets presses, moves and releases of the mouse according to the active tool. MouseDown
 * picks the object, updates the selection and may begin a break point or rubber line drag;
 * MouseMove begins the other drags once the pointer moves with the left button held; MouseUp
 * finishes the drag that dragState_ names. Moves, resizes, label drags and the rubber band share
 * one outline, shadow_, and ApplyShadowDrag tells them apart by its target, label and sizeFollows.
 */
#include "diagram/objects/tgraph_entita_abs.h"
#include "diagram/objects/tgraph_razitko_abs.h"
#include "diagram/objects/tgraph_relace_abs.h"
#include "diagram/objects/tgraph_shape_abs.h"
#include "diagram/objects/tgraphcontext.h"

// The mouse state machine of tgraphcontext: selection, moves, resizes, label drags, rubber
// bands, rubber lines and break points.
namespace zentaro {

namespace {

tgraph_relace_abs* AsConnector(TGraph_Base* o) {
    return dynamic_cast<tgraph_relace_abs*>(o);
}

}  // namespace

void tgraphcontext::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
    buttonDown_ = true;
    lastPoint_ = {x, y};
    TGraph_Base* o = HitTest(x, y);
    TGraph_Base* prev = current_;
    current_ = o;
    if (o == nullptr) {
        // Empty ground clears the selection with the pointer tool only. The repaint is asked for
        // first, while the selection still holds its objects.
        if (toolMode_ == ToolCode::Pointer) {
            selection_.RepaintAll();
            selection_.Deselect();
        }
        return;
    }
    if (toolMode_ == ToolCode::Pointer) {
        o->BringToFront();
        tgraph_relace_abs* connector = AsConnector(o);
        TGraph_Base* focus = selection_.Current();
        // Shift extends the selection only when neither the pressed nor the focused object is a
        // connector. In the other cases the pressed object takes the focus.
        if (shift.Has(ShiftState::kShift) && connector == nullptr && focus != nullptr &&
            AsConnector(focus) == nullptr) {
            selection_.AddObject(o);
        } else {
            // Comparing for equality demands the left button without any modifier key. A press
            // with Ctrl on a break point thus gets past this and reaches the deletion below.
            const int pressed = connector != nullptr && shift == ShiftState::kLeft ? o->BreakPointAt(x, y) : -1;
            if (pressed != -1) {
                dragState_ = kBreakPointDrag;
                StartBreakPointDrag(o, pressed, x, y);
                return;
            }
            selection_.RepaintAll();
            selection_.SetFocus(o);
        }
        if (shift.Has(ShiftState::kCtrl) && connector != nullptr) {
            const int i = o->BreakPointAt(x, y);
            if (i == -1) {
                const int j = connector->InsertBreakPoint(x, y);
                if (j != -1) {
                    StartBreakPointDrag(o, j, x, y);
                }
            } else {
                // Invalidated before the deletion, while the bounds still include the point that
                // is about to go.
                o->InvalidateBounds();
                connector->DeleteBreakPoint(i);
            }
        }
        if (prev != nullptr) {
            prev->Show();
        }
        // A hook may have freed the pressed object.
        if (current_ != nullptr) {
            current_->Show();
        }
        return;
    }
    // A relationship has to start at an entity and a data flow at a shape. A press on anything
    // else starts no line.
    if ((IsRelationshipTool(toolMode_) && dynamic_cast<tgraph_entita_abs*>(o) != nullptr) ||
        (toolMode_ == ToolCode::DataFlow && dynamic_cast<tgraph_shape_abs*>(o) != nullptr)) {
        connectSource_ = o;
        dragState_ = kRubberLineDrag;
        rubberLine_.X = x;
        rubberLine_.Y = y;
        rubberLine_.W = 0;
        rubberLine_.H = 0;
        rubberLine_.Show();
    }
}

void tgraphcontext::MouseMove(ShiftState shift, int32_t x, int32_t y) {
    // An empty state means that no button is held, so a release that never reached MouseUp is made
    // up for here.
    if (shift.IsEmpty()) {
        buttonDown_ = false;
    }
    if (!buttonDown_) {
        if (toolMode_ == ToolCode::Pointer && hover_) {
            // Returns without touching lastPoint_ or starting a drag, as the pointer is only
            // hovering.
            hover_(HitTest(x, y), LogicalToDevice({x, y}), {x, y});
            return;
        }
    } else if (hover_) {
        hover_(nullptr, {}, {});
    }
    // A zero point counts as not set, so the current position takes its place.
    if (IsZeroPoint(lastPoint_)) {
        lastPoint_ = {x, y};
    }
    const bool left = shift.Has(ShiftState::kLeft);
    if (toolMode_ == ToolCode::Pointer) {
        // Tests the previous point, not the new one. On the first move after a press that is the
        // pressed point, so a fast move still grabs the object under the press.
        const Point p = lastPoint_;
        TGraph_Base* o = HitTest(p.x, p.y);
        underPointer_ = o;
        if (left) {
            // Tried in this order, each only while no drag has started: the resize corner wins
            // over a move, and an attribute drag the controller refuses falls through to a move.
            if (o == nullptr && dragState_ == kNoDrag) {
                // A null object asks for the rubber band.
                StartMoveDrag(nullptr, p.x, p.y);
            }
            if (o != nullptr && dragState_ == kNoDrag && o->HitResizeCorner(p.x, p.y)) {
                StartResizeDrag();
            }
            if (o != nullptr && dragState_ == kNoDrag && o->HitHotSpot(p.x, p.y)) {
                connectSource_ = o;
                StartLineEndDrag(o, p.x, p.y);
            }
            if (o != nullptr && dragState_ == kNoDrag && o->HitLabel(p.x, p.y)) {
                StartLabelDrag(o, p.x, p.y);
            }
            if (o != nullptr && dragState_ == kNoDrag && o->GetKind() == graph_kind::kEntity &&
                shift.Has(ShiftState::kCtrl)) {
                attributeDragSource_ = o;
                StartAttributeDrag(o, p.x, p.y);
            }
            // Objects of other classes start no move here, even when none of the earlier drags
            // took them.
            if (o != nullptr && dragState_ == kNoDrag &&
                (dynamic_cast<tgraph_razitko_abs*>(o) != nullptr || dynamic_cast<tgraph_shape_abs*>(o) != nullptr)) {
                StartMoveDrag(o, p.x, p.y);
            }
        }
        // Not an else branch: the move that started the drag also brings the shadow to the pointer
        // at once.
        if (dragState_ == kShadowDrag) {
            shadow_.MoveTo(x, y);
        }
    }
    if (dragState_ == kRubberLineDrag && left) {
        rubberLine_.MoveTo(x, y);
    }
    if (dragState_ == kBreakPointDrag && left) {
        doubleLine_.MoveTo(x, y);
    }
    lastPoint_ = {x, y};
}

void tgraphcontext::MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
    buttonDown_ = false;
    switch (dragState_) {
        case kAttributeDrag:
            // Reset before the drop, so whatever DropAttribute calls finds no drag in progress.
            dragState_ = kNoDrag;
            DropAttribute(x, y, !shift.Has(ShiftState::kShift));
            break;
        case kShadowDrag:
            // Invalidated on both sides of the change, first for the old place and then for the
            // new one. Clear has to follow Flush, which leaves its items in the list.
            selection_.InvalidateAll();
            ApplyShadowDrag();
            selection_.InvalidateAll();
            updateList_.Flush();
            updateList_.Clear();
            break;
        case kRubberLineDrag: {
            const Point p = DeviceToLogical({x, y});
            TGraph_Base* o = HitTest(p.x, p.y);
            // Letting go over empty ground or over the source itself connects nothing, but the
            // line is still taken away below.
            if (o != nullptr && o != connectSource_) {
                Connect(connectSource_, o);
            }
            rubberLine_.Hide();
            dragState_ = kNoDrag;
            dirty_ = true;
            InvalidateView();
            break;
        }
        case kBreakPointDrag:
            doubleLine_.Hide();
            EndBreakPointDrag();
            selection_.InvalidateAll();
            updateList_.Flush();
            updateList_.Clear();
            dragState_ = kNoDrag;
            dirty_ = true;
            InvalidateView();
            break;
        default:
            break;
    }
}

void tgraphcontext::DblClick(ShiftState) {
    NotifyHover(nullptr, {}, {});
}

void tgraphcontext::MoveSelection(int32_t dx, int32_t dy) {
    selection_.MoveBy(dx, dy);
}

void tgraphcontext::StartMoveDrag(TGraph_Base* object, int32_t x, int32_t y) {
    shadow_.Reset();
    if (object == nullptr) {
        // The rubber band.
        shadow_.X = x;
        shadow_.Y = y;
        shadow_.W = 5;
        shadow_.H = 5;
        shadow_.sizeFollows = true;
    } else {
        if (current_ != nullptr) {
            current_->InvalidateBounds();
        }
        // The outline covers the whole selection, so several objects move as one.
        const Rect r = selection_.GetBounds();
        // Remembered because ApplyShadowDrag needs the starting corner to work out the distance
        // moved.
        selection_.SetMoveOrigin(r.TopLeft());
        shadow_.SetBoundsRect(r);
        // The pointer's place within the outline: a press at (110, 65) on bounds starting at (100,
        // 50) gives (10, 15).
        shadow_.grabOffset = {x - r.left, y - r.top};
        shadow_.target = current_;
    }
    dragState_ = kShadowDrag;
    shadow_.Show();
}

void tgraphcontext::StartResizeDrag() {
    const Rect r = selection_.GetBounds();
    if (current_ != nullptr) {
        current_->InvalidateBounds();
    }
    shadow_.Reset();
    shadow_.SetBoundsRect(r);
    shadow_.target = current_;
    // Together with a target this marks a resize; the rubber band sets it too, but has no target.
    shadow_.sizeFollows = true;
    dragState_ = kShadowDrag;
    shadow_.Show();
}

void tgraphcontext::StartLabelDrag(TGraph_Base* object, int32_t x, int32_t y) {
    const Rect r = object->GetLabelRect();
    shadow_.Reset();
    shadow_.SetBoundsRect(r);
    // The target is the object passed in, and the outline is its label's rectangle, not the bounds
    // of the selection.
    shadow_.target = object;
    shadow_.label = true;
    shadow_.grabOffset = {x - r.left, y - r.top};
    dragState_ = kShadowDrag;
    shadow_.Show();
}

// Carries out the finished drag. No target means the rubber band; otherwise sizeFollows selects a
// resize, and without it label separates a label drag from a move.
void tgraphcontext::ApplyShadowDrag() {
    TGraph_Base* target = shadow_.target;
    if (target == nullptr) {
        // The rubber band picks the shapes strictly inside it, never connectors or title blocks.
        const Rect band = shadow_.GetBounds();
        for (TGraph_Base* o : shapes_) {
            if (o->IsInsideRect(band)) {
                selection_.AddObject(o);
            }
        }
    } else if (!shadow_.sizeFollows && shadow_.label) {
        if (IsConnectorKind(target->GetKind())) {
            target->MoveLabel(shadow_.X, shadow_.Y);
        }
    } else if (!shadow_.sizeFollows) {
        const Point origin = selection_.MoveOrigin();
        // The shadow holds the final corner, while the selection moves by a distance: from origin
        // (100, 50) to a shadow at (130, 40) is a move by (30, -10).
        MoveSelection(shadow_.X - origin.x, shadow_.Y - origin.y);
    } else if (!selection_.IsMulti()) {
        target->Resize(shadow_.W, shadow_.H);
    }
    EndShadowDrag();
}

void tgraphcontext::EndShadowDrag() {
    // Does nothing during another kind of drag, whose state must not be reset from here.
    if (dragState_ == kShadowDrag) {
        dragState_ = kNoDrag;
        shadow_.Hide();
        shadow_.Reset();
    }
}

}  // namespace zentaro
