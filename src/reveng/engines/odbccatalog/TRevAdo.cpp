/*
 * Turns the six catalogue lists into entities, attributes, relations, alternate keys and indexes
 * of Model. Run drives the passes in a fixed order: tables create the entities, columns create the
 * attributes, and the later passes reach them through the Entity and Attribute links or by
 * ENTITYID. A table that is not selected gets no entity, so its rows drop out of all later passes.
 * Rows are tied to their table by catalog, schema and name together. Primary keys must be marked
 * before foreign keys are read, because a foreign key is taken only when it covers the parent's
 * whole key.
 */
#include "reveng/engines/odbccatalog/TRevAdo.h"

#include <algorithm>
#include <vector>

#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTyp.h"
#include "project/projekt/TProjekt.h"

namespace zentaro::odbccatalog {

namespace {

constexpr int32_t kBstrType = 8;
constexpr int32_t kBstrLength = 10;
// These two types take length and scale from the row's numeric precision and scale, whatever the
// type's own flags say.
constexpr int32_t kDecimalType = 14;
constexpr int32_t kNumericType = 131;
constexpr int kAdoPerRow = 10;
constexpr int32_t kAdoGrid = 60;
constexpr int32_t kAdoRowStep = 20;

// All three parts must agree, so tables of the same name in two schemas stay apart.
bool SameTable(const TAdoTable& table, const std::string& catalog, const std::string& schema, const std::string& name) {
    return SameTextTrim(table.TABLE_CATALOG, catalog) && SameTextTrim(table.TABLE_SCHEMA, schema) &&
           SameTextTrim(table.TABLE_NAME, name);
}

// Works for rows that name one table. Foreign key rows name two, parent and child, and go to
// SameTable directly.
template <class R>
bool OfTable(const TAdoTable& table, const R& row) {
    return SameTable(table, row.TABLE_CATALOG, row.TABLE_SCHEMA, row.TABLE_NAME);
}

std::vector<TAtribut*> AttributesOf(const TProjekt& model, const TEntita& entity) {
    std::vector<TAtribut*> found;
    for (TAtribut* attribute : model.Attributes.Items()) {
        if (attribute->ENTITYID == entity.ID) {
            found.push_back(attribute);
        }
    }
    return found;
}

// Rows grouped by a key text, the groups in the order of their first rows.
template <class Row>
using Groups = std::vector<std::pair<std::string, std::vector<const Row*>>>;

// Finds the group by a linear search and opens a new one at the end when the key is new. The
// groups hold pointers to the rows, so the source list must stay unchanged while they are in use.
template <class Row>
void AddToGroup(Groups<Row>& groups, const std::string& key, const Row* row) {
    auto group = std::find_if(groups.begin(), groups.end(), [&key](const auto& g) { return g.first == key; });
    if (group == groups.end()) {
        group = groups.insert(groups.end(), {key, {}});
    }
    group->second.push_back(row);
}

}  // namespace

// The two arrays run in parallel: a new kind needs an entry at the same place in both.
// ConvertUniqueConstraints relies on 3 meaning unique.
int ConstraintKind(const std::string& constraintType) {
    static const char* const kKinds[] = {"primary key", "foreign key", "unique", "check"};
    static const int kNumbers[] = {1, 2, 3, 4};
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (SameTextTrim(constraintType, kKinds[i])) {
            return kNumbers[i];
        }
    }
    return 0;
}

// NO ACTION, RESTRICT and an unknown rule share 2, so the relation does not tell them apart.
uint8_t IntegrityOfRule(const std::string& rule) {
    if (SameTextTrim(rule, "CASCADE")) {
        return 3;
    }
    if (SameTextTrim(rule, "SET NULL")) {
        return 1;
    }
    if (SameTextTrim(rule, "SET DEFAULT")) {
        return 4;
    }
    return 2;
}

void tRevAdo::Clear() {
    Tables.Clear();
    Columns.Clear();
    PrimaryKeys.Clear();
    ForeignKeys.Clear();
    TableConstraints.Clear();
    Indexes.Clear();
}

