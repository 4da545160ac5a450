#include "shell/common/UiConversions.h"

#include <QApplication>
#include <QFontDatabase>

namespace zentaro {

namespace {

QString AvailableFamily(const QString& family) {
    return QFontDatabase::hasFamily(family) ? family : QApplication::font().family();
}

}  // namespace

QFont ToUiFont(const Font& font) {
    QFont ui(AvailableFamily(ToQString(font.name)));
    if (font.size > 0) {
        ui.setPointSize(font.size);
    } else if (font.size < 0) {
        ui.setPixelSize(-font.size);
    }
    ui.setBold(font.Has(Font::kBold));
    ui.setItalic(font.Has(Font::kItalic));
    ui.setUnderline(font.Has(Font::kUnderline));
    ui.setStrikeOut(font.Has(Font::kStrikeOut));
    return ui;
}

Font FromUiFont(const QFont& ui, uint8_t charset) {
    Font font;
    font.name = FromQString(ui.family());
    font.size = ui.pointSize() > 0 ? ui.pointSize() : -ui.pixelSize();
    font.Set(Font::kBold, ui.bold());
    font.Set(Font::kItalic, ui.italic());
    font.Set(Font::kUnderline, ui.underline());
    font.Set(Font::kStrikeOut, ui.strikeOut());
    font.charset = charset;
    return font;
}

QFont EditorFont(const std::string& name, int32_t size, bool bold, bool italic) {
    Font font;
    font.name = name;
    font.size = size;
    font.Set(Font::kBold, bold);
    font.Set(Font::kItalic, italic);
    QFont ui = ToUiFont(font);
    // A face the system lacks ("courier" of old settings) gives way to its fixed-pitch font.
    if (!QFontDatabase::hasFamily(ToQString(name))) {
        ui.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    }
    return ui;
}

uint32_t FromQColor(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
           static_cast<uint32_t>(color.blue()) << 16;
}

}  // namespace zentaro
