/*
 * Runs the commands of a diagram window and reports which of them can run, joining the document
 * and its controller to dialogs that other parts of the program supply as fillable slots. CanRun
 * and Run both look an action up in the table of dialog entries first and turn to a switch only
 * when it has no row there. After a dialog, the row decides how the diagram is brought up to date.
 * The constructor hands editors, style chooser and submodel dialogs to the document and puts an
 * event filter on the panel's viewport, through which gallery items are dropped. On closing, child
 * windows that use the model are asked first, and the destructor deletes those left.
 */
#include "shell/design/DesignWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

#include "diagram/controller/EntityBoxSizes.h"
#include "diagram/controller/IObjectEditors.h"
#include "diagram/qt/DrawingPanel.h"
#include "diagram/qt/QtConversions.h"
#include "diagram/shapes/RelationshipLabels.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"
#include "shell/design/DesignMenus.h"
#include "shell/design/Tf_ExportGraph.h"
#include "shell/explorer/Tf_tree.h"
#include "shell/texteditor/TextEditorEntry.h"

namespace zentaro {

namespace {

// What the window does after a dialog: the dialog may change what the diagram shows.
enum class Afterwards { Nothing, Refresh, Reinit, Renumber };

struct EntryOf {
    DesignAction action;
    // Names the slot, not its content: a pointer to member applied to DesignDialogs() at each use,
    // so a slot filled after this table was set up still counts.
    DesignEntries::Dialog DesignEntries::*slot;
    Afterwards afterwards = Afterwards::Nothing;
};

using E = DesignEntries;
// A row is enough to make an action work, since CanRun and Run both read this table before their
// switch statements. Rows without a third value leave the diagram as it is after the dialog. A
// case in either switch for an action listed here would not be reached.
const EntryOf kEntries[] = {
    {DesignAction::EditModelProperties, &E::modelProperties, Afterwards::Refresh},
    {DesignAction::ShowDictionary, &E::dictionary, Afterwards::Refresh},
    {DesignAction::ShowTextObjects, &E::textObjects},
    {DesignAction::ShowUsers, &E::users},
    {DesignAction::ShowUserRoles, &E::userRoles},
    {DesignAction::Patterns, &E::patterns},
    {DesignAction::ShowEntityOrder, &E::entityOrder},
    {DesignAction::ShowDataFlowTable, &E::dataFlowTable},
    {DesignAction::ShowProcessOrder, &E::processOrder, Afterwards::Renumber},
    {DesignAction::ConvertDatabase, &E::databaseConversion, Afterwards::Reinit},
    {DesignAction::ShowScriptGenerator, &E::scriptGeneration},
    {DesignAction::ShowTemplatesEditor, &E::templatesEditor},
    {DesignAction::ShowTemplatesEditorModeless, &E::templatesEditorModeless},
    {DesignAction::ShowVerification, &E::verification},
    {DesignAction::RtfReport, &E::rtfReport},
    {DesignAction::HtmlReport, &E::htmlReport},
    {DesignAction::ShowScriptConsole, &E::scriptConsole},
    {DesignAction::ShowVersionCompare, &E::versionComparison},
    {DesignAction::CreateVersionedProject, &E::createVersionedProject},
};

// Linear search; the result points into the static table, so it stays valid and is not to be
// freed.
const EntryOf* EntryFor(DesignAction action) {
    for (const EntryOf& entry : kEntries) {
        if (entry.action == action) {
            return &entry;
        }
    }
    // Null sends CanRun and Run on to their switch statements.
    return nullptr;
}

// The to-do lists of the whole model, an entity and a relationship.
constexpr int32_t kModelToDoKind = 1;
constexpr int32_t kEntityToDoKind = 2;
constexpr int32_t kRelationshipToDoKind = 5;

// The submodel dialogs of the program's entries for the window's document, looked up at each use
// (a part of the program may fill its slot later).
SubmodelDialogs SubmodelDialogsOf(DesignWindow& window) {
    SubmodelDialogs dialogs;
    // Each callback holds the window by reference and so must not be called once the window is
    // gone. An empty slot gives false without a call, so the document gets an answer even when no
    // dialog is there.
    dialogs.list = [&window] {
        const auto& slot = DesignDialogs().submodels;
        return slot && slot(window);
    };
    dialogs.edit = [&window](TSubmodel& submodel) {
        const auto& slot = DesignDialogs().editSubmodel;
        return slot && slot(window, submodel);
    };
    dialogs.create = [&window](TSubmodel& submodel, const std::vector<int32_t>& entityIds) {
        const auto& slot = DesignDialogs().newSubmodel;
        return slot && slot(window, submodel, entityIds);
    };
    dialogs.visibleRelationships = [&window](TSubmodel& submodel) {
        const auto& slot = DesignDialogs().visibleRelationships;
        return slot && slot(window, submodel);
    };
    return dialogs;
}

}  // namespace

DesignWindow::DesignWindow(std::unique_ptr<TProjekt> model, DocumentEnvironment& environment, QWidget* parent)
    : tf_design(std::move(model), environment, parent, [](const char* name) { return ProgramIcon(name); }) {
    // The slot is a factory that may be empty; then the document is given no editors here.
    if (DesignDialogs().objectEditors) {
        editors_ = DesignDialogs().objectEditors(this);
        Document().SetEditors(editors_.get());
    }
    Document().SetStyleChooser(styles_);
    Document().SetSubmodelDialogs(SubmodelDialogsOf(*this));
    menus_ = new DesignMenus(*this);
    TGlobal& program = Document().Environment().ProgramObject();
    exportTarget_ = std::make_shared<ExportTarget>(ExportTarget{Controller(), program.Settings, exportRenderer_});
    // Drag events go to the viewport, the widget under the pointer, so it has to accept drops
    // itself; the filter then brings those events to eventFilter.
    Panel().viewport()->setAcceptDrops(true);
    Panel().viewport()->installEventFilter(this);
}

DesignWindow::~DesignWindow() {
    // Modeless windows on the model (the templates editor) go before the model does; a close
    // has let them ask and save already.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child that never set this property yields an invalid QVariant, which reads as false,
        // so ordinary child widgets are left to Qt.
        if (child->property(kUsesWindowModel).toBool()) {
            delete child;
        }
    }
    // The document got a plain pointer to what editors_ holds; it is cleared while the document
    // still exists, so it cannot reach editors that are already destroyed.
    Document().SetEditors(nullptr);
}

