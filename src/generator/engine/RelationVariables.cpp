#include <algorithm>
#include <utility>

#include "generator/engine/NameList.h"
#include "generator/engine/TemplateVariables.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// Relationship key types.
constexpr uint8_t kPrimaryKey = 0;
constexpr uint8_t kUniqueAttribute = 1;
constexpr uint8_t kAlternateKey = 2;

std::string ColumnNames(const std::vector<TAtribut*>& columns) {
    StringList names;
    for (const TAtribut* column : columns) {
        names.push_back(column->COLNAME);
    }
    return JoinNames(names, ",");
}

// The parent key the relationship refers to, in key order.
std::vector<TAtribut*> ParentKeyColumns(const TRelace& relation, const ModelIndex& index) {
    std::vector<TAtribut*> columns;
    switch (relation.KEYTYPE) {
        case kPrimaryKey:
            for (TAtribut* attribute : index.AttributesOf(relation.PARENTENTITYID)) {
                if (attribute->PK) {
                    columns.push_back(attribute);
                }
            }
            break;
        case kUniqueAttribute:
            if (TAtribut* attribute = index.Attribute(relation.ATTRIBUTEKEYID)) {
                columns.push_back(attribute);
            }
            break;
        case kAlternateKey:
            for (const TAlterKeyItem* item : index.ItemsOfAlterKey(relation.ATTRIBUTEKEYID)) {
                if (TAtribut* attribute = index.Attribute(item->ATTRIBUTEID)) {
                    columns.push_back(attribute);
                }
            }
            break;
        default:
            break;
    }
    return columns;
}

}  // namespace

void TemplateVariables::SetRelationshipIntegrityFlags(TRelace& relation) {
    values.actions = {relation.PARENTUPDATEINTEGRITY, relation.PARENTDELETEINTEGRITY, relation.CHILDINSERTINTEGRITY,
                      relation.CHILDUPDATEINTEGRITY};
    values.referential = ReferentialStateOf(relation, options);
}

void TemplateVariables::SetRelationshipVariables(TRelace& relation) {
    const ModelIndex& index = Index();
    context.relation.Set(&relation);
    context.parentTable.Set(index.Entity(relation.PARENTENTITYID));
    context.childTable.Set(index.Entity(relation.CHILDENTITYID));
    values.CARDINALITY = relation.CARDINALITYNVALUE;
    values.RELNAME = relation.NAME;
    values.PARENTTABLENAME = context.parentTable.IsSet() ? context.parentTable.Get()->TABLENAME : std::string();
    values.CHILDTABLENAME = context.childTable.IsSet() ? context.childTable.Get()->TABLENAME : std::string();
    values.FRELNAME = MakeConstraintName(
        ReplaceTextPairs(relation.FKCONSTRAINT, {"%parenttablename%", values.PARENTTABLENAME, "%childtablename%",
                                                 values.CHILDTABLENAME, "%relname%", values.RELNAME}));
    values.RELDESCRIPTION = relation.DESCRIPTION;

    // The child columns in the order of the parent key: each parent column takes the first child
    // column from its position on that refers to it. A child with fewer columns than the key
    // (migrated in part) pairs what it has.
    const std::vector<TAtribut*> parent = ParentKeyColumns(relation, index);
    std::vector<TAtribut*> child;
    for (TAtribut* attribute : index.AttributesOf(relation.CHILDENTITYID)) {
        if (attribute->ReferencesRelation(relation.ID)) {
            child.push_back(attribute);
        }
    }
    for (size_t i = 0; i < std::min(parent.size(), child.size()); ++i) {
        const auto partner = std::find_if(child.begin() + static_cast<ptrdiff_t>(i), child.end(),
                                          [&](const TAtribut* c) { return c->ReferencesAttribute(parent[i]->ID); });
        if (partner != child.end()) {
            std::iter_swap(child.begin() + static_cast<ptrdiff_t>(i), partner);
        }
    }
    values.PARENTKEYS = ColumnNames(parent);
    values.CHILDKEYS = ColumnNames(child);
}

}  // namespace zentaro
