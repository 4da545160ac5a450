/*
 * Shows the gallery's items in a dock window that holds two widgets in a stack: an icon list for
 * three of the view styles and a tree for the details. FillList fills both in the same order, so
 * one row number means the same item in each. Select keeps their selections alike, which lets
 * SelectedId ask the icon list alone whichever view is showing. Editing and deleting start from
 * that ID and refill both views when they succeed.
 */
#include "editors/gallery/Tf_galer.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QTreeWidget>

#include "diagram/qt/QtConversions.h"
#include "editors/gallery/Tf_galer_polozka.h"
#include "editors/logic/gallery/GalleryList.h"
#include "project/gallery/TGalerie.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"
#include "shell/design/DesignWindow.h"

namespace zentaro {

namespace {

// The position of "Details" in the constructor's list of view menu texts, counted from 0; the two
// must change together.
constexpr int kDetailsStyle = 3;
constexpr const char* kGalleryIcons[] = {"entity", "gallery"};

// The ID travels as decimal text, so item 12 becomes the bytes "12". An entry without an ID gives
// null, and Qt then starts no drag.
QMimeData* GalleryDragData(const QVariant& id) {
    if (!id.isValid()) {
        return nullptr;
    }
    auto* data = new QMimeData;
    data->setData(kGalleryItemMime, QByteArray::number(id.toInt()));
    return data;
}

// The item views drag the item's ID, never the entry itself.
class GalleryIconList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override { return {kGalleryItemMime}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        return items.isEmpty() ? nullptr : GalleryDragData(items.front()->data(Qt::UserRole));
    }
};

class GalleryDetails : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override { return {kGalleryItemMime}; }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        return items.isEmpty() ? nullptr : GalleryDragData(items.front()->data(0, Qt::UserRole));
    }
};

}  // namespace

Tf_galer::Tf_galer(TGlobal& program, QWidget* parent)
    : QDockWidget("Gallery", parent),
      program_(program),
      views_(new QStackedWidget(this)),
      list_(new GalleryIconList(views_)),
      details_(new GalleryDetails(views_)),
      itemMenu_(new QMenu(this)),
      viewMenu_(new QMenu(this)),
      styles_(new QActionGroup(this)) {
    setObjectName("f_galer");
    // Closing deletes the window, so the next ShowGalleryWindow has to make a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    list_->setObjectName("LV");
    details_->setObjectName("LV_details");
    details_->setHeaderLabels({"Name", "Database", "Author", "Date"});
    details_->setRootIsDecorated(false);
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{list_, details_}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragOnly);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { ShowPopup(*view, at); });
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { EditSelected(); });
        views_->addWidget(view);
    }
    // The current item is null when the list loses its last entry, and such a change is ignored.
    // Otherwise the choice is passed to Select, which repeats it in the other view.
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (current != nullptr) {
            Select(current->data(Qt::UserRole).toInt());
        }
    });
    connect(details_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current != nullptr) {
            Select(current->data(0, Qt::UserRole).toInt());
        }
    });
    setWidget(views_);

    connect(itemMenu_->addAction("Delete"), &QAction::triggered, this, &Tf_galer::DeleteSelected);
    connect(itemMenu_->addAction("Properties"), &QAction::triggered, this, &Tf_galer::EditSelected);
    // Each action captures its own number by value, from 0 for "Large Icons" to 3 for "Details".
    // The user's click emits triggered but setChecked does not, so restoring the stored style
    // below writes nothing back.
    int style = 0;
    for (const char* text : {"Large Icons", "Small Icons", "List", "Details"}) {
        QAction* action = viewMenu_->addAction(text);
        action->setCheckable(true);
        styles_->addAction(action);
        connect(action, &QAction::triggered, this, [this, style] {
            SetViewStyle(style);
            StoreGalleryViewStyle(program_.UserSettings(), style);
        });
        ++style;
    }
    SetViewStyle(ReadGalleryViewStyle(program_.UserSettings()));
    FillList();
}

void Tf_galer::FillList() {
    // The ID must be read before the lists are cleared, since clearing drops the selection. If the
    // item has gone from the gallery by now, Select finds no match and leaves nothing selected.
    const int32_t selected = SelectedId();
    list_->clear();
    details_->clear();
    for (const GalleryRow& row :
         GalleryRows(program_.Gallery, program_.Definitions().TypeSets, program_.GetDateFormatter())) {
        const QIcon icon = ProgramIcon(kGalleryIcons[row.image]);
        auto* entry = new QListWidgetItem(icon, ToQString(row.name), list_);
        entry->setData(Qt::UserRole, row.id);
        entry->setData(Qt::UserRole + 1, row.image);
        // The tree line is added in the same pass as the list entry, so both have the same index.
        // Sorting or filtering just one view would break Select, which uses the list's index for
        // the tree.
        auto* line = new QTreeWidgetItem(
            details_, {ToQString(row.name), ToQString(row.database), ToQString(row.author), ToQString(row.date)});
        line->setIcon(0, icon);
        line->setData(0, Qt::UserRole, row.id);
    }
    Select(selected);
}

