#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {

class TProjekt;

// A node of the text objects editor's tree. Objects are named by kind and ID, never by pointer,
// so a node outlives nothing it shows.
struct TextObjectNode {
    enum class Kind : uint8_t {
        Others,        // the entities' own texts
        UserTriggers,  // the entities with their triggers
        Procedures,    // every procedure, bound to an entity or not
        Views,
        Triggers,        // the triggers bound to no entity
        TextObjectType,  // id: the type's TEXTOBJECTTYPE
        Before,          // the model's script before
        After,           // and after
        EntityText,      // an entity under "Others" (its USERTRIGGER); id: the entity's ID
        Entity,          // an entity under "User triggers"; id: the entity's ID
        CodeObject,      // a trigger, procedure or view; id: its ID
        TextObject,      // id: its ID
    };

    Kind kind = Kind::Others;
    int32_t id = 0;
    std::string caption;
    int icon = 0;
    TextObjectNode* parent = nullptr;
    std::vector<std::unique_ptr<TextObjectNode>> children;

    // Nodes whose text the memo edits.
    bool HoldsText() const;
    // Trigger, procedure, view or text object: named, enabled or not, movable.
    bool IsObject() const { return kind == Kind::CodeObject || kind == Kind::TextObject; }
    int Index() const;
    TextObjectNode* PreviousSibling() const;
    TextObjectNode* NextSibling() const;
};

// Icon indexes of the tree's image list.
inline constexpr int kGroupIcon = 0;
inline constexpr int kPendingEditIcon = 3;
inline constexpr int kEntityIcon = 6;
// 1 for a text with content, 4 for a blank one; 2 and 5 when disabled.
int TextIcon(const StringList& text, bool enabled = true);

// The tree of the model's hand-written SQL: "Others" and "User triggers" with one node per
// entity sorted by name, "Procedures", "Views", "Triggers" (only while a trigger is bound to no
// entity), one root per text-object type of the target database's definition, "Before" and
// "After". Objects within a group keep the order of the model's lists.
class TextObjectTree {
public:
    void Build(const TProjekt& model);

    const std::vector<std::unique_ptr<TextObjectNode>>& Roots() const { return roots_; }
    // The root of that kind (the first for TextObjectType); nullptr when there is none.
    TextObjectNode* Root(TextObjectNode::Kind kind) const;
    // The node that shows the object (CodeObject, TextObject or an entity of either group).
    TextObjectNode* Find(TextObjectNode::Kind kind, int32_t id) const;

    TextObjectNode& Append(TextObjectNode& parent, TextObjectNode::Kind kind, int32_t id, std::string caption,
                           int icon);
    void Remove(TextObjectNode& node);
    // Exchanges two siblings.
    void Swap(TextObjectNode& a, TextObjectNode& b);

private:
    TextObjectNode& AddRoot(TextObjectNode::Kind kind, std::string caption, int32_t id = 0, int icon = kGroupIcon);

    std::vector<std::unique_ptr<TextObjectNode>> roots_;
};

}  // namespace zentaro
