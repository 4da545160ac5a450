/*
 * Remaps which child attributes hold a relationship's parent keys. Construction collects one row
 * for each reference found, with the new holder equal to the old one, and Choose changes just the
 * row. Ok validates all rows before Apply touches an attribute, so a refused mapping leaves the
 * model as it was. Apply then moves the references and runs the attribute checks on both entities,
 * after which the rows are gone.
 */
#include "editors/logic/relationship/RelationKeyMap.h"

#include <unordered_set>

#include "model/objects/TAtribut.h"
#include "model/objects/TRelace.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

RelationKeyMap::RelationKeyMap(TProjekt& project, TRelace& relation) : project_(project), relation_(relation) {
    Collect();
}

std::string RelationKeyMap::Caption() const {
    return "Relationship " + relation_.NAME;
}

void RelationKeyMap::Collect() {
    // A relationship that migrates no key keeps both lists empty, so Validate passes and Apply
    // finds nothing to do.
    if (!relation_.MigratesKey()) {
        return;
    }
    const int32_t relationId = relation_.ID;
    auto add = [this](int32_t parentKeyId, TAtribut* attribute) {
        // A reference to an attribute the model lacks (a damaged file) has nothing to map.
        if (TAtribut* parentKey = project_.Attributes.FindById(parentKeyId)) {
            rows_.push_back({parentKey, attribute, attribute});
        }
    };
    for (TAtribut* attribute : project_.Attributes.Items()) {
        if (attribute->RELATIONFKID == relationId) {
            add(attribute->ATTRFKID, attribute);
        }
        // An attribute can carry further references besides its main one, so the same attribute
        // may appear in several rows.
        for (const ForeignKeyRef& extra : attribute->ExtraForeignKeys) {
            if (extra.relationId == relationId) {
                add(extra.attrId, attribute);
            }
        }
        if (attribute->ENTITYID == relation_.CHILDENTITYID) {
            choices_.push_back(attribute);
        }
    }
}

int RelationKeyMap::ChoiceOf(size_t row) const {
    for (size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i] == rows_.at(row).newForeignKey) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RelationKeyMap::Choose(size_t row, int choice) {
    // An index outside the choices, such as -1 for an unselected combo, keeps the row's present
    // attribute. A bad row number throws from at() once the choice is valid.
    if (choice >= 0 && choice < static_cast<int>(choices_.size())) {
        rows_.at(row).newForeignKey = choices_[choice];
    }
}

// Walks from the new attribute down to those that reference it through ATTRFKID, then to those
// that reference these. With new 3, an attribute 5 that points to 3 and old 7 that points to 5,
// the walk goes 3, 5, 7 and returns false.
bool RelationKeyMap::NoCycle(const TAtribut& oldAttribute, const TAtribut& newAttribute) const {
    // Remembers what it visited, so that a loop of references that misses the old attribute ends.
    std::unordered_set<int32_t> visited{newAttribute.ID};
    std::vector<int32_t> pending{newAttribute.ID};
    while (!pending.empty()) {
        const int32_t current = pending.back();
        pending.pop_back();
        for (const TAtribut* attribute : project_.Attributes.Items()) {
            if (attribute->ATTRFKID != current) {
                continue;
            }
            if (attribute->ID == oldAttribute.ID) {
                return false;
            }
            if (visited.insert(attribute->ID).second) {
                pending.push_back(attribute->ID);
            }
        }
    }
    return true;
}

bool RelationKeyMap::Validate() const {
    std::unordered_set<int32_t> targets;
    for (const KeyMapping& row : rows_) {
        // The insert fails when an earlier row already claimed the attribute. Untouched rows count
        // too, so moving a key onto another row's holder is refused unless that row moves away.
        if (!targets.insert(row.newForeignKey->ID).second) {
            project_.GetPrompt().Ask("More than one primary key attribute\rpoints to one foreign key attribute.",
                                     PromptIcon::Warning, PromptButtons::Cancel);
            return false;
        }
    }
    for (const KeyMapping& row : rows_) {
        if (!NoCycle(*row.oldForeignKey, *row.newForeignKey)) {
            project_.GetPrompt().Ask(
                Format("Recursive relationship, attribute \"%s\"", row.newForeignKey->NAME.c_str()), PromptIcon::Error,
                PromptButtons::Cancel);
            return false;
        }
    }
    return true;
}

void RelationKeyMap::Apply() {
    bool changed = false;
    for (const KeyMapping& row : rows_) {
        TAtribut& parentKey = *row.parentKey;
        TAtribut& oldKey = *row.oldForeignKey;
        TAtribut& newKey = *row.newForeignKey;
        if (newKey.ID == oldKey.ID) {
            continue;
        }
        changed = true;
        newKey.AddForeignKey(parentKey.ID, relation_.ID, parentKey.ENTITYID);
        // The attribute's own name is saved as its role name before the parent's name replaces it:
        // "customer" receiving parent key "id" becomes name "id" with role "customer". An existing
        // role name is kept.
        if (IsBlank(newKey.ROLENAME)) {
            newKey.ROLENAME = newKey.NAME;
        }
        newKey.NAME = parentKey.NAME;
        // The reverse for the old holder: its role name becomes its name again.
        if (!IsBlank(oldKey.ROLENAME)) {
            oldKey.NAME = oldKey.ROLENAME;
            oldKey.ROLENAME.clear();
        }
        oldKey.RemoveForeignKey(parentKey.ID, relation_.ID, parentKey.ENTITYID);
        // Tested after the removal, because the attribute may still hold a reference from another
        // relationship. A forced primary key keeps its key flags as well.
        if (!oldKey.IsForeignKey() && !oldKey.FORCEDPK) {
            oldKey.ClearKeys();
        }
    }
    if (!changed) {
        return;
    }
    const int32_t parentId = relation_.PARENTENTITYID;
    const int32_t childId = relation_.CHILDENTITYID;
    // Migration may free attributes the rows name.
    rows_.clear();
    choices_.clear();
    CheckAttributes(project_, parentId, true, false);
    CheckAttributes(project_, childId, true, false);
    // Comes after both entities have been checked, so that it judges the attributes as those
    // checks left them.
    RemoveOrphanAttributes(project_);
    project_.SetModified(true);
}

// After a successful change Rows() and Choices() are empty, so the mapping cannot be edited
// further with this object.
bool RelationKeyMap::Ok() {
    if (!Validate()) {
        return false;
    }
    Apply();
    return true;
}

}  // namespace zentaro
