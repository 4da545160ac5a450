/*
 * Shows the system and user-defined packages as a two-root tree and turns ticks and menu choices
 * into calls on the PackagePage logic. Each package item carries a plain pointer to its TPackage,
 * which the handlers read back through PackageOf. Fill rebuilds the items from the lists, and
 * filling_ keeps that from looking like user input. When the logic reports a change,
 * TemplatesChanged tells the owner to refresh its own view.
 */
#include "generator/ui/TemplatePackagesPage.h"

#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "generator/manager/TemplateManager.h"
#include "generator/ui/TemplatePropertiesForm.h"
#include "model/lists/TList_Packages.h"

namespace zentaro {

namespace {

// Gives nullptr for a null item and for the two roots, which carry no data, so callers need only
// one check.
TPackage* PackageOf(const QTreeWidgetItem* item) {
    return item != nullptr ? static_cast<TPackage*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

}  // namespace

TemplatePackagesPage::TemplatePackagesPage(TemplateManager& manager, UiPrompt& prompt, std::function<void()> beep,
                                           QWidget* parent)
    : QWidget(parent), manager_(manager), prompt_(prompt), logic_(manager, std::move(beep)), tree_(new QTreeWidget) {
    tree_->setObjectName("packagesTree");
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    connect(tree_, &QTreeWidget::itemChanged, this, &TemplatePackagesPage::OnItemChanged);
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (std::unique_ptr<QMenu> menu = ContextMenu(tree_->itemAt(at))) {
            menu->exec(tree_->viewport()->mapToGlobal(at + QPoint(5, 5)));
        }
    });
    Fill();
}

void TemplatePackagesPage::Fill() {
    // The items already belong to the tree when their data and ticks are set, so each setting
    // fires itemChanged; OnItemChanged ignores those while this is true.
    filling_ = true;
    tree_->clear();
    const auto addRoot = [this](const char* text, TList_Packages& packages, bool checkable) {
        auto* root = new QTreeWidgetItem(tree_, {text});
        for (int i = 0; i < packages.Count(); ++i) {
            TPackage* package = packages.GetItem(i);
            auto* item = new QTreeWidgetItem(root, {TemplateText(package->NAME)});
            item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(package)));
            if (checkable) {
                item->setCheckState(0, package->ENABLED ? Qt::Checked : Qt::Unchecked);
            }
        }
        root->setExpanded(true);
    };
    // The system root has to stay first: ContextMenu recognises system packages by
    // topLevelItem(0).
    addRoot("System Packages", logic_.SystemPackages(), manager_.Expert());
    addRoot("User-defined Packages", logic_.UserPackages(), true);
    filling_ = false;
}

void TemplatePackagesPage::OnItemChanged(QTreeWidgetItem* item, int column) {
    TPackage* package = PackageOf(item);
    if (filling_ || package == nullptr || column != 0) {
        return;
    }
    const bool checked = item->checkState(0) == Qt::Checked;
    // itemChanged does not say what changed; a tick that already equals ENABLED means there is
    // nothing to do.
    if (checked == package->ENABLED) {
        return;
    }
    if (logic_.SetEnabled(*package, checked, prompt_)) {
        emit TemplatesChanged();
    } else {
        // The change was turned down, so the tick goes back to ENABLED; the blocker keeps this
        // from calling OnItemChanged again.
        const QSignalBlocker blocker(tree_);
        item->setCheckState(0, package->ENABLED ? Qt::Checked : Qt::Unchecked);
    }
}

std::unique_ptr<QMenu> TemplatePackagesPage::ContextMenu(QTreeWidgetItem* item) {
    TPackage* package = PackageOf(item);
    const bool system = item != nullptr && item->parent() == tree_->topLevelItem(0);
    if (package == nullptr || (system && !manager_.Expert())) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>();
    // The action keeps the bare item pointer, so the menu must not be used after Fill has replaced
    // the items.
    menu->addAction("Delete package", this, [this, item] { Remove(item); });
    menu->addAction("Export template", this, [this, package] { emit ExportRequested(package); });
    return menu;
}

void TemplatePackagesPage::Remove(QTreeWidgetItem* item) {
    if (TPackage* package = PackageOf(item); package != nullptr && logic_.Remove(*package, prompt_)) {
        // Deleting the item also takes it out of the tree, so no line is left pointing at the
        // removed package.
        delete item;
        emit TemplatesChanged();
    }
}

void TemplatePackagesPage::RemoveAll(bool system) {
    if (logic_.RemoveAll(system, prompt_)) {
        emit TemplatesChanged();
    }
    // Runs whatever the answer was, so the items match the lists again.
    Fill();
}

void TemplatePackagesPage::DetachForeign() {
    if (logic_.DetachForeign()) {
        emit TemplatesChanged();
    }
}

}  // namespace zentaro
