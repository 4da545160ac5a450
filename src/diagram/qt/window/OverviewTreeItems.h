#pragma once

#include <QIcon>
#include <functional>

#include "diagram/tree/OverviewTree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zentaro {

// The overview tree's pictures by name ("tree-entity" ...).
using TreeIconSource = std::function<QIcon(const char* name)>;

// The widget's items made to mirror the tree: an item whose node is still there keeps its place
// in the widget (and stays open), new nodes get new items, items of nodes gone are deleted.
// Roots and the main process start open. The children of an item that has never been open are
// made when it opens (MakeChildren) or when one of them is looked for (ItemOfNode). Nothing is
// signalled.
void MirrorOverviewTree(QTreeWidget& widget, const OverviewTree& tree, const TreeIconSource& iconOf);
// The children of the node's item, unless they are made already.
void MakeChildren(QTreeWidgetItem& item, const OverviewNode& node, const TreeIconSource& iconOf);
// The item of a node of the mirrored tree, and the node of an item; nullptr for none.
QTreeWidgetItem* ItemOfNode(QTreeWidget& widget, const OverviewNode* node, const TreeIconSource& iconOf);
const OverviewNode* NodeOfItem(const OverviewTree& tree, const QTreeWidgetItem* item);

}  // namespace zentaro
