/*
 * Distributes connectors over the four sides of the boxes they attach to and orders them there.
 * AssignConnectorSides drives a pass: connectors choose their sides first, then each end is
 * matched to boxes by packed key, and finally the boxes sort their lists. SideSlope and
 * SortBySlope supply the ordering key and the stable sort for that last step. The lists hold plain
 * pointers, so a connector must be taken out with ForgetConnectorInBoxes before it is freed.
 */
#include "diagram/shapes/ConnectorSides.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "diagram/objects/tgraphcontext.h"
#include "model/common/PackedPair.h"

namespace zentaro {

SideBox::~SideBox() = default;

// Removes every occurrence, since a connector with both ends on this box can stand in two lists,
// or twice in one.
void SideBox::ForgetConnector(const TGraph_Base* connector) {
    for (SideList& list : sides_) {
        std::erase(list, connector);
    }
}

// A connector with both ends on this box is reported only at its first place in the search order.
// With skipLeftAndRight, one listed on the left and on the top yields its top place instead.
std::optional<SideBox::Place> SideBox::Locate(const TGraph_Base* connector, bool skipLeftAndRight) const {
    for (const uint8_t s : {side::kLeft, side::kRight, side::kTop, side::kBottom}) {
        if (skipLeftAndRight && (s == side::kLeft || s == side::kRight)) {
            continue;
        }
        const SideList& list = sides_.at(s);
        const auto found = std::find(list.begin(), list.end(), connector);
        if (found != list.end()) {
            return Place{s, static_cast<int>(found - list.begin()), static_cast<int>(list.size())};
        }
    }
    return std::nullopt;
}

void SideBox::ClearSides() {
    for (SideList& list : sides_) {
        list.clear();
    }
}

void ForgetConnectorInBoxes(tgraphcontext& context, const TGraph_Base* connector) {
    for (TGraph_Base* shape : context.Shapes()) {
        if (auto* box = dynamic_cast<SideBox*>(shape)) {
            box->ForgetConnector(connector);
        }
    }
}

uint8_t SideFacing(Point from, Point toward) {
    // Widened to 64 bits before subtracting, so that far apart coordinates cannot overflow. From
    // (0,0) toward (30,20) gives the right side; toward (20,20) is a tie and gives the bottom, as
    // do two equal points.
    const int64_t dx = int64_t{toward.x} - from.x;
    const int64_t dy = int64_t{toward.y} - from.y;
    if (std::abs(dx) > std::abs(dy)) {
        return toward.x < from.x ? side::kLeft : side::kRight;
    }
    return toward.y < from.y ? side::kTop : side::kBottom;
}

// Relies on facing sides having codes two apart within 0 to 3: 1 becomes 3, and 3 becomes 5 % 4 =
// 1.
uint8_t OppositeSide(uint8_t sideCode) {
    return static_cast<uint8_t>((sideCode + 2) % 4);
}

void AssignConnectorSides(tgraphcontext& context) {
    std::vector<SideConnector*> connectors;
    std::vector<TGraph_Base*> connectorObjects;
    connectors.reserve(static_cast<size_t>(context.Connectors().Count()));
    connectorObjects.reserve(connectors.capacity());
    for (TGraph_Base* connector : context.Connectors()) {
        if (auto* c = dynamic_cast<SideConnector*>(connector)) {
            // The sides must be settled before the attach calls below read StartSide and EndSide.
            c->ChooseSides();
            connectors.push_back(c);
            connectorObjects.push_back(connector);
        }
    }
    // The boxes by key, each key's in the shapes' order.
    std::vector<SideBox*> boxes;
    boxes.reserve(static_cast<size_t>(context.Shapes().Count()));
    for (TGraph_Base* shape : context.Shapes()) {
        if (auto* box = dynamic_cast<SideBox*>(shape)) {
            // Emptied on every pass, because the attachments are appended later and would
            // otherwise pile up.
            box->ClearSides();
            boxes.push_back(box);
        }
    }
    std::vector<std::pair<uint64_t, uint32_t>> byKey;
    byKey.reserve(boxes.size());
    for (size_t b = 0; b < boxes.size(); ++b) {
        const SideKey key = boxes[b]->BoxKey();
        byKey.emplace_back(PackedPair(key.group, key.id), static_cast<uint32_t>(b));
    }
    const auto keyBefore = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Sorted by key for the binary search in attach; stability keeps boxes of equal key in the
    // shapes' order.
    std::stable_sort(byKey.begin(), byKey.end(), keyBefore);
    // Every end's boxes in the order they take it, counted per side first so that each side
    // list is made once.
    struct Attachment {
        uint32_t box;
        uint8_t side;
        TGraph_Base* connector;
    };
    std::vector<Attachment> attachments;
    attachments.reserve(2 * connectors.size());
    std::vector<std::array<uint32_t, 4>> counts(boxes.size());
    const auto attach = [&](const std::optional<SideKey>& key, uint8_t sideCode, TGraph_Base* connector) {
        if (!key) {
            return;
        }
        const uint64_t packed = PackedPair(key->group, key->id);
        auto found = std::lower_bound(byKey.begin(), byKey.end(), std::pair<uint64_t, uint32_t>{packed, 0}, keyBefore);
        // Several boxes may carry the same key, and the end is then listed on each of them. A key
        // without a box adds nothing.
        for (; found != byKey.end() && found->first == packed; ++found) {
            attachments.push_back({found->second, sideCode, connector});
            ++counts[found->second].at(sideCode);
        }
    };
    for (size_t c = 0; c < connectors.size(); ++c) {
        attach(connectors[c]->StartKey(), connectors[c]->StartSide(), connectorObjects[c]);
        attach(connectors[c]->EndKey(), connectors[c]->EndSide(), connectorObjects[c]);
    }
    for (size_t b = 0; b < boxes.size(); ++b) {
        for (uint8_t sideCode = 0; sideCode < 4; ++sideCode) {
            boxes[b]->MutableSide(sideCode).reserve(counts[b][sideCode]);
        }
    }
    // Replays the attachments in connector order, start before end, which is the order that
    // connectors of equal slope retain in a stable sort.
    for (const Attachment& a : attachments) {
        boxes[a.box]->AddToSide(a.side, a.connector);
    }
    for (SideBox* box : boxes) {
        box->SortSides();
    }
}

// Swapping the points negates both differences and leaves the quotient unchanged. For (0,0) and
// (100,50) a right side gives -50 / -100 + 1 = 1.5, while a top side gives -100 / -50 + 1 = 3.
double SideSlope(Point p, Point q, uint8_t sideCode) {
    const bool across = sideCode == side::kLeft || sideCode == side::kRight;
    const int64_t numerator = across ? int64_t{p.y} - q.y : int64_t{p.x} - q.x;
    const int64_t denominator = across ? int64_t{p.x} - q.x : int64_t{p.y} - q.y;
    // Avoids the division by zero; the result equals that of a zero numerator, 0 + 1.
    if (denominator == 0) {
        return 1.0;
    }
    // Single precision on purpose: slopes that differ only beyond it count as equal and keep the
    // connectors' order.
    const float slope = static_cast<float>(numerator) / static_cast<float>(denominator) + 1.0f;
    return slope;
}

// The slopes run parallel to the list, one per connector, and are permuted with it so that the two
// still match afterwards.
void SortBySlope(SideBox::SideList& list, std::vector<double>& slopes, bool descending) {
    const auto before = [descending](double a, double b) { return descending ? a > b : a < b; };
    // A side holds few connectors: a stable insertion sort of both lists in place.
    if (list.size() <= kInsertionSortLimit) {
        for (size_t i = 1; i < list.size(); ++i) {
            const double slope = slopes[i];
            TGraph_Base* connector = list[i];
            size_t j = i;
            // The strict comparison stops at an equal slope, which keeps the sort stable:
            // ascending, 1.5, 0.5, 1.5 moves only the 0.5 to the front.
            for (; j > 0 && before(slope, slopes[j - 1]); --j) {
                slopes[j] = slopes[j - 1];
                list[j] = list[j - 1];
            }
            slopes[j] = slope;
            list[j] = connector;
        }
        return;
    }
    // Longer lists sort an index permutation, then rebuild both lists from it, so one comparison
    // result moves connector and slope together.
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(slopes[a], slopes[b]); });
    SideBox::SideList sorted;
    sorted.reserve(list.size());
    std::vector<double> sortedSlopes;
    sortedSlopes.reserve(list.size());
    for (size_t i : order) {
        sorted.push_back(list[i]);
        sortedSlopes.push_back(slopes[i]);
    }
    list = std::move(sorted);
    slopes = std::move(sortedSlopes);
}

}  // namespace zentaro
