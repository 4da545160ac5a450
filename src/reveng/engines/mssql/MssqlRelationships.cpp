/*
 * Turns the catalogue's constraint and foreign key rows into model objects. MakeConstraints puts
 * checks and defaults on attributes or into the entity's script lines and hands unique constraints
 * to MakeUnique, which records them under their constraint name. MakeRelationships loads the
 * foreign key rows, and MatchForeignKeys groups them by table pair and constraint for
 * MakeRelationship. That last step looks up the names MakeUnique recorded, so constraints have to
 * be made before relationships. Entities and attributes must already be built from the selected
 * rows.
 */
#include <algorithm>

#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/mssql/MssqlRows.h"
#include "reveng/engines/mssql/TRevBdeMSSQL.h"
#include "reveng/engines/mssql/Tdma.h"

namespace zentaro::mssql {

namespace {

// A referential rule of the catalogue procedure to its integrity action; 0 is no action.
uint8_t MssqlRuleAction(int32_t rule) {
    switch (rule) {
        case 0:
            return 3;  // cascade
        case 1:
            return 2;  // restrict
        case 2:
            return 1;  // set null
        default:
            return 0;
    }
}

// The last attribute of the entity whose column name equals name.
TAtribut* LastColumn(const TProjekt& project, const TEntita& entity, std::string_view name) {
    // The search runs to the end, so of two attributes with the same COLNAME the later one is
    // returned; nullptr when none matches, which MakeRelationship counts as a misfit.
    TAtribut* found = nullptr;
    for (TAtribut* attribute : project.Attributes.Items()) {
        if (attribute->ENTITYID == entity.ID && SameTextTrim(attribute->COLNAME, name)) {
            found = attribute;
        }
    }
    return found;
}

void AppendLines(StringList& lines, std::string_view text) {
    for (std::string& line : SplitLines(text)) {
        lines.push_back(std::move(line));
    }
}

}  // namespace

void TRevBdeMSSQL::MakeConstraints() {
    // The low four status bits give the kind, the next two the level: 0x24 is a check on the
    // table, 0x15 a default on a column. constid leads to the row with the constraint's name, id
    // to the table it belongs to.
    for (const tSysConstraint* constraint : Rows<tSysConstraint>(Constraints)) {
        const tSpTable* object = FindObject(constraint->constid);
        const tSpTable* table = FindObject(constraint->id);
        if (object == nullptr || table == nullptr || !table->selected || table->entity == nullptr) {
            continue;
        }
        const int32_t kind = constraint->GetKind();
        if (constraint->IsTableLevel() && kind == tSysConstraint::kCheck) {
            // AppendLines splits at the line break, so "go" ends up on a line of its own, as a
            // batch separator must.
            AppendLines(table->entity->USERTRIGGER,
                        Format("ALTER TABLE %s ADD CONSTRAINT %s CHECK %s %s", table->table_name.c_str(),
                               object->table_name.c_str(), PiecesOf(object->id).c_str(), "\ngo"));
        }
        // The level bits are not asked here; MakeUnique goes by the number of key columns.
        if (kind == tSysConstraint::kUnique) {
            MakeUnique(*object, *table);
        }
        if (constraint->IsColumnLevel() && (kind == tSysConstraint::kCheck || kind == tSysConstraint::kDefault)) {
            const std::string text = PiecesOf(object->id);
            for (const tSpColumn* column : ColumnsOf(*table)) {
                if (column->colid != constraint->colid) {
                    continue;
                }
                if (kind == tSysConstraint::kCheck) {
                    column->attribute->CHECK = text;
                    column->attribute->CHECKCONSTRAINT = object->table_name;
                } else {
                    column->attribute->DEFAULT = text;
                }
            }
        }
    }
}

void TRevBdeMSSQL::MakeUnique(const tSpTable& object, const tSpTable& table) {
    // The number of columns decides the form: one becomes a flag on its attribute, two or more
    // become an alternate key, none leaves the model as it is.
    TRVList keyColumns;
    Catalog->LoadConstraintColumns(keyColumns, table, object);
    const std::vector<const tSpColumn*> columns = ColumnsOf(table);
    if (keyColumns.Count() == 1) {
        const std::string& name = keyColumns.As<tSpStatistic>(0).Column_Name;
        for (const tSpColumn* column : columns) {
            if (SameTextTrim(column->name, name)) {
                column->attribute->UNIQUE = true;
                column->attribute->UNIQUECONSTRAINT = object.table_name;
                break;
            }
        }
        return;
    }
    if (keyColumns.Count() < 2) {
        return;
    }
    TAlterKey& key = *Project->AlterKeys.AddNew();
    key.ENTITYID = table.entity->ID;
    key.NAME = object.table_name;
    key.ALTERKEYNAME = object.table_name;
    // The outer loop runs over the key's rows, so the items follow their order and not that of the
    // table's columns.
    for (const tSpStatistic* keyColumn : Rows<tSpStatistic>(keyColumns)) {
        for (const tSpColumn* column : columns) {
            if (SameTextTrim(column->name, keyColumn->Column_Name)) {
                TAlterKeyItem& item = *Project->AlterKeyItems.AddNew();
                item.ALTERKEYID = key.ID;
                item.NAME = column->name;
                item.ATTRIBUTEID = column->attribute->ID;
            }
        }
    }
}

void TRevBdeMSSQL::MakeRelationships() {
    const std::vector<tSpTable*> tables = Rows<tSpTable>(Tables);
    // All selected tables are loaded before the pairing starts, because MatchForeignKeys filters
    // the one shared list for each pair.
    for (const tSpTable* table : tables) {
        if (table->selected) {
            Catalog->LoadForeignKeys(ForeignKeys, *table);
        }
    }
    for (const tSpTable* parent : tables) {
        if (!parent->selected || parent->entity == nullptr) {
            continue;
        }
        // The parent is not left out here, so a key that refers to its own table is matched too.
        for (const tSpTable* child : tables) {
            if (child->selected && child->entity != nullptr) {
                MatchForeignKeys(*parent, *child);
            }
        }
    }
}

void TRevBdeMSSQL::MatchForeignKeys(const tSpTable& parent, const tSpTable& child) {
    std::vector<std::vector<const tSpFKey*>> groups;
    for (const tSpFKey* key : Rows<tSpFKey>(ForeignKeys)) {
        if (!SameTextTrim(key->PkTable_Name, parent.table_name) ||
            !SameTextTrim(key->PkTable_Owner, parent.table_owner) ||
            !SameTextTrim(key->PkTable_Qualifier, parent.table_qualifier) ||
            !SameTextTrim(key->FkTable_Name, child.table_name) ||
            !SameTextTrim(key->FkTable_Owner, child.table_owner) ||
            !SameTextTrim(key->FkTable_Qualifier, child.table_qualifier)) {
            continue;
        }
        Log(Format("Relationship %s between %s and %s %s -> %s", key->Fk_Name.c_str(), parent.table_name.c_str(),
                   child.table_name.c_str(), key->PkColumn_Name.c_str(), key->FkColumn_Name.c_str()));
        Pump();
        // The rows of a composite key share Fk_Name and form one relationship: rows FK1/a, FK1/b
        // and FK2/c give a group of two and a group of one. A group is created with its first row,
        // so front() is valid.
        auto group = std::find_if(groups.begin(), groups.end(), [key](const std::vector<const tSpFKey*>& g) {
            return SameTextTrim(g.front()->Fk_Name, key->Fk_Name);
        });
        if (group == groups.end()) {
            groups.push_back({key});
        } else {
            group->push_back(key);
        }
    }
    for (const std::vector<const tSpFKey*>& group : groups) {
        MakeRelationship(parent, child, group);
    }
}

void TRevBdeMSSQL::MakeRelationship(const tSpTable& parentTable, const tSpTable& childTable,
                                    const std::vector<const tSpFKey*>& group) {
    TEntita& parent = *parentTable.entity;
    TEntita& child = *childTable.entity;
    TRelace& relation = *Project->Relations.AddRelation(parent.ID, child.ID);
    relation.PARCIALITYPARENT = false;
    relation.PARCIALITYCHILD = true;
    const tSpFKey& first = *group.front();
    // A 0 from MssqlRuleAction sets nothing, so the relation keeps the integrity value it had when
    // added.
    if (const uint8_t update = MssqlRuleAction(first.Update_Rule)) {
        relation.PARENTUPDATEINTEGRITY = update;
    }
    if (const uint8_t remove = MssqlRuleAction(first.Delete_Rule)) {
        relation.PARENTDELETEINTEGRITY = remove;
    }
    relation.KEYTYPE = TRelace::kPrimaryKey;
    // Pk_Name is the parent's constraint that the foreign key refers to. If it is not the primary
    // key, it is sought among the alternate keys and then the unique attributes, the two forms
    // MakeUnique produces. If neither has it, the type stays kPrimaryKey and the columns must pass
    // the PK test below.
    if (!SameTextTrim(first.Pk_Name, parent.PKCONSTRAINT)) {
        bool found = false;
        for (const TAlterKey* key : Project->AlterKeys.Items()) {
            if (key->ENTITYID == parent.ID && SameTextTrim(key->ALTERKEYNAME, first.Pk_Name)) {
                relation.KEYTYPE = TRelace::kAlternateKey;
                relation.ATTRIBUTEKEYID = key->ID;
                found = true;
                break;
            }
        }
        for (const TAtribut* attribute : Project->Attributes.Items()) {
            if (found) {
                break;
            }
            if (attribute->ENTITYID == parent.ID && attribute->UNIQUE &&
                SameTextTrim(attribute->UNIQUECONSTRAINT, first.Pk_Name)) {
                relation.KEYTYPE = TRelace::kUniqueAttribute;
                relation.ATTRIBUTEKEYID = attribute->ID;
                found = true;
            }
        }
    }

    // What a fitting record changed, undone when the relationship turns informative.
    struct Fitted {
        TAtribut* attribute;
        std::string name;
        std::string roleName;
    };
    std::vector<Fitted> fitted;
    bool marked = false;
    // One misfit marks the whole key, yet the loop goes on: further missing columns are still
    // logged, and rows that fit are changed and noted in fitted for the undo.
    for (const tSpFKey* key : group) {
        relation.NAME = key->Fk_Name;
        relation.FKCONSTRAINT = key->Fk_Name;
        const TAtribut* parentColumn = LastColumn(*Project, parent, key->PkColumn_Name);
        TAtribut* childColumn = LastColumn(*Project, child, key->FkColumn_Name);
        if (parentColumn == nullptr || childColumn == nullptr) {
            Log(Format("Relationship %s: the column %s.%s has no attribute", key->Fk_Name.c_str(),
                       (parentColumn == nullptr ? parent.NAME : child.NAME).c_str(),
                       (parentColumn == nullptr ? key->PkColumn_Name : key->FkColumn_Name).c_str()));
            marked = true;
            continue;
        }
        // The child column must not carry a foreign key yet. The parent column must belong to the
        // key chosen above, by its PK flag or its ID; for an alternate key it is not tested
        // further.
        const bool fits =
            childColumn->ATTRFKID == 0 && ((relation.KEYTYPE == TRelace::kPrimaryKey && parentColumn->PK) ||
                                           (relation.KEYTYPE == TRelace::kUniqueAttribute &&
                                            parentColumn->ID == relation.ATTRIBUTEKEYID && parentColumn->UNIQUE) ||
                                           relation.KEYTYPE == TRelace::kAlternateKey);
        if (!fits) {
            marked = true;
            continue;
        }
        fitted.push_back({childColumn, childColumn->NAME, childColumn->ROLENAME});
        childColumn->SetForeignKey(parentColumn->ID, relation.ID, parent.ID);
        // A child column CUST_REF pointing to ID gets the NAME ID and the ROLENAME CUST_REF.
        // LastColumn compares COLNAME, so the new NAME does not disturb the lookups of later rows.
        if (!SameTextTrim(childColumn->NAME, parentColumn->NAME)) {
            childColumn->ROLENAME = childColumn->NAME;
            childColumn->NAME = parentColumn->NAME;
        }
        relation.TYPE = childColumn->PK ? TRelace::kIdentifying : TRelace::kNonIdentifying;
    }
    Pump();
    if (!marked) {
        // Set only once the whole key has fitted, so the undo below need not take it back.
        if (relation.TYPE == TRelace::kIdentifying) {
            child.DEPENDENT = true;
        }
        return;
    }
    const std::string stars(50, '*');
    Log("");
    Log(stars);
    Log(Format("Relationship %s deleted", relation.NAME.c_str()));
    Log(stars);
    Log("");
    // The relation itself stays in the project, with its name and constraint.
    relation.TYPE = TRelace::kInformative;
    // An informative relationship carries no key: its columns are plain columns again.
    for (const Fitted& column : fitted) {
        // These columns had ATTRFKID 0 before the loop, so clearing takes away only what this
        // relationship set.
        column.attribute->ClearForeignKeys();
        column.attribute->NAME = column.name;
        column.attribute->ROLENAME = column.roleName;
    }
}

}  // namespace zentaro::mssql
