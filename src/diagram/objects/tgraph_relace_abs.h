#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "diagram/objects/TGraph_Base.h"

namespace zentaro {

// A connector between two boxes (relationships, data flows): a route of five points, P0 on the
// start box and P4 on the end box, and the user's break points between P1 and P3. The route is
// computed from the boxes; moving the connector moves only its break points.
class tgraph_relace_abs : public TGraph_Base {
public:
    using TGraph_Base::TGraph_Base;

    void Register() override;
    // The first break point within 5 units on both axes.
    int BreakPointAt(int32_t x, int32_t y) const override;
    // Each break-point coordinate moves, but not below 5.
    void MoveBy(int32_t dx, int32_t dy) override;
    // P0 to P4 and every break point.
    Rect GetBounds() const override;

    // Inserts a break point where BreakPointInsertIndex says; its index, or -1 when refused.
    virtual int InsertBreakPoint(int32_t x, int32_t y);
    // Where a break point at the point would go in the list; -1 when nowhere.
    virtual int BreakPointInsertIndex(int32_t x, int32_t y) const { return -1; }
    // An index outside the list changes nothing.
    virtual void DeleteBreakPoint(int index);
    virtual bool BreakPointsLocked() const { return false; }
    // A dragged break point's new place, stored; an index outside the list changes nothing.
    void MoveBreakPoint(int index, Point point);

    void ClearBreakPoints() { breakPoints_.clear(); }
    void SetBreakPoints(const std::vector<Point>& points) { breakPoints_ = points; }
    const std::vector<Point>& BreakPoints() const { return breakPoints_; }
    std::vector<Point>& BreakPoints() { return breakPoints_; }

    // Route points P0 to P4.
    std::array<Point, 5> P{};

protected:
    // Adds the areas of a line through the points, widened by margin: one for each segment, or a
    // row of narrower ones along a slanted segment.
    static void AddLineAreas(std::span<const Point> points, int32_t margin, std::vector<Rect>& areas);
    // Writes the break points to the model object the line shows.
    virtual void StoreBreakPoints() {}

private:
    std::vector<Point> breakPoints_;
};

}  // namespace zentaro