// Calling an empty std::function would throw, so without a listener the line is dropped.
void tRevAdo::Log(const std::string& line) const {
    if (OnLog) {
        OnLog(line);
    }
}

// Needs Model to be set. The links left by an earlier run are reset first, since a table not
// selected now would otherwise still point to its old entity and be converted further.
void tRevAdo::Run() {
    for (TAdoTable* table : Rows<TAdoTable>(Tables)) {
        table->Entity = nullptr;
    }
    for (TAdoColumn* column : Rows<TAdoColumn>(Columns)) {
        column->Attribute = nullptr;
    }
    // The table name is not part of the order: within a schema, position 1 of all tables comes
    // before position 2 of any. That is enough, because the passes pick out one table's columns at
    // a time and so meet them by ordinal position.
    Columns.StableSort([](const TRVRecord& a, const TRVRecord& b) {
        const auto& x = static_cast<const TAdoColumn&>(a);
        const auto& y = static_cast<const TAdoColumn&>(b);
        if (x.TABLE_CATALOG != y.TABLE_CATALOG) {
            return x.TABLE_CATALOG < y.TABLE_CATALOG;
        }
        if (x.TABLE_SCHEMA != y.TABLE_SCHEMA) {
            return x.TABLE_SCHEMA < y.TABLE_SCHEMA;
        }
        return x.ORDINAL_POSITION < y.ORDINAL_POSITION;
    });
    ConvertTables();
    ConvertColumns();
    ConvertPrimaryKeys();
    ConvertForeignKeys();
    // Runs after the foreign keys because they may rename attributes, and the alternate key items
    // copy the attribute's name.
    ConvertUniqueConstraints();
    ConvertIndexes();
}

void tRevAdo::ConvertTables() {
    const std::vector<TAdoTable*> tables = Rows<TAdoTable>(Tables);
    for (size_t i = 0; i < tables.size(); ++i) {
        TAdoTable& table = *tables[i];
        if (!table.Selected) {
            continue;
        }
        TEntita& entity = *Model->Entities.AddNew();
        entity.NAME = table.TABLE_NAME;
        entity.TABLENAME = table.TABLE_NAME;
        entity.DESCRIPTION = SplitCrLfLines(table.DESCRIPTION);
        // The place counts skipped tables too, so they leave gaps. For i = 12 the entity lands at
        // x = (2 + 1) * 60 = 180 and y = 20 * 12 = 240.
        const auto position = static_cast<int32_t>(i);
        entity.POSITION = {(position % kAdoPerRow + 1) * kAdoGrid, kAdoRowStep * position};
        table.Entity = &entity;
    }
}

void tRevAdo::ConvertColumns() {
    const TList_typ* types = Model->DataTypes();
    for (const TAdoTable* table : Rows<TAdoTable>(Tables)) {
        if (table->Entity == nullptr) {
            continue;
        }
        for (TAdoColumn* column : Rows<TAdoColumn>(Columns)) {
            if (!OfTable(*table, *column)) {
                continue;
            }
            TAtribut& attribute = *Model->Attributes.AddNew();
            attribute.ENTITYID = table->Entity->ID;
            attribute.NAME = column->COLUMN_NAME;
            attribute.COLNAME = column->COLUMN_NAME;
            attribute.NOTNULL = !column->IS_NULLABLE;
            if (column->COLUMN_HASDEFAULT) {
                attribute.DEFAULT = column->COLUMN_DEFAULT;
            }
            // The catalogue's type code serves directly as the ID of the model's data type.
            const TTyp* type = types != nullptr ? types->FindById(column->DATA_TYPE) : nullptr;
            if (type != nullptr) {
                attribute.DATATYPEID = column->DATA_TYPE;
                // Length and scale are kept only where the type uses them; otherwise they are 0.
                attribute.LENGTH = type->LLENGTH ? column->CHARACTER_MAXIMUM_LENGTH : 0;
                attribute.DECIMAL = type->LDECIMAL ? column->NUMERIC_SCALE : 0;
            } else {
                attribute.DATATYPEID = kBstrType;
                attribute.LENGTH = kBstrLength;
                attribute.DECIMAL = 0;
            }
            if (attribute.DATATYPEID == kDecimalType || attribute.DATATYPEID == kNumericType) {
                attribute.LENGTH = column->NUMERIC_PRECISION;
                attribute.DECIMAL = column->NUMERIC_SCALE;
            }
            column->Attribute = &attribute;
        }
    }
}

