/*
 * Hangs an event filter on a widget that runs an action on Ctrl + double click. The text variants
 * build on it: their action reads the control's text, turns it into model lines, opens the modal
 * text editor and hands the result back to the control.
 */
#include "editors/common/CtrlDoubleClick.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "diagram/qt/QtConversions.h"
#include "editors/common/TypedText.h"
#include "shell/texteditor/TextEditorEntry.h"

namespace zentaro {

namespace {

class CtrlDoubleClickFilter : public QObject {
public:
    CtrlDoubleClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick &&
            (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier)) {
            action_();
            // The event ends here, so the widget does not also react to the double click, for
            // example by selecting a word.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

void OnCtrlDoubleClick(QWidget& widget, std::function<void()> action) {
    // A scroll area takes its mouse events on the viewport.
    QWidget* target = &widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) {
        target = area->viewport();
    }
    // The widget owns the filter, even when it watches the viewport, so the action lives as long
    // as the widget and may refer to it.
    target->installEventFilter(new CtrlDoubleClickFilter(&widget, std::move(action)));
}

void EditMemoOnCtrlDoubleClick(TGlobal& program, QPlainTextEdit& memo) {
    EditTextOnCtrlDoubleClick(
        program, memo, [&memo] { return memo.toPlainText(); },
        [&memo](const QString& text) { memo.setPlainText(text); });
}

void EditTextOnCtrlDoubleClick(TGlobal& program, QWidget& control, std::function<QString()> text,
                               std::function<void(const QString&)> show) {
    OnCtrlDoubleClick(control, [&program, &control, text = std::move(text), show = std::move(show)] {
        StringList lines = TypedText().Lines(text());
        // On a false answer show is not called and the control keeps its text.
        if (EditTextModal(program, control.window(), lines)) {
            show(LinesText(lines));
        }
    });
}

}  // namespace zentaro
