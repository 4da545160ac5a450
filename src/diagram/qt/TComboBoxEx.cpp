/*
 * Draws a combo box whose items have images, in the open list through a delegate and in the closed
 * box through paintEvent. Both end in DrawItem, so an item looks alike in either place. Unless
 * images are switched on and a list is set, Qt's own drawing is used.
 */
#include "diagram/qt/TComboBoxEx.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace zentaro {

namespace {

// Offsets in pixels from the item's top-left corner; the image has 21 pixels before the text
// begins.
constexpr int kImageLeft = 2;
constexpr int kTextLeft = 23;
constexpr int kTextTop = 2;

// Draws the list's items through the combo box when it shows images.
class ImageItemDelegate : public QStyledItemDelegate {
public:
    explicit ImageItemDelegate(TComboBoxEx& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!combo_.DrawsImages()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        combo_.DrawItem(*painter, index.row(), option.rect, option.state.testFlag(QStyle::State_Selected));
    }

private:
    TComboBoxEx& combo_;
};

}  // namespace

TComboBoxEx::TComboBoxEx(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(kDropDownCount);
    // setItemDelegate takes no ownership; the delegate is freed as a child of the combo box.
    setItemDelegate(new ImageItemDelegate(*this));
}

void TComboBoxEx::SetImgIndexes(const QStringList& indexes) {
    imgIndexes_ = indexes;
    update();
}

// Only the pointer is kept, so the list must stay alive while it is set here.
void TComboBoxEx::SetImages(const QList<QPixmap>* images) {
    images_ = images;
}

void TComboBoxEx::SetShowImages(bool on) {
    if (showImages_ != on) {
        showImages_ = on;
        update();
    }
}

// Lines "3", " 5 " and "x" give 3, 5 and 0. A negative number is returned as it is, and DrawItem
// then finds no image for it.
int TComboBoxEx::ImageIndexOf(int item) const {
    if (item < 0 || item >= imgIndexes_.size()) {
        return 0;
    }
    bool ok = false;
    const int value = imgIndexes_.at(item).trimmed().toInt(&ok);
    return ok ? value : 0;
}

void TComboBoxEx::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const {
    const QPalette& pal = palette();
    painter.fillRect(rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
    const int image = ImageIndexOf(index);
    // With no matching image the space stays blank and the text keeps its place.
    if (images_ != nullptr && image >= 0 && image < images_->size()) {
        painter.drawPixmap(rect.left() + kImageLeft, rect.top(), images_->at(image));
    }
    QColor text = isEnabled() ? pal.color(QPalette::Text) : pal.color(QPalette::Dark);
    // Selection wins over the disabled colour, as the background is then the highlight.
    if (selected) {
        text = pal.color(QPalette::HighlightedText);
    }
    painter.setPen(text);
    const QRect textRect = rect.adjusted(kTextLeft, kTextTop, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, itemText(index));
}

void TComboBoxEx::paintEvent(QPaintEvent* event) {
    if (!DrawsImages()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style gets neither text nor icon; DrawItem fills the edit field below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Without a current item (-1) only the empty box is drawn.
    if (currentIndex() >= 0) {
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        DrawItem(painter, currentIndex(), field, hasFocus());
    }
}

}  // namespace zentaro
