#pragma once

#include <cstdlib>
#include <string>

#include "diagram/objects/tgraph_entita_abs.h"
#include "diagram/objects/tgraph_razitko_abs.h"
#include "diagram/objects/tgraph_relace_abs.h"
#include "diagram/objects/tgraph_shape_abs.h"
#include "diagram/objects/tgraphcontext.h"

// Small drawable objects for the tests of the drawing core: each draws one recognisable call.
namespace zentaro::testing {

// An entity box (kind 0) that draws its rectangle with its name.
class TestBox : public tgraph_entita_abs {
public:
    TestBox(tgraphcontext& context, std::string name, Rect bounds) : tgraph_entita_abs(context), name(std::move(name)) {
        SetBoundsRect(bounds);
    }
    void Draw() override {
        tgraph_entita_abs::Draw();
        Context().TextOut(X, Y, name);
    }
    int GetKind() const override { return graph_kind::kEntity; }
    std::string name;
};

// A note (kind 2): a box shape that is no entity.
class TestNote : public tgraph_shape_abs {
public:
    TestNote(tgraphcontext& context, std::string name, Rect bounds) : tgraph_shape_abs(context), name(std::move(name)) {
        SetBoundsRect(bounds);
    }
    void Draw() override {
        tgraph_shape_abs::Draw();
        Context().TextOut(X, Y, name);
    }
    int GetKind() const override { return graph_kind::kNote; }
    std::string name;
};

class TestTitleBlock : public tgraph_razitko_abs {
public:
    TestTitleBlock(tgraphcontext& context, Rect bounds) : tgraph_razitko_abs(context) { SetBoundsRect(bounds); }
    void Draw() override {
        tgraph_razitko_abs::Draw();
        Context().TextOut(X, Y, "title");
    }
    int GetKind() const override { return graph_kind::kTitleBlock; }
};

// A relationship (kind 3) along the level line from (x1, y) to (x2, y): hit within 4 units of it
// or at a break point; break points go in at index 0; the label is a fixed rectangle.
class TestConnector : public tgraph_relace_abs {
public:
    TestConnector(tgraphcontext& context, std::string name, int32_t x1, int32_t x2, int32_t y)
        : tgraph_relace_abs(context), name(std::move(name)) {
        P = {{{x1, y}, {x1, y}, {(x1 + x2) / 2, y}, {x2, y}, {x2, y}}};
    }
    void Draw() override {
        tgraph_relace_abs::Draw();
        Context().TextOut(P[0].x, P[0].y, name);
    }
    bool ContainsPoint(int32_t x, int32_t y) const override {
        const bool onLine = P[0].x <= x && x <= P[4].x && std::abs(y - P[0].y) <= 4;
        return onLine || BreakPointAt(x, y) != -1;
    }
    bool HitLabel(int32_t x, int32_t y) const override {
        return label.left < x && x < label.right && label.top < y && y < label.bottom;
    }
    Rect GetLabelRect() const override { return label; }
    void MoveLabel(int32_t x, int32_t y) override {
        labelMovedTo = {x, y};
        ++labelMoves;
    }
    int BreakPointInsertIndex(int32_t x, int32_t y) const override { return ContainsPoint(x, y) ? 0 : -1; }
    bool BreakPointsLocked() const override { return locked; }
    int GetKind() const override { return graph_kind::kRelationship; }

    std::string name;
    Rect label;
    Point labelMovedTo;
    int labelMoves = 0;
    bool locked = false;
};

}  // namespace zentaro::testing
