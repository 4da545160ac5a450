#include "shell/config/SettingPanels.h"

#include <QColorDialog>
#include <QFontDialog>

#include "project/settings/TGlobal.h"
#include "shell/common/UiConversions.h"
#include "shell/logic/config/CustomColors.h"

namespace zentaro {

ColorPanel::ColorPanel(TGlobal& program, Shows shows, QWidget* parent)
    : QLabel(parent), program_(program), shows_(shows) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setMinimumSize(90, 24);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    if (shows_ == Shows::Text) {
        setText("Sample text");
    }
}

void ColorPanel::SetColor(uint32_t color) {
    color_ = color;
    QPalette colors = palette();
    colors.setColor(shows_ == Shows::Background ? QPalette::Window : QPalette::WindowText, ToQColor(color));
    setPalette(colors);
}

bool ColorPanel::Choose() {
    const CustomColorSet custom = ParseCustomColors(program_.Settings.CustomColors);
    for (int i = 0; i < static_cast<int>(custom.size()); ++i) {
        QColorDialog::setCustomColor(i, ToQColor(custom[i]));
    }
    const QColor chosen = QColorDialog::getColor(ToQColor(color_), this);
    if (!chosen.isValid()) {
        return false;
    }
    // The custom colours outlive a cancelled settings dialog.
    CustomColorSet changed{};
    for (int i = 0; i < static_cast<int>(changed.size()); ++i) {
        changed[i] = FromQColor(QColorDialog::customColor(i));
    }
    program_.Settings.CustomColors = FormatCustomColors(changed);
    program_.SaveSettings(false);
    SetColor(FromQColor(chosen));
    return true;
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
    Choose();
}

FontPanel::FontPanel(bool scalableOnly, QWidget* parent) : QLabel(parent), scalableOnly_(scalableOnly) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setMinimumHeight(32);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void FontPanel::SetPanelFont(const QFont& font) {
    font_ = font;
    setFont(font);
    setText(QString("%1, %2 pt").arg(font.family()).arg(font.pointSize()));
}

void FontPanel::mousePressEvent(QMouseEvent* event) {
    bool ok = false;
    const QFontDialog::FontDialogOptions options =
        scalableOnly_ ? QFontDialog::ScalableFonts : QFontDialog::FontDialogOptions();
    const QFont chosen = QFontDialog::getFont(&ok, font_, this, QString(), options);
    if (ok) {
        SetPanelFont(chosen);
    }
}

}  // namespace zentaro
