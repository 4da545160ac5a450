#include "shell/design/DesignWindow.h"

#include <QKeyEvent>

#include "project/settings/TGlobal.h"
#include "shell/explorer/Tf_tree.h"
#include "shell/logic/mainwindow/FileNames.h"

namespace zentaro {

DesignWindow::DesignWindow(std::unique_ptr<TProjekt> model, QWidget* parent) : tf_design(std::move(model), parent) {}

bool DesignWindow::IsVersionModel() const {
    return VersionManagerMode() || !tf_design::Project().Version.IsNull();
}

DesignViewFlags DesignWindow::ViewFlags() const {
    const ErdViewSettings& view = ViewSettings();
    DesignViewFlags flags;
    flags.physicalView = view.physicalView;
    flags.displayIndexes = view.displayIndexes;
    flags.overviewTree = TreeVisible();
    flags.straightLines = view.straightLines;
    flags.shadow = Shadow();
    flags.alignInColumns = view.alignInColumns;
    flags.dictionaryTypes = view.dictionaryTypes;
    flags.relationshipNames = view.relationshipNames;
    flags.fullRoleNames = view.fullRoleNames;
    flags.attributeHighlighting = view.syntaxHighlighting;
    return flags;
}

bool DesignWindow::IsClipboardEmpty() const {
    return Global == nullptr || Global->Clipboard.IsEmpty();
}

void DesignWindow::SetChangeNotification(std::function<void(IDesignWindow&)> handler) {
    if (handler) {
        OnStateChange = [this, handler = std::move(handler)] { handler(*this); };
    } else {
        OnStateChange = nullptr;
    }
}

void DesignWindow::AddRecentFile(const std::string& fileName) {
    if (Global != nullptr && Global->RecentFiles != nullptr) {
        Global->RecentFiles->AddFile(CanonicalFileName(fileName));
    }
}

bool DesignWindow::CanRun(DesignAction action) const {
    switch (action) {
        case DesignAction::ZoomIn:
        case DesignAction::ZoomOut:
        case DesignAction::AlignTop:
        case DesignAction::AlignBottom:
        case DesignAction::AlignLeft:
        case DesignAction::AlignRight:
        case DesignAction::ShowModelExplorer:
            return true;
        default:
            return false;
    }
}

void DesignWindow::Run(DesignAction action) {
    tgraphcontext2& controller = Controller();
    switch (action) {
        case DesignAction::ZoomIn:
            ZoomIn();
            return;
        case DesignAction::ShowModelExplorer:
            // The explorer changes the model directly: the diagram is built from it again.
            ShowModelExplorer(Project(), this);
            RebuildDiagram();
            return;
        case DesignAction::ZoomOut:
            ZoomOut();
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

void DesignWindow::ScrollBy(int dx, int dy) {
    if (dx < 0) {
        ScrollLeft(-dx);
    } else if (dx > 0) {
        ScrollRight(dx);
    }
    if (dy < 0) {
        ScrollUp(-dy);
    } else if (dy > 0) {
        ScrollDown(dy);
    }
}

void DesignWindow::KeyPressed(QKeyEvent& event) {
    CancelDragOnEscape(event.key());
}

}  // namespace zentaro
