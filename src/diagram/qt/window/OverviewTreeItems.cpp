#include "diagram/qt/window/OverviewTreeItems.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <vector>

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

constexpr int kKindRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kSubmodelRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;
constexpr int kChildrenMadeRole = Qt::UserRole + 4;

const char* TreeIconName(OverviewImage image) {
    switch (image) {
        case OverviewImage::MainModel:
            return "tree-main-model";
        case OverviewImage::Submodel:
            return "tree-submodel";
        case OverviewImage::MainProcess:
            return "tree-main-process";
        case OverviewImage::Process:
            return "tree-process";
        case OverviewImage::LowestProcess:
            return "tree-lowest-process";
        case OverviewImage::Entity:
            return "tree-entity";
        case OverviewImage::Root:
            break;
    }
    return "tree-folder";
}

bool Mirrors(const QTreeWidgetItem& item, const OverviewNode& node) {
    return item.data(0, kKindRole).toInt() == static_cast<int>(node.kind) && item.data(0, kIdRole).toInt() == node.id &&
           item.data(0, kSubmodelRole).toInt() == node.submodelId;
}

QTreeWidgetItem* NewTreeItem(const OverviewNode& node) {
    auto* item = new QTreeWidgetItem;
    item->setData(0, kKindRole, static_cast<int>(node.kind));
    item->setData(0, kIdRole, node.id);
    item->setData(0, kSubmodelRole, node.submodelId);
    item->setData(0, kImageRole, -1);
    return item;
}

bool StartsOpen(const OverviewNode& node) {
    return node.kind == OverviewNodeKind::ErdRoot || node.kind == OverviewNodeKind::DfdRoot ||
           node.kind == OverviewNodeKind::MainProcess;
}

// Text and picture as the node has them, each set only when it changed.
void ShowNode(QTreeWidgetItem& item, const OverviewNode& node, const TreeIconSource& iconOf) {
    const QString text = QString::fromStdString(cp1250::ToUtf8(node.text));
    if (item.text(0) != text) {
        item.setText(0, text);
    }
    if (item.data(0, kImageRole).toInt() != static_cast<int>(node.image)) {
        item.setData(0, kImageRole, static_cast<int>(node.image));
        item.setIcon(0, iconOf ? iconOf(TreeIconName(node.image)) : QIcon());
    }
}

void MirrorChildren(QTreeWidgetItem& parent, const std::vector<std::unique_ptr<OverviewNode>>& nodes,
                    const TreeIconSource& iconOf);

bool ChildrenMade(const QTreeWidgetItem& item) {
    return item.data(0, kChildrenMadeRole).toBool();
}

// Until its children are made, an item shows the arrow when its node has children.
void AwaitChildren(QTreeWidgetItem& item, const OverviewNode& node) {
    item.setChildIndicatorPolicy(node.children.empty() ? QTreeWidgetItem::DontShowIndicatorWhenChildless
                                                       : QTreeWidgetItem::ShowIndicator);
}

void MakeChildrenOf(QTreeWidgetItem& item, const OverviewNode& node, const TreeIconSource& iconOf) {
    item.setData(0, kChildrenMadeRole, true);
    item.setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    MirrorChildren(item, node.children, iconOf);
}

// A new item for the node, made before it joins the widget, so that the widget hears of it once;
// only nodes that start open have their children made with them.
QTreeWidgetItem* NewSubtree(const OverviewNode& node, const TreeIconSource& iconOf) {
    QTreeWidgetItem* item = NewTreeItem(node);
    ShowNode(*item, node, iconOf);
    if (!StartsOpen(node)) {
        AwaitChildren(*item, node);
        return item;
    }
    item->setData(0, kChildrenMadeRole, true);
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(node.children.size()));
    for (const auto& child : node.children) {
        children.append(NewSubtree(*child, iconOf));
    }
    item->addChildren(children);
    return item;
}

// Items open only once they are in the widget.
void OpenNewSubtree(QTreeWidgetItem& item, const OverviewNode& node) {
    if (!ChildrenMade(item)) {
        return;
    }
    for (size_t i = 0; i < node.children.size(); ++i) {
        OpenNewSubtree(*item.child(static_cast<int>(i)), *node.children[i]);
    }
    if (StartsOpen(node)) {
        item.setExpanded(true);
    }
}

