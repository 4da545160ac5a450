/*
 * Draws a relationship as a list of simple shapes. SetInput keeps the description and asks for a
 * repaint; paintEvent adds the current size, has RelationPicture work out the steps and draws them
 * in the order given, so later steps cover earlier ones.
 */
#include "editors/relationship/RelationPictureView.h"

#include <QPainter>
#include <QTextOption>

#include "diagram/qt/QtConversions.h"

namespace zentaro {

namespace {

Qt::PenStyle PenStyleOf(PicturePrimitive::Pen pen) {
    switch (pen) {
        case PicturePrimitive::Pen::Dash:
            return Qt::DashLine;
        case PicturePrimitive::Pen::DashDot:
            return Qt::DashDotLine;
        case PicturePrimitive::Pen::Solid:
            break;
    }
    return Qt::SolidLine;
}

// Right and bottom edges excluded, as the steps give them.
QRect BoxOf(const PicturePrimitive& step) {
    // QRect built from two points includes both corners, hence the minus 1: x1 = 10 and x2 = 50
    // give columns 10 to 49, a width of 40.
    return QRect(QPoint(step.x1, step.y1), QPoint(step.x2 - 1, step.y2 - 1));
}

}  // namespace

RelationPictureView::RelationPictureView(QWidget* parent) : QWidget(parent) {
    setObjectName("Mvpanel1");
    setMinimumSize(400, 90);
}

void RelationPictureView::SetInput(const PictureInput& input) {
    input_ = input;
    update();
}

void RelationPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The size goes into a copy at each paint, so a resized widget gets a newly computed picture
    // and input_ stays as it was set.
    PictureInput input = input_;
    input.width = width();
    input.height = height();
    // The brush fills the closed shapes white, which hides whatever earlier steps drew beneath
    // them.
    painter.setBrush(Qt::white);
    for (const PicturePrimitive& step : RelationPicture(input)) {
        painter.setPen(QPen(Qt::black, 1, PenStyleOf(step.pen)));
        switch (step.shape) {
            case PicturePrimitive::Shape::Rectangle:
                painter.drawRect(BoxOf(step));
                break;
            case PicturePrimitive::Shape::RoundRectangle:
                // drawRoundedRect takes the radius for each axis, so half of kPictureCorner is
                // passed.
                painter.drawRoundedRect(BoxOf(step), kPictureCorner / 2.0, kPictureCorner / 2.0);
                break;
            case PicturePrimitive::Shape::Ellipse:
                painter.drawEllipse(BoxOf(step));
                break;
            case PicturePrimitive::Shape::Line:
                painter.drawLine(step.x1, step.y1, step.x2, step.y2);
                break;
            case PicturePrimitive::Shape::Text: {
                // A name longer than its box goes on over more lines, broken between words where it can.
                QTextOption wrapped(Qt::AlignLeft | Qt::AlignTop);
                wrapped.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                painter.drawText(QRectF(BoxOf(step)), ToQString(step.text), wrapped);
                break;
            }
        }
    }
}

}  // namespace zentaro
