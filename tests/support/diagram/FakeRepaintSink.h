#pragma once

#include <vector>

#include "diagram/canvas/RepaintSink.h"

namespace zentaro::testing {

class FakeRepaintSink : public RepaintSink {
public:
    void InvalidateRect(const Rect& pixels) override { rects.push_back(pixels); }
    void InvalidatePolygon(const Polygon5& pixels) override { polygons.push_back(pixels); }
    void InvalidateAll() override { ++all; }

    void Clear() {
        rects.clear();
        polygons.clear();
        all = 0;
    }

    std::vector<Rect> rects;
    std::vector<Polygon5> polygons;
    int all = 0;
};

}  // namespace zentaro::testing
