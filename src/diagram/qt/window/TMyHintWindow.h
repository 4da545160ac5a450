#pragma once

#include <QPoint>
#include <string>

#include "diagram/controller/tgraphcontext2.h"

class QWidget;

namespace zentaro {

// The hover hint of a diagram window: the hint text of the object under the mouse, shown 15
// pixels right of and below the point. It is shown again only when the object or its text
// changes, and a blank text hides it.
class TMyHintWindow {
public:
    explicit TMyHintWindow(QWidget& owner) : owner_(owner) {}
    ~TMyHintWindow() { Hide(); }
    TMyHintWindow(const TMyHintWindow&) = delete;
    TMyHintWindow& operator=(const TMyHintWindow&) = delete;

    // No object (kind -1) hides the hint and forgets the object. screenPoint: the mouse.
    void ShowFor(const ShapeRef& object, const std::string& text, QPoint screenPoint);
    void Hide();

    bool Shown() const { return shown_; }
    const std::string& Text() const { return text_; }

private:
    void ShowHintAt(const std::string& text, QPoint screenPoint);

    QWidget& owner_;
    bool shown_ = false;
    ShapeRef object_;
    std::string text_;
};

}  // namespace zentaro
