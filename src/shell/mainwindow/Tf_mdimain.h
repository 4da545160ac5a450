#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/logic/automation/TCommand2.h"
#include "shell/logic/design/ProgramEnvironment.h"
#include "shell/logic/mainwindow/CommandState.h"
#include "shell/logic/mainwindow/StartupSequence.h"
#include "shell/logic/mainwindow/StatusHint.h"
#include "shell/mainwindow/SubsystemEntries.h"

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSpinBox;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;

namespace zentaro {

class IDesignWindow;
class TGlobal;
class THistoryStringList;

// The main window: the frame of the model windows, its menus, eleven toolbars and status line.
// Its commands forward to the active model window or open the dialogs of other parts of the
// program; their enabled and checked states are worked out anew (UpdateCommands) whenever the
// active window changes or reports a change, and once a second. The first tick of that timer
// finishes the start-up (RunFirstTick).
//
// Also the host of the automation object: what clients do goes through the same routines as
// the user's commands.
class Tf_mdimain : public QMainWindow, public StartupSteps, public AutomationHost {
    Q_OBJECT

public:
    struct Options {
        QStringList arguments;  // after the program's name
        bool startedByAutomation = false;
    };

    Tf_mdimain(TGlobal& global, Options options);
    ~Tf_mdimain() override;

    // The placement of the last run; the first time, most of the screen, maximised.
    void PlaceOnScreen();

    // File handling. OpenFile: a missing file says "File %s doesn't exist."; a ".DP2" file
    // answers that the version manager is not there; a model that fails to load answers
    // nullptr. Loaded files go to the recent files.
    IDesignWindow* OpenFile(const std::string& fileName);
    // A ".dp2" project in a version-manager window of the frame (added to the recent files); a
    // message while the program has no version manager.
    QWidget* OpenVersionProject(const std::string& fileName);
    // An empty version-manager window in the frame, shown; nullptr while the program has none.
    QWidget* CreateVersionWindow();
    // The window of the model already open from that file, made the active one; nullptr when the
    // file is not open here.
    IDesignWindow* ActivateModelWindow(const std::string& fileName);
    // The same, then the window active before comes to the front again (the hand-over).
    IDesignWindow* OpenFileKeepingActive(const std::string& fileName);
    // Puts the window into the frame and shows it; answers it.
    IDesignWindow* AddDesignWindow(IDesignWindow* window);
    void NewModel();
    void OpenWithDialog();
    // The arguments a later start of the program handed over.
    void HandOver(const QStringList& arguments);

    // What the model windows are made with.
    DocumentEnvironment& Environment() { return environment_; }
    IDesignWindow* ActiveDesign() const;
    std::vector<IDesignWindow*> DesignWindows() const;
    QMdiArea& Frame() const { return *frame_; }
    QAction* Action(Command command) const { return actions_[static_cast<size_t>(command)]; }
    QToolBar* ToolBarOf(Toolbar toolbar) const { return toolbars_[static_cast<size_t>(toolbar)]; }
    QMenu* ReopenMenu() const { return reopenMenu_; }
    // The parent of the add-in items; hidden until the add-in manager shows it.
    QMenu* AddInsMenu() const { return addInsMenu_; }
    QSpinBox* ZoomSpin() const { return zoomSpin_; }
    const THistoryStringList& RecentFiles() const { return *recentFiles_; }
    // Set by a print start whose file could not be opened; the program ends with it.
    int ExitCode() const { return exitCode_; }
    bool StartupFinished() const { return firstTickDone_; }

    // The toolbars' icons at the size the settings ask for, else the style's toolbar size.
    void ApplyToolbarIconSize();

    // The first tick's work and every tick's refresh (the timer calls it).
    void Tick();
    void UpdateStatus();
    // The state UpdateCommands works from.
    ProgramState CurrentState() const;