void MirrorChildren(QTreeWidgetItem& parent, const std::vector<std::unique_ptr<OverviewNode>>& nodes,
                    const TreeIconSource& iconOf) {
    if (parent.childCount() == 0 && !nodes.empty()) {
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(nodes.size()));
        for (const auto& node : nodes) {
            items.append(NewSubtree(*node, iconOf));
        }
        parent.addChildren(items);
        for (size_t i = 0; i < nodes.size(); ++i) {
            OpenNewSubtree(*items[static_cast<qsizetype>(i)], *nodes[i]);
        }
        return;
    }
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const OverviewNode& node = *nodes[static_cast<size_t>(i)];
        int found = -1;
        for (int j = i; j < parent.childCount() && found < 0; ++j) {
            if (Mirrors(*parent.child(j), node)) {
                found = j;
            }
        }
        if (found < 0) {
            QTreeWidgetItem* item = NewSubtree(node, iconOf);
            parent.insertChild(i, item);
            OpenNewSubtree(*item, node);
            continue;
        }
        QTreeWidgetItem* item = nullptr;
        if (found != i) {
            const bool open = parent.child(found)->isExpanded();
            item = parent.takeChild(found);
            parent.insertChild(i, item);
            item->setExpanded(open);
        } else {
            item = parent.child(i);
        }
        ShowNode(*item, node, iconOf);
        if (ChildrenMade(*item)) {
            MirrorChildren(*item, node.children, iconOf);
        } else {
            AwaitChildren(*item, node);
        }
    }
    while (parent.childCount() > static_cast<int>(nodes.size())) {
        delete parent.takeChild(parent.childCount() - 1);
    }
}

}  // namespace

void MirrorOverviewTree(QTreeWidget& widget, const OverviewTree& tree, const TreeIconSource& iconOf) {
    MirrorChildren(*widget.invisibleRootItem(), tree.Roots(), iconOf);
}

void MakeChildren(QTreeWidgetItem& item, const OverviewNode& node, const TreeIconSource& iconOf) {
    if (!ChildrenMade(item)) {
        MakeChildrenOf(item, node, iconOf);
    }
}

QTreeWidgetItem* ItemOfNode(QTreeWidget& widget, const OverviewNode* node, const TreeIconSource& iconOf) {
    // The nodes from the root down.
    std::vector<const OverviewNode*> chain;
    for (const OverviewNode* n = node; n != nullptr; n = n->parent) {
        chain.push_back(n);
    }
    if (chain.empty()) {
        return nullptr;
    }
    std::reverse(chain.begin(), chain.end());
    // The root's place among the roots: the widget's top-level items mirror them in order.
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < widget.topLevelItemCount(); ++i) {
        if (Mirrors(*widget.topLevelItem(i), *chain.front())) {
            item = widget.topLevelItem(i);
            break;
        }
    }
    for (size_t k = 1; k < chain.size() && item != nullptr; ++k) {
        const OverviewNode& parent = *chain[k - 1];
        MakeChildren(*item, parent, iconOf);
        const auto& siblings = parent.children;
        const auto at =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == chain[k]; });
        item = item->child(static_cast<int>(at - siblings.begin()));
    }
    return item;
}

const OverviewNode* NodeOfItem(const OverviewTree& tree, const QTreeWidgetItem* item) {
    std::vector<int> path;
    const QTreeWidgetItem* top = item;
    for (; top != nullptr && top->parent() != nullptr; top = top->parent()) {
        path.push_back(top->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(top)));
    }
    if (top == nullptr) {
        return nullptr;
    }
    const OverviewNode* node = nullptr;
    for (const auto& root : tree.Roots()) {
        if (Mirrors(*top, *root)) {
            node = root.get();
        }
    }
    for (auto it = path.rbegin(); it != path.rend() && node != nullptr; ++it) {
        node = *it < static_cast<int>(node->children.size()) ? node->children[static_cast<size_t>(*it)].get() : nullptr;
    }
    return node;
}

}  // namespace zentaro
