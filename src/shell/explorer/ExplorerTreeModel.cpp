/*
 * Adapts an ExplorerOutline to Qt's tree model interface. Each index carries a pointer to its
 * outline node, which NodeOf() reads back, and row counts, texts and pictures are then asked of
 * the outline for that node. The outline owns the nodes, so indexes are valid only until Refresh()
 * replaces it. The invisible Qt root has one child, the outline's root node.
 */
#include "shell/explorer/ExplorerTreeModel.h"

#include <cstring>

#include "diagram/qt/QtConversions.h"
#include "shell/common/Icons.h"
#include "shell/logic/explorer/ExplorerTree.h"

namespace zentaro {

namespace {

// The picture of an ExplorerImage; nullptr for none (5 and 12 are not used).
const char* PictureName(int image) {
    switch (image) {
        case kImageFolder:
            return "tree-folder";
        case kImagePrimaryForeignKey:
            return "tree-primary-foreign-key";
        case kImagePrimaryKey:
            return "tree-primary-key";
        case kImageForeignKey:
            return "tree-foreign-key";
        case kImageAttribute:
            return "tree-attribute";
        case kImageDictionary:
            return "tree-dictionary";
        case kImagePage:
            return "tree-page";
        case kImageEntity:
            return "tree-entity";
        case kImageDependentEntity:
            return "tree-dependent-entity";
        case kImageIdentifying:
            return "tree-identifying";
        case kImageNonIdentifying:
            return "tree-non-identifying";
        case kImageProject:
            return "tree-project";
        default:
            return nullptr;
    }
}

QIcon LoadPicture(const char* name) {
    // The folder is the theme's own where it has one.
    return std::strcmp(name, "tree-folder") == 0 ? ThemeIcon("folder", name) : ProgramIcon(name);
}

}  // namespace

ExplorerTreeModel::ExplorerTreeModel(const TProjekt& model, QObject* parent)
    : QAbstractItemModel(parent),
      model_(model),
      outline_(std::make_unique<ExplorerOutline>(model)),
      icons_(LoadPicture) {}

ExplorerTreeModel::~ExplorerTreeModel() = default;

void ExplorerTreeModel::Refresh() {
    // The old outline is destroyed inside the reset, because existing indexes point into it. The
    // reset makes the view and persistent indexes let go of them; a plain QModelIndex kept across
    // this call would dangle.
    beginResetModel();
    outline_ = std::make_unique<ExplorerOutline>(model_);
    endResetModel();
}

const ExplorerOutline::Node* ExplorerTreeModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<const ExplorerOutline::Node*>(index.internalPointer()) : nullptr;
}

TBase* ExplorerTreeModel::Object(const QModelIndex& index) const {
    const ExplorerOutline::Node* node = NodeOf(index);
    // Current() is checked before the node is resolved, so an outline older than the model's last
    // change gives nullptr and not an outdated object.
    return node != nullptr && outline_->Current() ? outline_->Object(*node) : nullptr;
}

QModelIndex ExplorerTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // rowCount() is 1 for an invalid parent, so at the top level only row 0 passes.
    if (column != 0 || row < 0 || row >= rowCount(parent)) {
        return {};
    }
    const ExplorerOutline::Node* node = parent.isValid() ? &outline_->Child(*NodeOf(parent), row) : &outline_->Root();
    // The const is dropped only to fit createIndex; NodeOf() restores it.
    return createIndex(row, 0, const_cast<ExplorerOutline::Node*>(node));
}

QModelIndex ExplorerTreeModel::parent(const QModelIndex& child) const {
    const ExplorerOutline::Node* node = NodeOf(child);
    const ExplorerOutline::Node* up = node != nullptr ? node->Parent() : nullptr;
    // The parent's own row goes into the index, so it compares equal to the one index() made for
    // the same node. The root has no parent node and yields an invalid index, as Qt expects for a
    // top-level item.
    return up != nullptr ? createIndex(up->Row(), 0, const_cast<ExplorerOutline::Node*>(up)) : QModelIndex();
}

int ExplorerTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return 1;
    }
    // By Qt's convention only column 0 has children.
    return parent.column() == 0 ? outline_->ChildCount(*NodeOf(parent)) : 0;
}

bool ExplorerTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return true;
    }
    // Answered without counting: the view asks this to draw the expander of a closed node, before
    // it needs the children.
    return parent.column() == 0 && outline_->HasChildren(*NodeOf(parent));
}

int ExplorerTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

const QIcon& ExplorerTreeModel::Picture(int image) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const QIcon none;
    const char* name = PictureName(image);
    return name != nullptr ? icons_.Icon(name) : none;
}

QVariant ExplorerTreeModel::data(const QModelIndex& index, int role) const {
    const ExplorerOutline::Node* node = NodeOf(index);
    if (node == nullptr) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ToQString(outline_->Text(*node));
        case Qt::DecorationRole:
            return Picture(outline_->Image(*node));
        default:
            return {};
    }
}

Qt::ItemFlags ExplorerTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace zentaro
