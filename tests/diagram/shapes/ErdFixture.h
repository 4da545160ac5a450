#pragma once

#include <string>
#include <vector>

#include "diagram/shapes/ConnectorSides.h"
#include "diagram/shapes/EntityRows.h"
#include "diagram/shapes/ErdView.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"
#include "support/diagram/TestContext.h"
#include "support/project/ModelBuilder.h"

// A model on the test database and an ERD diagram of it: a recording canvas, fake metrics (7 units
// a byte, 13 high), no page labels, and the real side assignment in every draw pass.
namespace zentaro::testing {

class ErdTestContext : public TestContext {
public:
    ErdTestContext() { FixedSettings().pageVisible = false; }
    void AssignConnectorSides() override {
        TestContext::AssignConnectorSides();
        zentaro::AssignConnectorSides(*this);
    }
};

struct ErdFixture {
    TestProject p;
    ErdTestContext context;
    ErdView view{p.model};

    // A box for the entity at the point (or at its placement's point), rows built, laid out.
    tgraph_entita& Box(TEntita& entity, Point at = {}, Tsubmod_item* placement = nullptr) {
        if (placement != nullptr) {
            placement->POSITION = at;
        } else {
            entity.POSITION = at;
        }
        tgraph_entita& shape = NewGraphObject<tgraph_entita>(context, view, entity, placement);
        BuildEntityAttributeRows(shape);
        shape.Layout();
        return shape;
    }
    tgraph_relace& Line(const TRelace& relation, Tsubmod_item* placement = nullptr) {
        return NewGraphObject<tgraph_relace>(context, view, relation, placement);
    }
    // A draw pass on screen (sides assigned first), the canvas's record emptied before.
    void Draw() {
        context.Recorded().calls.clear();
        context.SetDirty(true);
        context.DrawAll(false);
    }
    // The texts written with TextRect or TextOut, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& call : context.Recorded().calls) {
            if (call.op == "TextRect" || call.op == "TextOut") {
                texts.push_back(call.text);
            }
        }
        return texts;
    }
    // The first TextRect or TextOut call of that text; nullptr when none.
    const RecordingCanvas::Call* TextCall(const std::string& text) const {
        for (const auto& call : context.Recorded().calls) {
            if ((call.op == "TextRect" || call.op == "TextOut") && call.text == text) {
                return &call;
            }
        }
        return nullptr;
    }
    // A line from a to b was drawn (MoveTo a, LineTo b).
    bool HasLine(Point a, Point b) const {
        const auto& calls = context.Recorded().calls;
        for (size_t i = 0; i + 1 < calls.size(); ++i) {
            if (calls[i].op == "MoveTo" && calls[i].args == std::vector<int32_t>{a.x, a.y} &&
                calls[i + 1].op == "LineTo" && calls[i + 1].args == std::vector<int32_t>{b.x, b.y}) {
                return true;
            }
        }
        return false;
    }
    TSubmodel& MainModel() {
        p.model.EnsureMainSubmodel();
        return *p.model.Submodels.FindById(0);
    }
};

}  // namespace zentaro::testing
