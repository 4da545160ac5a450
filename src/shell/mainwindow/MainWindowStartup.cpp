#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include "project/settings/TGlobal.h"
#include "shell/config/Tf_config.h"
#include "shell/design/IDesignWindow.h"
#include "shell/dialogs/Tf_TipOfTheDay.h"
#include "shell/forms/FormPlacement.h"
#include "shell/mainwindow/Tf_mdimain.h"

// The main window's first tick, its close check and what automation clients ask of it.
namespace zentaro {

namespace {

// The version manager closes its versions' windows while it is asked: a window gone meanwhile
// agrees.
class ClosingDesign : public ClosingWindow {
public:
    explicit ClosingDesign(IDesignWindow& window) : window_(window), widget_(window.Widget()) {}
    bool QueryClose() override { return !widget_ || window_.QueryClose(); }
    void CloseNow() override {
        if (widget_) {
            window_.CloseForProject();
        }
    }

private:
    IDesignWindow& window_;
    QPointer<QWidget> widget_;
};

class ClosingChild : public ClosingWindow {
public:
    explicit ClosingChild(QMdiSubWindow& child) : child_(&child) {}
    bool QueryClose() override { return !child_ || child_->close(); }
    void CloseNow() override {}

private:
    QPointer<QMdiSubWindow> child_;
};

}  // namespace

void Tf_mdimain::Tick() {
    if (!firstTickDone_) {
        firstTickDone_ = true;
        StartupOptions startup;
        startup.tipOfTheDay = global_.Settings.TipOfTheDay;
        startup.galleryVisible = global_.Settings.GalleryVisible;
        startup.startedByAutomation = options_.startedByAutomation;
        startup.saveDesktop = global_.Settings.savedesktop;
        startup.startEventEnabled = global_.Settings.StartEventEnabled;
        RunFirstTick(*this, startup);
        return;
    }
    if (!closing_) {
        UpdateCommands();
    }
}

bool Tf_mdimain::DefinitionLoadFailed() const {
    return global_.DefinitionLoadFailed;
}

void Tf_mdimain::OpenSettings() {
    // The open gallery window lists a gallery that the dialog loads from another file.
    auto* gallery = dynamic_cast<GalleryListView*>(findChild<QDockWidget*>("f_galer", Qt::FindDirectChildrenOnly));
    Tf_config dialog(global_, gallery, this);
    dialog.exec();
    ApplyToolbarIconSize();
    if (IDesignWindow* active = ActiveDesign()) {
        active->RefreshDiagram();
    }
}

void Tf_mdimain::Quit() {
    // The close check ends the program when it goes through.
    close();
}

void Tf_mdimain::ShowTipOfTheDay() {
    zentaro::ShowTipOfTheDay(global_, this);
}

void Tf_mdimain::CreateGallery() {
    if (Subsystems().showGallery) {
        Subsystems().showGallery(this);
    }
}

void Tf_mdimain::RunStartScripts() {
    if (Subsystems().runStartScripts) {
        Subsystems().runStartScripts();
    }
}

void Tf_mdimain::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

void Tf_mdimain::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The other child windows are the version manager's; one that cannot be asked without closing
    // is asked by closing it.
    std::vector<std::unique_ptr<ClosingWindow>> adapters;
    std::vector<ClosingWindow*> versionWindows;
    std::vector<ClosingWindow*> designWindows;
    for (QMdiSubWindow* child : frame_->subWindowList(QMdiArea::CreationOrder)) {
        if (IDesignWindow* design = DesignWindowOf(child)) {
            adapters.push_back(std::make_unique<ClosingDesign>(*design));
            designWindows.push_back(adapters.back().get());
        } else if (auto* closing = dynamic_cast<ClosingWindow*>(child->widget())) {
            versionWindows.push_back(closing);
        } else {
            adapters.push_back(std::make_unique<ClosingChild>(*child));
            versionWindows.push_back(adapters.back().get());
        }
    }
    if (!RunCloseQuery(*this, versionWindows, designWindows, global_.Settings.savedesktop)) {
        event->ignore();
        return;
    }
    closing_ = true;
    timer_.stop();
    FormPlacement(global_.UserSettings(), "mdi").Save(*this);
    try {
        global_.UserSettings().Update([this](SettingsHive& user) { recentFiles_->SaveToRegistry(user); });
    } catch (const std::exception&) {
        // The recent files stay as the file had them.
    }
    if (tray_ != nullptr) {
        tray_->hide();
    }
    event->accept();
    // A hidden main window (an automation start) ends the program too.
    QTimer::singleShot(0, this, [this] { QCoreApplication::exit(exitCode_); });
}

void Tf_mdimain::PlaceOnScreen() {
    // Without a window manager (or before it maximises) the window keeps this size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        const QSize size = available.size() * 9 / 10;
        setGeometry(QRect(available.topLeft() +
                              QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2),
                          size));
    }
    setWindowState(Qt::WindowMaximized);
    FormPlacement(global_.UserSettings(), "mdi").Restore(*this);
}

void Tf_mdimain::ShowMainWindow() {
    show();
    raise();
    activateWindow();
}

void Tf_mdimain::HideMainWindow() {
    hide();
}

void Tf_mdimain::CascadeWindows() {
    frame_->cascadeSubWindows();
}

void Tf_mdimain::TileWindows() {
    frame_->tileSubWindows();
}

void Tf_mdimain::CloseMainWindow() {
    // After the caller's answer has gone out.
    QTimer::singleShot(0, this, [this] { close(); });
}

TProjekt* Tf_mdimain::OpenModelFile(const std::string& fileName) {
    IDesignWindow* window = ActivateModelWindow(fileName);
    if (window == nullptr) {
        window = AddDesignWindow(zentaro::OpenModelFile(this, environment_, fileName));
    }
    return window != nullptr ? &window->Project() : nullptr;
}

void Tf_mdimain::CloseModelWindow(TProjekt& model) {
    for (QMdiSubWindow* child : frame_->subWindowList(QMdiArea::CreationOrder)) {
        IDesignWindow* window = DesignWindowOf(child);
        if (window != nullptr && &window->Project() == &model) {
            // A client that counts the models right after sees this one gone.
            if (child->close()) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            return;
        }
    }
}

TListModels& Tf_mdimain::OpenModels() {
    return global_.OpenModels();
}

}  // namespace zentaro
