#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "diagram/context/ToolCode.h"
#include "diagram/controller/PopupChoice.h"
#include "shell/logic/mainwindow/CommandState.h"

class QAction;
class QMenu;

namespace zentaro {

class DesignWindow;

// The menus of a diagram window, which join the main window's menu bar while it is active, and
// its popups. Items run the window's commands; before a menu shows (and whenever the main window
// says) each item is enabled as its command can run.
class DesignMenus : public QObject {
    Q_OBJECT

public:
    explicit DesignMenus(DesignWindow& window);
    ~DesignMenus() override;

    // "&Edit", "Align", "&Model", "&Dictionary" and, with the program's beta switch, "Beta Version".
    std::vector<QMenu*> MainMenus() const;
    QMenu* Popup(DiagramPopup popup) const { return popups_[static_cast<size_t>(popup)]; }
    // The items' enabled and checked states anew; the main window's states for the edit items.
    void Refresh();
    void SetMenuStates(const DesignMenuStates& states);
    // The item of that caption in a main menu or popup (for the window's tests); nullptr when none.
    QAction* FindItem(const QString& caption) const;

private:
    using Run = std::function<void()>;
    using Enabled = std::function<bool()>;

    QAction* Add(QMenu* menu, const char* caption, const char* key, Run run, Enabled enabled = {});
    QAction* AddAction(QMenu* menu, const char* caption, const char* key, DesignAction action);
    void MakeEditMenu();
    void MakeAlignMenu();
    void MakeModelMenu();
    void MakeInsertMenu(QMenu* model);
    void MakeDictionaryAndBetaMenus();
    void MakeScrollKeys();
    void MakePopups();
    void MakeDiagramPopup(DiagramPopup popup, bool dfd);
    void MakeErdPopups();
    void MakeDfdPopups();
    void MakeSelectionPopups();
    QMenu* NewPopup(DiagramPopup popup);
    // The focused shape's command, then the view repainted.
    Run OnFocused(const std::function<void(class TGraph_Base& shape)>& command);

    DesignWindow& window_;
    QMenu* edit_;
    QMenu* align_;
    QMenu* model_;
    QMenu* dictionary_;
    QMenu* beta_;
    std::array<QMenu*, 12> popups_{};
    std::vector<std::pair<QAction*, Enabled>> enabling_;
    std::vector<std::pair<QAction*, ToolCode>> tools_;
    DesignMenuStates states_;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* popupCut_ = nullptr;
    QAction* popupCopy_ = nullptr;
    QAction* versionManager_ = nullptr;
};

}  // namespace zentaro
