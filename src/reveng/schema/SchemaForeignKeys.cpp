/*
 * Turns the schema's foreign-key records into relationships of the model. ConvertForeignKeys
 * groups the records by parent and child table and hands each pair to ForeignKeyPair, which splits
 * them by constraint name, resolves their columns to attributes, decides which key of the parent
 * the link stands on and adds a relationship. The lookups read the columns, attributes and primary
 * keys in tables_ and the alternate-key maps, so the steps that fill those have to run first. A
 * record that fits nothing ends the step with an exception.
 */
#include <algorithm>
#include <map>
#include <utility>

#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "project/projekt/TProjekt.h"
#include "reveng/schema/RVErrors.h"
#include "reveng/schema/SchemaConversion.h"

namespace zentaro {

namespace {

// A rule text to its integrity action; 0 leaves the relationship's value.
uint8_t IntegrityAction(std::string_view rule) {
    static const std::pair<const char*, uint8_t> kRules[] = {
        {"cascade", 3}, {"set null", 1}, {"set default", 4}, {"restrict", 2}};
    for (const auto& [text, action] : kRules) {
        if (SameTextTrim(rule, text)) {
            return action;
        }
    }
    // A rule outside the table, such as "no action" or an empty text, ends here.
    return 0;
}

void ApplyIntegrityRules(const TSchemaForeignKeys& record, TRelace& relation) {
    // Zero counts as false: with "cascade" on update and "no action" on delete, the update action
    // becomes 3 and the delete action keeps what AddNew gave it.
    if (const uint8_t update = IntegrityAction(record.UpdateRule)) {
        relation.PARENTUPDATEINTEGRITY = update;
    }
    if (const uint8_t remove = IntegrityAction(record.DeleteRule)) {
        relation.PARENTDELETEINTEGRITY = remove;
    }
}

}  // namespace

// Every pair of selected tables that foreign-key records join, parent tables in table order and
// for each its child tables in table order.
void SchemaConversion::ConvertForeignKeys() {
    // Parent key first, then child key. Within a pair the records keep their list order, which
    // ForeignKeyPair relies on when it compares columns by position.
    std::unordered_map<std::string, std::unordered_map<std::string, std::vector<TSchemaForeignKeys*>>> byPair;
    for (TSchemaForeignKeys* record : Records<TSchemaForeignKeys>(SchemaList::ForeignKeys)) {
        byPair[TableKey(record->PkTableCatalog, record->PkTableSchema, record->PkTableName)]
              [TableKey(record->FkTableCatalog, record->FkTableSchema, record->FkTableName)]
                  .push_back(record);
    }
    for (Table& parent : tables_) {
        const auto children = byPair.find(TableKey(*parent.record));
        if (children == byPair.end()) {
            continue;
        }
        // The pointers lead into byPair, which must not change while they are in use.
        std::vector<std::pair<size_t, const std::vector<TSchemaForeignKeys*>*>> pairs;
        for (const auto& [childKey, items] : children->second) {
            // One child key may belong to several selected tables; each of them then gets the same
            // records.
            for (size_t child : TablesOf(childKey)) {
                pairs.emplace_back(child, &items);
            }
        }
        // The hash map yields the children in no dependable order; sorting by table index makes
        // the result repeatable, so children 7, 2 and 5 are handled as 2, 5, 7.
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [child, items] : pairs) {
            ForeignKeyPair(parent, tables_[child], *items);
        }
    }
    // An attribute can gain its foreign key from any pair, so this pass waits until all pairs are
    // done.
    for (TAtribut* attribute : project_.Attributes.Items()) {
        if (attribute->PK && attribute->IsForeignKey()) {
            attribute->SetForcedPK(true);
        }
    }
}

