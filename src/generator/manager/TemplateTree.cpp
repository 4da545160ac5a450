/*
 * Builds and edits the node tree of the templates editor. Build makes the fixed category and group
 * nodes first, then places the templates of each list, then the entity nodes, and last the entity
 * templates, which look for their entity's node. Each node is owned by its parent's children (top
 * nodes by roots_), while parent and groups_ are plain pointers into the same tree. Nodes live on
 * the heap, so these pointers stay valid when a node changes its position or parent, but not after
 * it is removed.
 */
#include "generator/manager/TemplateTree.h"

#include <algorithm>

#include "generator/manager/TemplateLists.h"
#include "generator/manager/TemplateRules.h"
#include "model/common/DisplayTables.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// Column in groups_: 0 to 9 map to themselves, and everything else, kOtherCategories included,
// shares the last column, 10.
int CategoryColumn(int category) {
    return category >= 0 && category < TemplateTree::kCategories ? category : TemplateTree::kCategories;
}

bool IsListedCategory(int category) {
    return category >= 0 && category < TemplateTree::kCategories;
}

}  // namespace

// Found by address among the parent's children, so the cost grows with their number. Top nodes
// have no parent and give -1, which leaves them without siblings in the two methods below.
int TemplateNode::Index() const {
    if (parent == nullptr) {
        return -1;
    }
    const auto& siblings = parent->children;
    const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return static_cast<int>(at - siblings.begin());
}

TemplateNode* TemplateNode::PreviousSibling() const {
    const int index = Index();
    return index > 0 ? parent->children[index - 1].get() : nullptr;
}

TemplateNode* TemplateNode::NextSibling() const {
    const int index = Index();
    // The test for a negative index has to come first: it keeps a top node's null parent from
    // being dereferenced.
    return index >= 0 && index + 1 < static_cast<int>(parent->children.size()) ? parent->children[index + 1].get()
                                                                               : nullptr;
}

TemplateNode& TemplateTree::AddCategory(int category, const std::string& text) {
    auto node = std::make_unique<TemplateNode>();
    node->kind = TemplateNode::Kind::Category;
    node->text = text;
    node->category = category;
    // Refers to the node itself, not to its slot in roots_, so it stays valid when the vector
    // grows.
    TemplateNode& top = *roots_.emplace_back(std::move(node));
    for (int level = 0; level < kLevels; ++level) {
        auto group = std::make_unique<TemplateNode>();
        group->kind = TemplateNode::Kind::Group;
        group->text = std::string(TemplateKindName(level));
        group->category = category;
        group->level = level;
        group->parent = &top;
        // Recorded before the move below; moving the unique_ptr hands over ownership but leaves
        // the node at its address.
        groups_[level][CategoryColumn(category)] = group.get();
        top.children.push_back(std::move(group));
    }
    return top;
}

void TemplateTree::Build(const TemplateLists& lists) {
    roots_.clear();
    // These pointers led into the nodes just destroyed. Place also relies on the nulls to tell
    // that the extra top node does not exist yet.
    groups_ = {};
    for (int category = 0; category < kCategories; ++category) {
        AddCategory(category, std::string(TemplateCategoryName(category)));
    }
    TProjekt& model = lists.Model();
    for (int level = TTemplate::kSystem; level <= TTemplate::kModel; ++level) {
        const TTemplateList* list = lists.ForLevel(level);
        if (list == nullptr) {
            continue;
        }
        for (TTemplate* templ : list->Items()) {
            // The model's list holds the entity templates too; they follow their entities.
            if (level != TTemplate::kModel || templ->LEVEL != TTemplate::kEntity) {
                Place(*templ, level, lists);
            }
        }
    }
    // Every entity gets a node in each category, with or without templates: 3 entities make 30
    // nodes.
    for (int category = 0; category < kCategories; ++category) {
        for (TEntita* entity : model.Entities.Items()) {
            auto node = std::make_unique<TemplateNode>();
            node->kind = TemplateNode::Kind::Entity;
            node->text = entity->NAME;
            node->category = category;
            node->level = TTemplate::kEntity;
            node->entityId = entity->ID;
            TemplateNode& group = *groups_[TTemplate::kEntity][category];
            node->parent = &group;
            group.children.push_back(std::move(node));
        }
    }
    // Runs after the entity nodes exist. Placed earlier, a template would get a node of its own
    // from Place, and the loop above would then add a second one for the same entity.
    for (TTemplate* templ : model.ModelTemplates.Items()) {
        if (templ->LEVEL == TTemplate::kEntity) {
            Place(*templ, TTemplate::kEntity, lists);
        }
    }
}

