#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zentaro {

class TTemplate;
class TemplateLists;

// A node of the templates editor's tree: a category, a level group within it, an entity under an
// "Entity templates" group, or a template.
struct TemplateNode {
    enum class Kind { Category, Group, Entity, Template };

    Kind kind = Kind::Category;
    std::string text;
    // Category and group nodes: their category, kOtherCategories for the extra top node; groups:
    // their level. Entity and template nodes take both from their group.
    int category = 0;
    int level = -1;
    int32_t entityId = 0;
    TTemplate* templ = nullptr;

    TemplateNode* parent = nullptr;
    std::vector<std::unique_ptr<TemplateNode>> children;

    int Index() const;
    TemplateNode* PreviousSibling() const;
    TemplateNode* NextSibling() const;
};

// The tree of every template the editor reaches: for each category 0..9 a top node with six level
// groups; level-5 templates sit under their entity's node in their category's "Entity templates"
// group. Templates whose category lies outside 0..9 go under one more top node, "Other
// categories", which is there only when such templates are.
class TemplateTree {
public:
    static constexpr int kOtherCategories = -1;
    static constexpr int kLevels = 6;
    static constexpr int kCategories = 10;

    // Places templates by the list they are in (the model's by LEVEL 4 or 5).
    void Build(const TemplateLists& lists);

    const std::vector<std::unique_ptr<TemplateNode>>& Roots() const { return roots_; }
    // The group of that level and category (kOtherCategories for the extra node's); nullptr when
    // there is none.
    TemplateNode* Group(int level, int category) const;
    // The entity's node in the "Entity templates" group of that category.
    TemplateNode* EntityNode(int category, int32_t entityId) const;
    TemplateNode* NodeOf(const TTemplate* templ) const;

    // A template node appended under the parent: its display name and the parent's level and
    // category.
    TemplateNode& AddTemplateNode(TemplateNode& parent, TTemplate& templ);
    void Remove(TemplateNode& node);
    // Moves the node to the end of the new parent's children.
    void MoveTo(TemplateNode& node, TemplateNode& newParent);
    // Exchanges two siblings.
    void Swap(TemplateNode& a, TemplateNode& b);
    // The group the node lies in (itself for a group); nullptr for a category node.
    static TemplateNode* GroupOf(const TemplateNode& node);

private:
    TemplateNode& AddCategory(int category, const std::string& text);
    TemplateNode& Place(TTemplate& templ, int level, const TemplateLists& lists);

    std::vector<std::unique_ptr<TemplateNode>> roots_;
    std::array<std::array<TemplateNode*, kCategories + 1>, kLevels> groups_{};  // last column: other
};

}  // namespace zentaro
