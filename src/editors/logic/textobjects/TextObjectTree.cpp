/*
 * Turns the model into a forest of nodes and keeps that forest in step with later edits. Build
 * makes the fixed groups, the groups that depend on the model, and the nodes below them; Append,
 * Remove and Swap then change single places without a rebuild. Parents own their children through
 * unique_ptr while the parent link is a plain pointer, so a node's address stays the same when its
 * siblings are added, sorted or swapped, and ends with its removal or the next Build.
 */
#include "editors/logic/textobjects/TextObjectTree.h"

#include <algorithm>
#include <utility>

#include "model/common/Cp1250.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

using TreeNodeKind = TextObjectNode::Kind;

// A text without any lines counts as blank too, since all_of is true for an empty range.
bool IsBlankText(const StringList& text) {
    return std::all_of(text.begin(), text.end(), [](const std::string& line) { return IsBlank(line); });
}

void SortChildrenByCaption(TextObjectNode& node) {
    // The stable sort keeps nodes whose captions compare equal in the order of the model's list.
    std::stable_sort(node.children.begin(), node.children.end(),
                     [](const auto& a, const auto& b) { return cp1250::CompareText(a->caption, b->caption) < 0; });
}

// The node must have a parent. The sibling methods make sure of this by calling Index first, which
// gives -1 for a root.
const std::vector<std::unique_ptr<TextObjectNode>>& SiblingsOf(const TextObjectNode& node) {
    return node.parent->children;
}

}  // namespace

bool TextObjectNode::HoldsText() const {
    return IsObject() || kind == Kind::EntityText || kind == Kind::Before || kind == Kind::After;
}

// The position is searched on each call and not stored, so it stays right after Swap and Remove.
int TextObjectNode::Index() const {
    if (parent == nullptr) {
        return -1;
    }
    const auto& siblings = SiblingsOf(*this);
    const auto at =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<int>(at - siblings.begin());
}

TextObjectNode* TextObjectNode::PreviousSibling() const {
    // Both the first child (0) and a root (-1) fail the test, so neither has a previous sibling.
    const int index = Index();
    return index > 0 ? SiblingsOf(*this)[static_cast<size_t>(index - 1)].get() : nullptr;
}

TextObjectNode* TextObjectNode::NextSibling() const {
    const int index = Index();
    if (index < 0 || static_cast<size_t>(index + 1) >= SiblingsOf(*this).size()) {
        return nullptr;
    }
    return SiblingsOf(*this)[static_cast<size_t>(index + 1)].get();
}

// The icon combines two facts: enabled text gives 1 and disabled text 2, while blank text gives 4
// when enabled and 5 when disabled.
int TextIcon(const StringList& text, bool enabled) {
    const bool blank = IsBlankText(text);
    if (enabled) {
        return blank ? 4 : 1;
    }
    return blank ? 5 : 2;
}

TextObjectNode& TextObjectTree::AddRoot(TreeNodeKind kind, std::string caption, int32_t id, int icon) {
    auto node = std::make_unique<TextObjectNode>();
    node->kind = kind;
    node->id = id;
    node->caption = std::move(caption);
    node->icon = icon;
    roots_.push_back(std::move(node));
    // The reference outlives later growth of roots_, because the vector moves only the owning
    // pointers. Build relies on this when it holds several roots while adding more.
    return *roots_.back();
}

TextObjectNode& TextObjectTree::Append(TextObjectNode& parent, TreeNodeKind kind, int32_t id, std::string caption,
                                       int icon) {
    auto node = std::make_unique<TextObjectNode>();
    node->kind = kind;
    node->id = id;
    node->caption = std::move(caption);
    node->icon = icon;
    node->parent = &parent;
    parent.children.push_back(std::move(node));
    return *parent.children.back();
}

