#pragma once

#include <QImage>
#include <QString>

#include "diagram/objects/tgraph_entita_abs.h"
#include "diagram/objects/tgraphcontext.h"
#include "diagram/qt/DrawingPanel.h"
#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"

// A drawing context on a DrawingPanel with a box shape that shows one entity of a model.
namespace zentaro::testing {

// Hooks that do nothing beyond keeping the modified flag.
class PanelContext : public tgraphcontext {
public:
    using tgraphcontext::tgraphcontext;
    void SetModified(bool modified) override { StoreModified(modified); }
    void Connect(TGraph_Base*, TGraph_Base*) override {}
    void StartAttributeDrag(TGraph_Base*, int32_t, int32_t) override {}
    void AssignConnectorSides() override {}
    void StartLineEndDrag(TGraph_Base*, int32_t, int32_t) override {}
    void StartBreakPointDrag(TGraph_Base*, int, int32_t, int32_t) override {}
    void EndBreakPointDrag() override {}
    void DropAttribute(int32_t, int32_t, bool) override {}
};

// An entity's box: found by the entity's ID, placed at its POSITION, and writing every move back
// there (the requested point, before clamping).
class EntityBox : public tgraph_entita_abs {
public:
    EntityBox(tgraphcontext& context, TProjekt& model, int32_t entityId)
        : tgraph_entita_abs(context), model_(model), entityId_(entityId) {
        const TEntita* entity = Entity();
        X = entity->POSITION.x;
        Y = entity->POSITION.y;
        W = 80;
        H = 50;
    }
    void Draw() override {
        tgraph_entita_abs::Draw();
        Canvas().Pen() = {};
        Canvas().Brush() = {0x00C0FF, BrushStyle::Solid};
        Context().Rectangle(X, Y, X + W, Y + H);
    }
    void MoveTo(int32_t x, int32_t y) override {
        tgraph_entita_abs::MoveTo(x, y);
        Entity()->POSITION = {x, y};
    }
    int GetKind() const override { return graph_kind::kEntity; }

private:
    ICanvas& Canvas() { return Context().Canvas(); }
    TEntita* Entity() const { return model_.Entities.FindById(entityId_); }

    TProjekt& model_;
    int32_t entityId_;
};

// Where grabs go: the build folder of the test.
inline QString GrabPath(const char* name) {
    return QString("%1.png").arg(name);
}

// Darker than mid grey.
inline bool IsDark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

}  // namespace zentaro::testing
