/*
 * Turns a size and a relationship kind into an ordered list of drawing steps; nothing is drawn
 * here. Both boxes with their names come first, then the joining line at mid-height, then the
 * marks that depend on which ends are optional. The order matters, since a later step paints over
 * an earlier one. No state is kept between calls.
 */
#include "editors/logic/relationship/RelationPicture.h"

#include "model/objects/TRelace.h"

namespace zentaro {

namespace {

constexpr int kMargin = 15;
constexpr int kBoxWidth = 100;
constexpr int kFoot = 15;
constexpr int kTick = 5;
constexpr int kTextInset = 5;

using Shape = PicturePrimitive::Shape;
using Pen = PicturePrimitive::Pen;

PicturePrimitive LineOf(int x1, int y1, int x2, int y2, Pen pen = Pen::Solid) {
    return {Shape::Line, x1, y1, x2, y2, pen, {}};
}

}  // namespace

std::vector<PicturePrimitive> RelationPicture(const PictureInput& input) {
    const int w = input.width;
    const int h = input.height;
    const bool identifying = input.type == TRelace::kIdentifying;
    std::vector<PicturePrimitive> steps;
    // With a width of 400 the parent box spans 15 to 115 and the child box 285 to 385. The boxes
    // stay apart only above a width of 230, two margins plus two box widths.
    const int parentRight = kMargin + kBoxWidth;
    const int childLeft = w - kMargin - kBoxWidth;
    steps.push_back({Shape::Rectangle, kMargin, kMargin, parentRight, h - kMargin, Pen::Solid, {}});
    steps.push_back({Shape::Text, kMargin + kTextInset, kMargin + 3, parentRight - kTextInset, h - kMargin, Pen::Solid,
                     input.parentName});
    steps.push_back({identifying ? Shape::RoundRectangle : Shape::Rectangle,
                     childLeft,
                     kMargin,
                     w - kMargin,
                     h - kMargin,
                     Pen::Solid,
                     {}});
    steps.push_back({Shape::Text, childLeft + kTextInset, kMargin + 3, w - kMargin - kTextInset, h - kMargin,
                     Pen::Solid, input.childName});

    const int ax = parentRight;
    const int bx = childLeft;
    const int y = h / 2;
    const Pen pen = identifying ? Pen::Solid : input.type == TRelace::kNonIdentifying ? Pen::Dash : Pen::DashDot;
    steps.push_back(LineOf(ax, y, bx, y, pen));
    // An informative relationship ends here with five steps, without foot or end marks.
    if (input.type == TRelace::kInformative) {
        return steps;
    }
    const int cx = bx - kFoot;
    steps.push_back(LineOf(cx, y, bx, y + kTick));
    steps.push_back(LineOf(cx, y, bx, y - kTick));
    if (input.parentOptional) {
        // The circle has to follow the line, because its white fill hides the stretch beneath it.
        steps.push_back({Shape::Ellipse, ax + 4, y - 4, ax + 12, y + 4, Pen::Solid, {}});
    } else {
        steps.push_back(LineOf(ax + kTick, y + kTick, ax + kTick, y - kTick));
    }
    if (input.childOptional) {
        steps.push_back({Shape::Ellipse, cx - 8, y - 4, cx, y + 4, Pen::Solid, {}});
    } else {
        steps.push_back(LineOf(cx, y + kTick, cx, y - kTick));
    }
    return steps;
}

}  // namespace zentaro
