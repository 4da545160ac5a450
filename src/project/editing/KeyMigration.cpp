#include <algorithm>
#include <deque>

#include "model/common/Text.h"
#include "project/editing/KeptMigration.h"
#include "project/editing/MigrationPass.h"
#include "project/editing/MigrationReport.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

// Key migration: the order in which a run visits entities, and how a parent's keys become
// migrated attributes of its children.
namespace zentaro {

void CheckAttributes(TProjekt& project, int32_t entityId, bool refresh, bool updateDependency) {
    MigrationReport report(project);
    KeptMigration::Drop(project);
    if (refresh) {
        project.RefreshLinks();
    }
    if (TEntita* entity = project.Entities.FindById(entityId)) {
        MigrationPass(project, updateDependency).Run({entity});
    }
}

std::unique_ptr<MigrationPass> CheckAttributesInTurn(TProjekt& project, const std::vector<int32_t>& entityIds) {
    MigrationReport report(project);
    KeptMigration::Drop(project);
    project.RefreshLinks();
    auto pass = std::make_unique<MigrationPass>(project, true);
    for (size_t i = 0; i < entityIds.size(); ++i) {
        if (i > 0) {
            pass->RelinkBeforeRun();
        }
        if (TEntita* entity = project.Entities.FindById(entityIds[i])) {
            pass->Run({entity});
        }
    }
    return pass;
}

void CheckAllAttributes(TProjekt& project) {
    MigrationReport report(project);
    KeptMigration::Drop(project);
    project.RefreshLinks();
    std::vector<TEntita*> all;
    for (TEntita* entity : project.Entities.Items()) {
        all.push_back(entity);
    }
    MigrationPass(project, true).Run(all);
}

MigrationPass::MigrationPass(TProjekt& model, bool updateDependency)
    : model_(model), updateDependency_(updateDependency), remover_(model, this) {
    // The lists' last IDs are the highest ones as a rule; any ID beyond is hashed.
    const auto relations = static_cast<size_t>(model_.Relations.Count());
    const auto entities = static_cast<size_t>(model_.Entities.Count());
    relations_.Reserve(0, model_.Relations.LastId(), relations);
    holdersByRelation_.Reserve(0, model_.Relations.LastId(), relations);
    positions_.Reserve(0, model_.Relations.LastId(), relations);
    entities_.Reserve(0, model_.Entities.LastId(), entities);
    identifyingChildren_.Reserve(0, model_.Entities.LastId(), entities);
    stateById_.Reserve(0, model_.Entities.LastId(), entities);
    for (TRelace* relation : model_.Relations.Items()) {
        relations_.Add(relation->ID, relation);
        if (relation->TYPE == TRelace::kIdentifying) {
            identifyingChildren_.Add(relation->CHILDENTITYID, 1);
        }
        NoteEntityReference(relation->PARENTENTITYID);
        NoteEntityReference(relation->CHILDENTITYID);
    }
    for (TEntita* entity : model_.Entities.Items()) {
        entities_.Add(entity->ID, entity);
        NoteEntityReference(entity->ID);
    }
    IndexAttributes();
}

bool MigrationPass::CanBeKept() const {
    return entities_.Size() == static_cast<size_t>(model_.Entities.Count()) &&
           relations_.Size() == static_cast<size_t>(model_.Relations.Count());
}

void MigrationPass::NoteEntityReference(int32_t entityId) {
    highestEntityRef_ = std::max(highestEntityRef_, entityId);
}

bool MigrationPass::AddRelation(TRelace& relation) {
    if (!relations_.Add(relation.ID, &relation)) {
        return false;
    }
    if (relation.TYPE == TRelace::kIdentifying) {
        identifyingChildren_.Add(relation.CHILDENTITYID, 1);
    }
    NoteEntityReference(relation.PARENTENTITYID);
    NoteEntityReference(relation.CHILDENTITYID);
    // A refresh links the new relationship as well.
    if (RelinkBeforeRun()) {
        return true;
    }
    relation.ParentEntity = FindEntity(relation.PARENTENTITYID);
    relation.ChildEntity = FindEntity(relation.CHILDENTITYID);
    if (relation.ParentEntity != nullptr) {
        relation.ParentEntity->ParentRelations.Add(&relation);
        NoteNewRelation(relation);
    }
    if (relation.ChildEntity != nullptr) {
        relation.ChildEntity->ChildRelations.Add(&relation);
    }
    return true;
}

bool MigrationPass::RelinkBeforeRun() {
    if (!allLinksStale_) {
        BringLinksInStep();
    }
    if (allLinksStale_) {
        RefreshAllLinks();
        return true;
    }
    return false;
}

bool MigrationPass::AddEntity(TEntita& entity) {
    // A refresh would link to the new entity whatever already refers to its ID.
    if (entity.ID <= highestEntityRef_ || !entities_.Add(entity.ID, &entity)) {
        return false;
    }
    highestEntityRef_ = entity.ID;
    return true;
}

TRelace* MigrationPass::FindRelation(int32_t id) const {
    return relations_.Find(id);
}

TEntita* MigrationPass::FindEntity(int32_t id) const {
    return entities_.Find(id);
}

template <class Visit>
void MigrationPass::ForEachIdentifyingChild(TEntita& parent, Visit visit) {
    for (const TRelace* relation : StateOf(parent).identifying) {
        if (TEntita* child = FindEntity(relation->CHILDENTITYID)) {
            visit(*child);
        }
    }
}

void MigrationPass::Run(const std::vector<TEntita*>& starts) {
    for (TEntita* entity : VisitOrder(starts)) {
        Migrate(*entity);
    }
}

std::vector<TEntita*> MigrationPass::VisitOrder(const std::vector<TEntita*>& starts) {
    if (starts.size() == 1 && StateOf(*starts.front()).identifying.empty()) {
        return starts;
    }
    // Everything reached, and how many identifying relationships inside the run lead to each.
    std::vector<TEntita*> reached;
    std::unordered_map<const TEntita*, int> waitingFor;
    for (TEntita* start : starts) {
        if (waitingFor.try_emplace(start, 0).second) {
            reached.push_back(start);
        }
    }
    for (size_t i = 0; i < reached.size(); ++i) {
        ForEachIdentifyingChild(*reached[i], [&](TEntita& child) {
            if (waitingFor.try_emplace(&child, 0).second) {
                reached.push_back(&child);
            }
            ++waitingFor[&child];
        });
    }

    std::vector<TEntita*> order;
    std::deque<TEntita*> ready;
    for (TEntita* entity : reached) {
        if (waitingFor[entity] == 0) {
            ready.push_back(entity);
        }
    }
    while (!ready.empty()) {
        TEntita* next = ready.front();
        ready.pop_front();
        order.push_back(next);
        ForEachIdentifyingChild(*next, [&](TEntita& child) {
            if (--waitingFor[&child] == 0) {
                ready.push_back(&child);
            }
        });
    }
    // What still waits lies on or below a loop of identifying relationships: once each, in the
    // order found.
    if (order.size() < reached.size()) {
        const std::unordered_set<const TEntita*> done(order.begin(), order.end());
        for (TEntita* entity : reached) {
            if (!done.contains(entity)) {
                order.push_back(entity);
            }
        }
    }
    return order;
}

void MigrationPass::Migrate(TEntita& entity) {
    if (updateDependency_) {
        entity.DEPENDENT = identifyingChildren_.Find(entity.ID) != 0;
    }
    CheckReferencesTo(entity);
    CheckKeyFlags();
    MigrateKeysOf(entity);
}

// A settled parent migrates only through its relationships that are not settled, in list order:
// those the migration of others unsettles on the way are taken too when they come later.
void MigrationPass::MigrateKeysOf(TEntita& parent) {
    EntityState& state = StateOf(parent);
    const bool onlyUnsettled = IsSettled(parent);
    const uint64_t epoch = epoch_;
    const uint64_t keyChanges = state.keyChanges;
    std::vector<TRelace*> relations;
    if (!onlyUnsettled) {
        relations.assign(parent.ParentRelations.begin(), parent.ParentRelations.end());
        state.unsettled.clear();
    }
    // The parent's primary key, read once for the relationships to other entities that carry it.
    std::vector<const TAtribut*> primaryKey;
    bool primaryKeyRead = false;
    for (size_t next = 0;;) {
        size_t position = next;
        TRelace* relation = nullptr;
        if (onlyUnsettled) {
            const auto it = state.unsettled.lower_bound(next);
            if (it == state.unsettled.end()) {
                break;
            }
            position = it->first;
            relation = it->second;
        } else if (next < relations.size()) {
            relation = relations[next];
        } else {
            break;
        }
        next = position + 1;
        state.unsettled.erase(position);
        if (!MigrateKeysThrough(parent, *relation, primaryKey, primaryKeyRead)) {
            state.unsettled.emplace(position, relation);
        }
    }
    if (!onlyUnsettled && epoch == epoch_ && keyChanges == state.keyChanges) {
        state.settled = epoch_;
        state.settledKeys = KeysOf(parent);
    }
}

bool MigrationPass::MigrateKeysThrough(TEntita& parent, TRelace& relation, std::vector<const TAtribut*>& primaryKey,
                                       bool& primaryKeyRead) {
    TEntita* child = FindEntity(relation.CHILDENTITYID);
    if (!relation.MigratesKey() || child == nullptr) {
        return true;
    }
    // The keys first: with a relationship to the parent itself the new columns join the list
    // being read. An alternate key's columns are found through the model's lists, so such a
    // relationship is never settled.
    std::vector<const TAtribut*> keys;
    if (relation.KEYTYPE == TRelace::kPrimaryKey && child != &parent) {
        if (!primaryKeyRead) {
            for (const TAtribut* attribute : parent.OwnAttributes) {
                if (attribute->PK) {
                    primaryKey.push_back(attribute);
                }
            }
            primaryKeyRead = true;
        }
        keys = primaryKey;
    } else if (relation.KEYTYPE == TRelace::kPrimaryKey || relation.KEYTYPE == TRelace::kUniqueAttribute) {
        for (const TAtribut* attribute : parent.OwnAttributes) {
            const bool isKey = relation.KEYTYPE == TRelace::kPrimaryKey
                                   ? attribute->PK
                                   : attribute->UNIQUE && attribute->ID == relation.ATTRIBUTEKEYID;
            if (isKey) {
                keys.push_back(attribute);
            }
        }
    } else if (relation.KEYTYPE == TRelace::kAlternateKey) {
        for (const TAlterKeyItem* item : model_.AlterKeyItems.Items()) {
            if (item->ALTERKEYID == relation.ATTRIBUTEKEYID) {
                if (const TAtribut* attribute = FindAttribute(item->ATTRIBUTEID)) {
                    keys.push_back(attribute);
                }
            }
        }
    }
    // A key of ID 0 is looked up through the whole model.
    bool settles = relation.KEYTYPE != TRelace::kAlternateKey;
    for (const TAtribut* key : keys) {
        settles = settles && key->ID != 0;
        MigrateKey(parent, *child, relation, *key, relation.KEYTYPE != TRelace::kAlternateKey);
    }
    if (child == &parent) {
        primaryKey.clear();
        primaryKeyRead = false;
    }
    return settles;
}

void MigrationPass::MigrateKey(TEntita& parent, TEntita& child, TRelace& relation, const TAtribut& key,
                               bool byPrimaryReference) {
    const bool identifying = relation.TYPE == TRelace::kIdentifying;
    TAtribut* migrated = nullptr;
    if (byPrimaryReference) {
        migrated = FindByPrimaryReference(key.ID, relation.ID);
        if (migrated != nullptr && SyncForeignKeyAttribute(model_, key, *migrated, false, identifying)) {
            Touched(*migrated);
        }
    }
    if (migrated == nullptr) {
        migrated = FindMigrated(key.ID, relation.ID, child.ID);
        if (migrated != nullptr) {
            if (!byPrimaryReference) {
                if (SyncForeignKeyAttribute(model_, key, *migrated, false, identifying)) {
                    Touched(*migrated);
                }
            } else if (!migrated->IsForeignKey()) {
                migrated->SetForeignKey(key.ID, relation.ID, key.ENTITYID);
                MarkChanged(*migrated);
                LinkForeignKey(*migrated, key.ID, relation.ID, key.ENTITYID);
            } else if (!migrated->HasForeignKey(key.ID, relation.ID, key.ENTITYID)) {
                migrated->AddExtraForeignKey(key.ID, relation.ID, key.ENTITYID);
                MarkChanged(*migrated);
                LinkForeignKey(*migrated, key.ID, relation.ID, key.ENTITYID);
            }
        }
    }
    if (migrated == nullptr) {
        migrated = FindUnifiable(parent, child, key);
        if (migrated != nullptr) {
            migrated->AddExtraForeignKey(key.ID, relation.ID, key.ENTITYID);
            if (identifying && key.NOTNULL) {
                migrated->NOTNULL = true;
            }
            MarkChanged(*migrated);
            LinkForeignKey(*migrated, key.ID, relation.ID, key.ENTITYID);
        }
    }
    if (migrated == nullptr) {
        migrated = &AddMigratedAttribute(parent, child, relation, key);
    }
    if (model_.SYNCHPARCIALITY && !migrated->PK && !migrated->UNIQUE && !HasAlterKeyItem(*migrated)) {
        const bool notNull = relation.PARCIALITYPARENT != 1;
        if (migrated->NOTNULL != notNull) {
            migrated->NOTNULL = notNull;
            Touched(*migrated);
        }
    }
}

// A key that reaches a child by a second path (the child of its parent's parent too, a diamond)
// is the column the first path brought: the same name, migrated from the same column at the start
// of both paths. Two relationships from one parent stay two columns, as they stand for two roles.
TAtribut* MigrationPass::FindUnifiable(const TEntita& parent, const TEntita& child, const TAtribut& key) const {
    const std::string name =
        IsBlank(key.COLNAME) ? SqueezeChars(TrimBlanks(key.GetRoleNameOrName()), " ", "_") : key.COLNAME;
    const TAtribut* root = nullptr;
    for (TAtribut* attribute : child.OwnAttributes) {
        if (remover_.IsRemoved(attribute) || attribute->ATTRFKID == 0 || !SameTextTrim(attribute->COLNAME, name) ||
            attribute->ENTITYFKID == parent.ID ||
            std::any_of(attribute->ExtraForeignKeys.begin(), attribute->ExtraForeignKeys.end(),
                        [&](const ForeignKeyRef& ref) { return ref.entityId == parent.ID; })) {
            continue;
        }
        const TAtribut* other = FindAttribute(attribute->ATTRFKID);
        root = root != nullptr ? root : &RootOf(key);
        if (other != nullptr && &RootOf(*other) == root) {
            return attribute;
        }
    }
    return nullptr;
}

// The column a migrated key was first migrated from: along the primary references, at most once
// round the model's attributes (a damaged file may hold a loop).
const TAtribut& MigrationPass::RootOf(const TAtribut& key) const {
    const TAtribut* at = &key;
    for (size_t steps = listed_.size(); at->ATTRFKID != 0 && steps > 0; --steps) {
        const TAtribut* next = FindAttribute(at->ATTRFKID);
        if (next == nullptr || next == at) {
            break;
        }
        at = next;
    }
    return *at;
}

TAtribut& MigrationPass::AddMigratedAttribute(TEntita& parent, TEntita& child, const TRelace& relation,
                                              const TAtribut& key) {
    // Appended to the list, so last among the child's attributes by its order number too.
    int32_t ordinal = 0;
    for (const TAtribut* attribute : child.OwnAttributes) {
        ordinal = std::max(ordinal, attribute->Ordinal + 1);
    }
    TAtribut& added = *model_.Attributes.AddNew();
    added.Ordinal = ordinal;
    added.Migrated = true;
    added.ENTITYID = child.ID;
    added.SetForeignKey(key.ID, relation.ID, parent.ID);
    SyncForeignKeyAttribute(model_, key, added, true, true);
    if (relation.TYPE == TRelace::kIdentifying) {
        added.SetPK(true);
    }
    child.OwnAttributes.Add(&added);
    parent.ForeignKeyAttributes.Add(&added);
    listed_.push_back(&added);
    Track(added, listed_.size() - 1);
    MarkChanged(added);
    Touched(added);
    // Its one reference holds: it refers to a key as the key stands, unless another attribute of
    // the key's ID answers for it.
    EntityState& state = StateOf(parent);
    if (FindAttribute(key.ID) != &key) {
        state.referencesHeld = 0;
    } else if (state.referencesHeld == epoch_ &&
               std::none_of(state.heldKeys.begin(), state.heldKeys.end(),
                            [&](const KeyFlags& held) { return held.attribute == &key; })) {
        state.heldKeys.push_back({&key, key.PK, key.UNIQUE});
    }
    return added;
}

void MigrationPass::LinkForeignKey(TAtribut& attribute, int32_t attrId, int32_t relationId, int32_t parentEntityId) {
    // A later run looks the attribute up by this reference as well.
    IndexReference(attribute, attrId, relationId);
    Touched(attribute);
    if (TEntita* parent = FindEntity(parentEntityId)) {
        // The attribute's other references are checked with the parent's again.
        StateOf(*parent).referencesHeld = 0;
        if (parent->ForeignKeyAttributes.IndexOf(&attribute) < 0) {
            parent->ForeignKeyAttributes.Add(&attribute);
        }
        staleLinks_.insert(parent);
    }
}

}  // namespace zentaro
