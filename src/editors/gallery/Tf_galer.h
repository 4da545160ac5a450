#pragma once

#include <QDockWidget>
#include <cstdint>

#include "shell/logic/config/ConfigDialogLogic.h"

class QActionGroup;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTreeWidget;

namespace zentaro {

class TGlobal;

// The "Gallery" tool window of the main window: the gallery's items in one of four view styles
// (icons, small icons, list, details), deleted or edited from the right-click menu, dragged onto a
// diagram by their ID. Closing it frees it and stops it from opening at the next start.
class Tf_galer : public QDockWidget, public GalleryListView {
    Q_OBJECT

public:
    Tf_galer(TGlobal& program, QWidget* parent);

    void FillList() override;

    int ViewStyle() const { return viewStyle_; }
    void SetViewStyle(int style);
    // The ID of the selected entry's item; 0 when none is selected.
    int32_t SelectedId() const;
    void Select(int32_t id);
    // The right-click menu: the item menu with a selection, the view menu without.
    QMenu* Popup() const;
    void EditSelected();
    void DeleteSelected();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPopup(QWidget& view, const QPoint& at);

    TGlobal& program_;
    QStackedWidget* views_;
    QListWidget* list_;
    QTreeWidget* details_;
    QMenu* itemMenu_;
    QMenu* viewMenu_;
    QActionGroup* styles_;
    int viewStyle_ = 0;
};

// Shows the main window's gallery window, made when there is none; it lists the gallery anew.
void ShowGalleryWindow(TGlobal& program, QWidget* owner);

}  // namespace zentaro
