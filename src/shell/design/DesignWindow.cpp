#include "shell/design/DesignWindow.h"

#include <QKeyEvent>

#include "diagram/qt/DrawingPanel.h"

#include "diagram/controller/IObjectEditors.h"
#include "shell/common/Icons.h"
#include "shell/explorer/Tf_tree.h"

namespace zentaro {

namespace {

// What the window does after a dialog: the dialog may change what the diagram shows.
enum class Afterwards { Nothing, Refresh, Reinit };

struct EntryOf {
    DesignAction action;
    DesignEntries::Dialog DesignEntries::*slot;
    Afterwards afterwards = Afterwards::Nothing;
};

using E = DesignEntries;
const EntryOf kEntries[] = {
    {DesignAction::EditModelProperties, &E::modelProperties, Afterwards::Refresh},
    {DesignAction::ShowDictionary, &E::dictionary, Afterwards::Refresh},
    {DesignAction::ShowSubmodels, &E::submodels},
    {DesignAction::ShowTextObjects, &E::textObjects},
    {DesignAction::ShowUsers, &E::users},
    {DesignAction::ShowUserRoles, &E::userRoles},
    {DesignAction::Patterns, &E::patterns},
    {DesignAction::ShowEntityOrder, &E::entityOrder},
    {DesignAction::ShowDataFlowTable, &E::dataFlowTable},
    {DesignAction::ShowProcessOrder, &E::processOrder},
    {DesignAction::ConvertDatabase, &E::databaseConversion, Afterwards::Reinit},
    {DesignAction::AddGalleryItem, &E::galleryItem},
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

const EntryOf* EntryFor(DesignAction action) {
    for (const EntryOf& entry : kEntries) {
        if (entry.action == action) {
            return &entry;
        }
    }
    return nullptr;
}

// The to-do list of the whole model.
constexpr int32_t kModelToDoKind = 1;

}  // namespace

DesignWindow::DesignWindow(std::unique_ptr<TProjekt> model, DocumentEnvironment& environment, QWidget* parent)
    : tf_design(std::move(model), environment, parent) {
    SetTreeIcons([](const char* name) { return ProgramIcon(name); });
    if (DesignDialogs().objectEditors) {
        editors_ = DesignDialogs().objectEditors(this);
        Document().SetEditors(editors_.get());
    }
}

DesignWindow::~DesignWindow() {
    // Modeless windows on the model (the templates editor) go before the model does.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(kUsesWindowModel).toBool()) {
            delete child;
        }
    }
    Document().SetEditors(nullptr);
}

QWidget* DesignWindow::DiagramSurface() {
    return Panel().viewport();
}

void DesignWindow::SetChangeNotification(std::function<void(IDesignWindow&)> handler) {
    if (handler) {
        OnStateChange = [this, handler = std::move(handler)] { handler(*this); };
    } else {
        OnStateChange = nullptr;
    }
}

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
            return true;
        default:
            return false;
    }
}

void DesignWindow::Run(DesignAction action) {
    if (!CanRun(action)) {
        return;
    }
    if (const EntryOf* entry = EntryFor(action)) {
        (DesignDialogs().*(entry->slot))(*this);
        if (entry->afterwards == Afterwards::Refresh) {
            RefreshDiagram();
        } else if (entry->afterwards == Afterwards::Reinit) {
            Document().InitFromProject();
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
    controller.SetDirty(true);
    controller.InvalidateView();
}

void DesignWindow::KeyPressed(QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        Document().CancelDrag();
    }
}

}  // namespace zentaro
