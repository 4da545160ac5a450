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
    const auto on = [this](Command command, auto handler) {
        connect(Action(command), &QAction::triggered, this, [handler](bool) { handler(); });
    };
    const auto forward = [this, on](Command command, DesignAction action) {
        on(command, [this, action] { WithActive([action](IDesignWindow& w) { w.Run(action); }); });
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
        if (QMdiSubWindow* child = frame_->activeSubWindow()) {
            child->close();
        }
    });
    on(Exit, [this] { close(); });
    on(BtnExit, [this] { close(); });

    const auto printAndRedraw = [this] {
        WithActive([](IDesignWindow& w) {
            w.Run(DesignAction::Print);
            w.RefreshDiagram();
        });
    };
    on(Print, printAndRedraw);
    on(BtnPrint, printAndRedraw);
    on(ExportToImage, [this] {
        WithActive([](IDesignWindow& w) {
            w.Run(DesignAction::ExportToImage);
            w.RefreshDiagram();
        });
    });
    forward(HtmlReport, DesignAction::HtmlReport);
    forward(BtnHtmlReport, DesignAction::HtmlReport);
    forward(RtfReport, DesignAction::RtfReport);
    forward(BtnRtfReport, DesignAction::RtfReport);
    forward(Patterns, DesignAction::Patterns);
    forward(BackgroundColor, DesignAction::ChooseBackgroundColor);
    forward(BtnSetupColors, DesignAction::ChooseBackgroundColor);
    forward(Command::Font, DesignAction::ChooseFont);
    forward(BtnFonts, DesignAction::ChooseFont);
    forward(BtnModelProperties, DesignAction::EditModelProperties);
    forward(BtnDictionary, DesignAction::ShowDictionary);
    // The explorer works on the model alone; the diagram shows what it changed.
    on(BtnExplorer, [this] {
        WithActive([this](IDesignWindow& w) {
            if (w.CanRun(DesignAction::ShowModelExplorer)) {
                w.Run(DesignAction::ShowModelExplorer);
            } else {
                ShowModelExplorer(w.Project(), this);
                w.RebuildDiagram();
            }
        });
    });
    forward(BtnModelVerification, DesignAction::ShowVerification);
    forward(BtnGenerateScript, DesignAction::ShowScriptGenerator);
    forward(BtnSubmodels, DesignAction::ShowSubmodels);
    forward(BtnCompareVersions, DesignAction::ShowVersionCompare);
    forward(BtnTextObjects, DesignAction::ShowTextObjects);
    forward(BtnUsersRoles, DesignAction::ShowUserRoles);
    forward(BtnUsers, DesignAction::ShowUsers);
    forward(BtnEditTemplates, DesignAction::ShowTemplatesEditor);
    forward(BtnToDoList, DesignAction::ShowToDoList);
    forward(BtnAutolayout, DesignAction::Autolayout);
    forward(BtnCut, DesignAction::Cut);
    forward(BtnCopy, DesignAction::Copy);
    forward(BtnPaste, DesignAction::Paste);
    forward(BtnAlignTops, DesignAction::AlignTop);
    forward(BtnAlignBottoms, DesignAction::AlignBottom);
    forward(BtnAlignLeft, DesignAction::AlignLeft);
    forward(BtnAlignRight, DesignAction::AlignRight);

    on(EnvironmentSetup, [this] { OpenSettings(); });
    on(BtnEnvironmentSetup, [this] { OpenSettings(); });
    on(SettingsForExperts, [this] {
        Tf_ExportsOnlyConfig dialog(global_, this);
        dialog.exec();
    });
    on(EnabledDatabases, [this] {
        Tf_sablony_enabled dialog(global_.Definitions(), this);
        dialog.exec();
    });
    for (const auto& [command, entry] : SubsystemCommands()) {
        on(command, [this, entry = entry, command = command] {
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
         {std::tuple{ModelTypeErd, 0, false}, std::tuple{ModelTypeDfd, 1, false},
          std::tuple{BtnEntityRelationshipDiagram, 0, true}, std::tuple{BtnDataFlowDiagram, 1, true}}) {
        on(command, [this, kind, tellTree] {
            WithActive([&](IDesignWindow& w) { tellTree ? w.ChangeDiagramKind(kind) : w.SetDiagramKind(kind); });
            UpdateCommands();
        });
    }
    const auto toggleTree = [this] {
        WithActive([](IDesignWindow& w) { w.SetTreeVisible(!w.ViewFlags().overviewTree); });
    };
    on(OverviewTree, toggleTree);
    on(BtnOverviewTree, toggleTree);
    // View switches: the opposite of the active window's current value.
    using Flag = bool DesignViewFlags::*;
    using Setter = void (IDesignView::*)(bool);
    const std::tuple<Command, Flag, Setter> switches[] = {
        {StraightLines, &DesignViewFlags::straightLines, &IDesignView::ChangeStraightLines},
        {Shadow, &DesignViewFlags::shadow, &IDesignView::ChangeShadow},
        {PhysicalView, &DesignViewFlags::physicalView, &IDesignView::ChangePhysicalView},
        {BtnPhysicalView, &DesignViewFlags::physicalView, &IDesignView::ChangePhysicalView},
        {DisplayIndexes, &DesignViewFlags::displayIndexes, &IDesignView::ChangeDisplayIndexes},
        {BtnDisplayIndexes, &DesignViewFlags::displayIndexes, &IDesignView::ChangeDisplayIndexes},
        {RelationshipNames, &DesignViewFlags::relationshipNames, &IDesignView::ChangeRelationshipNames},
        {FullRoleNames, &DesignViewFlags::fullRoleNames, &IDesignView::ChangeFullRoleNames},
        {AlignInColumns, &DesignViewFlags::alignInColumns, &IDesignView::ChangeAlignInColumns},
        {AttributeHighlighting, &DesignViewFlags::attributeHighlighting, &IDesignView::ChangeAttributeHighlighting},
    };
    for (const auto& [command, flag, setter] : switches) {
        on(command, [this, flag, setter] {
            WithActive([&](IDesignWindow& w) { (w.*setter)(!(w.ViewFlags().*flag)); });
            UpdateCommands();
        });
    }
    on(DictionaryTypes, [this] {
        WithActive([](IDesignWindow& w) { w.ChangeDictionaryTypes(!w.ViewFlags().dictionaryTypes); });
        UpdateCommands();
    });
    const Command levels[] = {LevelEntities, LevelPrimaryKeys, LevelAllKeys, LevelAttributes};
    for (int level = 0; level < 4; ++level) {
        on(levels[level], [this, level] {
            WithActive([level](IDesignWindow& w) { w.ChangeDisplayLevel(level); });
            UpdateCommands();
        });
    }
    connect(displayLevel_, &QComboBox::activated, this, [this](int index) {
        WithActive([index](IDesignWindow& w) { w.ChangeDisplayLevel(index); });
        UpdateCommands();
    });
    connect(submodels_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = submodels_->itemData(index);
        WithActive([&](IDesignWindow& w) { w.SwitchSubmodel(id.toInt()); });
        UpdateCommands();
    });
    connect(zoomSpin_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!updating_) {
            WithActive([value](IDesignWindow& w) { w.ChangeZoom(value); });
        }
    });
    connect(zoomMenu_, &QMenu::aboutToShow, this, [this] {
        const std::optional<int> item = ZoomItemToCheck(zoomSpin_->text().toStdString());
        for (QAction* action : zoomItems_) {
            action->setChecked(item && action->text().trimmed().toInt() == *item);
        }
    });
    for (QAction* action : zoomItems_) {
        connect(action, &QAction::triggered, this,
                [this, action] { zoomSpin_->setValue(action->text().trimmed().toInt()); });
    }
    for (const ToolButton& tool : ToolButtons()) {
        const int code = tool.toolCode;
        on(tool.button, [this, code] { WithActive([code](IDesignWindow& w) { w.SelectTool(code, false); }); });
    }

    on(Tile, [this] { TileWindows(); });
    on(Cascade, [this] { CascadeWindows(); });
    on(ArrangeIcons, [this] { frame_->tileSubWindows(); });
    on(MinimizeAll, [this] {
        const QList<QMdiSubWindow*> children = frame_->subWindowList();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            (*child)->showMinimized();
        }
    });
    on(CloseAll, [this] {
        const QList<QMdiSubWindow*> children = frame_->subWindowList();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            (*child)->close();
        }
    });

    on(HelpIndex, [] { ShowHelpContext(kHelpIndexContext); });
    on(BtnHelp, [] { ShowHelpContext(kHelpIndexContext); });
    on(Support, [this] {
        IDesignWindow* active = ActiveDesign();
        Tf_support dialog(global_.Definitions(), active != nullptr ? active->Project().DATABASEID : 0, this);
        dialog.exec();
    });
    on(Tips, [this] { zentaro::ShowTipOfTheDay(); });
    on(About, [this] {
        Tf_about dialog(&global_.Definitions(), this);
        dialog.exec();
    });
}

}  // namespace zentaro