void TextObjectTree::Build(const TProjekt& model) {
    // This destroys every node, so pointers into the old tree, such as a remembered selection,
    // must not be used afterwards.
    roots_.clear();
    TextObjectNode& others = AddRoot(TreeNodeKind::Others, "Others");
    TextObjectNode& userTriggers = AddRoot(TreeNodeKind::UserTriggers, "User triggers");
    TextObjectNode& procedures = AddRoot(TreeNodeKind::Procedures, "Procedures");
    TextObjectNode& views = AddRoot(TreeNodeKind::Views, "Views");
    // Each entity gets two nodes with the same id: one under Others for its own text, and one
    // under User triggers that holds its triggers.
    for (int i = 0; i < model.Entities.Count(); ++i) {
        const TEntita& entity = *model.Entities.GetItem(i);
        Append(others, TreeNodeKind::EntityText, entity.ID, entity.NAME, TextIcon(entity.USERTRIGGER));
        TextObjectNode& entityNode = Append(userTriggers, TreeNodeKind::Entity, entity.ID, entity.NAME, kEntityIcon);
        for (int j = 0; j < model.Triggers.Count(); ++j) {
            const TTrigger& trigger = *model.Triggers.GetItem(j);
            if (trigger.IsTriggerOf(entity.ID)) {
                Append(entityNode, TreeNodeKind::CodeObject, trigger.ID, trigger.NAME,
                       TextIcon(trigger.SOURCE, trigger.ENABLED));
            }
        }
    }
    // Only the entities are sorted by caption. The triggers below them stay in list order, which
    // is the order the user changes by moving them.
    SortChildrenByCaption(others);
    SortChildrenByCaption(userTriggers);

    // The "Triggers" root is made at the first trigger that needs it, so it stands after Views or
    // is absent.
    TextObjectNode* unbound = nullptr;
    for (int i = 0; i < model.Triggers.Count(); ++i) {
        const TTrigger& trigger = *model.Triggers.GetItem(i);
        TextObjectNode* group = nullptr;
        if (trigger.TYPE == TTrigger::kProcedure) {
            group = &procedures;
        } else if (trigger.TYPE == TTrigger::kView) {
            group = &views;
        } else if (trigger.IsTriggerOf(0)) {
            if (unbound == nullptr) {
                unbound = &AddRoot(TreeNodeKind::Triggers, "Triggers");
            }
            group = unbound;
        }
        // The group stays null for a trigger that IsTriggerOf(0) rejects, such as one already
        // placed under its entity above.
        if (group != nullptr) {
            Append(*group, TreeNodeKind::CodeObject, trigger.ID, trigger.NAME,
                   TextIcon(trigger.SOURCE, trigger.ENABLED));
        }
    }

    if (const ttyp_sady* definition = model.TypeSet()) {
        for (int i = 0; i < definition->TextObjectTypes.Count(); ++i) {
            const TTextObjectType& type = *definition->TextObjectTypes.GetItem(i);
            TextObjectNode& typeNode = AddRoot(TreeNodeKind::TextObjectType, type.NAME, type.TEXTOBJECTTYPE);
            for (int j = 0; j < model.TextObjects.Count(); ++j) {
                const TTextObject& object = *model.TextObjects.GetItem(j);
                if (object.TYPE == type.TEXTOBJECTTYPE) {
                    Append(typeNode, TreeNodeKind::TextObject, object.ID, object.NAME,
                           TextIcon(object.SOURCE, object.ENABLED));
                }
            }
        }
    }
    AddRoot(TreeNodeKind::Before, "Before", 0, TextIcon(model.SCRIPTBEFORE));
    AddRoot(TreeNodeKind::After, "After", 0, TextIcon(model.SCRIPTAFTER));
}

// Gives the first root of the kind, which is enough for kinds that occur once; TextObjectType
// roots can be several and need Find with an id.
TextObjectNode* TextObjectTree::Root(TreeNodeKind kind) const {
    for (const auto& root : roots_) {
        if (root->kind == kind) {
            return root.get();
        }
    }
    return nullptr;
}

TextObjectNode* TextObjectTree::Find(TreeNodeKind kind, int32_t id) const {
    std::vector<TextObjectNode*> pending;
    for (const auto& root : roots_) {
        pending.push_back(root.get());
    }
    while (!pending.empty()) {
        TextObjectNode* node = pending.back();
        pending.pop_back();
        // The kind has to match as well as the id, since an entity's id occurs on both its
        // EntityText and its Entity node.
        if (node->kind == kind && node->id == id) {
            return node;
        }
        for (const auto& child : node->children) {
            pending.push_back(child.get());
        }
    }
    return nullptr;
}

void TextObjectTree::Remove(TextObjectNode& node) {
    // Erasing the owning pointer destroys the node with all its children, so the caller's
    // reference is dead on return.
    auto& siblings = node.parent != nullptr ? node.parent->children : roots_;
    std::erase_if(siblings, [&node](const auto& sibling) { return sibling.get() == &node; });
}

void TextObjectTree::Swap(TextObjectNode& a, TextObjectNode& b) {
    auto& siblings = a.parent->children;
    // Both nodes must be children of the same parent. The two indexes are worked out before the
    // swap, and only the owning pointers change places, so a selected node stays valid.
    std::swap(siblings[static_cast<size_t>(a.Index())], siblings[static_cast<size_t>(b.Index())]);
}

}  // namespace zentaro