// There is one row per key column: a key of two columns marks two attributes and writes the same
// constraint name twice.
void tRevAdo::ConvertPrimaryKeys() {
    for (const TAdoTable* table : Rows<TAdoTable>(Tables)) {
        if (table->Entity == nullptr) {
            continue;
        }
        for (const TAdoPrimaryKey* key : Rows<TAdoPrimaryKey>(PrimaryKeys)) {
            if (!OfTable(*table, *key)) {
                continue;
            }
            table->Entity->PKCONSTRAINT = key->PK_NAME;
            for (const TAdoColumn* column : Rows<TAdoColumn>(Columns)) {
                if (OfTable(*table, *column) && SameTextTrim(column->COLUMN_NAME, key->COLUMN_NAME)) {
                    if (column->Attribute != nullptr) {
                        column->Attribute->SetPK(true);
                    }
                    break;
                }
            }
        }
    }
}

// Tries each ordered pair of converted tables, a table with itself included, so self references
// are found. A key whose other table was not converted belongs to no pair and makes no relation.
void tRevAdo::ConvertForeignKeys() {
    const std::vector<TAdoForeignKey*> rows = Rows<TAdoForeignKey>(ForeignKeys);
    for (const TAdoTable* parent : Rows<TAdoTable>(Tables)) {
        if (parent->Entity == nullptr) {
            continue;
        }
        for (const TAdoTable* child : Rows<TAdoTable>(Tables)) {
            if (child->Entity == nullptr) {
                continue;
            }
            // The pair's rows grouped by key, in the order of each key's first row.
            Groups<TAdoForeignKey> groups;
            for (const TAdoForeignKey* row : rows) {
                if (!SameTable(*parent, row->PK_TABLE_CATALOG, row->PK_TABLE_SCHEMA, row->PK_TABLE_NAME) ||
                    !SameTable(*child, row->FK_TABLE_CATALOG, row->FK_TABLE_SCHEMA, row->FK_TABLE_NAME)) {
                    continue;
                }
                // Within one pair the key name separates the groups, so two foreign keys between
                // the same tables become two relations.
                AddToGroup(groups, row->PK_TABLE_CATALOG + row->PK_TABLE_SCHEMA + row->PK_TABLE_NAME + row->FK_NAME,
                           row);
            }
            const std::vector<TAtribut*> parentAttributes = AttributesOf(*Model, *parent->Entity);
            const std::vector<TAtribut*> childAttributes = AttributesOf(*Model, *child->Entity);
            for (const auto& group : groups) {
                std::vector<TAtribut*> parentColumns;
                std::vector<TAtribut*> childColumns;
                // Each row adds its parent and child column together, so entry k of both lists
                // belongs to the same row. A column found on one side only makes the sizes differ,
                // and the key is then refused below.
                for (const TAdoForeignKey* row : group.second) {
                    for (TAtribut* attribute : parentAttributes) {
                        if (attribute->COLNAME == row->PK_COLUMN_NAME) {
                            parentColumns.push_back(attribute);
                        }
                    }
                    for (TAtribut* attribute : childAttributes) {
                        if (attribute->COLNAME == row->FK_COLUMN_NAME) {
                            childColumns.push_back(attribute);
                        }
                    }
                }
                // The key must match the parent's primary key in full. With a parent key of two
                // columns, a group of one row fails as 1 != 2, and a reference to merely unique
                // columns fails on PK. The empty test also keeps the front() calls below valid.
                bool fits =
                    !parentColumns.empty() && parentColumns.size() == childColumns.size() &&
                    std::all_of(parentColumns.begin(), parentColumns.end(), [](const TAtribut* a) { return a->PK; }) &&
                    static_cast<int32_t>(parentColumns.size()) ==
                        Model->Attributes.CountEntityPkAttributes(parent->Entity->ID);
                // A child column already linked by another foreign key is not taken twice. The
                // columns must also lie all inside or all outside the child's primary key, since
                // the relation is either identifying or not.
                for (size_t k = 0; fits && k < childColumns.size(); ++k) {
                    fits = childColumns[k]->ATTRFKID == 0 && childColumns[k]->PK == childColumns.front()->PK;
                }
                if (!fits) {
                    continue;
                }
                // The rows of a group describe one key, so the name and rules are read from a
                // single row.
                const TAdoForeignKey& last = *group.second.back();
                TRelace& relation = *Model->Relations.AddRelation(parent->Entity->ID, child->Entity->ID);
                relation.NAME = last.FK_NAME;
                relation.FKCONSTRAINT = last.FK_NAME;
                relation.PARENTUPDATEINTEGRITY = IntegrityOfRule(last.UPDATE_RULE);
                relation.PARENTDELETEINTEGRITY = IntegrityOfRule(last.DELETE_RULE);
                // The first column speaks for all, as checked above. DEPENDENT is only ever
                // switched on here, so a later non-identifying relation does not undo it.
                const bool identifying = childColumns.front()->PK;
                child->Entity->DEPENDENT = child->Entity->DEPENDENT || identifying;
                relation.TYPE = identifying ? TRelace::kIdentifying : TRelace::kNonIdentifying;
                for (size_t k = 0; k < childColumns.size(); ++k) {
                    TAtribut& column = *childColumns[k];
                    column.SetForeignKey(parentColumns[k]->ID, relation.ID, parent->Entity->ID);
                    // A child column BOSS_ID that refers to EMP_ID keeps COLNAME BOSS_ID, gets it
                    // as ROLENAME too, and takes the parent attribute's NAME.
                    if (column.COLNAME != parentColumns[k]->COLNAME) {
                        column.ROLENAME = column.COLNAME;
                        column.NAME = parentColumns[k]->NAME;
                    }
                }
            }
        }
    }
}

