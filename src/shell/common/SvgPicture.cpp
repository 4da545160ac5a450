#include "shell/common/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zentaro {

QPixmap RenderSvg(const QString& file, QSize size) {
    if (file.isEmpty()) {
        return {};
    }
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) {
        return {};
    }
    QPixmap picture(size.isEmpty() ? renderer.defaultSize() : size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

}  // namespace zentaro
