#include <QDir>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "model/common/Text.h"
#include "project/global/TListModels.h"
#include "project/settings/TGlobal.h"
#include "shell/CommandLine.h"
#include "shell/common/UiConversions.h"
#include "shell/design/IDesignWindow.h"
#include "shell/logic/mainwindow/ChildPlacement.h"
#include "shell/logic/mainwindow/FileNames.h"
#include "shell/logic/mainwindow/SavedDesktop.h"
#include "shell/mainwindow/Tf_mdimain.h"

// How files reach the main window's child windows: the open command, new models, the recent
// files, the saved desktop, the command line and the hand-over of a later start.
namespace zentaro {

namespace {

// A recent file's "Reopen" item; dropping the entry removes it.
class ReopenItem : public RecentFileItem {
public:
    explicit ReopenItem(QAction* action) : action_(action) {}
    ~ReopenItem() override { delete action_.data(); }

private:
    QPointer<QAction> action_;
};

// The folder each file dialog used last.
constexpr const char* kDialogFoldersKey = "software\\kelvora\\zentaro2\\desktop\\folders";

// Captions show the name exactly: no access keys.
QString MenuCaption(const std::string& fileName) {
    return FromUtf8(fileName).replace("&", "&&");
}

bool FileExists(const std::string& fileName) {
    std::error_code error;
    return std::filesystem::is_regular_file(fileName, error);
}

}  // namespace

IDesignWindow* Tf_mdimain::OpenFile(const std::string& given) {
    // A name relative to the current folder would show so in the window's title.
    const std::string fileName = AbsoluteFileName(given);
    if (!FileExists(fileName)) {
        global_.GetPrompt().Ask(Format("File %s doesn't exist.", fileName.c_str()), PromptIcon::Error,
                                PromptButtons::Cancel);
        return nullptr;
    }
    if (IDesignWindow* open = ActivateModelWindow(fileName)) {
        return open;
    }
    if (IsVersionProject(fileName)) {
        OpenVersionProject(fileName);
        return nullptr;
    }
    IDesignWindow* window = zentaro::OpenModelFile(this, environment_, fileName);
    if (window == nullptr) {
        // The reader has reported why; a file that did not load is no recent file.
        return nullptr;
    }
    AddDesignWindow(window);
    window->AddRecentFile(fileName);
    RememberOpenFolder(fileName);
    return window;
}

void Tf_mdimain::RememberOpenFolder(const std::string& fileName) {
    // The Open dialog starts where the last file came from, however it was opened.
    try {
        global_.UserSettings().Update([&](SettingsHive& user) {
            user.Write(kDialogFoldersKey, "Open", std::filesystem::path(fileName).parent_path().string());
        });
    } catch (const std::exception&) {
        // The folder is a convenience; a settings file that cannot be written keeps the old one.
    }
}

QWidget* Tf_mdimain::OpenVersionProject(const std::string& fileName) {
    if (!Subsystems().openVersionProject) {
        global_.GetPrompt().Ask(
            Format("The version project %s cannot be opened: this program has no version manager yet.",
                   fileName.c_str()),
            PromptIcon::Error, PromptButtons::Cancel);
        return nullptr;
    }
    // One manager per project: a second would write the project file over the first one's changes.
    if (QMdiSubWindow* open = VersionWindowOf(fileName)) {
        ActivateVersionWindow(open);
        return open->widget();
    }
    QWidget* window = Subsystems().openVersionProject(this, fileName);
    if (window == nullptr) {
        return nullptr;
    }
    AddVersionWindow(window);
    recentFiles_->AddFile(CanonicalFileName(fileName));
    RememberOpenFolder(fileName);
    UpdateCommands();
    return window;
}

QWidget* Tf_mdimain::CreateVersionWindow() {
    QWidget* window = Subsystems().createVersionWindow ? Subsystems().createVersionWindow(this) : nullptr;
    if (window != nullptr) {
        AddVersionWindow(window);
        UpdateCommands();
    }
    return window;
}

QMdiSubWindow* Tf_mdimain::AddChild(QWidget* window) {
    QMdiSubWindow* child = frame_->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    // Each frame's "Close" would take Ctrl+W (and Ctrl+F4) too, and two such keys do nothing.
    if (QMenu* own = child->systemMenu()) {
        for (QAction* item : own->actions()) {
            item->setShortcuts({});
        }
    }
    return child;
}

void Tf_mdimain::AddVersionWindow(QWidget* window) {
    QMdiSubWindow* child = AddChild(window);
    PlaceNewChild(child, false);
    child->show();
    ActivateVersionWindow(child);
}

void Tf_mdimain::ActivateVersionWindow(QMdiSubWindow* child) {
    // Activation alone is undone when the frame gets its focus back (after the Open dialog) and
    // gives it to the model window that had it: the manager would stay behind, as if nothing had opened.
    frame_->setActiveSubWindow(child);
    child->widget()->setFocus();
}

QMdiSubWindow* Tf_mdimain::VersionWindowOf(const std::string& fileName) const {
    if (!Subsystems().versionProjectOf) {
        return nullptr;
    }
    const std::string wanted = CanonicalFileName(fileName);
    for (QMdiSubWindow* child : frame_->subWindowList(QMdiArea::CreationOrder)) {
        const std::string project = Subsystems().versionProjectOf(child->widget());
        if (!project.empty() && CanonicalFileName(project) == wanted) {
            return child;
        }
    }
    return nullptr;
}

IDesignWindow* Tf_mdimain::ActivateModelWindow(const std::string& fileName) {
    TProjekt* model = FindModelOfFile(global_.OpenModels(), std::filesystem::path(fileName));
    if (model == nullptr) {
        return nullptr;
    }
    for (QMdiSubWindow* child : frame_->subWindowList(QMdiArea::CreationOrder)) {
        IDesignWindow* window = DesignWindowOf(child);
        if (window != nullptr && &window->Project() == model) {
            frame_->setActiveSubWindow(child);
            return window;
        }
    }
    return nullptr;
}

IDesignWindow* Tf_mdimain::OpenFileKeepingActive(const std::string& fileName) {
    QPointer<QMdiSubWindow> active = frame_->activeSubWindow();
    IDesignWindow* window = OpenFile(fileName);
    if (active) {
        frame_->setActiveSubWindow(active);
    }
    return window;
}

IDesignWindow* Tf_mdimain::AddDesignWindow(IDesignWindow* window) {
    if (window == nullptr) {
        return nullptr;
    }
    QMdiSubWindow* child = AddChild(window->Widget());
    connect(child, &QObject::destroyed, this, [this] {
        // The model may have gone with its window; the refresh below finds the active one.
        if (!closing_) {
            QTimer::singleShot(0, this, [this] {
                UpdateCommands();
                UpdateStatus();
            });
        }
    });
    window->SetChangeNotification([this](IDesignWindow&) { DesignChanged(); });
    // The diagram scrolls by the wheel itself; the frame decides first (Ctrl zooms).
    if (QWidget* surface = window->DiagramSurface()) {
        surface->installEventFilter(this);
    }
    PlaceNewChild(child, true);
    child->show();
    frame_->setActiveSubWindow(child);
    UpdateCommands();
    UpdateStatus();
    return window;
}

void Tf_mdimain::PlaceNewChild(QMdiSubWindow* child, bool large) {
    if (!isVisible()) {
        unplaced_.emplace_back(child, large);
        return;
    }
    // Cascaded from the window used last that lies in its own place.
    std::optional<Rect> last;
    const QList<QMdiSubWindow*> used = frame_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = used.rbegin(); it != used.rend(); ++it) {
        if (*it != child && (*it)->isVisible() && !(*it)->isMinimized() && !(*it)->isMaximized()) {
            const QRect g = (*it)->geometry();
            last = Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
            break;
        }
    }
    // A model window takes most of the frame, so that the diagram can be seen.
    const QSize visible = frame_->viewport()->size();
    const QSize wanted = large ? child->size().expandedTo(visible * 3 / 4) : child->size();
    const int step = child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child);
    const Rect place =
        NewChildPlace({0, 0, visible.width(), visible.height()}, last, wanted.width(), wanted.height(), step);
    child->setGeometry(place.left, place.top, place.Width(), place.Height());
}