// A constraint row names no columns, so they are taken from the index rows with the constraint's
// name. One column becomes a unique flag on its attribute, several become an alternate key, and
// none is only logged.
void tRevAdo::ConvertUniqueConstraints() {
    const std::vector<TAdoTable*> tables = Rows<TAdoTable>(Tables);
    for (const TAdoTableConstraint* constraint : Rows<TAdoTableConstraint>(TableConstraints)) {
        if (ConstraintKind(constraint->CONSTRAINT_TYPE) != 3) {
            continue;
        }
        const auto table = std::find_if(tables.begin(), tables.end(),
                                        [constraint](const TAdoTable* t) { return OfTable(*t, *constraint); });
        if (table == tables.end() || (*table)->Entity == nullptr) {
            continue;
        }
        TEntita& entity = *(*table)->Entity;
        std::vector<const TAdoIndex*> rows;
        for (const TAdoIndex* index : Rows<TAdoIndex>(Indexes)) {
            if (OfTable(**table, *index) && SameTextTrim(index->INDEX_CATALOG, constraint->CONSTRAINT_CATALOG) &&
                SameTextTrim(index->INDEX_SCHEMA, constraint->CONSTRAINT_SCHEMA) &&
                SameTextTrim(index->INDEX_NAME, constraint->CONSTRAINT_NAME)) {
                rows.push_back(index);
            }
        }
        // The key's columns in their own order; a column is found by its column name, which a
        // foreign key leaves as it is when it gives the attribute the parent's name.
        std::stable_sort(rows.begin(), rows.end(), [](const TAdoIndex* a, const TAdoIndex* b) {
            return a->ORDINAL_POSITION < b->ORDINAL_POSITION;
        });
        const std::vector<TAtribut*> attributes = AttributesOf(*Model, entity);
        if (rows.empty()) {
            // Without its columns the constraint would become an alternate key of nothing.
            Log(Format("Unique constraint %s of table %s skipped: the source reports no columns for it",
                       constraint->CONSTRAINT_NAME.c_str(), entity.NAME.c_str()));
        } else if (rows.size() == 1) {
            const auto attribute = std::find_if(attributes.begin(), attributes.end(), [&rows](const TAtribut* a) {
                return a->COLNAME == rows.front()->COLUMN_NAME;
            });
            if (attribute != attributes.end()) {
                (*attribute)->UNIQUE = true;
                (*attribute)->UNIQUECONSTRAINT = constraint->CONSTRAINT_NAME;
            }
        } else {
            TAlterKey& key = *Model->AlterKeys.AddNew();
            key.ENTITYID = entity.ID;
            key.ALTERKEYNAME = constraint->CONSTRAINT_NAME;
            key.NAME = constraint->CONSTRAINT_NAME;
            // The items are added in the sorted row order, which keeps the key's column order.
            for (const TAdoIndex* row : rows) {
                for (const TAtribut* attribute : attributes) {
                    if (SameTextTrim(attribute->COLNAME, row->COLUMN_NAME)) {
                        TAlterKeyItem& item = *Model->AlterKeyItems.AddNew();
                        item.ALTERKEYID = key.ID;
                        item.ATTRIBUTEID = attribute->ID;
                        item.NAME = attribute->NAME;
                    }
                }
            }
        }
    }
}

