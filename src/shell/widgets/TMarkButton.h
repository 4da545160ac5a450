#pragma once

#include <QToolButton>

namespace zentaro {

// A tool button that tells a click with Shift held from a plain one: such a click fires
// ClickShift instead of the ordinary click (when something listens), and the button shows a blue
// frame while it is down after it. The main window's object tools use it for a tool that stays
// chosen after use.
class TMarkButton : public QToolButton {
    Q_OBJECT

public:
    explicit TMarkButton(QWidget* parent = nullptr) : QToolButton(parent) {}

    // Shift was held at the last mouse press on the button.
    bool ShiftClick() const { return shiftClick_; }

signals:
    void ClickShift();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool shiftClick_ = false;
};

}  // namespace zentaro
