/*
 * Links a data flow in the model to its drawn line, finding the end shapes, answering hit tests
 * and writing user edits back. The flow and its shapes are looked up by id at each use, so a
 * result may be null once the model or the level lacks them. Names and descriptions are read
 * through TextSource, while label offset and break points are written to the flow from Flow(). Hit
 * tests fail until routed_ is set, because P holds no drawn position before that.
 */
#include "diagram/shapes/tgraph_dataflow.h"

#include <cstdlib>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/RelationshipGeometry.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "model/objects/TDataFlow.h"
#include "project/dfd/DfdObjects.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

tgraph_dataflow::tgraph_dataflow(tgraphcontext& context, TProjekt& project, const TDataFlow& flow)
    : tgraph_relace_abs(context), project_(project), flowId_(flow.ID), labelOffset_(flow.CORRECTION) {
    SetBreakPoints(flow.POINTS);
    RefreshEnds();
}

tgraph_dataflow::~tgraph_dataflow() {
    // The shapes keep side lists of plain pointers; none may outlive this flow.
    ForgetConnectorInBoxes(Context(), this);
}

TDataFlow* tgraph_dataflow::Flow() const {
    return project_.DataFlows.FindById(flowId_);
}

const TDataFlow* tgraph_dataflow::TextSource() const {
    if (const TDataFlow* original = FindOriginalDataFlow(project_, flowId_)) {
        return original;
    }
    return Flow();
}

std::string tgraph_dataflow::Name() const {
    const TDataFlow* source = TextSource();
    return source != nullptr ? source->NAME : std::string();
}

void tgraph_dataflow::RefreshEnds() {
    // When the flow has gone from the model the last known ends stay, so keys and comparisons
    // still have values to work with.
    if (const TDataFlow* flow = Flow()) {
        fromId_ = flow->FROMID;
        fromType_ = flow->FROMOBJTYPE;
        toId_ = flow->TOID;
        toType_ = flow->TOOBJTYPE;
        fromPosition_ = flow->FROMPOSITION;
        toPosition_ = flow->TOPOSITION;
    }
}

bool tgraph_dataflow::IsFromLoose() const {
    return fromType_ == TDataFlow::kEndLoose;
}

bool tgraph_dataflow::IsToLoose() const {
    return toType_ == TDataFlow::kEndLoose;
}

tgraph_shape_dfd* tgraph_dataflow::SourceShape() const {
    return IsFromLoose() ? nullptr : FindDfdShape(Context(), fromId_, fromType_);
}

tgraph_shape_dfd* tgraph_dataflow::TargetShape() const {
    return IsToLoose() ? nullptr : FindDfdShape(Context(), toId_, toType_);
}

Point tgraph_dataflow::FromPoint() const {
    // A flow attached to an object that the level lacks also falls back to the stored position, as
    // the shape lookup gives null.
    const tgraph_shape_dfd* shape = SourceShape();
    return shape != nullptr ? shape->GetCentre() : fromPosition_;
}

Point tgraph_dataflow::ToPoint() const {
    const tgraph_shape_dfd* shape = TargetShape();
    return shape != nullptr ? shape->GetCentre() : toPosition_;
}

std::optional<SideKey> tgraph_dataflow::StartKey() const {
    // The key is built from the stored type and id without looking for the shape, so an attached
    // end has a key even when its object is not shown.
    return IsFromLoose() ? std::nullopt : std::optional(tgraph_shape_dfd::KeyOf(fromType_, fromId_));
}

std::optional<SideKey> tgraph_dataflow::EndKey() const {
    return IsToLoose() ? std::nullopt : std::optional(tgraph_shape_dfd::KeyOf(toType_, toId_));
}

bool tgraph_dataflow::StartsAt(const tgraph_shape_dfd& shape) const {
    return !IsFromLoose() && fromId_ == shape.ObjectId() && fromType_ == shape.GetDfdType();
}

bool tgraph_dataflow::EndsAt(const tgraph_shape_dfd& shape) const {
    return !IsToLoose() && toId_ == shape.ObjectId() && toType_ == shape.GetDfdType();
}

bool tgraph_dataflow::ContainsPoint(int32_t x, int32_t y) const {
    return routed_ && (RouteHit(P, BreakPoints(), x, y) || BreakPointAt(x, y) != -1);
}

int tgraph_dataflow::BreakPointInsertIndex(int32_t x, int32_t y) const {
    return routed_ ? RouteInsertIndex(P, BreakPoints(), x, y) : -1;
}

namespace {

bool NearEnd(Point end, int32_t x, int32_t y) {
    return std::abs(x - end.x) <= 3 && std::abs(y - end.y) <= 3;
}

}  // namespace

bool tgraph_dataflow::HitLooseStart(int32_t x, int32_t y) const {
    // The test is for a missing shape, not for IsFromLoose(), so an attached end drawn loose
    // because its object is not shown can be grabbed as well.
    return routed_ && SourceShape() == nullptr && NearEnd(P[0], x, y);
}

bool tgraph_dataflow::HitLooseEnd(int32_t x, int32_t y) const {
    return routed_ && TargetShape() == nullptr && NearEnd(P[4], x, y);
}

Rect tgraph_dataflow::GetLabelRect() const {
    return CalcLabelRect(P);
}

bool tgraph_dataflow::HitLabel(int32_t x, int32_t y) const {
    if (!routed_) {
        return false;
    }
    const Rect r = GetLabelRect();
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

// With P2 at (100, 50) and a name 40 wide, the unshifted label starts at (80, 50); moving it to
// (90, 60) stores the offset (10, 10).
void tgraph_dataflow::MoveLabel(int32_t x, int32_t y) {
    // From where the label would lie before it is kept off the negative area, so that it lands
    // on the point also when it was held at the edge.
    labelOffset_ = {x - (P[2].x - Context().TextWidth(Name()) / 2), y - P[2].y};
    if (TDataFlow* flow = Flow()) {
        flow->CORRECTION = labelOffset_;
    }
    Changed();
}

void tgraph_dataflow::InvalidateBounds() {
    if (routed_) {
        InvalidatePoints(P);
    }
}

std::string tgraph_dataflow::GetHint(int32_t x, int32_t y) {
    const TDataFlow* source = TextSource();
    return source != nullptr ? source->DESCRIPTION : std::string();
}

// Writes the full list instead of one changed point, so the same call serves insertions, deletions
// and moves; a flow already gone is skipped.
void tgraph_dataflow::StoreBreakPoints() {
    if (TDataFlow* flow = Flow()) {
        flow->SetPoints(BreakPoints());
    }
}

int tgraph_dataflow::InsertBreakPoint(int32_t x, int32_t y) {
    const int index = tgraph_relace_abs::InsertBreakPoint(x, y);
    // An index of -1 means that no point was added, so the model is left alone.
    if (index != -1) {
        StoreBreakPoints();
    }
    return index;
}

void tgraph_dataflow::DeleteBreakPoint(int index) {
    tgraph_relace_abs::DeleteBreakPoint(index);
    StoreBreakPoints();
}

void tgraph_dataflow::MoveBy(int32_t dx, int32_t dy) {
    tgraph_relace_abs::MoveBy(dx, dy);
    StoreBreakPoints();
}

}  // namespace zentaro
