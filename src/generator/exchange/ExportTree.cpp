/*
 * Builds the tree of the export dialog from the definitions and the model, and walks it. Group
 * nodes carry text, while object nodes also point at a template or user editor that its own list
 * keeps owning. Ticking a node therefore changes the object itself, and the tree must not be used
 * once a listed object is gone. BuildExportTree creates the nodes through the helpers, and
 * ForEachObjectNode later reaches the tickable ones at any depth.
 */
#include "generator/exchange/ExportTree.h"

#include "model/common/DisplayTables.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

// A group node reads as not selected, whatever its children say.
bool ExportNode::Selected() const {
    return templ != nullptr ? templ->Selected : editor != nullptr && editor->Selected;
}

// Does nothing on a group. It can be const because the flag belongs to the object pointed at, not
// to the node.
void ExportNode::SetSelected(bool selected) const {
    if (templ != nullptr) {
        templ->Selected = selected;
    } else if (editor != nullptr) {
        editor->Selected = selected;
    }
}

namespace {

// The reference returned stays valid while parent gets more children, since the vector moves the
// owning pointers and not the nodes.
ExportNode& AddNode(ExportNode& parent, std::string text) {
    parent.children.push_back(std::make_unique<ExportNode>());
    parent.children.back()->text = std::move(text);
    return *parent.children.back();
}

// The list's templates of the category under a new group node; none: no node.
void AddTemplates(ExportNode& parent, const std::string& text, const TTemplateList& list, int category,
                  bool withCategory, bool level4Only = false) {
    ExportNode* group = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        TTemplate* t = list.GetItem(i);
        // level4Only keeps templates of other levels that sit in the same list out of the tree.
        if (t->CATEGORY != category || (level4Only && t->LEVEL != TTemplate::kModel)) {
            continue;
        }
        // The group is made at the first match, so a category without matches adds nothing to
        // parent.
        if (group == nullptr) {
            group = &AddNode(parent, text);
        }
        ExportNode& node = AddNode(*group, t->NAME);
        node.templ = t;
        if (withCategory) {
            node.category = std::string(TemplateCategoryName(category));
        }
    }
}

// A node per definition of the list that has templates of the category.
void AddDefinitionTemplates(ExportNode& parent, const std::string& text, const tlist_sady_predek& list, int category,
                            bool withCategory) {
    ExportNode* group = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        const auto& definition = static_cast<const TTyp_sady_predek&>(*list.TListCleared::GetItem(i));
        // Tested before the outer group is made; AddTemplates could leave out the definition's own
        // node, but the group around it would stay behind empty.
        if (definition.Templates.CountInCategory(static_cast<uint8_t>(category)) == 0) {
            continue;
        }
        if (group == nullptr) {
            group = &AddNode(parent, text);
        }
        AddTemplates(*group, definition.NAME, definition.Templates, category, withCategory);
    }
}

void AddEditors(ExportNode& parent, const TList_UserEdit& list) {
    for (int i = 0; i < list.Count(); ++i) {
        AddNode(parent, list.GetItem(i)->NAME).editor = list.GetItem(i);
    }
}

// The root is returned even when no definition has editors; just the definition nodes below it are
// left out.
std::unique_ptr<ExportNode> DefinitionEditors(const std::string& text, const tlist_sady_predek& list) {
    auto root = std::make_unique<ExportNode>();
    root->text = text;
    for (int i = 0; i < list.Count(); ++i) {
        const auto& definition = static_cast<const TTyp_sady_predek&>(*list.TListCleared::GetItem(i));
        if (definition.UserEdits.Count() > 0) {
            AddEditors(AddNode(*root, definition.NAME), definition.UserEdits);
        }
    }
    return root;
}

}  // namespace

// Every category gets its node, filled or not, and the groups below it appear in the order of the
// calls here. Editors have no category, so they form roots of their own. Outside expert mode there
// are three roots, in expert mode four.
std::vector<std::unique_ptr<ExportNode>> BuildExportTree(const DefinitionStore& definitions, const TProjekt& model,
                                                         bool expert) {
    std::vector<std::unique_ptr<ExportNode>> roots;
    auto templates = std::make_unique<ExportNode>();
    templates->text = "Templates";
    for (int category = 0; category < kTemplateCategoryCount; ++category) {
        ExportNode& node = AddNode(*templates, std::string(TemplateCategoryName(category)));
        if (expert) {
            // The last argument fills the second column. It is set for the built-in groups and
            // left off for the user's and the model's.
            AddTemplates(node, "System templates", definitions.TypeSets.SystemTemplates, category, true);
            AddDefinitionTemplates(node, "Database templates", definitions.TypeSets, category, true);
        }
        AddTemplates(node, "User-defined system templates", definitions.CustomTypeSets.SystemTemplates, category,
                     false);
        AddDefinitionTemplates(node, "User-defined database templates", definitions.CustomTypeSets, category, false);
        AddTemplates(node, "Model templates", model.ModelTemplates, category, false, true);
    }
    roots.push_back(std::move(templates));
    auto modelEditors = std::make_unique<ExportNode>();
    modelEditors->text = "Model editors";
    AddEditors(*modelEditors, model.UserEditors);
    roots.push_back(std::move(modelEditors));
    if (expert) {
        roots.push_back(DefinitionEditors("Database system editors", definitions.TypeSets));
    }
    roots.push_back(DefinitionEditors("Database editors", definitions.CustomTypeSets));
    return roots;
}

namespace {

// Depth first, a node before its children, which is the order the tree shows.
void VisitObjects(const ExportNode& node, const std::function<void(const ExportNode&)>& visit) {
    if (node.HoldsObject()) {
        visit(node);
    }
    for (const auto& child : node.children) {
        VisitObjects(*child, visit);
    }
}

}  // namespace

void ForEachObjectNode(const std::vector<std::unique_ptr<ExportNode>>& roots,
                       const std::function<void(const ExportNode&)>& visit) {
    for (const auto& root : roots) {
        VisitObjects(*root, visit);
    }
}

}  // namespace zentaro
