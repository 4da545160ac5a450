#pragma once

#include <memory>
#include <vector>

#include "diagram/canvas/Geometry.h"

namespace zentaro {

class tgraphcontext;

// One pending repaint area in diagram units.
class TUpdate {
public:
    virtual ~TUpdate() = default;
    virtual void Invalidate(tgraphcontext& context) const = 0;
};

class TUpdaterect : public TUpdate {
public:
    explicit TUpdaterect(const Rect& rect) : rect(rect) {}
    void Invalidate(tgraphcontext& context) const override;
    Rect rect;
};

class TUpdatergn : public TUpdate {
public:
    explicit TUpdatergn(const Polygon5& points) : points(points) {}
    void Invalidate(tgraphcontext& context) const override;
    Polygon5 points;
};

// The areas objects changed since the last flush, in the order they were added. Flush sends them
// to the window; Clear forgets them.
class TUpdateList {
public:
    explicit TUpdateList(tgraphcontext& context) : context_(context) {}

    // Stores the rectangle enlarged by 1 on every side.
    void AddRect(const Rect& rect);
    void AddPolygon(const Polygon5& points);
    void Flush();
    void Clear() { items_.clear(); }

    int Count() const { return static_cast<int>(items_.size()); }
    const TUpdate& Item(int index) const { return *items_.at(index); }

private:
    tgraphcontext& context_;
    std::vector<std::unique_ptr<TUpdate>> items_;
};

}  // namespace zentaro