// Asks the children in turn and stops at the first that refuses. With two such windows where the
// second refuses, the first is already closed and stays so, while this window remains open.
bool DesignWindow::CloseModelWindows() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(kUsesWindowModel).toBool() && !child->close()) {
            return false;
        }
    }
    return true;
}

// The children are asked before the base class handles the event, so a refusal there keeps the
// window open before any of the base's closing steps run.
void DesignWindow::closeEvent(QCloseEvent* event) {
    if (!CloseModelWindows()) {
        event->ignore();
        return;
    }
    tf_design::closeEvent(event);
}

QWidget* DesignWindow::DiagramSurface() {
    return Panel().viewport();
}

void DesignWindow::SpreadRelationshipLabels() {
    // The qualified name picks the free function; unqualified, the lookup would find this method,
    // which takes no argument.
    zentaro::SpreadRelationshipLabels(Controller());
    Controller().InvalidateView();
}

std::unordered_map<int32_t, TAutoLayout::BoxSize> DesignWindow::EntityBoxSizes() {
    return EntityBoxSizesInBothViews(Controller());
}

void DesignWindow::SetChangeNotification(std::function<void(IDesignWindow&)> handler) {
    // An empty handler must not be wrapped: OnStateChange would then look set and calling it would
    // fail inside. Passing an empty one therefore ends the notification.
    if (handler) {
        OnStateChange = [this, handler = std::move(handler)] { handler(*this); };
    } else {
        OnStateChange = nullptr;
    }
}

void DesignWindow::SetMenuStates(const DesignMenuStates& states) {
    menus_->SetMenuStates(states);
}

std::vector<QMenu*> DesignWindow::Menus() {
    return menus_->MainMenus();
}

