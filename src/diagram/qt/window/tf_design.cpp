#include "diagram/qt/window/tf_design.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <string>

#include "diagram/qt/DrawingPanel.h"
#include "diagram/qt/IconCache.h"
#include "diagram/qt/QtConversions.h"
#include "diagram/qt/window/DesignCursors.h"
#include "diagram/qt/window/OverviewTreeItems.h"
#include "diagram/qt/window/SaveFileDialog.h"
#include "diagram/qt/window/TMyHintWindow.h"

namespace zentaro {

tf_design::tf_design(std::unique_ptr<TProjekt> project, DocumentEnvironment& environment, QWidget* parent,
                     std::function<QIcon(const char* name)> treeIcons)
    : QWidget(parent), splitter_(new QSplitter(this)), tree_(new QTreeWidget), panel_(new DrawingPanel) {
    if (treeIcons) {
        treeIconOf_ = [icons = std::make_shared<IconCache>(std::move(treeIcons))](const char* name) {
            return icons->Icon(name);
        };
    }
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter_);
    tree_->setHeaderHidden(true);
    tree_->setIndentation(19);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->installEventFilter(this);
    // Queued: choosing a node may build the tree again, which is no place for the widget's own
    // change signal.
    connect(
        tree_, &QTreeWidget::currentItemChanged, this, [this] { TreeCurrentChanged(); }, Qt::QueuedConnection);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OpenTreeItem(item); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (const OverviewNode* node = NodeOfItem(document_->Tree(), item)) {
            const QSignalBlocker quiet(tree_);
            MakeChildren(*item, *node, treeIconOf_);
        }
    });
    splitter_->addWidget(tree_);
    splitter_->addWidget(panel_);
    splitter_->setHandleWidth(8);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { document_->SetTreeWidth(tree_->width()); });

    document_ = std::make_unique<ModelDocument>(std::move(project), panel_->Canvas(), panel_->Metrics(), environment,
                                                static_cast<IDocumentView&>(*this), static_cast<FileChooser&>(*this));
    tgraphcontext2& controller = document_->Controller();
    panel_->ConnectContext(controller);
    // While the controller is busy a modal box may let paint events through; the model is then
    // half changed and is not drawn.
    panel_->OnPanelPaint = [this](const Rect& visible) {
        tgraphcontext2& c = document_->Controller();
        if (c.Busy()) {
            return;
        }
        c.SetVisibleRect(visible);
        c.DrawAll(true);
    };
    panel_->OnMouseDown = [this](MouseButton button, ShiftState shift, QPoint pixels) {
        document_->MouseDown(button, shift, FromQPoint(pixels));
        ShowCursorAt(pixels);
    };
    panel_->OnMouseMove = [this](ShiftState shift, QPoint pixels) {
        document_->MouseMove(shift, FromQPoint(pixels));
        ShowCursorAt(pixels);
    };
    panel_->OnMouseUp = [this](MouseButton button, ShiftState shift, QPoint pixels) {
        document_->MouseUp(button, shift, FromQPoint(pixels));
        ShowCursorAt(pixels);
    };
    controller.SetHoverCallback(
        [this](TGraph_Base* object, Point pixels, Point units) { ShowHoverHint(object, pixels, units); });
    panel_->horizontalScrollBar()->setTracking(environment.ScrollTracking());
    panel_->verticalScrollBar()->setTracking(environment.ScrollTracking());
    hint_ = std::make_unique<TMyHintWindow>(*panel_->viewport());
    hintTimer_.setInterval(1000);
    connect(&hintTimer_, &QTimer::timeout, this, [this] { HintTick(); });

    resize(571, 396);
    document_->InitFromProject();
}

tf_design::~tf_design() {
    hintTimer_.stop();
    hint_.reset();
    FreeAttributeCursors();
    panel_->DisconnectContext();
    document_.reset();
}

// Creation.

