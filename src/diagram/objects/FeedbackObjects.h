#pragma once

#include <cstdint>

#include "diagram/objects/TGraph_Base.h"

namespace zentaro {

// The drag feedback of a context: never in a list, never hit. Each is an overlay that the draw
// pass paints last (pen mode NotXor) while it is shown; showing, hiding and moving it repaint at
// once only the thin areas its lines cover.
class FeedbackObject : public TGraph_Base {
public:
    using TGraph_Base::TGraph_Base;

    void Show() override;
    void Hide() override;
    void Register() override {}
    int GetKind() const override { return graph_kind::kFeedback; }

    bool IsShown() const { return shown_; }

protected:
    // Repaints the area of the lines as they stand now.
    virtual void InvalidateLines() = 0;

private:
    bool shown_ = false;
};

// The rubber line of a connecting drag: from (X, Y) to (X + W, Y + H).
class tgraph_line : public FeedbackObject {
public:
    using FeedbackObject::FeedbackObject;

    void Draw() override;
    // The free end follows the point.
    void MoveTo(int32_t x, int32_t y) override;

protected:
    void InvalidateLines() override;
};

// The outline of a rubber band, a move or a resize, or a label drag.
class Tgraph_shadow : public FeedbackObject {
public:
    using FeedbackObject::FeedbackObject;

    void Draw() override;
    // With the size following: the far corner goes to the point (not left of or above 0).
    // Otherwise the corner goes to the point less the grab offset, snapped to the grid.
    void MoveTo(int32_t x, int32_t y) override;

    // The drag it shows starts afresh: no target, offsets and flags cleared.
    void Reset();

    Point grabOffset;
    TGraph_Base* target = nullptr;
    bool sizeFollows = false;
    bool label = false;

protected:
    void InvalidateLines() override;
};

// The two segments through a dragged break point: previous point, (X, Y), next point.
class TGraph_DoubleLine : public FeedbackObject {
public:
    using FeedbackObject::FeedbackObject;

    void Draw() override;
    void MoveTo(int32_t x, int32_t y) override;

    Point previous;
    Point next;
    int breakPointIndex = -1;
    TGraph_Base* connector = nullptr;

protected:
    void InvalidateLines() override;
};

}  // namespace zentaro
