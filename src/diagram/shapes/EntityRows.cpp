/*
 * Turns the model's attributes and indexes into the rows and index names that an entity box
 * displays. One path fills a single shape by scanning the project's lists. The other numbers the
 * entities shown on a diagram, sorts attributes and indexes into those groups once, and then
 * serves each shape from its group. Both paths end in FillRows, which copies the texts into rows
 * and hands them to the shape. The functions at the end work on a finished row alone and never go
 * back to the model.
 */
#include "diagram/shapes/EntityRows.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/shapes/tgraph_entita.h"
#include "model/lists/IdTable.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"

namespace zentaro {

namespace {

// A level outside the three named cases shows every attribute, so a level cast from a stored
// number still gives a result.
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

// The suffix brings its own leading blank, so it can be appended directly; an attribute in no key
// gets an empty text.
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
    // The dictionary name needs both a dictionary ID above 0 and the view flag; otherwise the type
    // is formatted from the attribute itself.
    row.typeText = attribute.DICTTYPEID > 0 && s.On(ViewFlag::DictionaryTypes)
                       ? view.project.GetDictName(attribute.DICTTYPEID)
                       : view.project.FormatAttributeType(attribute);
    row.pk = attribute.PK;
    row.fk = attribute.IsForeignKey();
    row.unique = attribute.UNIQUE;
    row.notNull = attribute.NOTNULL;
    row.marks = attribute.NOTNULL || attribute.UNIQUE;
    row.kind = KindOf(row.pk, row.fk);
    // The flags and texts above must be set by now, because AttributeDisplayName and
    // PhysicalMarker read the row, not the attribute. With aligned columns displayText stays
    // empty.
    if (!s.On(ViewFlag::AlignInColumns)) {
        row.displayText = AttributeDisplayName(row, s.On(ViewFlag::FullRoleNames));
        if (s.On(ViewFlag::PhysicalView)) {
            // Replaces the logical name composed above. A unique, NOT NULL primary key column CODE
            // of type INTEGER becomes "CODE INTEGER UNN", and the suffix makes it "CODE INTEGER
            // UNN (PK)".
            row.displayText = row.columnName + " " + row.typeText + " " + PhysicalMarker(row);
        }
        row.displayText += KeySuffix(row.kind);
    }
    return row;
}

// The entity's rows from its shown attributes and its index names from its indexes, both in model
// order.
void FillRows(tgraph_entita& shape, std::span<const TAtribut* const> attributes, StringList indexNames) {
    const ErdView& view = shape.View();
    // Without an entity the title is left untouched, while the rows and index names are still
    // replaced.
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

// The distinct entities of the shapes, numbered in the shapes' order.
class EntityGroups {
public:
    // Shapes showing entities 7, 3 and 7 get the groups 0, 1 and 0, and Count() is 2. The list
    // must not be empty, since the lowest and highest shapes are dereferenced to give the table
    // its ID range.
    explicit EntityGroups(const std::vector<tgraph_entita*>& shapes) {
        const auto [lowest, highest] = std::minmax_element(
            shapes.begin(), shapes.end(), [](const auto* a, const auto* b) { return a->EntityId() < b->EntityId(); });
        groupOf_.Reserve((*lowest)->EntityId(), (*highest)->EntityId(), shapes.size());
        shapeGroups_.reserve(shapes.size());
        for (const tgraph_entita* shape : shapes) {
            int32_t group = groupOf_.Find(shape->EntityId());
            // Only the first shape of an entity opens a group; later shapes of the same entity
            // find it and reuse its number.
            if (group == kNone) {
                group = count_++;
                groupOf_.Add(shape->EntityId(), group);
            }
            shapeGroups_.push_back(group);
        }
    }
    int32_t Count() const { return count_; }
    int32_t OfShape(size_t shape) const { return shapeGroups_[shape]; }
    // kNone for an entity no shape shows.
    int32_t OfEntity(int32_t entityId) const { return groupOf_.Find(entityId); }

    static constexpr int32_t kNone = -1;

private:
    IdTable<int32_t, kNone> groupOf_;
    // Runs parallel to the shapes passed to the constructor, so OfShape takes an index into that
    // same list.
    std::vector<int32_t> shapeGroups_;
    int32_t count_ = 0;
};

// The items that pass the filter, by their entity's group and in list order within a group.
template <class T>
class GroupedItems {
public:
    // A counting sort: count per group, sum the counts to start positions, then place the items.
    // For items of groups 1, 0, 1 the counts make starts_ {0, 1, 2}, the sums make it {0, 1, 3},
    // and items_ ends up as the second, first and third item.
    template <class List, class Filter>
    GroupedItems(const EntityGroups& groups, const List& list, const Filter& keep)
        : starts_(static_cast<size_t>(groups.Count()) + 1, 0) {
        const auto count = static_cast<size_t>(list.Count());
        // Remembers each item's group, so the filter and the lookup run once per item. kNone
        // stands both for an item the filter rejects and for one whose entity no shape shows.
        std::vector<int32_t> itemGroups(count, EntityGroups::kNone);
        for (size_t i = 0; i < count; ++i) {
            const T& item = *list.GetItem(static_cast<int>(i));
            if (keep(item)) {
                itemGroups[i] = groups.OfEntity(item.ENTITYID);
                if (itemGroups[i] != EntityGroups::kNone) {
                    // Counted one slot higher than the group, so that after summing, starts_[g] is
                    // the group's first position and starts_[g + 1] its end.
                    ++starts_[static_cast<size_t>(itemGroups[i]) + 1];
                }
            }
        }
        for (size_t g = 1; g < starts_.size(); ++g) {
            starts_[g] += starts_[g - 1];
        }
        items_.resize(starts_.back());
        // The write position of each group, copied so that starts_ stays intact for Of(). Walking
        // the list forwards again is what keeps list order within a group.
        std::vector<size_t> next(starts_.begin(), starts_.end() - 1);
        for (size_t i = 0; i < count; ++i) {
            if (itemGroups[i] != EntityGroups::kNone) {
                items_[next[static_cast<size_t>(itemGroups[i])]++] = list.GetItem(static_cast<int>(i));
            }
        }
    }
    // The span points into items_ and is valid only while this object lives. The group must lie
    // from 0 to Count() - 1, so kNone must not be passed; a group without items gives an empty
    // span.
    std::span<const T* const> Of(int32_t group) const {
        const auto g = static_cast<size_t>(group);
        return {items_.data() + starts_[g], starts_[g + 1] - starts_[g]};
    }

private:
    std::vector<size_t> starts_;
    std::vector<const T*> items_;
};

}  // namespace

// Walks both whole lists for one shape, so RefreshEntityAttributes suits a full diagram better.
// The display level filters attributes only; index names are taken at every level.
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
    // Both front() and the EntityGroups constructor need at least one shape.
    if (shapes.empty()) {
        return;
    }
    // The shapes of one diagram share their model and view: the rows they show and the index names
    // are grouped by entity once, each group in model order.
    const ErdView& view = shapes.front()->View();
    const TProjekt& project = view.project;
    const EntityGroups groups(shapes);
    const auto shown = [&view](const TAtribut& attribute) { return IsShown(attribute, view.settings.displayLevel); };
    const GroupedItems<TAtribut> attributes(groups, project.Attributes, shown);
    const GroupedItems<TIndex> indexes(groups, project.Indexes, [](const TIndex&) { return true; });
    // Shapes of the same entity read the same group, but each gets its own copies of the rows and
    // index names.
    for (size_t s = 0; s < shapes.size(); ++s) {
        const int32_t group = groups.OfShape(s);
        StringList indexNames;
        indexNames.reserve(indexes.Of(group).size());
        for (const TIndex* index : indexes.Of(group)) {
            indexNames.push_back(index->NAME);
        }
        FillRows(*shapes[s], attributes.Of(group), std::move(indexNames));
    }
}

// There is no right limit. A row at y 20 with height 16 is hit from 21 to 35, so a point on the
// border shared by two touching rows belongs to neither.
bool AttributeRowHit(const TGraph_Atribut& row, int32_t x, int32_t y) {
    return row.x < x && row.y < y && y < row.y + row.rowHeight;
}

// Refers into the row, so the result must not outlive it.
const std::string& AttributeRowHint(const TGraph_Atribut& row) {
    return row.description;
}

std::string AttributeDisplayName(const TGraph_Atribut& row, bool fullRoleNames) {
    // With role name "Buyer" and name "ID" this gives "Buyer.ID"; a blank role name falls through
    // to nameWithRole, so no text starts with a bare dot.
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