tf_design* tf_design::OpenModelFile(QWidget* owner, DocumentEnvironment& environment,
                                    const std::filesystem::path& file) {
    std::unique_ptr<TProjekt> project = ModelDocument::LoadModel(environment.Program(), file);
    return project != nullptr ? new tf_design(std::move(project), environment, owner) : nullptr;
}

tf_design* tf_design::NewProjectWindow(QWidget* owner, DocumentEnvironment& environment, int32_t databaseId) {
    return new tf_design(ModelDocument::NewModel(environment, databaseId), environment, owner);
}

tf_design* tf_design::OpenProjectWindow(QWidget* owner, DocumentEnvironment& environment,
                                        std::unique_ptr<TProjekt> project) {
    try {
        ModelDocument::AdoptBuiltModel(*project, environment);
        return new tf_design(std::move(project), environment, owner);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// What the document shows.

void tf_design::SetContentSize(int32_t width, int32_t height) {
    panel_->SetContentSize(QSize(width, height));
}

Point tf_design::ScrollPosition() const {
    return FromQPoint(panel_->ScrollPosition());
}

void tf_design::SetScrollPosition(Point position) {
    panel_->SetScrollPosition(QPoint(position.x, position.y));
}

Rect tf_design::VisibleRect() const {
    return panel_->GetVisibleRect();
}

void tf_design::SetBackgroundColor(uint32_t color) {
    panel_->SetBackgroundColor(ToQColor(color));
}

void tf_design::Invalidate() {
    panel_->InvalidateAll();
}

void tf_design::ShowTree(bool visible) {
    tree_->setVisible(visible);
}

void tf_design::ShowOverviewTree(const OverviewTree& tree, const OverviewNode* selected) {
    const QSignalBlocker quiet(tree_);
    MirrorOverviewTree(*tree_, tree, treeIconOf_);
    ShowTreeSelection(selected);
}

void tf_design::ShowTreeSelection(const OverviewNode* selected) {
    const QSignalBlocker quiet(tree_);
    if (QTreeWidgetItem* item = ItemOfNode(*tree_, selected, treeIconOf_)) {
        tree_->setCurrentItem(item);
        tree_->scrollToItem(item);
    } else {
        tree_->setCurrentItem(nullptr);
    }
}

void tf_design::TreeCurrentChanged() {
    const OverviewNode* node = NodeOfItem(document_->Tree(), tree_->currentItem());
    if (node == nullptr || !document_->ChooseTreeNode(*node)) {
        ShowTreeSelection(document_->SelectedTreeNode());
    }
}

void tf_design::OpenTreeItem(QTreeWidgetItem* item) {
    if (const OverviewNode* node = NodeOfItem(document_->Tree(), item)) {
        document_->OpenTreeNode(*node);
    }
}

bool tf_design::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenTreeItem(tree_->currentItem());
            tree_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void tf_design::SetTreeWidth(int32_t width) {
    if (tree_->width() != width) {
        splitter_->setSizes({width, std::max(1, this->width() - width)});
    }
}

void tf_design::ToolChanged(ToolCode) {
    ShowToolCursor();
}

void tf_design::ShowToolCursor() {
    const ToolCode tool = document_ != nullptr ? document_->Tool() : ToolCode::Pointer;
    panel_->viewport()->setCursor(PanelCursor(ToolCursor(tool)));
}

void tf_design::ShowCursorAt(QPoint pixels) {
    // The controller may have closed the window's document on the way (a model closed by a hook).
    if (document_ == nullptr) {
        return;
    }
    tgraphcontext2& c = document_->Controller();
    const Point p = c.DeviceToLogical(FromQPoint(pixels));
    const DiagramCursor cursor = CursorAt(c, p.x, p.y);
    if (cursor != DiagramCursor::AttributeDrag) {
        panel_->viewport()->setCursor(PanelCursor(cursor));
    }
}

void tf_design::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void tf_design::StateChanged() {
    if (OnStateChange) {
        OnStateChange();
    }
}

bool tf_design::CloseWindow() {
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr ? parentWidget() : this;
    return frame->close();
}

std::filesystem::path tf_design::ChooseSaveFile(const FileRequest& request) {
    return ShowSaveFileDialog(this, request);
}

std::filesystem::path tf_design::ChooseOpenFile(const FileRequest& request) {
    return ShowOpenFileDialog(this, request);
}

void tf_design::closeEvent(QCloseEvent* event) {
    if (document_->QueryClose()) {
        document_->CloseAccepted();  // asked once per close
        panel_->hide();
        event->accept();
    } else {
        event->ignore();
    }
}

// Keys, hints, busy cursor, attribute-drag cursors.

void tf_design::keyPressEvent(QKeyEvent* event) {
    if (document_->Controller().DragState() == tgraphcontext::kAttributeDrag) {
        UpdateDragCursor(event->modifiers().testFlag(Qt::ShiftModifier));
    }
    if (event->key() == Qt::Key_Escape) {
        document_->CancelDrag();
    } else if (event->key() == Qt::Key_Delete && document_->DeleteSelection()) {
        return;
    } else if (event->matches(QKeySequence::SelectAll)) {
        document_->SelectAll();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void tf_design::keyReleaseEvent(QKeyEvent* event) {
    if (document_->Controller().DragState() == tgraphcontext::kAttributeDrag) {
        UpdateDragCursor(event->modifiers().testFlag(Qt::ShiftModifier));
    }
    QWidget::keyReleaseEvent(event);
}

void tf_design::ShowHoverHint(TGraph_Base* object, Point pixels, Point units) {
    if (!document_->Environment().ShowHints()) {
        return;
    }
    if (object == nullptr) {
        hint_->ShowFor({}, {}, {});
        return;
    }
    const QPoint viewportPoint = QPoint(pixels.x, pixels.y) - panel_->ScrollPosition();
    hint_->ShowFor(tgraphcontext2::RefOf(object), object->GetHint(units.x, units.y),
                   panel_->viewport()->mapToGlobal(viewportPoint));
}

void tf_design::HintTick() {
    // Leaving the panel sends no hover event: the hint goes when the mouse is outside.
    const QPoint inside = panel_->viewport()->mapFromGlobal(QCursor::pos());
    if (!panel_->viewport()->rect().contains(inside)) {
        document_->Controller().NotifyHover(nullptr, {}, {});
    }
}

void tf_design::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!hintTimer_.isActive()) {
        hintTimer_.start();
    }
}

void tf_design::BusyChanged(bool busy) {
    if (busy) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
    splitter_->setEnabled(!busy);
}

void tf_design::AttributeDragStarted(const std::string& attributeName) {
    FreeAttributeCursors();
    // A band with the attribute's name; the copy cursor adds a box with a plus below it.
    const auto draw = [&](bool withPlus) {
        QPixmap pixmap(96, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.fillRect(0, 0, 96, 15, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, 95, 14);
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        painter.drawText(QRect(2, 0, 92, 15), Qt::AlignVCenter | Qt::AlignLeft, ToQString(attributeName));
        if (withPlus) {
            painter.fillRect(2, 17, 11, 11, Qt::white);
            painter.drawRect(2, 17, 11, 11);
            painter.drawLine(7, 20, 7, 25);
            painter.drawLine(5, 22, 10, 22);
        }
        return pixmap;
    };
    copyCursor_ = draw(true);
    moveCursor_ = draw(false);
    UpdateDragCursor(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
}

void tf_design::AttributeDragEnded() {
    FreeAttributeCursors();
}

void tf_design::UpdateDragCursor(bool shift) {
    const QPixmap& pixmap = shift ? copyCursor_ : moveCursor_;
    if (!pixmap.isNull()) {
        panel_->viewport()->setCursor(QCursor(pixmap, 1, 1));
    }
}

void tf_design::FreeAttributeCursors() {
    if (copyCursor_.isNull() && moveCursor_.isNull()) {
        return;
    }
    copyCursor_ = QPixmap();
    moveCursor_ = QPixmap();
    ShowToolCursor();
}

}  // namespace zentaro
