#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class TProjekt;
class TSubmodel;
class Tsubmod_item;

// One line of the visibility list: a relationship placement of the submodel.
struct RelationVisibilityLine {
    Tsubmod_item* item;
    std::string text;  // "name (  parent  -<  child  )"
    bool visible;
};

// The decisions of "Visible relationships in submodel" on the model's own placements: the lines
// sorted by text, "Apply" (enabled by a change of a check mark) writes the marks into the
// placements at once, so Cancel after Apply keeps what was applied.
class RelationVisibility {
public:
    RelationVisibility(TProjekt& project, const TSubmodel& submodel);

    const std::vector<RelationVisibilityLine>& Lines() const { return lines_; }
    void SetVisible(size_t line, bool visible);
    bool CanApply() const { return pending_; }
    // Writes every mark; Changed (a mark that differed from its placement's) tells the caller to
    // rebuild the diagram.
    void Apply();
    bool Changed() const { return changed_; }

private:
    std::vector<RelationVisibilityLine> lines_;
    bool pending_ = false;
    bool changed_ = false;
};

}  // namespace zentaro
