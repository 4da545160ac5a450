#include "diagram/shapes/EntityRows.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/tgraph_entita.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"

namespace zentaro {

namespace {

bool IsShown(const TAtribut& attribute, DisplayLevel displayLevel) {
    switch (displayLevel) {
        case DisplayLevel::Entities:
            return false;
        case DisplayLevel::PrimaryKeys:
            return attribute.PK;
        case DisplayLevel::AllKeys:
            return attribute.PK || attribute.IsForeignKey();
        default:
            return true;
    }
}

uint8_t KindOf(bool pk, bool fk) {
    if (pk) {
        return fk ? TGraph_Atribut::kPrimaryForeignKey : TGraph_Atribut::kPrimaryKey;
    }
    return fk ? TGraph_Atribut::kForeignKey : TGraph_Atribut::kOther;
}

const char* KeySuffix(uint8_t kind) {
    switch (kind) {
        case TGraph_Atribut::kPrimaryForeignKey:
            return " (PFK)";
        case TGraph_Atribut::kPrimaryKey:
            return " (PK)";
        case TGraph_Atribut::kForeignKey:
            return " (FK)";
        default:
            return "";
    }
}

TGraph_Atribut MakeRow(const TAtribut& attribute, const ErdView& view) {
    const ErdViewSettings& s = view.settings;
    TGraph_Atribut row;
    row.attributeId = attribute.ID;
    row.nameWithRole = attribute.GetRoleNameOrName();
    row.name = attribute.NAME;
    row.roleName = attribute.ROLENAME;
    row.columnName = attribute.COLNAME;
    row.description = attribute.DESCRIPTION;
    row.typeText = attribute.DICTTYPEID > 0 && s.On(ViewFlag::DictionaryTypes)
                       ? view.project.GetDictName(attribute.DICTTYPEID)
                       : view.project.FormatAttributeType(attribute);
    row.pk = attribute.PK;
    row.fk = attribute.IsForeignKey();
    row.unique = attribute.UNIQUE;
    row.notNull = attribute.NOTNULL;
    row.marks = attribute.NOTNULL || attribute.UNIQUE;
    row.kind = KindOf(row.pk, row.fk);
    if (!s.On(ViewFlag::AlignInColumns)) {
        row.displayText = AttributeDisplayName(row, s.On(ViewFlag::FullRoleNames));
        if (s.On(ViewFlag::PhysicalView)) {
            row.displayText = row.columnName + " " + row.typeText + " " + PhysicalMarker(row);
        }
        row.displayText += KeySuffix(row.kind);
    }
    return row;
}

// The entity's rows from its shown attributes and its index names from its indexes, both in model
// order.
void FillRows(tgraph_entita& shape, const std::vector<const TAtribut*>& attributes, StringList indexNames) {
    const ErdView& view = shape.View();
    if (const TEntita* entity = shape.Entity()) {
        shape.SetTitle(view.settings.On(ViewFlag::PhysicalView) ? entity->TABLENAME : entity->NAME);
    }
    std::vector<TGraph_Atribut> rows;
    rows.reserve(attributes.size());
    for (const TAtribut* attribute : attributes) {
        rows.push_back(MakeRow(*attribute, view));
    }
    shape.SetRows(std::move(rows), std::move(indexNames));
}

}  // namespace

void BuildEntityAttributeRows(tgraph_entita& shape) {
    const ErdView& view = shape.View();
    TProjekt& project = view.project;
    std::vector<const TAtribut*> attributes;
    for (const TAtribut* attribute : project.Attributes.Items()) {
        if (attribute->ENTITYID == shape.EntityId() && IsShown(*attribute, view.settings.displayLevel)) {
            attributes.push_back(attribute);
        }
    }
    StringList indexNames;
    for (const TIndex* index : project.Indexes.Items()) {
        if (index->ENTITYID == shape.EntityId()) {
            indexNames.push_back(index->NAME);
        }
    }
    FillRows(shape, attributes, std::move(indexNames));
}

void RefreshEntityAttributes(tgraphcontext& context) {
    std::vector<tgraph_entita*> shapes;
    for (TGraph_Base* object : context.Shapes()) {
        if (auto* shape = dynamic_cast<tgraph_entita*>(object)) {
            shapes.push_back(shape);
        }
    }
    if (shapes.empty()) {
        return;
    }
    // The shapes of one diagram share their model and view; group the rows they show by entity once.
    const ErdView& view = shapes.front()->View();
    const TProjekt& project = view.project;
    std::unordered_map<int32_t, std::vector<const TAtribut*>> attributes;
    for (const TAtribut* attribute : project.Attributes.Items()) {
        if (IsShown(*attribute, view.settings.displayLevel)) {
            attributes[attribute->ENTITYID].push_back(attribute);
        }
    }
    std::unordered_map<int32_t, StringList> indexNames;
    for (const TIndex* index : project.Indexes.Items()) {
        indexNames[index->ENTITYID].push_back(index->NAME);
    }
    for (tgraph_entita* shape : shapes) {
        FillRows(*shape, attributes[shape->EntityId()], indexNames[shape->EntityId()]);
    }
}

bool AttributeRowHit(const TGraph_Atribut& row, int32_t x, int32_t y) {
    return row.x < x && row.y < y && y < row.y + row.rowHeight;
}

const std::string& AttributeRowHint(const TGraph_Atribut& row) {
    return row.description;
}

std::string AttributeDisplayName(const TGraph_Atribut& row, bool fullRoleNames) {
    if (fullRoleNames && !IsBlank(row.roleName)) {
        return row.roleName + "." + row.name;
    }
    return row.nameWithRole;
}

std::string PhysicalMarker(const TGraph_Atribut& row) {
    std::string marker;
    if (row.unique) {
        marker += "U";
    }
    if (row.notNull) {
        marker += "NN";
    }
    return marker;
}

}  // namespace zentaro
