#pragma once

#include <cstdint>
#include <string>

namespace zentaro {

class tgraphcontext;
class tgraph_entita;

// One attribute row of an entity box. It keeps copies of the texts it shows, so that a row never
// reaches an attribute the model dropped after the rows were built; the attribute is found again
// by its ID.
struct TGraph_Atribut {
    enum Kind : uint8_t { kPrimaryKey = 0, kForeignKey = 1, kPrimaryForeignKey = 2, kOther = 3 };

    int32_t attributeId = 0;
    uint8_t kind = kOther;
    std::string nameWithRole;  // the role name, or the name when there is none
    std::string name;
    std::string roleName;
    std::string columnName;
    std::string displayText;  // the one-column text; empty while columns are aligned
    std::string typeText;
    std::string description;
    bool pk = false;
    bool fk = false;
    bool marks = false;  // NOT NULL or UNIQUE
    bool unique = false;
    bool notNull = false;
    // Where the row lies relative to the entity's top-left corner; set by the layout.
    int32_t x = 0;
    int32_t y = 0;
    int32_t rowHeight = 0;
};

// The rows of the entity's attributes shown at the diagram's display level, and its index names.
void BuildEntityAttributeRows(tgraph_entita& shape);
// BuildEntityAttributeRows for every entity shape of the diagram, in one pass over the model.
void RefreshEntityAttributes(tgraphcontext& context);

// The point (relative to the entity) lies on the row: right of its left edge and strictly
// between its top and bottom.
bool AttributeRowHit(const TGraph_Atribut& row, int32_t x, int32_t y);
const std::string& AttributeRowHint(const TGraph_Atribut& row);
// "role.name" with full role names and a role name; otherwise the name with role.
std::string AttributeDisplayName(const TGraph_Atribut& row, bool fullRoleNames);
// "U" for UNIQUE, then "NN" for NOT NULL.
std::string PhysicalMarker(const TGraph_Atribut& row);

}  // namespace zentaro