void SchemaConversion::ForeignKeyPair(Table& parent, Table& child, const std::vector<TSchemaForeignKeys*>& items) {
    // Remembers the constraint names as they first appear, since the map of groups has no order of
    // its own.
    std::vector<std::string> order;
    std::unordered_map<std::string, std::vector<const TSchemaForeignKeys*>> groups;
    for (const TSchemaForeignKeys* item : items) {
        auto& group = groups[Key(item->FkName)];
        if (group.empty()) {
            order.push_back(Key(item->FkName));
        }
        group.push_back(item);
    }
    for (const std::string& name : order) {
        const std::vector<const TSchemaForeignKeys*>& group = groups[name];
        // The first record speaks for the whole constraint: names, rules, description and user
        // variables come from it, while the others add only their columns.
        const TSchemaForeignKeys& r = *group.front();
        const auto size = static_cast<int32_t>(group.size());
        std::vector<size_t> parentColumns;
        std::vector<TAtribut*> parents;
        std::vector<TAtribut*> childs;
        for (const TSchemaForeignKeys* item : group) {
            const int c = child.FirstColumn(Key(item->FkColumnName));
            // The index has to be tested before the cast below, which would turn -1 into a huge
            // position.
            if (c < 0) {
                throw NoChildAttributeError(schema_, r.FkTableName);
            }
            const int p = parent.FirstColumn(Key(item->PkColumnName));
            if (p < 0) {
                throw NoParentAttributeError(schema_, r.PkTableName);
            }
            // The three lists run in parallel: entry i of each comes from record i of the group.
            parentColumns.push_back(static_cast<size_t>(p));
            parents.push_back(parent.attributes[static_cast<size_t>(p)]);
            childs.push_back(child.attributes[static_cast<size_t>(c)]);
        }
        const auto parentColumnName = [&](size_t i) -> const std::string& {
            return parent.columns[parentColumns[i]]->ColumnName;
        };
        const auto uniqueAttribute = [&](bool byConstraint) {
            return size == 1 && schema_.SameName(parentColumnName(0), r.PkColumnName) &&
                   (!byConstraint || schema_.SameName(parents[0]->UNIQUECONSTRAINT, r.PkName)) && parents[0]->UNIQUE;
        };
        uint8_t keyType;
        TAlterKey* alterKey = nullptr;
        // Without a key name the parent's key has to be recognised by its columns. UniqueIndexKey
        // comes last because it may have to make a new alternate key.
        if (IsBlank(r.PkName)) {
            // Columns are compared by position: for a primary key (A, B), records naming A, B
            // match, but B, A do not and go on to the other keys. Equal sizes keep the index
            // within primaryKeys.
            bool primary = size == static_cast<int32_t>(parent.primaryKeys.size());
            for (size_t i = 0; primary && i < group.size(); ++i) {
                primary = schema_.SameName(parent.primaryKeys[i]->ColumnName, parentColumnName(i));
            }
            if (!primary) {
                for (TAlterKey* key : alterKeysByEntity_[parent.entity->ID]) {
                    const std::vector<TAlterKeyItem*>& keyItems = alterKeyItems_[key->ID];
                    bool fits = keyItems.size() == group.size();
                    for (size_t i = 0; fits && i < keyItems.size(); ++i) {
                        // attributes_ has to know the attribute of each key item, as the pointer
                        // found is used at once.
                        fits = schema_.SameName(attributes_[keyItems[i]->ATTRIBUTEID]->COLNAME, parentColumnName(i));
                    }
                    if (fits) {
                        alterKey = key;
                        break;
                    }
                }
            }
            if (primary) {
                keyType = TRelace::kPrimaryKey;
            } else if (alterKey != nullptr) {
                keyType = TRelace::kAlternateKey;
            } else if (uniqueAttribute(false)) {
                keyType = TRelace::kUniqueAttribute;
            } else if ((alterKey = UniqueIndexKey(parent, parents, r.FkName)) != nullptr) {
                keyType = TRelace::kAlternateKey;
            } else if (size > 1) {
                throw UniqueLinkItemCountError(schema_, false);
            } else {
                throw LinkTypeUnknownError(schema_, r.FkName);
            }
        } else {
            // With a key name given, the name decides; whether the columns agree is checked
            // further down.
            if (schema_.SameName(r.PkName, parent.entity->PKCONSTRAINT)) {
                keyType = TRelace::kPrimaryKey;
            } else {
                for (TAlterKey* key : alterKeysByName_[Key(r.PkName)]) {
                    // Different tables may have alternate keys of the same name, so the key counts
                    // only if its owner's table name is the one the record gives.
                    const auto owner = std::find_if(tables_.begin(), tables_.end(),
                                                    [&](const Table& t) { return t.entity->ID == key->ENTITYID; });
                    if (owner != tables_.end() && schema_.SameName(owner->entity->TABLENAME, r.PkTableName)) {
                        alterKey = key;
                        break;
                    }
                }
                if (alterKey != nullptr) {
                    keyType = TRelace::kAlternateKey;
                } else if (uniqueAttribute(true)) {
                    keyType = TRelace::kUniqueAttribute;
                } else if ((alterKey = UniqueIndexKey(parent, parents, r.FkName)) != nullptr) {
                    keyType = TRelace::kAlternateKey;
                } else if (size > 1) {
                    throw UniqueLinkItemCountError(schema_, true);
                } else {
                    throw LinkTypeUnknownError(schema_, r.FkName);
                }
            }
        }
        if (keyType == TRelace::kPrimaryKey) {
            for (size_t i = 0; i < parents.size(); ++i) {
                if (!parents[i]->PK) {
                    throw ParentNotPrimaryKeyError(schema_, parentColumnName(i), parent.record->TableName, r.FkName);
                }
            }
        } else if (keyType == TRelace::kAlternateKey) {
            // A copy, so that striking out items leaves alterKeyItems_ whole. With equal counts
            // and each item used once, the columns must cover the key exactly, in any order: for
            // items A and B, the columns B, A pass, while A, A fail at the second A.
            std::vector<TAlterKeyItem*> unused = alterKeyItems_[alterKey->ID];
            if (unused.size() != group.size()) {
                throw AlterKeyItemCountError(schema_, r.FkName, size, static_cast<int32_t>(unused.size()));
            }
            for (size_t i = 0; i < parents.size(); ++i) {
                const auto used = std::find_if(unused.begin(), unused.end(), [&](const TAlterKeyItem* item) {
                    return item->ATTRIBUTEID == parents[i]->ID;
                });
                if (used == unused.end()) {
                    throw AlterKeyItemMissingError(schema_, parentColumnName(i));
                }
                unused.erase(used);
            }
        }
        // Added only after the checks above, so a constraint that fails them leaves no half-filled
        // relationship behind.
        TRelace& relation = *project_.Relations.AddNew();
        r.UserVariables().StoreToLines();
        relation.UserVariables().SetLines(r.UserVariables().Lines());
        relation.PARENTENTITYID = parent.entity->ID;
        relation.CHILDENTITYID = child.entity->ID;
        relation.FKCONSTRAINT = r.FkName;
        relation.NAME = r.FkName;
        relation.DESCRIPTION = r.Description;
        ApplyIntegrityRules(r, relation);
        bool identifying;
        relation.KEYTYPE = keyType;
        if (keyType == TRelace::kPrimaryKey) {
            // The meaning of ATTRIBUTEKEYID depends on KEYTYPE: 0 for the primary key, an
            // attribute's ID for a unique attribute, otherwise an alternate key's ID.
            relation.ATTRIBUTEKEYID = 0;
            // One child column outside the child's primary key is enough to make the relationship
            // non-identifying.
            identifying = std::all_of(childs.begin(), childs.end(), [](const TAtribut* a) { return a->PK; });
        } else if (keyType == TRelace::kUniqueAttribute) {
            relation.ATTRIBUTEKEYID = parents[0]->ID;
            identifying = childs[0]->PK;
        } else {
            relation.ATTRIBUTEKEYID = alterKey->ID;
            identifying = childs[0]->PK;
        }
        relation.TYPE = identifying ? TRelace::kIdentifying : TRelace::kNonIdentifying;
        if (identifying) {
            child.entity->DEPENDENT = true;
        }
        for (size_t i = 0; i < childs.size(); ++i) {
            TAtribut& attribute = *childs[i];
            attribute.AddForeignKey(parents[i]->ID, relation.ID, parents[i]->ENTITYID);
            // The child attribute takes the parent's name and keeps its own as role name: CUST_ID
            // pointing to ID ends with NAME ID and ROLENAME CUST_ID. COLNAME stays untouched, so
            // the key comparison above still works for later pairs.
            if (!schema_.SameName(attribute.NAME, parents[i]->NAME)) {
                attribute.ROLENAME = attribute.NAME;
                attribute.NAME = parents[i]->NAME;
            }
        }
    }
}

}  // namespace zentaro
