#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace zentaro {

// The SVG file drawn into a pixmap of the size (its own size when the size is empty); a null
// pixmap when the file is missing or no SVG.
QPixmap RenderSvg(const QString& file, QSize size = QSize());

}  // namespace zentaro
