#pragma once

#include <string>
#include <vector>

#include "diagram/objects/tgraphcontext.h"
#include "support/diagram/FakeRepaintSink.h"
#include "support/diagram/FakeTextMetrics.h"
#include "support/diagram/RecordingCanvas.h"

// A drawing context whose controller hooks write down their calls, on a recording canvas with
// fake metrics, fixed settings (a 750 by 1000 page) and a recording window.
namespace zentaro::testing {

struct ContextParts {
    RecordingCanvas canvas;
    FakeTextMetrics metrics;
    StaticDrawingSettings settings;
    FakeRepaintSink sink;
};

class TestContext : private ContextParts, public tgraphcontext {
public:
    struct Hook {
        std::string name;
        TGraph_Base* first = nullptr;
        TGraph_Base* second = nullptr;
        int32_t index = 0;
        int32_t x = 0;
        int32_t y = 0;
        bool flag = false;
    };

    TestContext() : tgraphcontext(ContextParts::canvas, ContextParts::metrics, ContextParts::settings) {
        SetRepaintSink(&Parts().sink);
    }

    RecordingCanvas& Recorded() { return Parts().canvas; }
    const RecordingCanvas& Recorded() const { return Parts().canvas; }
    FakeRepaintSink& Sink() { return Parts().sink; }
    StaticDrawingSettings& FixedSettings() { return Parts().settings; }

    void SetModified(bool modified) override {
        StoreModified(modified);
        ++modifiedCalls;
    }
    void Connect(TGraph_Base* source, TGraph_Base* target) override { hooks.push_back({"Connect", source, target}); }
    void StartAttributeDrag(TGraph_Base* entity, int32_t x, int32_t y) override {
        hooks.push_back({"StartAttributeDrag", entity, nullptr, 0, x, y});
        if (acceptAttributeDrag) {
            SetDragState(kAttributeDrag);
        }
    }
    void AssignConnectorSides() override { hooks.push_back({"AssignConnectorSides"}); }
    void StartLineEndDrag(TGraph_Base* object, int32_t x, int32_t y) override {
        hooks.push_back({"StartLineEndDrag", object, nullptr, 0, x, y});
    }
    // As the controller does: the drag state and the double line.
    void StartBreakPointDrag(TGraph_Base* connector, int index, int32_t x, int32_t y) override {
        hooks.push_back({"StartBreakPointDrag", connector, nullptr, index, x, y});
        SetDragState(kBreakPointDrag);
        DoubleLine().X = x;
        DoubleLine().Y = y;
        DoubleLine().Show();
    }
    void EndBreakPointDrag() override { hooks.push_back({"EndBreakPointDrag"}); }
    void DropAttribute(int32_t x, int32_t y, bool move) override {
        hooks.push_back({"DropAttribute", nullptr, nullptr, 0, x, y, move});
    }
    void MoveSelection(int32_t dx, int32_t dy) override {
        hooks.push_back({"MoveSelection", nullptr, nullptr, 0, dx, dy});
        tgraphcontext::MoveSelection(dx, dy);
    }

    std::vector<std::string> HookNames() const {
        std::vector<std::string> names;
        for (const Hook& h : hooks) {
            names.push_back(h.name);
        }
        return names;
    }
    const Hook* Find(const std::string& name) const {
        for (const Hook& h : hooks) {
            if (h.name == name) {
                return &h;
            }
        }
        return nullptr;
    }

    std::vector<Hook> hooks;
    int modifiedCalls = 0;
    bool acceptAttributeDrag = true;

private:
    ContextParts& Parts() { return *this; }
    const ContextParts& Parts() const { return *this; }
};

}  // namespace zentaro::testing
