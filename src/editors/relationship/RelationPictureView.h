#pragma once

#include <QWidget>

#include "editors/logic/relationship/RelationPicture.h"

namespace zentaro {

// Paints the relationship picture for the widget's size.
class RelationPictureView : public QWidget {
public:
    explicit RelationPictureView(QWidget* parent = nullptr);

    // Kind, partialities and names; the size is the widget's.
    void SetInput(const PictureInput& input);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureInput input_;
};

}  // namespace zentaro
