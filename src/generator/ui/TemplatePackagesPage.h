#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "generator/manager/PackagePage.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace zentaro {

class TPackage;
class TemplateManager;
class UiPrompt;

// The templates editor's "Packages" page: the system and the user-defined packages with a check
// box for their ENABLED (system ones only for experts), "Delete package" and "Export template" on
// the right mouse button.
class TemplatePackagesPage : public QWidget {
    Q_OBJECT

public:
    TemplatePackagesPage(TemplateManager& manager, UiPrompt& prompt, std::function<void()> beep,
                         QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree_; }
    PackagePage& Logic() { return logic_; }
    void Fill();
    // The menu of a package item (nullptr for other items).
    std::unique_ptr<QMenu> ContextMenu(QTreeWidgetItem* item);
    // The expert menu's commands; the page is filled again afterwards.
    void RemoveAll(bool system);
    void DetachForeign();

signals:
    // The template lists changed: the template tree is to be shown again.
    void TemplatesChanged();
    void ExportRequested(TPackage* package);

private:
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void Remove(QTreeWidgetItem* item);

    TemplateManager& manager_;
    UiPrompt& prompt_;
    PackagePage logic_;
    QTreeWidget* tree_;
    bool filling_ = false;
};

}  // namespace zentaro
