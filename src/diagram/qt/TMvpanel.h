#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

#include "diagram/context/ShiftState.h"
#include "diagram/panel/PanelDrag.h"

class QPainter;

namespace zentaro {

// A panel that reports its painting through OnPanelPaint, so that a diagram or a preview can be
// drawn on it, and that can be moved (Movable) and resized at its edges and corners (ReSizeable)
// with the mouse. Its mouse events reach the owner's handlers first.
class TMvpanel : public QWidget {
    Q_OBJECT

public:
    explicit TMvpanel(QWidget* parent = nullptr);

    bool Movable() const { return movable_; }
    void SetMovable(bool on) { movable_ = on; }
    bool ReSizeable() const { return resizeable_; }
    void SetReSizeable(bool on) { resizeable_ = on; }
    bool ButtonHeld() const { return buttonHeld_; }
    uint8_t Zone() const { return zone_; }

    uint8_t HitZone(int x, int y) const { return PanelHitZone(x, y, width(), height()); }

    // After the panel's own painting (its background).
    std::function<void(TMvpanel& sender, QPainter& painter)> OnPanelPaint;
    // Before the panel moves: old and new top-left corner in the parent.
    std::function<void(TMvpanel& sender, int oldX, int oldY, int newX, int newY)> OnPanelMove;
    // Panel coordinates.
    std::function<void(MouseButton button, ShiftState shift, QPoint point)> OnMouseDown;
    std::function<void(ShiftState shift, QPoint point)> OnMouseMove;
    std::function<void(MouseButton button, ShiftState shift, QPoint point)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool buttonHeld_ = false;
    bool movable_ = false;
    bool resizeable_ = false;
    uint8_t zone_ = panel_zone::kInside;
    QPoint press_;
};

}  // namespace zentaro
