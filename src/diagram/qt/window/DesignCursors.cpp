#include "diagram/qt/window/DesignCursors.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>
#include <string>

namespace zentaro {

namespace {

struct CursorPicture {
    const char* name;
    QPoint hotSpot;
};

// In the order of their numbers.
constexpr std::array<CursorPicture, kCursorCount> kPictures{{
    {"NEW_ENTITA", {1, 1}},
    {"RELACE_ID", {1, 1}},
    {"RAZITKO", {1, 1}},
    {"FREETEXT", {1, 1}},
    {"HAND", {16, 16}},
    {"FINGER", {11, 1}},
    {"NEW_PROCES", {1, 1}},
    {"NEW_DATAFLOW", {1, 1}},
    {"NEW_DATASTORE", {1, 1}},
    {"NEW_TERMINATOR", {1, 1}},
}};

std::array<QCursor, kCursorCount>& Installed() {
    static std::array<QCursor, kCursorCount> cursors;
    return cursors;
}

}  // namespace

void InstallCursors(const std::function<QString(const std::string& name)>& fileOf) {
    for (size_t i = 0; i < kPictures.size(); ++i) {
        const QString file = fileOf(kPictures[i].name);
        QSvgRenderer renderer(file);
        if (file.isEmpty() || !renderer.isValid()) {
            continue;
        }
        QPixmap picture(32, 32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        painter.end();
        Installed()[i] = QCursor(picture, kPictures[i].hotSpot.x(), kPictures[i].hotSpot.y());
    }
}

QCursor DesignCursor(int number) {
    if (number < 1 || number > kCursorCount) {
        return QCursor(Qt::ArrowCursor);
    }
    return Installed()[number - 1];
}

QCursor PanelCursor(DiagramCursor cursor) {
    switch (cursor) {
        case DiagramCursor::Default:
        case DiagramCursor::AttributeDrag:
            return QCursor(Qt::ArrowCursor);
        case DiagramCursor::ResizeCorner:
            return QCursor(Qt::SizeFDiagCursor);
        default:
            return DesignCursor(static_cast<int>(cursor));
    }
}

}  // namespace zentaro