void Tf_mdimain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The frame has its size only now.
    QTimer::singleShot(0, this, [this] {
        std::vector<std::pair<QPointer<QMdiSubWindow>, bool>> waiting;
        waiting.swap(unplaced_);
        for (const auto& [child, large] : waiting) {
            if (child) {
                PlaceNewChild(child, large);
            }
        }
    });
}

void Tf_mdimain::NewModel() {
    AddDesignWindow(NewProjectWindow(this, environment_, 0));
}

void Tf_mdimain::OpenWithDialog() {
    QFileDialog dialog(this);
    dialog.setNameFilters(
        {"Data models (*.dm2 *.dmr)", "Projects (*.dp2)", "XML data models (*.dmx)", "All files (*)"});
    dialog.setDefaultSuffix("dm2");
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const std::optional<std::string> last = global_.UserSettings().Read(kDialogFoldersKey, "Open");
    dialog.setDirectory(FromUtf8(
        FirstExistingFolder({last.value_or(""), global_.Settings.files, QDir::homePath().toStdString()}).string()));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    for (const QString& file : dialog.selectedFiles()) {
        OpenFile(file.toStdString());
    }
}

void Tf_mdimain::HandOver(const QStringList& arguments) {
    const CommandLine line = ParseCommandLine(arguments);
    for (const QString& file : line.files) {
        OpenFileKeepingActive(file.toStdString());
    }
}

