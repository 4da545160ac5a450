#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentaro {

class DefinitionStore;
class TProjekt;
class TTemplate;
class TUserEdit;

// A node of the export dialog's tree: a group, or a template or user editor whose check box is its
// Selected flag.
struct ExportNode {
    std::string text;
    std::string category;  // second column: the category of built-in and database templates
    TTemplate* templ = nullptr;
    TUserEdit* editor = nullptr;
    std::vector<std::unique_ptr<ExportNode>> children;

    bool HoldsObject() const { return templ != nullptr || editor != nullptr; }
    bool Selected() const;
    void SetSelected(bool selected) const;
};

// The roots: "Templates" with a node per category (built-in groups in expert mode, the user's
// system and database templates, the model's level-4 templates), then "Model editors", in expert
// mode "Database system editors", and "Database editors". Groups without anything to tick are
// left out below the category nodes.
std::vector<std::unique_ptr<ExportNode>> BuildExportTree(const DefinitionStore& definitions, const TProjekt& model,
                                                         bool expert);

// Calls visit for every node that holds a template or an editor.
void ForEachObjectNode(const std::vector<std::unique_ptr<ExportNode>>& roots,
                       const std::function<void(const ExportNode&)>& visit);

}  // namespace zentaro
