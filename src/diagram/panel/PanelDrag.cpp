/*
 * Works out what a mouse drag does to a movable panel. The press position gives a zone, the zone
 * picks the cursor, and each pointer move yields new bounds from the previous bounds, press point
 * and pointer. The functions keep no state, so the caller has to carry the returned bounds and
 * press point into the next step.
 */
#include "diagram/panel/PanelDrag.h"

#include <algorithm>

namespace zentaro {

using namespace panel_zone;

uint8_t PanelHitZone(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (x < 0 || x > width || y < 0 || y > height) {
        return kInside;
    }
    // The margin is inclusive, and on a narrow panel this test wins: at width 10, x = 5 lies
    // within 6 of both sides and counts as left.
    if (x <= kMargin) {
        if (y <= kMargin) {
            return kTopLeft;
        }
        return height - y <= kMargin ? kBottomLeft : kLeft;
    }
    if (width - x <= kMargin) {
        // Bottom is tested first in this column: at height 10, y = 5 gives kBottomRight here but
        // kTopLeft on the left.
        if (height - y <= kMargin) {
            return kBottomRight;
        }
        return y > kMargin ? kRight : kTopRight;
    }
    if (y <= kMargin) {
        return kTop;
    }
    return height - y > kMargin ? kInside : kBottom;
}

PanelCursor PanelZoneCursor(uint8_t zone) {
    switch (zone) {
        case kTopLeft:
        case kBottomRight:
            return PanelCursor::SizeNWSE;
        case kTopRight:
        case kBottomLeft:
            return PanelCursor::SizeNESW;
        case kLeft:
        case kRight:
            return PanelCursor::SizeWE;
        case kTop:
        case kBottom:
            return PanelCursor::SizeNS;
        default:
            return PanelCursor::Default;
    }
}

PanelDragResult PanelDragStep(uint8_t zone, bool resizeable, const PanelBounds& b, Point press, Point point) {
    const int32_t dx = point.x - press.x;
    const int32_t dy = point.y - press.y;
    PanelDragResult result;
    result.bounds = b;
    result.press = press;
    if (zone == kInside) {
        result.kind = PanelDragResult::Kind::Moved;
        result.bounds.left = std::max(b.left + dx, 1);
        result.bounds.top = std::max(b.top + dy, 1);
        return result;
    }
    // kInside has returned above, so this refuses larger zone values and leaves just kBottom for
    // the default case.
    if (!resizeable || zone > kBottom) {
        return result;
    }
    PanelBounds& n = result.bounds;
    const auto grow = [](int32_t size, int32_t by) { return std::max(size + by, kMinSize); };
    switch (zone) {
        case kTopLeft:
            n = {b.left + dx, b.top + dy, grow(b.width, -dx), grow(b.height, -dy)};
            break;
        case kTopRight:
            n = {b.left, b.top + dy, grow(b.width, dx), grow(b.height, -dy)};
            // The right edge moves but the panel's origin does not, so the press point follows;
            // after a growth from 100 to 110 the next step would otherwise add the same 10 again.
            result.press.x = point.x;
            break;
        case kBottomLeft:
            n = {b.left + dx, b.top, grow(b.width, -dx), grow(b.height, dy)};
            result.press.y = point.y;
            break;
        case kBottomRight:
            n = {b.left, b.top, grow(b.width, dx), grow(b.height, dy)};
            result.press = point;
            break;
        case kLeft:
            // The origin moves along with the left edge, so the press point stays as it is.
            // Growing by 0 still raises a height under 5 to 5.
            n = {b.left + dx, b.top, grow(b.width, -dx), grow(b.height, 0)};
            break;
        case kRight:
            n = {b.left, b.top, grow(b.width, dx), grow(b.height, 0)};
            result.press.x = point.x;
            break;
        case kTop:
            n = {b.left, b.top + dy, b.width, grow(b.height, -dy)};
            break;
        default:  // bottom
            n = {b.left, b.top, b.width, grow(b.height, dy)};
            result.press.y = point.y;
            break;
    }
    result.kind = PanelDragResult::Kind::Resized;
    return result;
}

}  // namespace zentaro
