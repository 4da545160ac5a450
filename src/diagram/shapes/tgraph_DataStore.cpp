/*
 * Sizes and paints a data store box on a data-flow diagram. The constructor sets a starting size,
 * Layout fits it to the name, and Draw paints the fill, two bars 5 units high and the name after
 * the base class has drawn. A user's own size is left untouched by both the constructor and
 * Layout.
 */
#include "diagram/shapes/tgraph_DataStore.h"

#include <algorithm>

#include "diagram/objects/tgraphcontext.h"
#include "model/objects/TDataFlow.h"
#include "model/objects/TDataStore.h"

namespace zentaro {

tgraph_DataStore::tgraph_DataStore(tgraphcontext& context, TProjekt& project, const TDataStore& store)
    : tgraph_shape_dfd(context, project, store, TDataFlow::kEndDataStore) {
    if (!IsResized()) {
        W = 60;
        H = 30;
    }
}

void tgraph_DataStore::Layout() {
    tgraph_shape_dfd::Layout();
    if (IsResized()) {
        return;
    }
    const std::string name = Name();
    // A name 80 wide and 16 high gives 85 by 30, since 26 is below the minimum height.
    W = std::max(Context().TextWidth(name) + 5, 60);
    H = std::max(Context().TextHeight(name) + 10, 30);
}

std::string tgraph_DataStore::GetHint(int32_t x, int32_t y) {
    const auto* source = static_cast<const TDataStore*>(TextSource());
    return source != nullptr ? source->DESCRIPTION : std::string();
}

void tgraph_DataStore::Draw() {
    tgraph_shape_dfd::Draw();
    tgraphcontext& context = Context();
    ICanvas& canvas = context.Canvas();
    const bool selected = context.IsSelected(this) && !context.Printing();
    const Color fill = FillColor();
    canvas.Brush() = {fill, BrushStyle::Solid};
    context.FillRect(Box());
    canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
    context.FillRect({X, Y, X + W, Y + 5});
    context.FillRect({X, Y + H - 5, X + W, Y + H});
    // The bars left the brush black, so it has to return to the fill before the name is drawn,
    // unless the shape is selected.
    canvas.Brush() = {selected ? colors::kBlack : fill, BrushStyle::Solid};
    canvas.TextFont().color = selected ? colors::kWhite : colors::kBlack;
    DrawCentredText(Name());
}

}  // namespace zentaro
