#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "diagram/canvas/ICanvas.h"
#include "diagram/objects/tgraph_shape_abs.h"
#include "diagram/shapes/ConnectorSides.h"

namespace zentaro {

class TBase;
class TProjekt;

// A process, data store or terminator on a data-flow diagram level. It shows its own object (the
// one lying on the level) and reads name and description from that object's original; position,
// user size and colour are the own object's, and moves and sizes go back there at once. The
// data flows attached to each side are kept in the side lists.
//
// An image whose original is gone (or whose links run in a circle) shows the own object's texts.
class tgraph_shape_dfd : public tgraph_shape_abs, public SideBox {
public:
    // Takes position and user size (when one is stored) from the own object, which is of the
    // class that dfdType names (TDataFlow's end kinds).
    tgraph_shape_dfd(tgraphcontext& context, TProjekt& project, const TBase& own, uint8_t dfdType);

    // The clamped position is what the model keeps.
    void MoveTo(int32_t x, int32_t y) override;
    void Resize(int32_t w, int32_t h) override;
    // Back to the measured size; the model keeps no size then.
    void RecalcSize() override;

    // Grouped by the end kind, apart from entities' keys.
    static SideKey KeyOf(uint8_t dfdType, int32_t objectId) { return {1000 + dfdType, objectId}; }
    SideKey BoxKey() const override { return KeyOf(dfdType_, objectId_); }
    void SortSides() override;
    // Where the flow meets the box: its place along its side, 10 units apart and centred, with
    // the box's centre across (the route moves that onto the edge); the point unchanged when the
    // flow is in no side list.
    Point GetFlowAttachPoint(const TGraph_Base* flow, Point point) const;

    // 1 process, 2 terminator, 3 data store: TDataFlow's end kinds.
    uint8_t GetDfdType() const { return dfdType_; }
    int32_t ObjectId() const { return objectId_; }
    std::optional<int32_t> LookupId() const override { return objectId_; }
    TProjekt& Project() const { return project_; }
    // nullptr when the model no longer has it.
    TBase* OwnObject() const;
    // The original, or the own object when that cannot be found; nullptr when the own object is
    // gone too.
    const TBase* TextSource() const;
    // The own object repeats an original of another level.
    bool IsImage() const;
    std::string Name() const;

protected:
    // The own object's fill colour, white when printing without colour.
    Color FillColor() const;
    // The text centred in the box but never left of or above it, on the brush, clipped to one
    // unit around it within the box.
    void DrawCentredText(std::string_view text);
    Rect Box() const { return {X, Y, X + W, Y + H}; }
    Rect HandleCorner() const { return {X + W - 5, Y + H - 5, X + W, Y + H}; }

private:
    TProjekt& project_;
    int32_t objectId_;
    uint8_t dfdType_;
};

// The shape among the context's shapes that shows the object of that ID and DFD type; nullptr
// when the level does not show it.
tgraph_shape_dfd* FindDfdShape(const tgraphcontext& context, int32_t id, uint8_t dfdType);

}  // namespace zentaro
