/*
 * Builds the model's domains, entities, attributes, primary keys and indexes from the catalogue
 * rows held by the engine. Domains come first because columns look theirs up by name; tables
 * create the entities and their attributes, which the key and index steps then search. Rows are
 * joined by trimmed names, such as a column's fieldSource to a field or a constraint's indexName
 * to its segments. Only ticked tables take part, and names stay as the catalogue has them, since
 * later lookups depend on that.
 */
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/interbase/InterbaseRows.h"
#include "reveng/engines/interbase/InterbaseTypes.h"
#include "reveng/engines/interbase/TRevInterb.h"

namespace zentaro::interbase {

namespace {

// value, after a blank when text is not empty.
template <class Text>
void AppendWord(Text& text, const std::string& value) {
    if (!value.empty()) {
        text = text.empty() ? value : text + " " + value;
    }
}

// The entities are laid out on a grid of six per row, 70 units apart in both directions.
constexpr int32_t kGridStep = 70;
constexpr int32_t kEntitiesPerRow = 6;

}  // namespace

// Fields describes both declared domains and the RDB$ ones the server makes for columns with a
// type of their own. The latter are skipped here and resolved by ConvertColumn.
void tRevInterb::ConvertDomains() {
    for (const Field* field : Rows<Field>(Fields)) {
        if (IsSystemName(field->fieldName)) {
            continue;
        }
        const MappedType type = MapType(*field, field->fieldName);
        TDict_item& domain =
            *Model->DictTypes.AddDictType(field->fieldName, type.dataTypeId, type.length, type.decimal);
        domain.DICTNAME = field->fieldName;
        domain.USERDATATYPE = type.unknownName;
        // For example, CHECK (VALUE > 0) is kept as VALUE > 0.
        domain.CHECK = WithoutEnclosingParentheses(StripKeyword(field->validationSource, "CHECK", true));
        domain.DEFAULT = StripKeyword(field->defaultSource, "DEFAULT", false);
        domain.DESCRIPTION = field->description;
        Log(Format("Domain %s", domain.NAME.c_str()));
        Pump();
        // Not Null and the array bounds are assigned, while character set and collation are
        // appended, so the assignments must stay first. Bounds 5 with a character set UTF8 give
        // [5] Character set UTF8.
        if (field->nullFlag != 0) {
            domain.DEF2 = "Not Null";
        }
        if (!field->bounds.empty()) {
            domain.DEF = "[" + field->bounds + "]";
        }
        const auto [set, collate] = CharacterSetOf(field->characterSetId, field->collationId);
        AppendWord(domain.DEF, set);
        AppendWord(domain.DEF2, collate);
    }
}

// Returns the character set clause first and the collation clause second, either of which may be
// empty. Ids of 0 also stand for NULL, so a pair of zeros yields nothing.
std::pair<std::string, std::string> tRevInterb::CharacterSetOf(int32_t characterSetId, int32_t collationId) const {
    if ((!LoadCollation && !LoadCharacterSet) || (characterSetId == 0 && collationId == 0)) {
        return {};
    }
    // Collation ids are numbered within their character set, so both ids are needed to find the
    // row.
    const Collation* collation = FindCollation(characterSetId, collationId);
    if (collation == nullptr) {
        return {};
    }
    Pump();
    std::pair<std::string, std::string> texts;
    // The database's own character set is left unsaid, as a column gets it without a clause.
    if (LoadCharacterSet && !SameTextTrim(collation->characterSetName, DatabaseCharacterSet)) {
        texts.first = "Character set " + collation->characterSetName;
    }
    if (LoadCollation && collationId != 0) {
        texts.second = "Collate " + collation->collationName;
    }
    return texts;
}

void tRevInterb::ConvertTables() {
    const std::vector<Relation*> tables = Rows<Relation>(Relations);
    for (size_t k = 0; k < tables.size(); ++k) {
        Relation& table = *tables[k];
        // The link is reset for unticked tables too, so none keeps a pointer from an earlier
        // conversion.
        table.entity = nullptr;
        if (!table.selected) {
            continue;
        }
        TEntita& entity = *AddEntity(*Model);
        entity.NAME = table.relationName;
        entity.TABLENAME = entity.NAME;
        entity.PKCONSTRAINT.clear();  // a table read without a key has no key name
        if (!table.description.empty()) {
            entity.DESCRIPTION = SplitCrLfLines(table.description);
        }
        // The place follows from the index among all tables, so unticked ones leave gaps. Each
        // table also sits 5 units lower per index: index 8 is column 3 of row 2, at x = 3 * 70 =
        // 210 and y = 2 * 70 + 40 = 180.
        const auto position = static_cast<int32_t>(k);
        entity.POSITION = {(position % kEntitiesPerRow + 1) * kGridStep,
                           (position / kEntitiesPerRow + 1) * kGridStep + 5 * position};
        table.entity = &entity;
        Log(Format("Entity %s", entity.NAME.c_str()));
        Pump();
        // Attributes are created in the order of the RelationFields rows.
        for (const RelationField* column : Rows<RelationField>(RelationFields)) {
            if (SameTextTrim(column->relationName, table.relationName)) {
                ConvertColumn(*column, entity);
            }
        }
    }
}

// Fills one attribute from the column row and the Fields row its fieldSource names. Type settings
// are made in layers: domain or mapped type first, then default, computed expression and character
// set, each relying on what the earlier ones left.
void tRevInterb::ConvertColumn(const RelationField& column, TEntita& entity) {
    std::unique_ptr<TAtribut> attribute = Model->Attributes.NewTypedItem();
    attribute->ENTITYID = entity.ID;
    attribute->NAME = column.fieldName;
    attribute->COLNAME = attribute->NAME;
    attribute->NOTNULL = column.nullFlag == 1;
    attribute->DESCRIPTION = column.description;
    if (column.identity) {
        Log(Format("%s.%s: identity left out", entity.NAME.c_str(), attribute->NAME.c_str()));
    }
    for (const Field* field : Rows<Field>(Fields)) {
        if (!SameTextTrim(field->fieldName, column.fieldSource)) {
            continue;
        }
        const TDict_item* domain = nullptr;
        // A system-named field is no domain of the model, so its type is written into the
        // attribute itself.
        if (!IsSystemName(field->fieldName)) {
            for (TDict_item* item : Model->DictTypes.Items()) {
                if (SameTextTrim(item->NAME, field->fieldName)) {
                    domain = item;
                }
            }
        }
        if (domain != nullptr) {
            // With a domain the type comes from DICTTYPEID, and the attribute's own type id is 0.
            attribute->DATATYPEID = 0;
            attribute->DICTTYPEID = domain->ID;
            attribute->NOTNULL = attribute->NOTNULL || field->nullFlag == 1;  // the domain's NOT NULL
        } else {
            const MappedType type = MapType(*field, Format("%s.%s", entity.NAME.c_str(), attribute->NAME.c_str()));
            attribute->DATATYPEID = type.dataTypeId;
            attribute->LENGTH = type.length;
            attribute->DECIMAL = type.decimal;
            attribute->USERDATATYPE = type.unknownName;
            if (!field->bounds.empty()) {
                attribute->DEF = "[" + field->bounds + "]";
            }
        }
        attribute->DEFAULT = StripKeyword(column.defaultSource, "DEFAULT", true);
        // A column's own default over its domain's.
        attribute->OVERRIDEDEFAULT = domain != nullptr && !IsBlank(attribute->DEFAULT);
        // This must follow the type assignment, because a computed column replaces the type and
        // size just set with its expression.
        if (!IsBlank(field->computedSource)) {
            attribute->DATATYPEID = kComputed;
            attribute->LENGTH = 0;
            attribute->DECIMAL = 0;
            attribute->USERDATATYPE = Format("Computed by %s ", field->computedSource.c_str());
        }
        // Any text in the domain's DEF or DEF2, be it bounds, Not Null or a character set, keeps
        // the column from adding its own clauses. Otherwise the character set is the field's and
        // the collation the column's.
        const bool domainHasOwn = domain != nullptr && (!IsBlank(domain->DEF) || !IsBlank(domain->DEF2));
        if (!domainHasOwn && attribute->DATATYPEID != kBlob && attribute->DATATYPEID != kComputed) {
            const auto [set, collate] = CharacterSetOf(field->characterSetId, column.collationId);
            AppendWord(attribute->DEF, set);
            AppendWord(attribute->DEF2, collate);
        }
    }
    Model->Attributes.Add(attribute.release());
}

// Follows the chain from constraint to index to segments to attributes, so entities and attributes
// must exist already.
void tRevInterb::ConvertPrimaryKeys() {
    for (const Relation* table : Rows<Relation>(Relations)) {
        if (!table->selected) {
            continue;
        }
        TEntita* entity = FindEntity(table->relationName);
        if (entity == nullptr) {
            continue;
        }
        for (const RelationConstraint* constraint : Rows<RelationConstraint>(RelationConstraints)) {
            if (!SameTextTrim(constraint->relationName, table->relationName) ||
                cp1250::UpperCase(constraint->constraintType) != "PRIMARY KEY") {
                continue;
            }
            // An empty name lets the new database choose one in place of a server-made name.
            entity->PKCONSTRAINT = IsServerMadeName(constraint->constraintName) ? "" : constraint->constraintName;
            for (const IndexSegment* segment : Rows<IndexSegment>(IndexSegments)) {
                if (!SameTextTrim(segment->indexName, constraint->indexName)) {
                    continue;
                }
                if (TAtribut* attribute = FindAttribute(*entity, segment->fieldName)) {
                    // Key columns become NOT NULL whatever their own flag says.
                    attribute->SetPK(true);
                    attribute->NOTNULL = true;
                }
            }
            // A table has at most one primary key, so the search ends here.
            break;
        }
    }
}

void tRevInterb::ConvertIndexes() {
    for (const Index* index : Rows<Index>(Indices)) {
        if (FindSelectedTable(index->relationName) == nullptr) {
            continue;
        }
        // An index that serves a constraint is left out, as it comes into being with the
        // constraint.
        bool ofConstraint = false;
        for (const RelationConstraint* constraint : Rows<RelationConstraint>(RelationConstraints)) {
            ofConstraint = ofConstraint || SameTextTrim(constraint->indexName, index->indexName);
        }
        TEntita* entity = FindEntity(index->relationName);
        if (ofConstraint || entity == nullptr) {
            continue;
        }
        if (index->inactive) {
            Log(Format("Index %s: inactive, made active", index->indexName.c_str()));
        }
        std::unique_ptr<TIndex> item = Model->Indexes.NewTypedItem();
        item->NAME = index->indexName;
        item->ENTITYID = entity->ID;
        item->UNIQUE = index->uniqueFlag == 1;
        item->DESCENDING = index->indexType == 1;
        // COMPUTED BY (UPPER(NAME)) is stored as UPPER(NAME). Such an index has no segments, so
        // the loop below adds no items to it.
        if (!index->expressionSource.empty()) {
            item->STAND = false;
            item->EXPRESSION = WithoutEnclosingParentheses(StripKeyword(index->expressionSource, "COMPUTED BY", true));
        }
        // The reference is taken before release(), after which item is null, and the items below
        // still need the id.
        TIndex& added = *item;
        Model->Indexes.Add(item.release());
        // Ordinals count from 0 in the order of the IndexSegments rows. fieldPosition is not
        // consulted here, so the rows have to arrive in key order.
        uint8_t ordinal = 0;
        for (const IndexSegment* segment : Rows<IndexSegment>(IndexSegments)) {
            if (!SameTextTrim(segment->indexName, index->indexName)) {
                continue;
            }
            for (const TAtribut* attribute : Model->Attributes.Items()) {
                if (attribute->ENTITYID != entity->ID || !SameTextTrim(attribute->NAME, segment->fieldName)) {
                    continue;
                }
                std::unique_ptr<TIndex_item> column = Model->IndexItems.NewTypedItem();
                column->INDEXID = added.ID;
                column->ATTRIBUTEID = attribute->ID;
                column->NAME = attribute->NAME;
                column->ORDINAL = ordinal++;
                Model->IndexItems.Add(column.release());
            }
        }
    }
}

}  // namespace zentaro::interbase
