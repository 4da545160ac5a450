#include "versions/comparison/ComparisonTree.h"

#include "model/objects/TTextObjectType.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "versions/compare/ChangeItems.h"
#include "versions/compare/PermissionChanges.h"
#include "versions/compare/TProjZmenaEntita.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro {

namespace {

CompareNode ItemNode(const TProjZmenaPredek& item) {
    CompareNode node;
    node.kind = CompareNode::Kind::Item;
    node.text = item.GetName();
    node.picture = PictureOf(item);
    node.colour = ColourOf(item);
    node.item = &item;
    return node;
}

CompareNode ListNode(CompareNode::Kind kind, std::string text, ComparePicture picture, const TCompareList& list) {
    CompareNode node;
    node.kind = kind;
    node.text = std::move(text);
    node.picture = picture;
    node.list = &list;
    return node;
}

// The changed pairs of the list (of one text-object type when type is not 0) as item nodes.
void AddChangedItems(CompareNode& parent, const TCompareList& list, int32_t textObjectType = 0) {
    for (const TProjZmenaPredek* item : list) {
        if (textObjectType != 0 &&
            static_cast<const TProjZmenaTextObject*>(item)->GetTextObjectType() != textObjectType) {
            continue;
        }
        if (item->IsChanged()) {
            parent.children.push_back(ItemNode(*item));
        }
    }
}

}  // namespace

ComparePicture PictureOf(const TProjZmenaPredek& item) {
    switch (item.GetChangeType()) {
        case 1:
            return ComparePicture::Added;
        case 2:
            return ComparePicture::Removed;
        case 3:
            return ComparePicture::Changed;
        default:
            return ComparePicture::Root;
    }
}

CompareColour ColourOf(const TProjZmenaPredek& item) {
    switch (item.GetChangeType()) {
        case 1:
            return CompareColour::Added;
        case 2:
            return CompareColour::Removed;
        case 3:
            return CompareColour::Changed;
        default:
            return CompareColour::None;
    }
}

std::string StatusText(const TProjZmenaPredek& item) {
    switch (item.GetChangeType()) {
        case 1:
            return "Added";
        case 2:
            return "Removed";
        case 3:
            return "Changed";
        default:
            return {};
    }
}

std::vector<CompareNode> BuildComparisonTree(const TProjZmeny& changes) {
    using K = CompareNode::Kind;
    std::vector<CompareNode> roots;
    roots.push_back(ListNode(K::Root, "Dictionary", ComparePicture::Dictionary, changes.DictTypes));
    AddChangedItems(roots.back(), changes.DictTypes);

    std::vector<CompareNode> textObjectRoots;
    const ttyp_sady* definition = changes.NewModel != nullptr ? changes.NewModel->TypeSet() : nullptr;
    if (definition != nullptr) {
        for (const TTextObjectType* type : definition->TextObjectTypes.Items()) {
            CompareNode root = ListNode(K::TextObjectRoot, type->NAME, ComparePicture::Root, changes.TextObjects);
            root.textObjectType = type->TEXTOBJECTTYPE;
            AddChangedItems(root, changes.TextObjects, type->TEXTOBJECTTYPE);
            textObjectRoots.push_back(std::move(root));
        }
    }

    CompareNode tables = ListNode(K::Root, "Tables", ComparePicture::Root, changes.Entities);
    for (const TProjZmenaPredek* item : changes.Entities) {
        if (!item->IsChanged()) {
            continue;
        }
        CompareNode entity = ItemNode(*item);
        const auto& pair = static_cast<const TProjZmenaEntita&>(*item);
        const std::pair<const char*, const TCompareList*> parts[] = {
            {"Attributes", &pair.Attributes}, {"Indexes", &pair.Indexes}, {"Alternate Keys", &pair.AlterKeys}};
        for (const auto& [text, list] : parts) {
            if (AnyChanged(*list)) {
                CompareNode part = ListNode(K::PartList, text, ComparePicture::PartList, *list);
                AddChangedItems(part, *list);
                entity.children.push_back(std::move(part));
            }
        }
        tables.children.push_back(std::move(entity));
    }
    roots.push_back(std::move(tables));
    for (const auto& [text, list] : {std::pair<const char*, const TCompareList*>{"Triggers", &changes.Triggers},
                                     {"Procedures", &changes.Procedures},
                                     {"Views", &changes.Views}}) {
        roots.push_back(ListNode(K::Root, text, ComparePicture::Root, *list));
        AddChangedItems(roots.back(), *list);
    }
    // The text-object type roots follow the fixed five.
    for (CompareNode& root : textObjectRoots) {
        roots.push_back(std::move(root));
    }
    if (!PermissionChanges(changes).empty()) {
        CompareNode permissions;
        permissions.kind = K::Permissions;
        permissions.text = "Permissions";
        permissions.colour = CompareColour::Changed;
        roots.push_back(std::move(permissions));
    }
    return roots;
}

}  // namespace zentaro
