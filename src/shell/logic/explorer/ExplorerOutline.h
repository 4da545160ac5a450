#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project/projekt/ModelStamp.h"

namespace zentaro {

class ColumnLists;
class TBase;
class TProjekt;

// The explorer's tree (as BuildExplorerTree gives it whole) made as far as it is looked at: a
// node's children are made when they are first counted, its text when it is first read, and each
// is kept from then on. Nodes stay where they are until the outline is dropped.
//
// The outline reads the model only while the model's lists and change count are as they were when
// it was made; after any change it answers only what it already made (other texts are empty and
// unmade nodes have no children), so that a model object deleted meanwhile is never read.
class ExplorerOutline {
public:
    enum class Kind : uint8_t {
        Project,
        Properties,
        Property,
        Dictionary,
        DictType,
        DictTypeAttribute,
        Entities,
        Entity,
        EntityAttributes,
        EntityAttribute,
        EntityIndexes,
        EntityIndex,
        EntityRelations,
        ParentRelations,
        ChildRelations,
        Relation,
        Attributes,
        Attribute,
        Indexes,
        Index,
        Relations,
    };

    class Node {
    public:
        Kind NodeKind() const { return kind_; }
        const Node* Parent() const { return parent_; }
        int Row() const { return row_; }

    private:
        friend class ExplorerOutline;
        Node(Kind kind, TBase* object, const Node* parent, int row)
            : kind_(kind), row_(row), parent_(parent), object_(object) {}

        Kind kind_;
        bool made_ = false;
        bool described_ = false;  // text_ and image_ are made
        int row_;
        const Node* parent_;
        // The node's model object; for an entity's groups the entity.
        TBase* object_;
        std::vector<Node> children_;
        std::string text_;
        int image_ = -1;
    };

    explicit ExplorerOutline(const TProjekt& model);
    ~ExplorerOutline();
    ExplorerOutline(const ExplorerOutline&) = delete;
    ExplorerOutline& operator=(const ExplorerOutline&) = delete;

    // The root "Project".
    const Node& Root() const { return root_; }
    int ChildCount(const Node& node) const;
    // Whether ChildCount(node) is above 0, answered for the model's lists and an entity's groups
    // without making their children.
    bool HasChildren(const Node& node) const;
    // row within 0 .. ChildCount(node) - 1.
    const Node& Child(const Node& node, int row) const;
    const std::string& Text(const Node& node) const;
    // An ExplorerImage, read with the text.
    int Image(const Node& node) const;
    // The model object the node stands for; nullptr for group and property nodes.
    TBase* Object(const Node& node) const;
    // The model is as the outline found it.
    bool Current() const;

private:
    struct Parts;
    void Make(Node& node) const;
    void Describe(Node& node) const;
    Parts& Groups() const;

    const TProjekt& model_;
    ModelStamp stamp_;
    mutable Node root_;
    mutable std::unique_ptr<Parts> parts_;
    mutable std::unique_ptr<ColumnLists> columnLists_;
};

}  // namespace zentaro
