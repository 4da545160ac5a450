#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram/objects/tgraph_relace_abs.h"
#include "diagram/shapes/ConnectorSides.h"
#include "diagram/shapes/ErdView.h"
#include "diagram/shapes/ShapePlacement.h"

namespace zentaro {

class TRelace;
class tgraph_entita;

// One relationship of the ERD diagram: a line from a side of the parent entity's box to a side of
// the child's, straight with short stubs and the user's break points, or as an orthogonal elbow;
// dashed by type, with the notation's end marks and a movable name label. Label offset and break
// points go back to the relationship's placement in the shown submodel, or to the relationship
// itself in the main model, as soon as they change.
class tgraph_relace : public tgraph_relace_abs, public SideConnector {
public:
    using Route = std::array<Point, 5>;

    // Takes label offset and break points from the placement, else the relationship.
    tgraph_relace(tgraphcontext& context, ErdView& view, const TRelace& relation, const Tsubmod_item* placement);
    // Leaves the side lists of the entity boxes.
    ~tgraph_relace() override;

    // The line with its handles, end marks and cardinality; the name comes over the shapes.
    void Draw() override;
    void DrawOverShapes() override;
    // The route, its handles, end marks, cardinality and label; nothing when Draw paints nothing.
    bool PaintedAreas(std::vector<Rect>& areas) override;
    // Only the segments and break points that are drawn.
    bool ContainsPoint(int32_t x, int32_t y) const override;
    bool HitLabel(int32_t x, int32_t y) const override;
    // Break points count only where they are drawn: straight lines that are no self loop.
    int BreakPointAt(int32_t x, int32_t y) const override;
    void InvalidateBounds() override;
    std::string GetHint(int32_t x, int32_t y) override;
    // (0, 0, 0, 0) while names are hidden.
    Rect GetLabelRect() const override;
    // Puts the label's top-left corner on the point and stores the offset.
    void MoveLabel(int32_t x, int32_t y) override;
    // Moves the break points and stores them.
    void MoveBy(int32_t dx, int32_t dy) override;
    int GetKind() const override { return graph_kind::kRelationship; }

    int BreakPointInsertIndex(int32_t x, int32_t y) const override;
    // Only on straight lines; the break points are stored.
    int InsertBreakPoint(int32_t x, int32_t y) override;
    void DeleteBreakPoint(int index) override;
    bool BreakPointsLocked() const override { return IsSelfLoop(); }

    void ChooseSides() override;
    std::optional<SideKey> StartKey() const override { return SideKey{graph_kind::kEntity, parentEntityId_}; }
    std::optional<SideKey> EndKey() const override { return SideKey{graph_kind::kEntity, childEntityId_}; }

    int32_t RelationId() const { return relationId_; }
    // nullptr when the model no longer has it.
    TRelace* Relation() const;
    Tsubmod_item* Placement() const { return placement_.Get(); }
    ErdView& View() const { return view_; }
    // The entities' IDs as the relationship held them at creation or the last side assignment.
    int32_t ParentEntityId() const { return parentEntityId_; }
    int32_t ChildEntityId() const { return childEntityId_; }
    bool IsSelfLoop() const { return parentEntityId_ == childEntityId_; }
    // The diagram's boxes of the two entities; nullptr when an entity is not shown.
    tgraph_entita* ParentShape() const;
    tgraph_entita* ChildShape() const;
    // Straight lines that are no self loop run through the break points.
    bool UsesBreakPoints() const;
    bool StraightLines() const { return view_.settings.On(ViewFlag::StraightLines); }
    bool NamesShown() const { return view_.settings.On(ViewFlag::RelationshipNames); }
    // Whether P0 to P4 were computed from both boxes at least once.
    bool IsRouted() const { return routed_; }
    void SetRouted(bool routed) { routed_ = routed; }

    Point GetLabelOffset() const { return labelOffset_; }
    void SetLabelOffset(Point offset) { labelOffset_ = offset; }
    // The relationship's NAME as the label shows it; empty when the model no longer has it.
    std::string Name() const;
    // The number written at the child end: "N" for many.
    std::string CardinalityText() const;

private:
    void StoreBreakPoints() override;
    void DrawEndMarks(const TRelace& relation);
    // The placement's colour, else the relationship's; black when printing without colour.
    Color Colour(const TRelace& relation) const;
    void RefreshEntityIds();

    // A found object, kept while its list is unchanged and it keeps the ID looked for.
    template <class T>
    struct Found {
        T* object = nullptr;
        uint64_t revision = 0;
    };
    tgraph_entita* EntityShape(Found<tgraph_entita>& found, int32_t entityId) const;

    ErdView& view_;
    int32_t relationId_;
    mutable Found<TRelace> relation_;
    mutable Found<tgraph_entita> parentShape_;
    mutable Found<tgraph_entita> childShape_;
    ShapePlacement placement_;
    int32_t parentEntityId_ = 0;
    int32_t childEntityId_ = 0;
    Point labelOffset_;
    bool routed_ = false;
};

}  // namespace zentaro