// Answers from the dialog slots and the kind of model alone; the selection plays no part. An
// action with neither a table row nor a case here counts as not runnable, and Run then ignores it,
// so a new action needs a row or a case in both switches.
bool DesignWindow::CanRun(DesignAction action) const {
    if (const EntryOf* entry = EntryFor(action)) {
        // A model of the version manager is in it already.
        return static_cast<bool>(DesignDialogs().*(entry->slot)) &&
               !(action == DesignAction::CreateVersionedProject && IsVersionModel());
    }
    switch (action) {
        case DesignAction::ShowToDoList:
            return static_cast<bool>(DesignDialogs().showToDoList);
        case DesignAction::ZoomIn:
        case DesignAction::ZoomOut:
        case DesignAction::AlignTop:
        case DesignAction::AlignBottom:
        case DesignAction::AlignLeft:
        case DesignAction::AlignRight:
        case DesignAction::ShowModelExplorer:
        case DesignAction::Autolayout:
        case DesignAction::Cut:
        case DesignAction::Copy:
        case DesignAction::Paste:
        case DesignAction::ChooseBackgroundColor:
        case DesignAction::ChooseFont:
        case DesignAction::CheckDataFlows:
        case DesignAction::ExportToImage:
            return true;
        case DesignAction::ShowSubmodels:
            return static_cast<bool>(DesignDialogs().submodels);
        case DesignAction::Print:
        case DesignAction::PrintDirect:
            return static_cast<bool>(DesignDialogs().print);
        case DesignAction::AddGalleryItem:
            return static_cast<bool>(DesignDialogs().galleryItem);
        default:
            return false;
    }
}

// Checks the slot itself because it can be called without going through Run. The final true asks
// for direct printing, where the Print command passes false.
bool DesignWindow::PrintDirect() {
    return CanRun(DesignAction::PrintDirect) && DesignDialogs().print(this, Controller(), PrintedFile(), true);
}

std::filesystem::path DesignWindow::PrintedFile() const {
    return Document().Project().FileName;
}

void DesignWindow::Run(DesignAction action) {
    // This check also protects the calls below, which use their slots without testing them again.
    if (!CanRun(action)) {
        return;
    }
    // The dialog's result is not looked at: the follow-up step runs even if the user cancelled.
    if (const EntryOf* entry = EntryFor(action)) {
        (DesignDialogs().*(entry->slot))(*this);
        if (entry->afterwards == Afterwards::Refresh) {
            RefreshDiagram();
        } else if (entry->afterwards == Afterwards::Reinit) {
            // Setting up again clears the modified flag; changes not saved yet must stay marked.
            const bool modified = Project().IsModified();
            // The flag was read after the dialog returned, so a change marked by the dialog itself
            // is kept as well as earlier ones.
            Document().InitFromProject();
            if (modified) {
                Controller().SetModified(true);
                Document().RefreshCaption();
            }
        } else if (entry->afterwards == Afterwards::Renumber) {
            Document().RenumberProcessNodes();
        }
        return;
    }
    tgraphcontext2& controller = Controller();
    switch (action) {
        case DesignAction::ShowToDoList:
            DesignDialogs().showToDoList(this, Project(), kModelToDoKind, 0);
            return;
        case DesignAction::ZoomIn:
            Document().ZoomIn();
            return;
        case DesignAction::ShowModelExplorer:
            // The explorer changes the model directly: the diagram is built from it again.
            ShowModelExplorer(Document().Environment().ProgramObject(), Project(), this);
            RebuildDiagram();
            Document().RebuildOverviewTree();
            return;
        case DesignAction::ZoomOut:
            Document().ZoomOut();
            return;
        case DesignAction::Autolayout:
            Document().Autolayout();
            return;
        case DesignAction::Cut:
            Document().Cut();
            return;
        case DesignAction::Copy:
            Document().Copy();
            return;
        case DesignAction::Paste:
            Document().Paste();
            return;
        case DesignAction::ChooseBackgroundColor:
            Document().ChooseBackgroundColor();
            return;
        case DesignAction::ChooseFont:
            Document().ChooseFont();
            return;
        case DesignAction::CheckDataFlows:
            Document().CheckDataFlows();
            return;
        case DesignAction::ShowSubmodels:
            Document().ShowSubmodels();
            return;
        case DesignAction::Print:
            DesignDialogs().print(this, controller, PrintedFile(), false);
            return;
        case DesignAction::PrintDirect:
            PrintDirect();
            return;
        case DesignAction::ExportToImage:
            ExportToImage();
            return;
        case DesignAction::AddGalleryItem:
            // The gallery opens only if the document reports that the item was added.
            if (Document().AddToGallery(
                    [this](TGalerPolozka& item) { return DesignDialogs().galleryItem(this, item); })) {
                ShowGallery();
            }
            return;
        case DesignAction::AlignTop:
            controller.AlignTop();
            break;
        case DesignAction::AlignBottom:
            controller.AlignBottom();
            break;
        case DesignAction::AlignLeft:
            controller.AlignLeft();
            break;
        case DesignAction::AlignRight:
            controller.AlignRight();
            break;
        default:
            return;
    }
    // Only the four align commands break out of the switch and get here; every other case returns
    // and does its own updating.
    controller.SetDirty(true);
    controller.InvalidateView();
}

