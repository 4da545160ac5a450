#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "diagram/objects/tgraph_relace_abs.h"
#include "diagram/shapes/ConnectorSides.h"

namespace zentaro {

class TDataFlow;
class TProjekt;
class tgraph_shape_dfd;

// One data or control flow of a data-flow diagram level: a line from a side of its FROM shape
// (or from its loose start) through its break points to a side of its TO shape (or its loose
// end), with short stubs at both ends, an arrow head into the target and the name as a movable
// label. Name, type and description come from the original flow, colour, break points and label
// offset from the flow on the level, which gets every change of them at once.
//
// An end attached to an object that the level does not show is drawn as a loose end at its
// stored point.
class tgraph_dataflow : public tgraph_relace_abs, public SideConnector {
public:
    using Route = std::array<Point, 5>;

    // Takes label offset and break points from the flow.
    tgraph_dataflow(tgraphcontext& context, TProjekt& project, const TDataFlow& flow);
    // Leaves the side lists of the DFD shapes.
    ~tgraph_dataflow() override;

    void Draw() override;
    // The route with its handles, the arrow head and the label; nothing when Draw paints nothing.
    bool PaintedAreas(std::vector<Rect>& areas) override;
    // The drawn segments and the break points.
    bool ContainsPoint(int32_t x, int32_t y) const override;
    bool HitHotSpot(int32_t x, int32_t y) const override { return HitLooseStart(x, y) || HitLooseEnd(x, y); }
    // Strictly inside the label.
    bool HitLabel(int32_t x, int32_t y) const override;
    void InvalidateBounds() override;
    std::string GetHint(int32_t x, int32_t y) override;
    Rect GetLabelRect() const override;
    // Puts the label's top-left corner on the point and stores the offset.
    void MoveLabel(int32_t x, int32_t y) override;
    // Moves the break points and stores them.
    void MoveBy(int32_t dx, int32_t dy) override;
    int GetKind() const override { return graph_kind::kDataFlow; }

    int BreakPointInsertIndex(int32_t x, int32_t y) const override;
    // The break points are stored after each change.
    int InsertBreakPoint(int32_t x, int32_t y) override;
    void DeleteBreakPoint(int index) override;

    // Without break points the sides facing each other (top and bottom on a tie); with them, at
    // a shape the side whose middle is nearest the first or last break point, at a loose end the
    // side facing it.
    void ChooseSides() override;
    std::optional<SideKey> StartKey() const override;
    std::optional<SideKey> EndKey() const override;
    // P0 to P4 from the side lists' attachment points and the loose ends; the areas of a changed
    // route are repainted.
    void RouteFlow();
    // Adds the areas a route covers: its segments, its points and break points, its label; none
    // while the whole view is being painted.
    void InvalidatePoints(const Route& points);
    // The label of a route: the name centred over P2 and moved by the label offset, never left of
    // or above 0.
    Rect CalcLabelRect(const Route& points) const;
    // Where the label may paint (LabelArea): measured only when it was before.
    Rect CalcLabelArea(const Route& points) const;

    // Grabbed within 3 units of the loose start (P0) or the loose end (P4).
    bool HitLooseStart(int32_t x, int32_t y) const;
    bool HitLooseEnd(int32_t x, int32_t y) const;
    // The model's flow has no object at that end.
    bool IsFromLoose() const;
    bool IsToLoose() const;

    int32_t FlowId() const { return flowId_; }
    // nullptr when the model no longer has it.
    TDataFlow* Flow() const;
    // The original flow, or this one when that cannot be found; nullptr when the flow is gone.
    const TDataFlow* TextSource() const;
    std::string Name() const;
    // The ends as the flow held them at creation or the last side assignment.
    int32_t FromId() const { return fromId_; }
    uint8_t FromType() const { return fromType_; }
    int32_t ToId() const { return toId_; }
    uint8_t ToType() const { return toType_; }
    // The shapes of the two ends; nullptr for a loose end or one whose object the level lacks.
    tgraph_shape_dfd* SourceShape() const;
    tgraph_shape_dfd* TargetShape() const;
    // An end's reference point: its shape's centre, else the stored loose point.
    Point FromPoint() const;
    Point ToPoint() const;
    // The flow leaves (FROM) or enters (TO) the shape.
    bool StartsAt(const tgraph_shape_dfd& shape) const;
    bool EndsAt(const tgraph_shape_dfd& shape) const;

    bool IsRouted() const { return routed_; }
    Point GetLabelOffset() const { return labelOffset_; }
    void SetLabelOffset(Point offset) { labelOffset_ = offset; }

private:
    void RefreshEnds();
    void StoreBreakPoints() override;

    TProjekt& project_;
    int32_t flowId_;
    int32_t fromId_ = 0;
    int32_t toId_ = 0;
    uint8_t fromType_ = 0;
    uint8_t toType_ = 0;
    Point fromPosition_;
    Point toPosition_;
    Point labelOffset_;
    bool routed_ = false;
};

}  // namespace zentaro