void Tf_mdimain::AddRecentFileItem(const std::string& fileName, int index) {
    auto* action = new QAction(MenuCaption(fileName), this);
    action->setData(FromUtf8(fileName));
    connect(action, &QAction::triggered, this, [this, fileName] { OpenFile(fileName); });
    const QList<QAction*> items = reopenMenu_->actions();
    reopenMenu_->insertAction(items.isEmpty() ? nullptr : items.first(), action);
    const int entry = index >= 0 ? index : recentFiles_->Count() - 1;
    if (entry >= 0 && entry < recentFiles_->Count()) {
        recentFiles_->SetItem(entry, std::make_unique<ReopenItem>(action));
    }
}

void Tf_mdimain::FillRecentPopup() {
    recentPopup_->clear();
    for (QAction* item : reopenMenu_->actions()) {
        const std::string fileName = item->data().toString().toStdString();
        QAction* copy = recentPopup_->addAction(item->text());
        connect(copy, &QAction::triggered, this, [this, fileName] { OpenFile(fileName); });
    }
}

std::vector<std::string> Tf_mdimain::RestoreDesktop() {
    std::vector<std::string> names;
    std::vector<std::pair<QPointer<QMdiSubWindow>, DesktopWindow>> opened;
    for (const DesktopWindow& entry : ReadSavedDesktop(global_.UserSettings())) {
        names.push_back(entry.fileName);
        if (IDesignWindow* window = OpenFile(entry.fileName)) {
            opened.emplace_back(qobject_cast<QMdiSubWindow*>(window->Widget()->parentWidget()), entry);
        }
        ProcessPendingEvents();
    }
    // The states once every window is there: a window opened later would take a maximised
    // window's state away again.
    for (const auto& [child, entry] : opened) {
        if (child && entry.windowState == 0) {
            child->setGeometry(entry.left, entry.top, entry.right - entry.left, entry.bottom - entry.top);
        }
    }
    for (int state : {1, 2}) {
        for (const auto& [child, entry] : opened) {
            if (child && entry.windowState == state) {
                state == 1 ? child->showMinimized() : child->showMaximized();
            }
        }
    }
    return names;
}

void Tf_mdimain::SaveDesktop() {
    std::vector<DesktopWindow> windows;
    const QList<QMdiSubWindow*> children = frame_->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < children.size(); ++i) {
        IDesignWindow* window = DesignWindowOf(children[i]);
        if (window == nullptr || window->IsVersionModel() || TrimBlanks(window->GetFileName()).empty()) {
            continue;
        }
        const QRect bounds = children[i]->isMaximized() || children[i]->isMinimized() ? children[i]->normalGeometry()
                                                                                      : children[i]->geometry();
        DesktopWindow entry;
        entry.index = i;
        entry.fileName = window->GetFileName();
        entry.left = bounds.left();
        entry.top = bounds.top();
        entry.right = bounds.left() + bounds.width();
        entry.bottom = bounds.top() + bounds.height();
        entry.windowState = children[i]->isMaximized() ? 2 : children[i]->isMinimized() ? 1 : 0;
        windows.push_back(entry);
    }
    try {
        global_.UserSettings().Update([&](SettingsHive& user) { WriteSavedDesktop(user, windows); });
    } catch (const std::exception&) {
        // The desktop is not recorded; nothing else depends on it.
    }
}

void Tf_mdimain::HandleCommandLine(const std::vector<std::string>& desktopFiles) {
    std::vector<std::string> arguments;
    for (const QString& argument : options_.arguments) {
        arguments.push_back(argument.toStdString());
    }
    const CommandLineAction action = DecideCommandLine(arguments, desktopFiles);
    switch (action.kind) {
        case CommandLineAction::Kind::None:
            break;
        case CommandLineAction::Kind::Open:
            OpenFile(action.file);
            break;
        case CommandLineAction::Kind::Print:
            PrintAndQuit(action.file);
            break;
        case CommandLineAction::Kind::Error:
            global_.GetPrompt().Ask(action.message, PromptIcon::Error, PromptButtons::Cancel);
            break;
    }
}

void Tf_mdimain::PrintAndQuit(const std::string& given) {
    const std::string fileName = AbsoluteFileName(given);
    // The file alone: no version project, no recent file.
    IDesignWindow* window = nullptr;
    if (!FileExists(fileName)) {
        global_.GetPrompt().Ask(Format("File %s doesn't exist.", fileName.c_str()), PromptIcon::Error,
                                PromptButtons::Cancel);
    } else {
        window = zentaro::OpenModelFile(this, environment_, fileName);
    }
    if (window == nullptr) {
        // Nothing to print: the program ends and says so by its exit code.
        exitCode_ = 1;
    } else {
        AddDesignWindow(window);
        if (!window->PrintDirect()) {
            exitCode_ = 1;
        }
    }
    QTimer::singleShot(0, this, [this] { Quit(); });
}

}  // namespace zentaro
