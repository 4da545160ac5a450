#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagram/objects/tgraph_entita_abs.h"
#include "diagram/shapes/ConnectorSides.h"
#include "diagram/shapes/EntityRows.h"
#include "diagram/shapes/ErdView.h"
#include "diagram/shapes/ShapePlacement.h"
#include "model/common/Text.h"

namespace zentaro {

class TAtribut;
class TEntita;

// One entity of the ERD diagram: a box with the entity's name, its attribute rows at the
// diagram's display level, optionally its index names, and the relationships attached to each
// side. Moves and user sizes go back to the entity's placement in the shown submodel, or to the
// entity itself in the main model.
class tgraph_entita : public tgraph_entita_abs, public SideBox {
public:
    // Takes position and user size (when one is stored) from the placement, else the entity.
    tgraph_entita(tgraphcontext& context, ErdView& view, const TEntita& entity, const Tsubmod_item* placement);

    void Draw() override;
    // The clamped position is what the model keeps.
    void MoveTo(int32_t x, int32_t y) override;
    void Layout() override;
    // The description of the attribute row under the point, else of the entity.
    std::string GetHint(int32_t x, int32_t y) override;
    // Back to the measured size, which the model then keeps too.
    void RecalcSize() override;
    void Resize(int32_t w, int32_t h) override;
    int GetKind() const override { return graph_kind::kEntity; }

    SideKey BoxKey() const override { return {graph_kind::kEntity, entityId_}; }
    void SortSides() override;
    std::optional<int32_t> LookupId() const override { return entityId_; }

    // The attribute of the row under the point (diagram units); nullptr at display level 0, off
    // the rows, or when the model no longer has it.
    TAtribut* AttributeAt(int32_t x, int32_t y) const;
    const TGraph_Atribut* RowAt(int32_t x, int32_t y) const;
    // Where the connector meets the box: spread 10 units apart along its side, centred.
    Point AttachPoint(const TGraph_Base* connector, bool skipLeftAndRight) const;

    int32_t EntityId() const { return entityId_; }
    // nullptr when the model no longer has it.
    TEntita* Entity() const;
    Tsubmod_item* Placement() const { return placement_.Get(); }
    ErdView& View() const { return view_; }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& text);
    const std::vector<TGraph_Atribut>& Rows() const { return rows_; }
    const StringList& IndexNames() const { return indexNames_; }
    void SetRows(std::vector<TGraph_Atribut> rows, StringList indexNames);

    int32_t RowHeight() const { return rowHeight_; }
    int32_t TypeColumn() const { return typeColumn_; }
    int32_t MarksColumn() const { return marksColumn_; }
    int32_t KeyColumn() const { return keyColumn_; }

private:
    void LayoutAlignedRows(int32_t& width);
    void LayoutPlainRows(int32_t& width);
    void DrawRows();
    void DrawIndexNames();
    bool ShowsRows() const { return view_.settings.displayLevel != DisplayLevel::Entities; }
    // Where position and size are written: the placement's or the entity's fields.
    Point* PositionTarget() const;
    Point* CorrectionTarget() const;

    ErdView& view_;
    int32_t entityId_;
    ShapePlacement placement_;
    std::string title_;
    std::vector<TGraph_Atribut> rows_;
    StringList indexNames_;
    int32_t rowHeight_ = 0;
    int32_t typeColumn_ = 0;
    int32_t marksColumn_ = 0;
    int32_t keyColumn_ = 0;
};

// The entity's box among the context's shapes; nullptr when the diagram does not show it.
tgraph_entita* FindEntityShape(const tgraphcontext& context, int32_t entityId);

}  // namespace zentaro
