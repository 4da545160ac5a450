#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

// One drawing step of the relationship picture. Rectangles and ellipses run from (x1, y1) to
// (x2, y2), right and bottom edges excluded, filled white; text starts at (x1, y1) and wraps to
// stay left of x2 and above y2, the inside of its box.
struct PicturePrimitive {
    enum class Shape { Rectangle, RoundRectangle, Ellipse, Line, Text };
    enum class Pen { Solid, Dash, DashDot };

    Shape shape = Shape::Line;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    Pen pen = Pen::Solid;
    std::string text;

    bool operator==(const PicturePrimitive&) const = default;
};

struct PictureInput {
    int width = 0;
    int height = 0;
    uint8_t type = 0;  // 0 identifying, 1 non-identifying, 2 informative
    bool parentOptional = false;
    bool childOptional = false;
    std::string parentName;
    std::string childName;
};

inline constexpr int kPictureCorner = 15;  // of the child box of an identifying relationship

// The parent and child boxes with their names, the line between them in the kind's style and,
// unless informative, the crow's foot at the child and a bar (mandatory) or circle (optional)
// at each end.
std::vector<PicturePrimitive> RelationPicture(const PictureInput& input);

}  // namespace zentaro
