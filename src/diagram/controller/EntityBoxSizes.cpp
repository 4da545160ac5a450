/*
 * Measures by doing: the whole diagram is laid out with the physical flag off, then on, and the
 * larger box of each entity is collected from the two passes. A third layout restores the flag
 * found at the start.
 */
#include "diagram/controller/EntityBoxSizes.h"

#include <algorithm>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/EntityRows.h"
#include "diagram/shapes/tgraph_entita.h"

namespace zentaro {

namespace {

void LayOutIn(tgraphcontext2& context, bool physical) {
    context.View().settings.flags.Set(ViewFlag::PhysicalView, physical);
    RefreshEntityAttributes(context);
    context.LayoutAll();
}

}  // namespace

std::unordered_map<int32_t, TAutoLayout::BoxSize> EntityBoxSizesInBothViews(tgraphcontext2& context) {
    // Must be read before the loop, which overwrites the flag.
    const bool physical = context.ViewSettings().On(ViewFlag::PhysicalView);
    std::unordered_map<int32_t, TAutoLayout::BoxSize> sizes;
    for (const bool view : {false, true}) {
        LayOutIn(context, view);
        for (TGraph_Base* shape : context.Shapes()) {
            if (const auto* entity = dynamic_cast<const tgraph_entita*>(shape)) {
                TAutoLayout::BoxSize& size = sizes[entity->EntityId()];
                // Width and height are compared apart: boxes of 80 by 40 and 60 by 50 give 80 by
                // 50.
                size.width = std::max(size.width, entity->W);
                size.height = std::max(size.height, entity->H);
            }
        }
    }
    LayOutIn(context, physical);
    return sizes;
}

}  // namespace zentaro
