#include "diagram/shapes/ConnectorSides.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "diagram/objects/tgraphcontext.h"
#include "model/common/PackedPair.h"

namespace zentaro {

SideBox::~SideBox() = default;

void SideBox::ForgetConnector(const TGraph_Base* connector) {
    for (SideList& list : sides_) {
        std::erase(list, connector);
    }
}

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
    const int64_t dx = int64_t{toward.x} - from.x;
    const int64_t dy = int64_t{toward.y} - from.y;
    if (std::abs(dx) > std::abs(dy)) {
        return toward.x < from.x ? side::kLeft : side::kRight;
    }
    return toward.y < from.y ? side::kTop : side::kBottom;
}

uint8_t OppositeSide(uint8_t sideCode) {
    return static_cast<uint8_t>((sideCode + 2) % 4);
}

void AssignConnectorSides(tgraphcontext& context) {
    std::vector<std::pair<SideConnector*, TGraph_Base*>> connectors;
    for (TGraph_Base* connector : context.Connectors()) {
        if (auto* c = dynamic_cast<SideConnector*>(connector)) {
            c->ChooseSides();
            connectors.emplace_back(c, connector);
        }
    }
    // The boxes by key, each key's in the shapes' order.
    std::vector<SideBox*> boxes;
    std::unordered_map<uint64_t, std::vector<SideBox*>> byKey;
    for (TGraph_Base* shape : context.Shapes()) {
        if (auto* box = dynamic_cast<SideBox*>(shape)) {
            box->ClearSides();
            boxes.push_back(box);
            const SideKey key = box->BoxKey();
            byKey[PackedPair(key.group, key.id)].push_back(box);
        }
    }
    const auto attach = [&](const std::optional<SideKey>& key, uint8_t sideCode, TGraph_Base* connector) {
        if (!key) {
            return;
        }
        const auto found = byKey.find(PackedPair(key->group, key->id));
        if (found != byKey.end()) {
            for (SideBox* box : found->second) {
                box->AddToSide(sideCode, connector);
            }
        }
    };
    for (const auto& [c, connector] : connectors) {
        attach(c->StartKey(), c->StartSide(), connector);
        attach(c->EndKey(), c->EndSide(), connector);
    }
    for (SideBox* box : boxes) {
        box->SortSides();
    }
}

double SideSlope(Point p, Point q, uint8_t sideCode) {
    const bool across = sideCode == side::kLeft || sideCode == side::kRight;
    const int64_t numerator = across ? int64_t{p.y} - q.y : int64_t{p.x} - q.x;
    const int64_t denominator = across ? int64_t{p.x} - q.x : int64_t{p.y} - q.y;
    if (denominator == 0) {
        return 1.0;
    }
    // Single precision on purpose: slopes that differ only beyond it count as equal and keep the
    // connectors' order.
    const float slope = static_cast<float>(numerator) / static_cast<float>(denominator) + 1.0f;
    return slope;
}

void SortBySlope(SideBox::SideList& list, const std::vector<double>& slopes, bool descending) {
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return descending ? slopes[a] > slopes[b] : slopes[a] < slopes[b]; });
    SideBox::SideList sorted;
    sorted.reserve(list.size());
    for (size_t i : order) {
        sorted.push_back(list[i]);
    }
    list = std::move(sorted);
}

}  // namespace zentaro
