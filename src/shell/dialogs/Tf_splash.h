#pragma once

#include <QPixmap>
#include <QTimer>

#include "shell/forms/TForm_predek.h"

namespace zentaro {

// The window shown while the program starts: a borderless picture of 450 x 251 pixels on top of
// everything, made before the settings exist (so it keeps its own font). It closes at the first
// tick of its timer after StartTimer, or at a click, and frees itself.
class Tf_splash : public TForm_predek {
    Q_OBJECT

public:
    Tf_splash();

    // The picture from the program's data folder (an SVG or an image file); a picture that
    // cannot be loaded leaves the window empty.
    void LoadPicture(const QString& fileName);
    bool HasPicture() const { return !picture_.isNull(); }
    // Draws the window at once, without waiting for the event loop.
    void PaintNow();
    void StartTimer() { Timer1.start(); }

    QTimer Timer1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace zentaro
