#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "diagram/canvas/Color.h"
#include "diagram/canvas/Geometry.h"
#include "diagram/context/ShiftState.h"
#include "model/common/Font.h"

class QMouseEvent;

// Conversions between the diagram's plain types and Qt's.
namespace zentaro {

// Fonts are sized in logical units at this many units per inch, on every device.
constexpr int kLogicalFontDpi = 96;

// A colour value (0x00BBGGRR or a system colour, resolved from the application palette).
QColor ToQColor(Color color);
QString ToQString(std::string_view cp1250);
std::string FromQString(const QString& text);
// The font at its size in logical units, unhinted so that its metrics scale with the zoom.
// A positive size is in points, a negative one the pixel height; 0 takes 8 points.
QFont ToQFont(const Font& font);
int FontPixelSize(const Font& font);

inline QPoint ToQPoint(Point p) {
    return {p.x, p.y};
}
inline Point FromQPoint(QPoint p) {
    return {p.x(), p.y()};
}
inline QRect ToQRect(const Rect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}
inline Rect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// The keys and buttons of a mouse event, the press of a double click included when asked.
ShiftState ShiftOf(const QMouseEvent& event, bool doubleClick = false);
MouseButton ButtonOf(const QMouseEvent& event);

}  // namespace zentaro