// Groups the index rows of each converted table by index and makes one model index per group, with
// one item per matching column.
void tRevAdo::ConvertIndexes() {
    const std::vector<TAdoTableConstraint*> constraints = Rows<TAdoTableConstraint>(TableConstraints);
    for (const TAdoTable* table : Rows<TAdoTable>(Tables)) {
        if (table->Entity == nullptr) {
            continue;
        }
        Groups<TAdoIndex> groups;
        for (const TAdoIndex* row : Rows<TAdoIndex>(Indexes)) {
            if (!OfTable(*table, *row)) {
                continue;
            }
            AddToGroup(groups,
                       Format("%s %s %s %s %s %s", row->TABLE_CATALOG.c_str(), row->TABLE_SCHEMA.c_str(),
                              row->TABLE_NAME.c_str(), row->INDEX_CATALOG.c_str(), row->INDEX_SCHEMA.c_str(),
                              row->INDEX_NAME.c_str()),
                       row);
        }
        for (const auto& group : groups) {
            const TAdoIndex& first = *group.second.front();
            // An index that backs a constraint of the same name is that constraint.
            const bool backsConstraint =
                std::any_of(constraints.begin(), constraints.end(), [&first](const TAdoTableConstraint* c) {
                    // The constraint's type is not looked at, so an index named like the primary
                    // key is left out as well.
                    return SameTextTrim(c->CONSTRAINT_CATALOG, first.INDEX_CATALOG) &&
                           SameTextTrim(c->CONSTRAINT_SCHEMA, first.INDEX_SCHEMA) &&
                           SameTextTrim(c->CONSTRAINT_NAME, first.INDEX_NAME);
                });
            if (backsConstraint) {
                continue;
            }
            TIndex& index = *Model->Indexes.AddNew();
            index.ENTITYID = table->Entity->ID;
            index.NAME = first.INDEX_NAME;
            index.UNIQUE = first.UNIQUE;
            // The items follow the order of the rows in the list, so an index's rows must arrive
            // in key order.
            for (const TAdoIndex* row : group.second) {
                for (const TAdoColumn* column : Rows<TAdoColumn>(Columns)) {
                    if (column->Attribute == nullptr || !OfTable(*table, *column) ||
                        !SameTextTrim(column->COLUMN_NAME, row->COLUMN_NAME)) {
                        continue;
                    }
                    TIndex_item& item = *Model->IndexItems.AddNew();
                    item.INDEXID = index.ID;
                    item.ATTRIBUTEID = column->Attribute->ID;
                    item.NAME = row->COLUMN_NAME;
                }
            }
        }
    }
}

}  // namespace zentaro::odbccatalog
