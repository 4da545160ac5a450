#include "shell/common/Icons.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <string>

#include "shell/common/ShippedData.h"

namespace zentaro {

namespace {

QPixmap Faded(const QPixmap& normal) {
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Lighter grey, so that dark strokes do not stay dark.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 3);
        }
    }
    QPixmap faded = QPixmap::fromImage(image);
    faded.setDevicePixelRatio(normal.devicePixelRatio());
    return faded;
}

// Draws the wrapped icon; only the disabled mode is its own.
class DisabledLookEngine : public QIconEngine {
public:
    explicit DisabledLookEngine(QIcon icon) : icon_(std::move(icon)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        if (mode != QIcon::Disabled) {
            icon_.paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, Faded(icon_.pixmap(rect.size(), ratio, QIcon::Normal, state)));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        if (mode == QIcon::Disabled) {
            return Faded(icon_.pixmap(size, scale, QIcon::Normal, state));
        }
        return icon_.pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon_.actualSize(size, mode == QIcon::Disabled ? QIcon::Normal : mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State state) override {
        return icon_.availableSizes(QIcon::Normal, state);
    }
    bool isNull() override { return icon_.isNull(); }
    QString key() const override { return QStringLiteral("DisabledLook"); }
    QIconEngine* clone() const override { return new DisabledLookEngine(icon_); }

private:
    QIcon icon_;
};

}  // namespace

QIcon DisabledLook(const QIcon& icon) {
    return icon.isNull() ? icon : QIcon(new DisabledLookEngine(icon));
}

QIcon ProgramIcon(const char* name) {
    const QString file = DataFilePath(std::string("icons/") + name + ".svg");
    return file.isEmpty() ? QIcon() : DisabledLook(QIcon(file));
}

QIcon ThemeIcon(const char* themeName, const char* fallback) {
    const QIcon themed = QIcon::fromTheme(themeName);
    return themed.isNull() ? ProgramIcon(fallback) : DisabledLook(themed);
}

}  // namespace zentaro
