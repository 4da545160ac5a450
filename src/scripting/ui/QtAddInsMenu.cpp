/*
 * Turns each add-in caption and callback into a menu action, and does nothing once the menu itself
 * has been destroyed.
 */
#include "scripting/ui/QtAddInsMenu.h"

#include <QAction>
#include <QMenu>

namespace zentaro {

void QtAddInsMenu::AddItem(const std::string& caption, std::function<void()> onClick) {
    if (menu_ == nullptr) {
        return;
    }
    QAction* action = menu_->addAction(QString::fromStdString(caption));
    QObject::connect(action, &QAction::triggered, action, [onClick = std::move(onClick)] { onClick(); });
}

void QtAddInsMenu::RemoveItems() {
    if (menu_ == nullptr) {
        return;
    }
    // actions() returns a list of its own, so taking actions out of the menu does not disturb the
    // loop.
    for (QAction* action : menu_->actions()) {
        menu_->removeAction(action);
        action->deleteLater();
    }
}

void QtAddInsMenu::SetVisible(bool visible) {
    if (menu_ != nullptr) {
        menu_->menuAction()->setVisible(visible);
    }
}

}  // namespace zentaro
