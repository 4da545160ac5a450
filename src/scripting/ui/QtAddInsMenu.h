#pragma once

#include <QMenu>
#include <QPointer>

#include "scripting/objects/TMenuManager.h"

namespace zentaro {

// The add-in items as actions of a menu (the main window's "&Add ins"); the menu's own action
// shows and hides it. An item removed while its click runs goes once the click has returned.
class QtAddInsMenu : public AddInsMenu {
public:
    explicit QtAddInsMenu(QMenu* menu) : menu_(menu) {}

    void AddItem(const std::string& caption, std::function<void()> onClick) override;
    void RemoveItems() override;
    void SetVisible(bool visible) override;

private:
    QPointer<QMenu> menu_;
};

}  // namespace zentaro
