/*
 * Translates colours, text, fonts and mouse events between the diagram's plain types and Qt's. The
 * functions keep no state of their own. A system colour goes through SystemRole to the application
 * palette, which is read at each call, so a changed palette shows in the next conversion. ToQFont
 * builds on ToQString for the name and FontPixelSize for the size.
 */
#include "diagram/qt/QtConversions.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

constexpr int kDefaultPointSize = 8;

// The system colours by index, as far as the palette has them.
QPalette::ColorRole SystemRole(int index) {
    switch (index) {
        case 2:  // active caption
        case 13:
            return QPalette::Highlight;
        case 7:  // menu text
        case 8:  // window text
        case 9:  // caption text
            return QPalette::WindowText;
        case 14:
            return QPalette::HighlightedText;
        case 15:  // button face
            return QPalette::Button;
        case 16:  // button shadow
            return QPalette::Dark;
        case 17:  // grey text
            return QPalette::PlaceholderText;
        case 18:
            return QPalette::ButtonText;
        case 20:  // button highlight
            return QPalette::Light;
        case 23:
            return QPalette::ToolTipText;
        case 24:
            return QPalette::ToolTipBase;
        default:  // background, window, menu and the rest
            return QPalette::Base;
    }
}

}  // namespace

QColor ToQColor(Color color) {
    if (IsSystemColor(color)) {
        // The low byte is the index: 0x0F there gives 15, the Button role.
        return QGuiApplication::palette().color(SystemRole(static_cast<int>(color & 0xFF)));
    }
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QString ToQString(std::string_view cp1250) {
    // Filled in place: every byte is one UTF-16 unit.
    QString text(static_cast<qsizetype>(cp1250.size()), Qt::Uninitialized);
    QChar* out = text.data();
    // Where char is signed, bytes from 0x80 up are negative; the cast to unsigned char brings them
    // back to 128 to 255 before the lookup.
    for (const char c : cp1250) {
        *out++ = QChar(cp1250::ToUnicode(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string FromQString(const QString& text) {
    // The length is passed along, so a null character inside the text does not end it.
    return cp1250::FromUtf16(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

int FontPixelSize(const Font& font) {
    if (font.size < 0) {
        return -font.size;
    }
    const int points = font.size > 0 ? font.size : kDefaultPointSize;
    // 8 points give 8 * 96 / 72 = 10.67, rounded to 11; 9 points give exactly 12.
    return RoundHalfEven(points * static_cast<double>(kLogicalFontDpi) / 72.0);
}

QFont ToQFont(const Font& font) {
    QFont q(ToQString(font.name));
    // A size in pixels keeps the resolution of the screen or printer out of the font.
    q.setPixelSize(FontPixelSize(font));
    q.setBold(font.Has(Font::kBold));
    q.setItalic(font.Has(Font::kItalic));
    q.setUnderline(font.Has(Font::kUnderline));
    q.setStrikeOut(font.Has(Font::kStrikeOut));
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    return q;
}

ShiftState ShiftOf(const QMouseEvent& event, bool doubleClick) {
    // On a release, buttons() no longer holds the button that was let go; ButtonOf names that one.
    int flags = 0;
    const Qt::KeyboardModifiers m = event.modifiers();
    const Qt::MouseButtons b = event.buttons();
    flags |= m.testFlag(Qt::ShiftModifier) ? ShiftState::kShift : 0;
    flags |= m.testFlag(Qt::AltModifier) ? ShiftState::kAlt : 0;
    flags |= m.testFlag(Qt::ControlModifier) ? ShiftState::kCtrl : 0;
    flags |= b.testFlag(Qt::LeftButton) ? ShiftState::kLeft : 0;
    flags |= b.testFlag(Qt::RightButton) ? ShiftState::kRight : 0;
    flags |= b.testFlag(Qt::MiddleButton) ? ShiftState::kMiddle : 0;
    flags |= doubleClick ? ShiftState::kDouble : 0;
    return ShiftState(flags);
}

MouseButton ButtonOf(const QMouseEvent& event) {
    switch (event.button()) {
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        // Move events carry no button and end up here too.
        default:
            return MouseButton::Left;
    }
}

}  // namespace zentaro
