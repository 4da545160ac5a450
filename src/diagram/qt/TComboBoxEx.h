#pragma once

#include <QComboBox>
#include <QList>
#include <QPixmap>
#include <QStringList>

class QPainter;

namespace zentaro {

// A combo box that draws an image from an image list before each item: item i shows the image
// whose index stands in line i of ImgIndexes. Values is kept beside the items for the owner's use.
class TComboBoxEx : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kDropDownCount = 10;

    explicit TComboBoxEx(QWidget* parent = nullptr);

    const QStringList& Values() const { return values_; }
    void SetValues(const QStringList& values) { values_ = values; }
    const QStringList& ImgIndexes() const { return imgIndexes_; }
    void SetImgIndexes(const QStringList& indexes);
    // Not owned; nullptr for none.
    const QList<QPixmap>* Images() const { return images_; }
    void SetImages(const QList<QPixmap>* images);
    bool ShowImages() const { return showImages_; }
    void SetShowImages(bool on);

    // The number in line `item` of ImgIndexes; 0 when there is no such line or it is no number.
    int ImageIndexOf(int item) const;
    bool DrawsImages() const { return showImages_ && images_ != nullptr; }
    // One item as the list and the closed box show it.
    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList values_;
    QStringList imgIndexes_;
    const QList<QPixmap>* images_ = nullptr;
    bool showImages_ = false;
};

}  // namespace zentaro
