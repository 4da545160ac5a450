#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "diagram/objects/tgraph_razitko_abs.h"
#include "diagram/shapes/ErdView.h"
#include "diagram/shapes/ShapePlacement.h"

namespace zentaro {

class TRazitko_item;

// The title block: a rounded box listing the model's title data (project, model, submodel,
// author, company, version, dates). It lies beneath the shapes and takes its size from its texts.
// A move goes to its placement in the shown submodel and, in the main model, to the title-block
// placement itself.
class tgraph_razitko : public tgraph_razitko_abs {
public:
    static constexpr int kRows = 8;

    // Takes its position from the placement, else from the title-block placement.
    tgraph_razitko(tgraphcontext& context, ErdView& view, const TRazitko_item& item, const Tsubmod_item* placement);

    void Draw() override;
    void Layout() override;
    // The clamped position is what the model keeps.
    void MoveTo(int32_t x, int32_t y) override;
    // The title block's description.
    std::string GetHint(int32_t x, int32_t y) override;
    int GetKind() const override { return graph_kind::kTitleBlock; }

    std::string ProjectText() const;
    std::string ModelText() const;
    std::string SubmodelText() const;
    std::string AuthorText() const;
    std::string CompanyText() const;
    std::string VersionText() const;
    std::string CreatedText() const;
    std::string UpdatedText() const;
    // The eight rows in drawing order.
    std::array<std::string, kRows> RowTexts() const;

    int32_t ItemId() const { return itemId_; }
    // nullptr when the model no longer has it.
    TRazitko_item* Item() const;
    Tsubmod_item* Placement() const { return placement_.Get(); }

private:
    ErdView& view_;
    int32_t itemId_;
    ShapePlacement placement_;
};

}  // namespace zentaro
