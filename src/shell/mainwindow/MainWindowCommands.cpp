/*
 * Connects the main window's actions, combo boxes, zoom box and zoom menu to what they do.
 * Handlers ask for the active model window when they are triggered, so none of them holds on to a
 * window that may be closed meanwhile. The actions and widgets must exist before ConnectCommands
 * runs, and it must run once only, since a second run would make each command act twice. Handlers
 * that change the view call UpdateCommands afterwards to bring the controls back in line.
 */
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSpinBox>

#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/HelpViewer.h"
#include "shell/config/Tf_config.h"
#include "shell/design/IDesignWindow.h"
#include "shell/dialogs/Tf_TipOfTheDay.h"
#include "shell/dialogs/Tf_about.h"
#include "shell/dialogs/Tf_sablony_enabled.h"
#include "shell/dialogs/Tf_support.h"
#include "shell/explorer/Tf_tree.h"
#include "shell/mainwindow/Tf_mdimain.h"

// What the menu items and tool buttons do: most forward to the active model window.
namespace zentaro {

namespace {
using enum Command;
}  // namespace

void Tf_mdimain::ConnectCommands() {
    // Drops the checked state that triggered carries, so handlers take no argument and read the
    // current state from the window instead. With this as the context object, the connections end
    // when the main window is destroyed.
    const auto on = [this](Command command, auto handler) {
        connect(Action(command), &QAction::triggered, this, [handler](bool) { handler(); });
    };

    on(Command::NewModel, [this] { NewModel(); });
    on(BtnNewModel, [this] { NewModel(); });
    on(Open, [this] { OpenWithDialog(); });
    on(BtnOpenModel, [this] { OpenWithDialog(); });
    on(Save, [this] { WithActive([](IDesignWindow& w) { w.Save(); }); });
    on(BtnSaveModel, [this] { WithActive([](IDesignWindow& w) { w.Save(); }); });
    on(SaveAs, [this] { WithActive([](IDesignWindow& w) { w.SaveAs(); }); });
    on(Export, [this] { WithActive([](IDesignWindow& w) { w.ExportToXml(); }); });
    on(Close, [this] {
        // Asks the frame rather than WithActive, so that a child window without a model can be
        // closed too.
        if (QMdiSubWindow* child = frame_->activeSubWindow()) {
            child->close();
        }
    });
    on(Exit, [this] { close(); });
    on(BtnExit, [this] { close(); });

    for (const ForwardedCommand& item : ForwardedCommands()) {
        // The table entry is captured by value because the handler runs long after the loop
        // variable is gone.
        on(item.command, [this, item] {
            WithActive([&](IDesignWindow& w) {
                w.Run(item.action);
                if (item.redraw) {
                    w.RefreshDiagram();
                }
            });
        });
    }
    // The explorer works on the model alone; the diagram shows what it changed.
    on(BtnExplorer, [this] {
        WithActive([this](IDesignWindow& w) {
            if (w.CanRun(DesignAction::ShowModelExplorer)) {
                w.Run(DesignAction::ShowModelExplorer);
            } else {
                ShowModelExplorer(global_, w.Project(), this);
                w.RebuildDiagram();
            }
        });
    });

    on(EnvironmentSetup, [this] { OpenSettings(); });
    on(BtnEnvironmentSetup, [this] { OpenSettings(); });
    on(SettingsForExperts, [this] {
        Tf_ExportsOnlyConfig dialog(global_, this);
        dialog.exec();
    });
    on(EnabledDatabases, [this] {
        Tf_sablony_enabled dialog(global_, this);
        dialog.exec();
    });
    for (const auto& [command, entry] : SubsystemCommands()) {
        on(command, [this, entry = entry, command = command] {
            // The entry is a pointer to member, resolved at the click: a dialog registered after
            // this connection is still found, and an empty one does nothing.
            if (const SubsystemEntries::Dialog& dialog = Subsystems().*entry) {
                dialog(this);
            }
            // The printer setup changes how the diagram looks.
            if (command == PrintSetup) {
                WithActive([](IDesignWindow& w) { w.RefreshDiagram(); });
            }
        });
    }

    // The kind through the menu switches the diagram; through the buttons it also tells the tree.
    for (const auto& [command, kind, tellTree] :
         {std::tuple{ModelTypeErd, DiagramKind::Erd, false}, std::tuple{ModelTypeDfd, DiagramKind::Dfd, false},
          std::tuple{BtnEntityRelationshipDiagram, DiagramKind::Erd, true},
          std::tuple{BtnDataFlowDiagram, DiagramKind::Dfd, true}}) {
        on(command, [this, kind, tellTree] {
            WithActive([&](IDesignWindow& w) { tellTree ? w.ChangeDiagramKind(kind) : w.SetDiagramKind(kind); });
            UpdateCommands();
        });
    }
    const auto toggleTree = [this] { WithActive([](IDesignWindow& w) { w.SetTreeVisible(!w.TreeVisible()); }); };
    on(OverviewTree, toggleTree);
    on(BtnOverviewTree, toggleTree);
    // View switches: the opposite of the active window's current value.
    for (const ViewSwitch& item : ViewSwitches()) {
        on(item.command, [this, flag = item.flag] {
            // The new value is worked out from the window's own flag, not from the action's check
            // mark, so a menu item and the window cannot drift apart.
            WithActive([&](IDesignWindow& w) { w.ChangeViewFlag(flag, !w.Flags()[flag]); });
            UpdateCommands();
        });
    }
    // The position in this array is cast to DisplayLevel, so its order must match the enum:
    // LevelAllKeys stands at 2 and sends the level with value 2. The rows of the combo box below
    // are cast the same way.
    const Command levels[] = {LevelEntities, LevelPrimaryKeys, LevelAllKeys, LevelAttributes};
    for (int level = 0; level < 4; ++level) {
        on(levels[level], [this, level] {
            WithActive([level](IDesignWindow& w) { w.ChangeDisplayLevel(static_cast<DisplayLevel>(level)); });
            UpdateCommands();
        });
    }
    // activated fires for the user's choice only; code that sets the current row does not come
    // back through this handler.
    connect(displayLevel_, &QComboBox::activated, this, [this](int index) {
        WithActive([index](IDesignWindow& w) { w.ChangeDisplayLevel(static_cast<DisplayLevel>(index)); });
        UpdateCommands();
    });
    connect(submodels_, &QComboBox::activated, this, [this](int index) {
        // The row's data carries the submodel's id, since the row number need not equal it. A row
        // without data would convert to 0.
        const QVariant id = submodels_->itemData(index);
        WithActive([&](IDesignWindow& w) { w.SwitchSubmodel(id.toInt()); });
        UpdateCommands();
    });
    connect(zoomSpin_, &QSpinBox::valueChanged, this, [this](int value) {
        // valueChanged also fires when code sets the box. Without this test, showing a window's
        // zoom in the box would send it back to the window as a change.
        if (!updating_) {
            WithActive([value](IDesignWindow& w) { w.ChangeZoom(value); });
        }
    });
    connect(zoomMenu_, &QMenu::aboutToShow, this, [this] {
        const std::optional<int> item = ZoomItemToCheck(zoomSpin_->text().toStdString());
        for (QAction* action : zoomItems_) {
            // When there is no item to check, all marks are cleared. The texts must be bare
            // numbers: " 75 " reads as 75, but "75 %" would read as 0.
            action->setChecked(item && action->text().trimmed().toInt() == *item);
        }
    });
    for (QAction* action : zoomItems_) {
        // The menu only sets the box, whose valueChanged handler then zooms the window. Choosing
        // the value already shown sends no signal and so changes nothing.
        connect(action, &QAction::triggered, this,
                [this, action] { zoomSpin_->setValue(action->text().trimmed().toInt()); });
    }
    for (const ToolButton& item : ToolButtons()) {
        on(item.button,
           [this, tool = item.tool] { WithActive([tool](IDesignWindow& w) { w.SelectTool(tool, false); }); });
    }

    on(Tile, [this] { TileWindows(); });
    on(Cascade, [this] { CascadeWindows(); });
    on(ArrangeIcons, [this] { frame_->tileSubWindows(); });
    on(MinimizeAll, [this] {
        const QList<QMdiSubWindow*> children = frame_->subWindowList(QMdiArea::CreationOrder);
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            (*child)->showMinimized();
        }
    });
    on(CloseAll, [this] {
        // The list is a copy, so windows may disappear while it is walked, from the newest to the
        // oldest. A window that refuses to close stays open and the loop goes on with the next.
        const QList<QMdiSubWindow*> children = frame_->subWindowList(QMdiArea::CreationOrder);
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            (*child)->close();
        }
    });

    on(HelpIndex, [] { ShowHelpContext(kHelpIndexContext); });
    on(BtnHelp, [] { ShowHelpContext(kHelpIndexContext); });
    on(Support, [this] {
        // Support can be opened without a model; the database id is then 0.
        IDesignWindow* active = ActiveDesign();
        Tf_support dialog(global_, active != nullptr ? active->Project().DATABASEID : 0, this);
        dialog.exec();
    });
    on(Tips, [this] { zentaro::ShowTipOfTheDay(global_, this); });
    on(About, [this] {
        Tf_about dialog(global_, this);
        dialog.exec();
    });

    // Connected last, so that it follows each command's own handler: the command's hint goes.
    for (QAction* action : actions_) {
        if (action == nullptr) {
            continue;
        }
        // Qt calls slots in the order they were connected, so after a command with a modal dialog
        // the hint is cleared once that dialog has closed.
        connect(action, &QAction::triggered, this, [this, action] {
            hint_.CommandDone(action->statusTip().toStdString());
            statusHint_->setText(QString::fromStdString(hint_.Text()));
        });
    }
}

}  // namespace zentaro
