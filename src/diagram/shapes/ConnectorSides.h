#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "diagram/canvas/Geometry.h"
#include "diagram/objects/Sides.h"
#include "diagram/objects/TGraph_Base.h"

namespace zentaro {

class tgraphcontext;

// What a connector end attaches to and what a box is, as far as attaching goes: boxes and ends of
// the same key belong together.
struct SideKey {
    int32_t group = 0;
    int32_t id = 0;
    bool operator==(const SideKey&) const = default;
};

// A connector whose two ends attach to sides of boxes (relationships, data flows). The start is
// the parent or FROM end, the end the child or TO end.
class SideConnector {
public:
    virtual ~SideConnector() = default;

    // Picks the start and end sides from where the two boxes (or break points) lie.
    virtual void ChooseSides() = 0;
    // The boxes the two ends attach to; nullopt for a loose end.
    virtual std::optional<SideKey> StartKey() const = 0;
    virtual std::optional<SideKey> EndKey() const = 0;

    uint8_t StartSide() const { return startSide_; }
    uint8_t EndSide() const { return endSide_; }
    void SetSides(uint8_t start, uint8_t end) {
        startSide_ = start;
        endSide_ = end;
    }
    // The ordering key on the side list sorted last.
    double Slope() const { return slope_; }
    void SetSlope(double slope) { slope_ = slope; }

private:
    uint8_t startSide_ = side::kRight;
    uint8_t endSide_ = side::kLeft;
    double slope_ = 0;
};

// A box that keeps, for each of its four sides, the connectors attached there, in the order of
// their attachment points: top to bottom along a left or right side, left to right along a top or
// bottom side. The lists do not own the connectors.
class SideBox {
public:
    using SideList = std::vector<TGraph_Base*>;

    virtual ~SideBox();

    // The key that connector ends attaching to this box carry.
    virtual SideKey BoxKey() const = 0;
    // Orders each side list along its side.
    virtual void SortSides() = 0;

    // Where a connector stands in the side lists: the side, its index there and the list's count.
    struct Place {
        uint8_t side = side::kLeft;
        int index = 0;
        int count = 0;
    };

    const SideList& Side(uint8_t sideCode) const { return sides_.at(sideCode); }
    int SideCount(uint8_t sideCode) const { return static_cast<int>(sides_.at(sideCode).size()); }
    // A connector about to be freed leaves every list.
    void ForgetConnector(const TGraph_Base* connector);
    // The first list holding the connector, searched left, right, top, bottom; nullopt when none.
    std::optional<Place> Locate(const TGraph_Base* connector, bool skipLeftAndRight = false) const;

protected:
    // Filled by AssignConnectorSides.
    friend void AssignConnectorSides(tgraphcontext& context);
    void ClearSides();
    void AddToSide(uint8_t sideCode, TGraph_Base* connector) { sides_.at(sideCode).push_back(connector); }
    SideList& MutableSide(uint8_t sideCode) { return sides_.at(sideCode); }

private:
    std::array<SideList, 4> sides_;
};

// A connector about to be freed leaves the side lists of every box of its context.
void ForgetConnectorInBoxes(tgraphcontext& context, const TGraph_Base* connector);

// The coordinate along a side (from start, length long) of the index-th of count connectors
// there: 10 units apart, centred on the side.
inline int32_t SpreadAlong(int32_t start, int32_t length, int count, int index) {
    return start + (length - (count - 1) * 10) / 2 + 10 * index;
}

// The side of a box at from that faces the point: left or right when the two lie further apart
// across than along, else (ties too) top or bottom.
uint8_t SideFacing(Point from, Point toward);
uint8_t OppositeSide(uint8_t sideCode);

// Every connector chooses its sides; every box lists the connectors ending at it, in the
// connectors' order, and sorts its side lists: what a draw pass runs when something moved since
// the last one.
void AssignConnectorSides(tgraphcontext& context);

// The ordering key of a connector on a side, from two reference points: the slope of the line
// through them, across the side, plus 1, in single precision; 1 when the points are level across
// the side. The order of the two points does not matter.
double SideSlope(Point p, Point q, uint8_t sideCode);

// Orders a side list and its connectors' slopes by the slopes; connectors of equal slope keep their
// order. Lists up to kInsertionSortLimit long are sorted in place.
constexpr size_t kInsertionSortLimit = 32;
void SortBySlope(SideBox::SideList& list, std::vector<double>& slopes, bool descending);

// Left and top lists run by descending slope, right and bottom ones by ascending slope.
inline bool SortsDescending(uint8_t sideCode) {
    return sideCode == side::kLeft || sideCode == side::kTop;
}

}  // namespace zentaro
