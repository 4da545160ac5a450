/*
 * Carries the exceptions, unique and check constraints and foreign keys from the catalogue lists
 * into the project. ConstraintsInStableOrder gives one order of the constraint rows, in the form
 * ConvertConstraints and ConvertForeignKeys take as their argument. Entities and attributes, with
 * their primary key marks, must stand in the model first. Unique constraints have to come before
 * the foreign keys, because ConvertForeignKey looks at the UNIQUE mark that ConvertUnique sets and
 * would otherwise write a key to a unique column as SQL text. A foreign key that can't be modelled
 * as a relationship goes into the USERTRIGGER text of the child entity.
 */
#include <algorithm>
#include <map>

#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/interbase/InterbaseRows.h"
#include "reveng/engines/interbase/TRevInterb.h"

namespace zentaro::interbase {

namespace {

// A referential rule to its integrity action; 0 leaves the relationship's value. Padded rule
// texts count as their words.
uint8_t InterbaseRuleAction(std::string_view rule) {
    static const std::pair<const char*, uint8_t> kRules[] = {
        {"RESTRICT", 2}, {"NO ACTION", 2}, {"CASCADE", 3}, {"SET NULL", 1}, {"SET DEFAULT", 4}};
    const std::string_view trimmed = TrimBlanksView(rule);
    for (const auto& [text, action] : kRules) {
        if (trimmed == text) {
            return action;
        }
    }
    return 0;
}

// The index segments of a constraint's index, in list (segment) order.
std::vector<const IndexSegment*> SegmentsOf(const TRVList& segments, const std::string& indexName) {
    std::vector<const IndexSegment*> found;
    for (const IndexSegment* segment : Rows<IndexSegment>(segments)) {
        if (segment->indexName == indexName) {
            found.push_back(segment);
        }
    }
    return found;
}

const RelationConstraint* ConstraintNamed(const std::map<std::string, const RelationConstraint*>& byName,
                                          const std::string& name) {
    // Null for a name without a row, which ConvertForeignKeys and ConvertForeignKey both have to
    // expect, since a reference may name a constraint that is not in the list.
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

}  // namespace

void tRevInterb::ConvertExceptions() {
    for (const Exception* exception : Rows<Exception>(Exceptions)) {
        Model->SCRIPTBEFORE.push_back(Format("create exception %s %s ;", Name(exception->exceptionName).c_str(),
                                             SqlString(exception->message).c_str()));
    }
}

std::vector<const RelationConstraint*> tRevInterb::ConstraintsInStableOrder() const {
    const std::vector<RelationConstraint*> constraints = Rows<RelationConstraint>(RelationConstraints);
    // What the keys are made of, gathered once: by index, check constraint and foreign key name.
    std::map<std::string, std::string> indexColumns;
    for (const IndexSegment* segment : Rows<IndexSegment>(IndexSegments)) {
        // The comma after each name keeps different column sets apart: AB and C give "AB,C,", A
        // and BC give "A,BC,"; without it both would read ABC and compare equal.
        indexColumns[segment->indexName] += segment->fieldName + ",";
    }
    std::map<std::string, std::string> triggerSources;
    for (const Trigger* trigger : Rows<Trigger>(Triggers)) {
        triggerSources[trigger->triggerName] += trigger->triggerSource;
    }
    std::map<std::string, std::string> checkSources;
    // A check can have several trigger rows, so their sources are joined under its name in list
    // order; a row whose trigger is not in the list adds nothing.
    for (const CheckConstraint* check : Rows<CheckConstraint>(CheckConstraints)) {
        const auto source = triggerSources.find(check->triggerName);
        if (source != triggerSources.end()) {
            checkSources[check->constraintName] += source->second;
        }
    }
    std::map<std::string, const RelationConstraint*> byName;
    for (const RelationConstraint* constraint : constraints) {
        byName.emplace(constraint->constraintName, constraint);
    }
    std::map<std::string, std::string> parentTables;
    for (const RefConstraint* reference : Rows<RefConstraint>(RefConstraints)) {
        const auto parent = byName.find(reference->constNameUq);
        if (parent != byName.end()) {
            parentTables[reference->constraintName] += '\n' + parent->second->relationName;
        }
    }
    const auto textOf = [](const std::map<std::string, std::string>& texts, const std::string& name) {
        const auto found = texts.find(name);
        return found == texts.end() ? std::string() : found->second;
    };

    // Those the user named as they come (by name), then those the server named (which another
    // database made from the same script names otherwise) by table, kind and what they hold: the
    // index's columns or the check's text, and a foreign key's parent table.
    std::vector<std::pair<std::string, const RelationConstraint*>> keyed;
    for (const RelationConstraint* constraint : constraints) {
        std::string key = "0";
        if (IsServerMadeName(constraint->constraintName)) {
            key = "1" + constraint->relationName + '\n' + constraint->constraintType + '\n' +
                  textOf(indexColumns, constraint->indexName) + textOf(checkSources, constraint->constraintName);
        }
        // The parent table is added in both groups, so a foreign key the user named gets "0", a
        // line break and its parent. It sorts after the named constraints whose key is just "0",
        // and before all keys that start with "1".
        key += textOf(parentTables, constraint->constraintName);
        keyed.emplace_back(std::move(key), constraint);
    }
    // The comparison looks at the key text alone, and the stable sort keeps rows with equal keys
    // in list order. Named constraints that share the plain key "0" depend on this to stay in the
    // order they were read.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const RelationConstraint*> order;
    for (const auto& item : keyed) {
        order.push_back(item.second);
    }
    return order;
}

void tRevInterb::ConvertConstraints(const std::vector<const RelationConstraint*>& constraints) {
    for (const RelationConstraint* constraint : constraints) {
        if (constraint->constraintType == "UNIQUE") {
            ConvertUnique(*constraint);
        } else if (constraint->constraintType == "CHECK") {
            ConvertCheck(*constraint);
        }
    }
}

void tRevInterb::ConvertUnique(const RelationConstraint& constraint) {
    const Relation* table = FindTable(constraint.relationName);
    if (table == nullptr) {
        // A constraint of a system table ends here without a log line; for another table that is
        // missing, the line tells the user what the model lacks.
        if (IsSystemName(constraint.relationName)) {
            return;
        }
        Log(Format("Error: the table %s of the unique constraint %s was not read", constraint.relationName.c_str(),
                   constraint.constraintName.c_str()));
        return;
    }
    if (!table->selected || table->entity == nullptr) {
        return;
    }
    const TEntita& entity = *table->entity;
    // An empty name marks the constraint as unnamed, so a name the server made does not get fixed
    // in the model as if the user had chosen it.
    const std::string name = IsServerMadeName(constraint.constraintName) ? "" : constraint.constraintName;
    for (const Index* index : Rows<Index>(Indices)) {
        if (!SameTextTrim(index->indexName, constraint.indexName) ||
            !SameTextTrim(index->relationName, constraint.relationName)) {
            continue;
        }
        std::vector<TAtribut*> columns;
        for (const IndexSegment* segment : Rows<IndexSegment>(IndexSegments)) {
            if (!SameTextTrim(segment->indexName, index->indexName)) {
                continue;
            }
            if (TAtribut* attribute = FindAttribute(entity, segment->fieldName)) {
                columns.push_back(attribute);
            }
        }
        // The index's own segment count picks the form, not the number of columns found. One
        // segment marks the column itself; more make an alternate key, which needs at least two
        // attributes found. An index of two segments with only one attribute found thus makes no
        // key, instead of calling a column unique that is unique only together with another.
        if (index->segmentCount == 1) {
            for (TAtribut* attribute : columns) {
                attribute->UNIQUE = true;
                attribute->UNIQUECONSTRAINT = name;
            }
        } else if (index->segmentCount > 1 && columns.size() > 1) {
            TAlterKey& key = *Model->AlterKeys.AddNew();
            key.ENTITYID = entity.ID;
            key.ALTERKEYNAME = name;
            key.NAME = name.empty() ? MadeName("uq_" + entity.NAME) : name;
            for (const TAtribut* attribute : columns) {
                TAlterKeyItem& item = *Model->AlterKeyItems.AddNew();
                item.ALTERKEYID = key.ID;
                item.ATTRIBUTEID = attribute->ID;
                item.NAME = attribute->COLNAME;
            }
        }
    }
}

void tRevInterb::ConvertCheck(const RelationConstraint& constraint) {
    if (FindSelectedTable(constraint.relationName) == nullptr) {
        return;
    }
    // InterBase enforces a check through one trigger for insert and another for update that carry
    // the same condition, so the first row is enough and the return below keeps the text from
    // being written twice.
    const CheckConstraint* check = nullptr;
    for (const CheckConstraint* candidate : Rows<CheckConstraint>(CheckConstraints)) {
        if (SameTextTrim(candidate->constraintName, constraint.constraintName)) {
            check = candidate;
            break;
        }
    }
    if (check == nullptr) {
        return;
    }
    for (const Trigger* trigger : Rows<Trigger>(Triggers)) {
        if (!SameTextTrim(trigger->triggerName, check->triggerName)) {
            continue;
        }
        // A statement of its own, ended as the script around it ends statements.
        const std::string named = IsServerMadeName(constraint.constraintName)
                                      ? std::string()
                                      : " constraint " + Name(constraint.constraintName);
        const std::string text = Format("alter table %s add%s %s;", Name(constraint.relationName).c_str(),
                                        named.c_str(), trigger->triggerSource.c_str());
        for (TEntita* entity : Model->Entities.Items()) {
            if (SameTextTrim(entity->NAME, constraint.relationName)) {
                AppendText(entity->USERTRIGGER, text);
            }
        }
        return;
    }
}

void tRevInterb::ConvertForeignKeys(const std::vector<const RelationConstraint*>& constraints) {
    // Parent tables in table order and for each its child tables in table order, so that a key
    // column migrated along a chain of keys takes the name it has at the chain's start.
    const std::vector<Relation*> tables = Rows<Relation>(Relations);
    std::map<const RelationConstraint*, size_t> tableIndices;
    // The place of a constraint's table in the list, remembered per constraint. A null key or a
    // table not in the list gives tables.size(), which sorts it after all those found.
    const auto tableIndex = [&](const RelationConstraint* key) {
        const auto known = tableIndices.find(key);
        if (known != tableIndices.end()) {
            return known->second;
        }
        size_t k = 0;
        while (k < tables.size() && (key == nullptr || !SameTextTrim(tables[k]->relationName, key->relationName))) {
            ++k;
        }
        tableIndices.emplace(key, k);
        return k;
    };
    std::map<std::string, const RelationConstraint*> byName;
    for (const RelationConstraint* constraint : Rows<RelationConstraint>(RelationConstraints)) {
        byName.emplace(constraint->constraintName, constraint);
    }
    std::map<std::string, std::vector<const RefConstraint*>> referencesByName;
    for (const RefConstraint* reference : Rows<RefConstraint>(RefConstraints)) {
        referencesByName[reference->constraintName].push_back(reference);
    }
    // Each entry holds parent index, child index and the reference. Take tables A, B, C where
    // B.A_ID points to A.ID and C.B_ID to B.A_ID: the pairs are (0,1) and (1,2), so B.A_ID is
    // renamed to ID first and C.B_ID then takes ID from it. The other way round C would take A_ID,
    // the name B had before.
    std::vector<std::pair<std::pair<size_t, size_t>, const RefConstraint*>> order;
    for (const RelationConstraint* constraint : constraints) {
        const auto references = referencesByName.find(constraint->constraintName);
        if (references == referencesByName.end()) {
            continue;
        }
        for (const RefConstraint* reference : references->second) {
            order.push_back(
                {{tableIndex(ConstraintNamed(byName, reference->constNameUq)), tableIndex(constraint)}, reference});
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& item : order) {
        ConvertForeignKey(*item.second, byName);
    }
    // A key column that a relationship brings is the child's key by that relationship.
    for (TAtribut* attribute : Model->Attributes.Items()) {
        // This waits until the last key is converted, because ConvertForeignKey may still take a
        // column's reference back.
        if (attribute->PK && attribute->IsForeignKey()) {
            attribute->SetForcedPK(true);
        }
    }
}

void tRevInterb::ConvertForeignKey(const RefConstraint& reference,
                                   const std::map<std::string, const RelationConstraint*>& constraintsByName) {
    const RelationConstraint* childKey = ConstraintNamed(constraintsByName, reference.constraintName);
    const RelationConstraint* parentKey = ConstraintNamed(constraintsByName, reference.constNameUq);
    if (childKey == nullptr || parentKey == nullptr || FindSelectedTable(childKey->relationName) == nullptr ||
        FindSelectedTable(parentKey->relationName) == nullptr) {
        return;
    }
    const std::vector<const IndexSegment*> childSegments = SegmentsOf(IndexSegments, childKey->indexName);
    const std::vector<const IndexSegment*> parentSegments = SegmentsOf(IndexSegments, parentKey->indexName);
    TEntita* child = FindEntity(childKey->relationName, true);
    TEntita* parent = FindEntity(parentKey->relationName, true);
    if (child == nullptr || parent == nullptr) {
        return;
    }
    TRelace& relation = *Model->Relations.AddRelation(parent->ID, child->ID);
    if (IsServerMadeName(reference.constraintName)) {
        relation.NAME = MadeName("fk_" + child->NAME + "_" + parent->NAME);
    } else {
        relation.NAME = reference.constraintName;
        relation.FKCONSTRAINT = reference.constraintName;
    }

    // What a modelled pair changed, undone when the relationship goes after all.
    struct Modelled {
        TAtribut* attribute;
        std::string name;
        std::string roleName;
    };
    std::vector<Modelled> modelled;
    std::vector<std::pair<const TAtribut*, const TAtribut*>> pairs;  // child, parent
    bool remove = false;
    for (const IndexSegment* childSegment : childSegments) {
        for (const IndexSegment* parentSegment : parentSegments) {
            // Columns belong together by their position in the two indexes, not by name. Child (A,
            // B) against parent (X, Y) gives A with X and B with Y; the other combinations of the
            // nested loops are passed over.
            if (childSegment->fieldPosition != parentSegment->fieldPosition) {
                continue;
            }
            const TAtribut* parentColumn = FindAttribute(*parent, parentSegment->fieldName, true, true);
            TAtribut* childColumn = FindAttribute(*child, childSegment->fieldName, true, true);
            if (parentColumn == nullptr || childColumn == nullptr) {
                continue;
            }
            pairs.emplace_back(childColumn, parentColumn);
            // A relationship can also rest on a unique column that is not the primary key, but
            // only for a key of one column, since ATTRIBUTEKEYID names a single attribute.
            const bool toUnique = !parentColumn->PK && parentColumn->UNIQUE && childSegments.size() == 1;
            // A column already taken by an earlier relationship (ATTRFKID not 0), or one whose
            // parent column is neither a primary key nor fit for toUnique, sends the whole foreign
            // key to SQL text. The loop still goes on, so that pairs gathers the remaining columns
            // for that text.
            if (childColumn->ATTRFKID == 0 && (parentColumn->PK || toUnique)) {
                // The old names are saved before SetForeignKey and the renaming below, as the undo
                // at the end needs them.
                modelled.push_back({childColumn, childColumn->NAME, childColumn->ROLENAME});
                childColumn->SetForeignKey(parentColumn->ID, relation.ID, parent->ID);
                if (!SameTextTrim(childColumn->NAME, parentColumn->NAME)) {
                    // The child's own name moves to ROLENAME before NAME takes the parent's; the
                    // other way round it would be lost. COLNAME is not assigned here, and the SQL
                    // text further down is built from it.
                    childColumn->ROLENAME = childColumn->NAME;
                    childColumn->NAME = parentColumn->NAME;
                }
                if (toUnique) {
                    relation.KEYTYPE = TRelace::kUniqueAttribute;
                    relation.ATTRIBUTEKEYID = parentColumn->ID;
                }
            } else {
                remove = true;
            }
            if (const uint8_t update = InterbaseRuleAction(reference.updateRule)) {
                relation.PARENTUPDATEINTEGRITY = update;
            }
            // This remove is the rule's action and hides the flag of the same name inside the if;
            // the flag keeps its value.
            if (const uint8_t remove = InterbaseRuleAction(reference.deleteRule)) {
                relation.PARENTDELETEINTEGRITY = remove;
            }
            relation.TYPE = childColumn->PK ? TRelace::kIdentifying : TRelace::kNonIdentifying;
        }
    }
    if (!remove) {
        if (relation.TYPE == TRelace::kIdentifying) {
            // Set only once the relationship is sure to stay, so a dropped one does not leave the
            // child marked dependent.
            child->DEPENDENT = true;
        }
        return;
    }
    // The foreign key stays as SQL text with all its columns; the pairs modelled before lose
    // their reference to the relationship.
    std::string childColumns;
    std::string parentColumns;
    for (const auto& [childColumn, parentColumn] : pairs) {
        childColumns += (childColumns.empty() ? "" : ", ") + Name(childColumn->COLNAME);
        parentColumns += (parentColumns.empty() ? "" : ", ") + Name(parentColumn->COLNAME);
    }
    const std::string named =
        IsServerMadeName(reference.constraintName) ? std::string() : " constraint " + Name(reference.constraintName);
    const std::string text =
        Format("alter table %s add%s foreign key (%s) references %s(%s)", Name(childKey->relationName).c_str(),
               named.c_str(), childColumns.c_str(), Name(parentKey->relationName).c_str(), parentColumns.c_str());
    Log(text);
    AppendText(child->USERTRIGGER, text + ";");
    // The list holds only columns whose ATTRFKID was 0 before, so clearing takes no reference from
    // another relationship. It comes before the deletion so that no attribute points to a
    // relationship that is gone.
    for (const Modelled& pair : modelled) {
        pair.attribute->ClearForeignKeys();
        pair.attribute->NAME = pair.name;
        pair.attribute->ROLENAME = pair.roleName;
    }
    // From here on relation refers to a freed object and must not be used any more.
    Model->Relations.DeleteAndFree(Model->Relations.IndexOfId(relation.ID));
    Log("Deleting relationship");
}

}  // namespace zentaro::interbase