void DesignWindow::ExportToImage() {
    DocumentEnvironment& environment = Document().Environment();
    const std::filesystem::path folder = ExportDialogLogic::DefaultFolder(
        Document().Project().FileName, environment.FilesFolder(), QDir::homePath().toStdString());
    Tf_ExportGraph form(environment.ProgramObject(), Controller(), folder, this);
    form.Prepare();
    form.exec();
    // Repaints however the dialog ended.
    Controller().InvalidateView();
}

void DesignWindow::KeyPressed(QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        Document().CancelDrag();
    }
}

void DesignWindow::DeleteSelected() {
    Document().DeleteSelected();
}

void DesignWindow::ShowLastReport() {
    ShowTextModal(Document().Environment().ProgramObject(), this, Project().MessageLines);
}

bool DesignWindow::CanShowGallery() const {
    return static_cast<bool>(DesignDialogs().showGallery);
}

void DesignWindow::ShowGallery() {
    if (CanShowGallery()) {
        DesignDialogs().showGallery(this);
    }
}

// Passes the list's kind together with the object's id, because the id alone does not say what it
// belongs to: entity 12 asks for kind 2, id 12, and relationship 12 for kind 5, id 12. With no
// focused shape, an empty slot or another kind of shape, nothing happens.
void DesignWindow::ShowFocusedToDo() {
    TGraph_Base* focused = Controller().Selection().Focused();
    if (focused == nullptr || !DesignDialogs().showToDoList) {
        return;
    }
    if (focused->GetKind() == graph_kind::kEntity) {
        DesignDialogs().showToDoList(this, Project(), kEntityToDoKind,
                                     static_cast<tgraph_entita*>(focused)->EntityId());
    } else if (focused->GetKind() == graph_kind::kRelationship) {
        DesignDialogs().showToDoList(this, Project(), kRelationshipToDoKind,
                                     static_cast<tgraph_relace*>(focused)->RelationId());
    }
}

void DesignWindow::ShowEverySubmodel() {
    // The window may be closed while its events run: the walk stops without touching it.
    QPointer<DesignWindow> alive(this);
    // The callback holds the QPointer by value and not this: the pointer turns null when the
    // window is destroyed, and false then ends the walk.
    Document().ShowEverySubmodel([alive] {
        QApplication::processEvents();
        return !alive.isNull();
    });
}

void DesignWindow::ShowPopup(DiagramPopup popup, Point pixels) {
    QMenu* menu = menus_->Popup(popup);
    // The point comes in diagram coordinates, so the scrolled distance is taken off before mapping
    // to the screen: (140, 230) with the panel scrolled by (100, 200) is (40, 30) in the viewport.
    // HandleDrop converts the other way.
    const QPoint inView = QPoint(pixels.x, pixels.y) - Panel().ScrollPosition();
    menu->popup(Panel().viewport()->mapToGlobal(inView));
}

// Takes only the three drag events of the viewport; all else goes to the base class, whose own
// filtering must keep working.
bool DesignWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel().viewport() &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        return HandleDrop(event);
    }
    return tf_design::eventFilter(watched, event);
}

// Enter, move and drop pass the same checks, so the pointer shows beforehand whether the data
// would be taken. Each path returns true, which ends the event here, whether accepted or ignored.
bool DesignWindow::HandleDrop(QEvent* event) {
    // Valid for all three types, since Qt derives the enter and move events from QDropEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    if (data == nullptr || !data->hasFormat(kGalleryItemMime) || !Document().AcceptsGalleryDrop()) {
        drop->ignore();
        return true;
    }
    bool isNumber = false;
    // The data is the item's id as decimal text: "17" gives 17, while empty text, letters or a
    // number too large for an int clear isNumber and the drag is refused.
    const int32_t itemId = QString::fromLatin1(data->data(kGalleryItemMime)).toInt(&isNumber);
    if (!isNumber) {
        drop->ignore();
        return true;
    }
    // Only the drop itself changes the diagram; enter and move merely accept.
    if (event->type() == QEvent::Drop) {
        const QPoint surface = drop->position().toPoint() + Panel().ScrollPosition();
        if (!Document().DropGalleryItem(itemId, FromQPoint(surface))) {
            drop->ignore();
            return true;
        }
    }
    drop->acceptProposedAction();
    return true;
}

}  // namespace zentaro
