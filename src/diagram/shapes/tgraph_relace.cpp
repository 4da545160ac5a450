#include "diagram/shapes/tgraph_relace.h"

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/RelationshipGeometry.h"
#include "diagram/shapes/RelationshipRoute.h"
#include "diagram/shapes/tgraph_entita.h"
#include "model/objects/TRelace.h"

namespace zentaro {

tgraph_relace::tgraph_relace(tgraphcontext& context, ErdView& view, const TRelace& relation,
                             const Tsubmod_item* placement)
    : tgraph_relace_abs(context),
      view_(view),
      relationId_(relation.ID),
      placement_(view.project, Tsubmod_item::kRelation, relation.ID, placement),
      parentEntityId_(relation.PARENTENTITYID),
      childEntityId_(relation.CHILDENTITYID) {
    labelOffset_ = placement != nullptr ? placement->LABELPOSITION : relation.CORRECTION;
    SetBreakPoints(placement != nullptr ? placement->POINTS : relation.POINTS);
}

tgraph_relace::~tgraph_relace() {
    // The boxes keep side lists of plain pointers; none may outlive this line.
    ForgetConnectorInBoxes(Context(), this);
}

TRelace* tgraph_relace::Relation() const {
    const auto& relations = view_.project.Relations;
    if (relation_.object == nullptr || relation_.revision != relations.Revision() ||
        relation_.object->ID != relationId_) {
        relation_ = {relations.FindById(relationId_), relations.Revision()};
    }
    return relation_.object;
}

std::string tgraph_relace::Name() const {
    const TRelace* relation = Relation();
    return relation != nullptr ? relation->NAME : std::string();
}

std::string tgraph_relace::CardinalityText() const {
    const TRelace* relation = Relation();
    if (relation == nullptr || relation->CARDINALITYNVALUE == -1) {
        return "N";
    }
    return std::to_string(relation->CARDINALITYNVALUE);
}

tgraph_entita* tgraph_relace::ParentShape() const {
    return EntityShape(parentShape_, parentEntityId_);
}

tgraph_entita* tgraph_relace::ChildShape() const {
    return EntityShape(childShape_, childEntityId_);
}

tgraph_entita* tgraph_relace::EntityShape(Found<tgraph_entita>& found, int32_t entityId) const {
    const tlistbase& shapes = Context().Shapes();
    if (found.object == nullptr || found.revision != shapes.Revision() || found.object->EntityId() != entityId) {
        found = {FindEntityShape(Context(), entityId), shapes.Revision()};
    }
    return found.object;
}

bool tgraph_relace::UsesBreakPoints() const {
    return StraightLines() && !IsSelfLoop();
}

void tgraph_relace::RefreshEntityIds() {
    if (const TRelace* relation = Relation()) {
        parentEntityId_ = relation->PARENTENTITYID;
        childEntityId_ = relation->CHILDENTITYID;
    }
}

void tgraph_relace::ChooseSides() {
    RefreshEntityIds();
    ChooseRelationshipSides(*this);
    SetInvalidateOnce(false);
}

bool tgraph_relace::ContainsPoint(int32_t x, int32_t y) const {
    if (!routed_) {
        return false;
    }
    // Only what is drawn: an orthogonal line or a self loop does not run through break points.
    if (!UsesBreakPoints()) {
        return RouteHit(P, {}, x, y);
    }
    return RouteHit(P, BreakPoints(), x, y) || BreakPointAt(x, y) != -1;
}

int tgraph_relace::BreakPointAt(int32_t x, int32_t y) const {
    return UsesBreakPoints() ? tgraph_relace_abs::BreakPointAt(x, y) : -1;
}

int tgraph_relace::BreakPointInsertIndex(int32_t x, int32_t y) const {
    return routed_ ? RouteInsertIndex(P, BreakPoints(), x, y) : -1;
}

int tgraph_relace::InsertBreakPoint(int32_t x, int32_t y) {
    if (!StraightLines()) {
        return -1;
    }
    const int index = tgraph_relace_abs::InsertBreakPoint(x, y);
    if (index != -1) {
        StoreBreakPoints();
    }
    return index;
}

void tgraph_relace::DeleteBreakPoint(int index) {
    tgraph_relace_abs::DeleteBreakPoint(index);
    StoreBreakPoints();
}

void tgraph_relace::MoveBy(int32_t dx, int32_t dy) {
    tgraph_relace_abs::MoveBy(dx, dy);
    StoreBreakPoints();
}

void tgraph_relace::StoreBreakPoints() {
    if (placement_.Exists()) {
        if (Tsubmod_item* item = placement_.Get()) {
            item->SetPoints(BreakPoints());
        }
    } else if (TRelace* relation = Relation()) {
        relation->SetPoints(BreakPoints());
    }
}

void tgraph_relace::InvalidateBounds() {
    if (routed_) {
        InvalidateRoute(*this, P);
    }
}

std::string tgraph_relace::GetHint(int32_t x, int32_t y) {
    const TRelace* relation = Relation();
    return relation != nullptr ? relation->DESCRIPTION : std::string();
}

Rect tgraph_relace::GetLabelRect() const {
    return NamesShown() ? CalcLabelRect(*this, P) : Rect{};
}

bool tgraph_relace::HitLabel(int32_t x, int32_t y) const {
    if (!NamesShown()) {
        return false;
    }
    const Rect r = GetLabelRect();
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

void tgraph_relace::MoveLabel(int32_t x, int32_t y) {
    // The offset is taken from where the label would lie before it is kept off the negative
    // area, so that the label lands on the point even when it was held at the edge.
    const Point m = MidPoint(P[1], P[2]);
    labelOffset_ = {x - (m.x - Context().TextWidth(Name()) / 2), y - m.y};
    if (placement_.Exists()) {
        if (Tsubmod_item* item = placement_.Get()) {
            item->LABELPOSITION = labelOffset_;
        }
    } else if (TRelace* relation = Relation()) {
        relation->CORRECTION = labelOffset_;
    }
    Changed();
}

}  // namespace zentaro
