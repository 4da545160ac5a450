/*
 * Ties an entity box to its stored place and size, finds the attribute row under a point and
 * spreads relationship lines along the box's sides. Moves and size changes go through the base
 * class first and are then written to the submodel placement, or to the entity when the shape was
 * made without one. SortSides orders the lines on a side by slope and AttachPoint turns a line's
 * place in that order into a point on the edge, so sides need sorting before routes are computed.
 */
#include "diagram/shapes/tgraph_entita.h"

#include <utility>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/tgraph_relace.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"

namespace zentaro {

tgraph_entita::tgraph_entita(tgraphcontext& context, ErdView& view, const TEntita& entity,
                             const Tsubmod_item* placement)
    : tgraph_entita_abs(context),
      view_(view),
      entityId_(entity.ID),
      placement_(view.project, Tsubmod_item::kEntity, entity.ID, placement) {
    const Point position = placement != nullptr ? placement->POSITION : entity.POSITION;
    const Point size = placement != nullptr ? placement->CORRECTION : entity.CORRECTION;
    X = position.x;
    Y = position.y;
    // A stored user size is shown as it is, without marking the model modified.
    if (!IsZeroPoint(size)) {
        W = size.x;
        H = size.y;
        SetResized(true);
    }
    title_ = view.settings.On(ViewFlag::PhysicalView) ? entity.TABLENAME : entity.NAME;
}

TEntita* tgraph_entita::Entity() const {
    return view_.project.Entities.FindById(entityId_);
}

// A shape made with a placement gets null once the model has dropped it, and does not fall back to
// the entity, whose position belongs to the main model.
Point* tgraph_entita::PositionTarget() const {
    if (placement_.Exists()) {
        Tsubmod_item* item = placement_.Get();
        return item != nullptr ? &item->POSITION : nullptr;
    }
    TEntita* entity = Entity();
    return entity != nullptr ? &entity->POSITION : nullptr;
}

Point* tgraph_entita::CorrectionTarget() const {
    if (placement_.Exists()) {
        Tsubmod_item* item = placement_.Get();
        return item != nullptr ? &item->CORRECTION : nullptr;
    }
    TEntita* entity = Entity();
    return entity != nullptr ? &entity->CORRECTION : nullptr;
}

void tgraph_entita::MoveTo(int32_t x, int32_t y) {
    tgraph_entita_abs::MoveTo(x, y);
    if (Point* target = PositionTarget()) {
        *target = {X, Y};
    }
}

void tgraph_entita::Resize(int32_t w, int32_t h) {
    tgraph_entita_abs::Resize(w, h);
    // The size applied, so that a size below the minimum comes back as the box showed it.
    if (Point* target = CorrectionTarget()) {
        *target = {W, H};
    }
}

void tgraph_entita::RecalcSize() {
    tgraph_entita_abs::RecalcSize();
    // A stored zero size is what the constructor reads as no user size, so a box created from it
    // later is not marked as resized.
    if (Point* target = CorrectionTarget()) {
        *target = {};
    }
}

void tgraph_entita::SetTitle(const std::string& text) {
    if (title_ != text) {
        title_ = text;
    }
}

void tgraph_entita::SetRows(std::vector<TGraph_Atribut> rows, StringList indexNames) {
    rows_ = std::move(rows);
    indexNames_ = std::move(indexNames);
}

const TGraph_Atribut* tgraph_entita::RowAt(int32_t x, int32_t y) const {
    if (!ShowsRows()) {
        return nullptr;
    }
    for (const TGraph_Atribut& row : rows_) {
        // Rows are held relative to the box's top-left corner, so moving the box needs no change
        // to them.
        if (AttributeRowHit(row, x - X, y - Y)) {
            return &row;
        }
    }
    return nullptr;
}

TAtribut* tgraph_entita::AttributeAt(int32_t x, int32_t y) const {
    const TGraph_Atribut* row = RowAt(x, y);
    // The row keeps an id instead of a pointer, so an attribute deleted since the rows were built
    // is looked up afresh here.
    return row != nullptr ? view_.project.Attributes.FindById(row->attributeId) : nullptr;
}

std::string tgraph_entita::GetHint(int32_t x, int32_t y) {
    if (const TGraph_Atribut* row = RowAt(x, y)) {
        return AttributeRowHint(*row);
    }
    const TEntita* entity = Entity();
    return entity != nullptr ? JoinLines(entity->DESCRIPTION) : std::string();
}

Point tgraph_entita::AttachPoint(const TGraph_Base* connector, bool skipLeftAndRight) const {
    if (const auto place = Locate(connector, skipLeftAndRight)) {
        switch (place->side) {
            case side::kLeft:
                return {X, SpreadAlong(Y, H, place->count, place->index)};
            case side::kRight:
                return {X + W, SpreadAlong(Y, H, place->count, place->index)};
            case side::kTop:
                return {SpreadAlong(X, W, place->count, place->index), Y};
            default:
                return {SpreadAlong(X, W, place->count, place->index), Y + H};
        }
    }
    // Not attached (yet): left of the bottom side's points.
    return {SpreadAlong(X, W, SideCount(side::kBottom), -1), Y + H};
}

void tgraph_entita::SortSides() {
    const Point centre = GetCentre();
    std::vector<double> slopes;
    // The loop relies on the side codes being consecutive, with left the lowest and bottom the
    // highest.
    for (uint8_t s = side::kLeft; s <= side::kBottom; ++s) {
        SideList& list = MutableSide(s);
        if (list.size() < 2) {
            continue;
        }
        slopes.clear();
        slopes.reserve(list.size());
        for (TGraph_Base* connector : list) {
            auto* relation = static_cast<tgraph_relace*>(connector);
            Point p = centre;
            Point q = centre;
            const std::vector<Point>& points = relation->BreakPoints();
            if (!points.empty()) {
                // The break point next to this box counts: the first at the parent end, the last
                // at the child end. The slope is then taken from this box's centre to that point.
                q = relation->ParentEntityId() == entityId_ ? points.front() : points.back();
            } else {
                const tgraph_entita* parent = relation->ParentShape();
                const tgraph_entita* child = relation->ChildShape();
                // Both boxes use the direction from parent to child, whichever of the two this one
                // is. If a shape is missing, p and q both stay at this box's centre.
                if (parent != nullptr && child != nullptr) {
                    p = parent->GetCentre();
                    q = child->GetCentre();
                }
            }
            const double slope = SideSlope(p, q, s);
            relation->SetSlope(slope);
            // One slope is added per line in list order, so entry i belongs to list[i] when both
            // go to SortBySlope.
            slopes.push_back(slope);
        }
        SortBySlope(list, slopes, SortsDescending(s));
    }
}

// The downcast relies on the search being limited to the entity kind.
tgraph_entita* FindEntityShape(const tgraphcontext& context, int32_t entityId) {
    return static_cast<tgraph_entita*>(context.FindShapeById(graph_kind::kEntity, entityId));
}

}  // namespace zentaro
