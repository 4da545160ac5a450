#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <string>

#include "diagram/qt/QtConversions.h"
#include "model/common/Font.h"

// Conversions between the settings' plain values and the widgets' (texts and colours come from
// the diagram's conversions).
namespace zentaro {

// A window or editor font: the face when the system has it (else the application's), the size in
// points (a negative size is the pixel height), the styles.
QFont ToUiFont(const Font& font);
// The font as the settings keep it; the character set is the given one.
Font FromUiFont(const QFont& font, uint8_t charset = 1);
// The editor font of the settings ("EditorFontName" ...).
QFont EditorFont(const std::string& name, int32_t size, bool bold, bool italic);

// A colour as 0x00BBGGRR.
uint32_t FromQColor(const QColor& color);

// A UTF-8 text of the plain libraries (file names, user-facing texts that are not model texts).
inline QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace zentaro
