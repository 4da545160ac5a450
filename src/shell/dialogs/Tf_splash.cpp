/*
 * A borderless picture window that closes itself: LoadPicture fills the pixmap, paintEvent draws
 * it, and a timer tick or mouse press calls close(). Closing also deletes the object, so it must
 * be created with new and not touched afterwards.
 */
#include "shell/dialogs/Tf_splash.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>

#include "shell/common/ShippedData.h"
#include "shell/common/SvgPicture.h"

namespace zentaro {

namespace {

constexpr QSize kClientSize(450, 251);
constexpr int kTimerMs = 1000;

}  // namespace

Tf_splash::Tf_splash() : TForm_predek(OwnFont{}) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kClientSize);
    Timer1.setInterval(kTimerMs);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        Timer1.stop();
        close();
    });
    CenterOnScreen();
}

void Tf_splash::LoadPicture(const QString& fileName) {
    // Cleared first, so an empty path leaves no picture from an earlier call.
    picture_ = QPixmap();
    const QString file = DataFilePath(fileName.toStdString());
    if (file.endsWith(".svg", Qt::CaseInsensitive)) {
        // Rendered at the window's size; other image files keep their own and are cut at its
        // edges.
        picture_ = RenderSvg(file, kClientSize);
    } else if (!file.isEmpty()) {
        QImageReader reader(file);
        picture_ = QPixmap::fromImage(reader.read());
    }
    QApplication::processEvents();
}

void Tf_splash::PaintNow() {
    repaint();
    QApplication::processEvents();
}

void Tf_splash::paintEvent(QPaintEvent* event) {
    if (!picture_.isNull()) {
        QPainter(this).drawPixmap(0, 0, picture_);
    }
}

void Tf_splash::mousePressEvent(QMouseEvent* event) {
    close();
}

}  // namespace zentaro
