#include "diagram/shapes/tgraph_shape_dfd.h"

#include <algorithm>
#include <vector>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "model/objects/TDataFlow.h"
#include "project/dfd/DfdObjects.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

Point* PositionOf(TBase* object) {
    Point* field = nullptr;
    if (object != nullptr) {
        VisitDfdObject(*object, [&](auto& typed) { field = &typed.POSITION; });
    }
    return field;
}

Point* CorrectionOf(TBase* object) {
    Point* field = nullptr;
    if (object != nullptr) {
        VisitDfdObject(*object, [&](auto& typed) { field = &typed.CORRECTION; });
    }
    return field;
}

}  // namespace

tgraph_shape_dfd::tgraph_shape_dfd(tgraphcontext& context, TProjekt& project, const TBase& own, uint8_t dfdType)
    : tgraph_shape_abs(context), project_(project), objectId_(own.ID), dfdType_(dfdType) {
    auto* object = const_cast<TBase*>(&own);
    const Point* storedPosition = PositionOf(object);
    const Point* storedSize = CorrectionOf(object);
    const Point position = storedPosition != nullptr ? *storedPosition : Point{};
    const Point size = storedSize != nullptr ? *storedSize : Point{};
    X = position.x;
    Y = position.y;
    // A stored user size is shown as it is, without marking the model modified.
    if (!IsZeroPoint(size)) {
        W = size.x;
        H = size.y;
        SetResized(true);
    }
}

TBase* tgraph_shape_dfd::OwnObject() const {
    return FindDfdObject(project_, dfdType_, objectId_);
}

const TBase* tgraph_shape_dfd::TextSource() const {
    if (const TBase* master = FindOriginalDfdObject(project_, objectId_, dfdType_)) {
        return master;
    }
    return OwnObject();
}

bool tgraph_shape_dfd::IsImage() const {
    const TBase* own = OwnObject();
    return own != nullptr && !IsDfdOriginal(*own);
}

std::string tgraph_shape_dfd::Name() const {
    const TBase* source = TextSource();
    return source != nullptr ? source->NAME : std::string();
}

Color tgraph_shape_dfd::FillColor() const {
    const tgraphcontext& context = Context();
    if (context.PrintsWithoutColour()) {
        return colors::kWhite;
    }
    Color colour = colors::kWhite;
    if (TBase* own = OwnObject()) {
        VisitDfdObject(*own, [&](const auto& typed) { colour = typed.COLOR; });
    }
    return colour;
}

void tgraph_shape_dfd::MoveTo(int32_t x, int32_t y) {
    tgraph_shape_abs::MoveTo(x, y);
    if (Point* position = PositionOf(OwnObject())) {
        *position = {X, Y};
    }
}

void tgraph_shape_dfd::Resize(int32_t w, int32_t h) {
    tgraph_shape_abs::Resize(w, h);
    if (Point* correction = CorrectionOf(OwnObject())) {
        *correction = {W, H};
    }
}

void tgraph_shape_dfd::RecalcSize() {
    tgraph_shape_abs::RecalcSize();
    if (Point* correction = CorrectionOf(OwnObject())) {
        *correction = {};
    }
}

void tgraph_shape_dfd::DrawCentredText(std::string_view text) {
    tgraphcontext& context = Context();
    const int32_t width = context.TextWidth(text);
    const int32_t height = context.TextHeight(text);
    const int32_t left = std::max(X + W / 2 - width / 2, X);
    const int32_t top = std::max(Y + H / 2 - height / 2, Y);
    const Rect clip{std::max(left - 1, 0), std::max(top - 1, 0), std::min(left + width + 1, X + W),
                    std::min(top + height + 1, Y + H)};
    context.TextRect(clip, left, top, text);
}

void tgraph_shape_dfd::SortSides() {
    const Point centre = GetCentre();
    std::vector<double> slopes;
    for (uint8_t s = side::kLeft; s <= side::kBottom; ++s) {
        SideList& list = MutableSide(s);
        slopes.clear();
        slopes.reserve(list.size());
        for (TGraph_Base* connector : list) {
            auto* flow = static_cast<tgraph_dataflow*>(connector);
            const bool startsHere = flow->StartsAt(*this);
            const std::vector<Point>& points = flow->BreakPoints();
            Point other;
            if (!points.empty()) {
                other = startsHere ? points.front() : points.back();
            } else {
                other = startsHere ? flow->ToPoint() : flow->FromPoint();
            }
            const double slope = SideSlope(centre, other, s);
            flow->SetSlope(slope);
            slopes.push_back(slope);
        }
        SortBySlope(list, slopes, SortsDescending(s));
    }
}

Point tgraph_shape_dfd::GetFlowAttachPoint(const TGraph_Base* flow, Point point) const {
    const auto place = Locate(flow);
    if (!place) {
        return point;
    }
    if (place->side == side::kLeft || place->side == side::kRight) {
        return {X + W / 2, SpreadAlong(Y, H, place->count, place->index)};
    }
    return {SpreadAlong(X, W, place->count, place->index), Y + H / 2};
}

tgraph_shape_dfd* FindDfdShape(const tgraphcontext& context, int32_t id, uint8_t dfdType) {
    // Each end kind has its own shape class.
    switch (dfdType) {
        case TDataFlow::kEndProcess:
            return static_cast<tgraph_shape_dfd*>(context.FindShapeById(graph_kind::kProcess, id));
        case TDataFlow::kEndTerminator:
            return static_cast<tgraph_shape_dfd*>(context.FindShapeById(graph_kind::kTerminator, id));
        case TDataFlow::kEndDataStore:
            return static_cast<tgraph_shape_dfd*>(context.FindShapeById(graph_kind::kDataStore, id));
        default:
            return nullptr;
    }
}

}  // namespace zentaro