    // StartupSteps.
    bool DefinitionLoadFailed() const override;
    void OpenSettings() override;
    void Quit() override;
    void ShowTipOfTheDay() override;
    void CreateGallery() override;
    std::vector<std::string> RestoreDesktop() override;
    void HandleCommandLine(const std::vector<std::string>& desktopFiles) override;
    void RunStartScripts() override;
    void UpdateCommands() override;
    void ProcessPendingEvents() override;
    void SaveDesktop() override;

    // AutomationHost.
    void ShowMainWindow() override;
    void HideMainWindow() override;
    void CascadeWindows() override;
    void TileWindows() override;
    void CloseMainWindow() override;
    TProjekt* OpenModelFile(const std::string& fileName) override;
    void CloseModelWindow(TProjekt& model) override;
    TListModels& OpenModels() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AddVersionWindow(QWidget* window);
    // The version-manager window of that project, if one is open.
    QMdiSubWindow* VersionWindowOf(const std::string& fileName) const;
    void ActivateVersionWindow(QMdiSubWindow* child);
    void CreateActions();
    void CreateMenus();
    void CreateToolbars();
    void CreateStatusBar();
    void CreateTrayIcon();
    void ConnectCommands();
    QAction* MakeAction(Command command, const QIcon& icon = {});
    void AddRecentFileItem(const std::string& fileName, int index);
    void RebuildReopenMenu();
    void FillRecentPopup();
    void ApplyStates(const CommandStates& states);
    // Runs the action on the active model window when there is one.
    void WithActive(const std::function<void(IDesignWindow&)>& f);
    void PrintAndQuit(const std::string& fileName);
    void SaveToolbarLayout();
    void RestoreToolbarLayout();
    // The wheel over the frame or over a model window's diagram, for that window; true when it acted.
    bool WheelOver(IDesignWindow* window, QWheelEvent& event);
    void DesignChanged();
    // The active model window's menus join the menu bar (before "&Add ins"); those of the window
    // that was active leave it.
    void MergeDesignMenus(IDesignWindow* active);
    // A new child opens inside the visible frame, cascaded from the last one; a large one (a model
    // window) takes most of the frame. While the frame is hidden its place waits for the show.
    void PlaceNewChild(QMdiSubWindow* child, bool large);
    // The window as a child of the frame, freed when it closes. Its frame's own menu keeps no
    // keys: "Close" of the "File" menu is the one Ctrl+W.
    QMdiSubWindow* AddChild(QWidget* window);
    void RememberOpenFolder(const std::string& fileName);
    // The active child takes the focus when it is nowhere a key reaches it (after a dialog closed).
    void FocusActiveChild();

    TGlobal& global_;
    Options options_;
    std::unique_ptr<THistoryStringList> recentFiles_;
    ProgramEnvironment environment_;
    QMdiArea* frame_;
    std::array<QAction*, kCommandCount> actions_{};
    std::array<QToolBar*, kToolbarCount> toolbars_{};
    std::array<QAction*, kToolbarCount> toolbarItems_{};
    std::vector<QAction*> zoomItems_;
    QMenu* reopenMenu_ = nullptr;
    QMenu* recentPopup_ = nullptr;
    QMenu* zoomMenu_ = nullptr;
    QMenu* addInsMenu_ = nullptr;
    QSpinBox* zoomSpin_ = nullptr;
    QComboBox* submodels_ = nullptr;
    QComboBox* displayLevel_ = nullptr;
    QLabel* statusHint_ = nullptr;
    StatusHint hint_;
    QLabel* statusDefinition_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    QTimer timer_;
    std::vector<std::pair<QPointer<QMdiSubWindow>, bool>> unplaced_;
    std::vector<QPointer<QMenu>> mergedMenus_;
    bool firstTickDone_ = false;
    bool closing_ = false;
    bool updating_ = false;
    int exitCode_ = 0;
};

// The commands that open a dialog of another part of the program, with their entries.
const std::vector<std::pair<Command, SubsystemEntries::Dialog SubsystemEntries::*>>& SubsystemCommands();

// The main window; nullptr while there is none.
extern Tf_mdimain* f_mdimain;

}  // namespace zentaro