// Finds or creates the parent node and appends the template there. A CATEGORY of 12, for example,
// becomes kOtherCategories and lands in column 10.
TemplateNode& TemplateTree::Place(TTemplate& templ, int level, const TemplateLists& lists) {
    const int category = IsListedCategory(templ.CATEGORY) ? templ.CATEGORY : kOtherCategories;
    // One level is enough to test, since AddCategory fills a column for all levels together. It
    // must happen before the group is read below, which would otherwise be null.
    if (category == kOtherCategories && groups_[0][kCategories] == nullptr) {
        AddCategory(kOtherCategories, "Other categories");
    }
    TemplateNode* parent = groups_[level][CategoryColumn(category)];
    if (level == TTemplate::kEntity) {
        parent = EntityNode(category, templ.IDPARENT);
        if (parent == nullptr) {
            // An entity the model lacks (or the extra top node): a node of its own keeps the
            // template reachable.
            const TEntita* entity = lists.Model().Entities.FindById(templ.IDPARENT);
            auto node = std::make_unique<TemplateNode>();
            node->kind = TemplateNode::Kind::Entity;
            // Falls back to the numeric ID as the text when the model has no such entity.
            node->text = entity != nullptr ? entity->NAME : Format("%d", templ.IDPARENT);
            node->category = category;
            node->level = TTemplate::kEntity;
            node->entityId = templ.IDPARENT;
            TemplateNode& group = *groups_[TTemplate::kEntity][CategoryColumn(category)];
            node->parent = &group;
            parent = group.children.emplace_back(std::move(node)).get();
        }
    }
    return AddTemplateNode(*parent, templ);
}

// The range checks keep the array access in bounds. kOtherCategories passes them, yet the result
// is still null while the extra top node is absent.
TemplateNode* TemplateTree::Group(int level, int category) const {
    if (level < 0 || level >= kLevels || (category != kOtherCategories && !IsListedCategory(category))) {
        return nullptr;
    }
    return groups_[level][CategoryColumn(category)];
}

TemplateNode* TemplateTree::EntityNode(int category, int32_t entityId) const {
    const TemplateNode* group = Group(TTemplate::kEntity, category);
    if (group == nullptr) {
        return nullptr;
    }
    for (const auto& child : group->children) {
        if (child->kind == TemplateNode::Kind::Entity && child->entityId == entityId) {
            return child.get();
        }
    }
    return nullptr;
}

namespace {

// Searches depth first, a node before its children, and returns the first match.
TemplateNode* FindTemplateNode(const std::vector<std::unique_ptr<TemplateNode>>& nodes, const TTemplate* templ) {
    for (const auto& node : nodes) {
        if (node->templ == templ) {
            return node.get();
        }
        if (TemplateNode* found = FindTemplateNode(node->children, templ)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

TemplateNode* TemplateTree::NodeOf(const TTemplate* templ) const {
    // Category, group and entity nodes hold a null templ, so a search for null would wrongly match
    // the first top node.
    return templ != nullptr ? FindTemplateNode(roots_, templ) : nullptr;
}

// Level, category and entityId are copied from the parent, which must have them set before the
// call.
TemplateNode& TemplateTree::AddTemplateNode(TemplateNode& parent, TTemplate& templ) {
    auto node = std::make_unique<TemplateNode>();
    node->kind = TemplateNode::Kind::Template;
    node->text = TemplateDisplayName(templ);
    node->category = parent.category;
    node->level = parent.level;
    node->entityId = parent.entityId;
    node->templ = &templ;
    node->parent = &parent;
    return *parent.children.emplace_back(std::move(node));
}

// Destroys the node with its whole subtree, so the reference is invalid afterwards. The node must
// have a parent, and must not be a group, because groups_ would keep pointing to it.
void TemplateTree::Remove(TemplateNode& node) {
    auto& siblings = node.parent->children;
    siblings.erase(siblings.begin() + node.Index());
}

void TemplateTree::MoveTo(TemplateNode& node, TemplateNode& newParent) {
    auto& siblings = node.parent->children;
    const auto at = siblings.begin() + node.Index();
    // Ownership is taken out before the erase, which would otherwise destroy the node. Category
    // and entityId then follow the new parent, while level stays as it was.
    std::unique_ptr<TemplateNode> owned = std::move(*at);
    siblings.erase(at);
    owned->parent = &newParent;
    owned->category = newParent.category;
    owned->entityId = newParent.entityId;
    newParent.children.push_back(std::move(owned));
}

void TemplateTree::Swap(TemplateNode& a, TemplateNode& b) {
    auto& siblings = a.parent->children;
    // Both indexes are looked up in a's siblings, so the two nodes must share a parent. The owning
    // pointers trade places and the nodes keep their addresses.
    std::swap(siblings[a.Index()], siblings[b.Index()]);
}

TemplateNode* TemplateTree::GroupOf(const TemplateNode& node) {
    const TemplateNode* at = &node;
    // Climbs until it meets a group; from a category node it runs past the top and ends with null.
    while (at != nullptr && at->kind != TemplateNode::Kind::Group) {
        at = at->parent;
    }
    return const_cast<TemplateNode*>(at);
}

}  // namespace zentaro
