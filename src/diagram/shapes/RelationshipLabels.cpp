#include "diagram/shapes/RelationshipLabels.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/ConnectorSides.h"
#include "diagram/shapes/RelationshipRoute.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"

namespace zentaro {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Free(const Rect& label, const std::vector<Rect>& taken) {
    for (const Rect& other : taken) {
        if (Overlap(label, other)) {
            return false;
        }
    }
    return true;
}

// Room between a label put beside its line and the line.
constexpr int32_t kGap = 3;

int32_t StretchLength(const tgraph_relace& line) {
    return std::max(std::abs(line.P[2].x - line.P[1].x), std::abs(line.P[2].y - line.P[1].y));
}

// The first free place for the label along its line's stretch between the stubs, nearest the middle
// first, a label's height (or half its width along a flat line) apart: on the line, then beside it
// (right and left of an upright line, below and above a flat one).
std::optional<Rect> FreePlace(const tgraph_relace& line, const Rect& label, const std::vector<Rect>& taken) {
    const Point from = line.P[1];
    const Point to = line.P[2];
    const bool upright = std::abs(to.x - from.x) < std::abs(to.y - from.y);
    const int32_t length = std::max(StretchLength(line), 1);
    const int32_t step = std::max(upright ? label.Height() + 1 : label.Width() / 2, 1);
    const int32_t across = upright ? label.Width() / 2 + kGap : label.Height() + kGap;
    for (int32_t along = 0; along <= length / 2; along += step) {
        for (const int32_t offset : {along, -along}) {
            if (along == 0 && offset < 0) {
                continue;
            }
            // The point that far from the middle along the line, as a share of the whole stretch.
            const int32_t dx = static_cast<int32_t>(int64_t{to.x - from.x} * offset / length);
            const int32_t dy = static_cast<int32_t>(int64_t{to.y - from.y} * offset / length);
            for (const int32_t shift : {0, across, -across}) {
                const int32_t sx = dx + (upright ? shift : 0);
                const int32_t sy = dy + (upright ? 0 : shift);
                const Rect moved{label.left + sx, label.top + sy, label.right + sx, label.bottom + sy};
                if (moved.left >= 0 && moved.top >= 0 && Free(moved, taken)) {
                    return moved;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

void SpreadRelationshipLabels(tgraphcontext& context) {
    // Boxes and routes as the next paint finds them.
    context.LayoutAll();
    AssignConnectorSides(context);
    std::vector<Rect> taken;
    for (TGraph_Base* shape : context.Shapes()) {
        if (dynamic_cast<tgraph_entita*>(shape) != nullptr) {
            taken.push_back(shape->GetBounds());
        }
    }
    // Lines with the least room first: a long line finds its place where a short one left room.
    std::vector<tgraph_relace*> lines;
    for (TGraph_Base* connector : context.Connectors()) {
        auto* line = dynamic_cast<tgraph_relace*>(connector);
        if (line != nullptr && !line->IsSelfLoop()) {
            RouteRelationship(*line);
            lines.push_back(line);
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const tgraph_relace* a, const tgraph_relace* b) {
        return StretchLength(*a) < StretchLength(*b);
    });
    for (tgraph_relace* line : lines) {
        const Rect label = line->GetLabelRect();
        if (label.IsEmpty()) {
            continue;
        }
        if (Free(label, taken)) {
            taken.push_back(label);
            continue;
        }
        Rect kept = label;
        if (const std::optional<Rect> place = FreePlace(*line, label, taken)) {
            line->MoveLabel(place->left, place->top);
            kept = line->GetLabelRect();
        }
        taken.push_back(kept);
    }
}

}  // namespace zentaro