// The style must be from 0 to 3, because it is used as an index into the action group. Styles 0 to
// 2 share the icon list and differ in view mode, icon size and flow: style 2, for example, gives
// 16-pixel icons running from top to bottom.
void Tf_galer::SetViewStyle(int style) {
    viewStyle_ = style;
    styles_->actions().at(style)->setChecked(true);
    if (style == kDetailsStyle) {
        views_->setCurrentWidget(details_);
        return;
    }
    views_->setCurrentWidget(list_);
    list_->setViewMode(style == 0 ? QListView::IconMode : QListView::ListMode);
    list_->setIconSize(style == 0 ? QSize(32, 32) : QSize(16, 16));
    list_->setFlow(style == 2 ? QListView::TopToBottom : QListView::LeftToRight);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
}

int32_t Tf_galer::SelectedId() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? 0 : selected.front()->data(Qt::UserRole).toInt();
}

// Selects the item in both views, or clears both when the ID is 0 or unknown. The signals of both
// are blocked meanwhile, because making an entry current would otherwise emit currentItemChanged
// and call Select again from within.
void Tf_galer::Select(int32_t id) {
    const QSignalBlocker blockList(list_);
    const QSignalBlocker blockDetails(details_);
    list_->clearSelection();
    details_->clearSelection();
    for (int i = 0; id != 0 && i < list_->count(); ++i) {
        if (list_->item(i)->data(Qt::UserRole).toInt() == id) {
            list_->setCurrentRow(i);
            list_->item(i)->setSelected(true);
            details_->setCurrentItem(details_->topLevelItem(i));
            details_->topLevelItem(i)->setSelected(true);
        }
    }
}

QMenu* Tf_galer::Popup() const {
    return SelectedId() != 0 ? itemMenu_ : viewMenu_;
}

void Tf_galer::ShowPopup(QWidget& view, const QPoint& at) {
    auto* items = qobject_cast<QAbstractItemView*>(&view);
    // An item view reports the position in its viewport's coordinates, so the viewport does the
    // mapping. The offset opens the menu a little right of and below the point: (40, 20) becomes
    // (55, 35).
    Popup()->popup(items->viewport()->mapToGlobal(at + QPoint(15, 15)));
}

void Tf_galer::EditSelected() {
    TGalerPolozka* item = program_.Gallery.FindById(SelectedId());
    // With nothing selected the ID is 0. The gallery is marked modified only when an item was
    // found and its dialog confirmed.
    if (item != nullptr && EditGalleryItem(program_, this, *item)) {
        program_.Gallery.Modified = true;
        FillList();
    }
}

void Tf_galer::DeleteSelected() {
    const int32_t id = SelectedId();
    // After a deletion FillList still reads the old ID from the list, but no new row matches it,
    // so the selection ends up empty.
    if (id != 0 && DeleteGalleryItem(program_.Gallery, id, program_.GetPrompt())) {
        FillList();
    }
}

void Tf_galer::closeEvent(QCloseEvent* event) {
    program_.Settings.GalleryVisible = false;
    program_.SaveSettings(false);
    QDockWidget::closeEvent(event);
}

void ShowGalleryWindow(TGlobal& program, QWidget* owner) {
    // The owner may be any widget inside the main window, as window() climbs to its top level.
    // Without an owner or a QMainWindow there is nowhere to dock, and the call does nothing.
    auto* main = qobject_cast<QMainWindow*>(owner != nullptr ? owner->window() : nullptr);
    if (main == nullptr) {
        return;
    }
    // The empty name matches any object name, so the search goes by type, among the main window's
    // own children only.
    if (auto* open = main->findChild<Tf_galer*>(QString(), Qt::FindDirectChildrenOnly)) {
        open->FillList();
        open->show();
        open->raise();
        return;
    }
    main->addDockWidget(Qt::RightDockWidgetArea, new Tf_galer(program, main));
    // The settings are saved only when the flag really changes.
    if (!program.Settings.GalleryVisible) {
        program.Settings.GalleryVisible = true;
        program.SaveSettings(false);
    }
}

}  // namespace zentaro
