#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "diagram/qt/TComboBoxEx.h"

namespace zentaro::testing {
namespace {

QPixmap Swatch(Qt::GlobalColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

TEST(ImageComboBox, ImageIndexFromItsLineElseZero) {
    TComboBoxEx combo;
    combo.addItems({"JScript", "VBScript", "Other", "Fourth"});
    combo.SetImgIndexes({"2", "1", "x"});
    EXPECT_EQ(combo.ImageIndexOf(0), 2);
    EXPECT_EQ(combo.ImageIndexOf(1), 1);
    EXPECT_EQ(combo.ImageIndexOf(2), 0);  // not a number
    EXPECT_EQ(combo.ImageIndexOf(3), 0);  // beyond the lines
    EXPECT_EQ(combo.maxVisibleItems(), 10);
}

TEST(ImageComboBox, ItemsShowTheirImageBeforeTheText) {
    const QList<QPixmap> images{Swatch(Qt::red), Swatch(Qt::blue)};
    TComboBoxEx combo;
    combo.addItems({"First", "Second"});
    combo.SetImgIndexes({"1"});
    combo.SetImages(&images);
    EXPECT_FALSE(combo.DrawsImages());
    combo.SetShowImages(true);
    ASSERT_TRUE(combo.DrawsImages());

    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    combo.DrawItem(painter, 0, QRect(0, 0, 120, 20), false);
    combo.DrawItem(painter, 1, QRect(0, 20, 120, 20), false);
    painter.end();
    EXPECT_EQ(image.pixelColor(2, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(17, 15), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(1, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(10, 28), QColor(Qt::red));  // no line: image 0
}

}  // namespace
}  // namespace zentaro::testing
