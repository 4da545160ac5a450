/*
 * Holds the highlighter definitions and draws the 16 x 16 pictures with painter calls, so no image
 * file is read. Each Draw routine sets the pen and brush it needs, so one can be laid over another
 * without carrying state along. Picture chooses a shape by index and may add the cross; IL1010
 * calls it once for the whole list and keeps the result. DataModule1 owns the single module behind
 * all of this.
 */
#include "shell/texteditor/TDataModule1.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <memory>

#include "project/settings/GlobalSettings.h"
#include "shell/texteditor/HighlightLexer.h"

namespace zentaro {

namespace {

constexpr int kImageSize = 16;

void DrawPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(3, 1.5);
    page.lineTo(10, 1.5);
    page.lineTo(13.5, 5);
    page.lineTo(13.5, 14.5);
    page.lineTo(3, 14.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(10, 1.5), QPointF(10, 5));
    p.drawLine(QPointF(10, 5), QPointF(13.5, 5));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (const int y : {7, 9, 11}) {
        p.drawLine(5, y, 11, y);
    }
}

// The S-shaped sign of a script: two arcs with a dark outline.
void DrawSign(QPainter& p, const QColor& color) {
    QPainterPath s;
    s.moveTo(12, 3.5);
    s.cubicTo(8, 0.5, 3, 2.5, 4.5, 6);
    s.cubicTo(5.5, 8.5, 11, 7.5, 11.5, 10.5);
    s.cubicTo(12.5, 14, 6.5, 15, 3.5, 12.5);
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice: 4.5 units wide in dark grey, then 2.5 wide in the colour,
    // which leaves (4.5 - 2.5) / 2 = 1 unit of outline on each side. In the other order the dark
    // stroke would cover the colour.
    p.setPen(QPen(QColor(60, 60, 60), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(s);
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(s);
}

void DrawDisc(QPainter& p, const QColor& color) {
    p.setPen(QPen(QColor(120, 100, 0), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
}

void DrawCross(QPainter& p) {
    p.setPen(QPen(QColor(220, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 2), QPointF(14, 14));
    p.drawLine(QPointF(14, 2), QPointF(2, 14));
}

void DrawExclamation(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 0));
    p.drawRoundedRect(QRectF(6.5, 1.5, 3, 9), 1.2, 1.2);
    p.drawEllipse(QRectF(6.5, 11.5, 3, 3));
}

QIcon Picture(int index) {
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor yellow(240, 200, 0);
    switch (index) {
        case 2:
        case 3:
            DrawPage(p);
            break;
        case 4:
        case 5:
            DrawSign(p, yellow);
            break;
        case 6:
        case 7:
            DrawSign(p, QColor(0, 200, 220));
            break;
        case 8:
        case 9:
            DrawDisc(p, yellow);
            break;
        case 10:
        case 11:
            DrawSign(p, QColor(40, 170, 40));
            break;
        case 12:
            DrawExclamation(p);
            break;
        default:
            break;
    }
    // Odd indices from 3 to 11 repeat the picture before them with the cross on top: 5 is the sign
    // of 4 crossed out. The lower bound keeps 1 empty.
    if (index >= 3 && index <= 11 && index % 2 == 1) {
        DrawCross(p);
    }
    p.end();
    return QIcon(pixmap);
}

}  // namespace

TDataModule1::TDataModule1(uint32_t stringColor, uint32_t commentColor)
    : sql_(SqlHighlighter(stringColor, commentColor)),
      jscript_(JScriptHighlighter()),
      vbscript_(VBScriptHighlighter()),
      templ_(TemplateHighlighter()) {}

HighlightLexer* TDataModule1::CreateLexer(const HighlighterDef& definition, QObject* parent) const {
    return new HighlightLexer(definition, parent);
}

const std::vector<QIcon>& TDataModule1::IL1010() const {
    // Filled on the first call, which needs the GUI application to exist since pixmaps are made.
    // The count has to be the highest index Picture draws, 12, plus one.
    if (images_.empty()) {
        constexpr int kImageCount = 13;
        for (int i = 0; i < kImageCount; ++i) {
            images_.push_back(Picture(i));
        }
    }
    return images_;
}

// Only the call that makes the module reads the settings; later calls get the same object whatever
// they pass.
TDataModule1& DataModule1(const GlobalSettings& settings) {
    static std::unique_ptr<TDataModule1> module;
    if (module == nullptr) {
        module = std::make_unique<TDataModule1>(settings.ColorString, settings.ColorComment);
    }
    return *module;
}

}  // namespace zentaro
