#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/lists/IdTable.h"
#include "project/editing/AttributeRemoval.h"

namespace zentaro {

class TAtribut;
class TEntita;
class TProjekt;
class TRelace;
struct ForeignKeyRef;

// One run of key migration over a model whose transient links are current: each entity it
// reaches is migrated once (its DEPENDENT flag, the references to its keys, the key flags of the
// model's foreign keys, its keys carried into its children). Entities are reached from the start
// entities along identifying relationships, whose children carry their parents' keys in their
// own; a child waits until all its identifying parents in the run are done, so diamonds cost
// one visit per entity, and a loop of identifying relationships (which the editors refuse, but
// a file may hold) cannot make the run endless.
class MigrationPass;

// CheckAttributes with a refresh and DEPENDENT recomputed, for each entity in turn, by one pass:
// the pass is answered, for the next addition to keep.
std::unique_ptr<MigrationPass> CheckAttributesInTurn(TProjekt& project, const std::vector<int32_t>& entityIds);

class MigrationPass : private RemovalLookups {
public:
    MigrationPass(TProjekt& model, bool updateDependency);

    void Run(const std::vector<TEntita*>& starts);

    // A pass kept across edits (KeptMigration) follows the additions made between its runs, and
    // brings the transient links it changed back to what a refresh of them would give before it
    // runs again; the next run then starts as one over freshly linked lists would.
    // Whether the model's entity and relationship IDs are unique, as following additions needs.
    bool CanBeKept() const;
    TEntita* FindEntity(int32_t id) const;
    // The relationship just appended to the model's list; false when its ID is taken, so the
    // pass cannot follow.
    bool AddRelation(TRelace& relation);
    // The entity just appended to the model's list; false when something already referred to
    // its ID, so the pass cannot follow.
    bool AddEntity(TEntita& entity);
    // Before a further run: the transient links as a refresh would make them; true when they were
    // refreshed.
    bool RelinkBeforeRun();

private:
    std::vector<TEntita*> VisitOrder(const std::vector<TEntita*>& starts);
    template <class Visit>
    void ForEachIdentifyingChild(TEntita& parent, Visit visit);
    void Migrate(TEntita& entity);

    // KeyReferences.cpp: references to the entity's keys that are no longer keys go; the key
    // flags of every foreign key follow the kinds of its relationships.
    void CheckReferencesTo(TEntita& parent);
    bool IsStillKey(const ForeignKeyRef& ref) const;
    void FallBackToPrimaryKey(int32_t relationId);
    void CheckKeyFlags();
    void CheckKeyFlags(TAtribut& attribute);
    // Drops primary references whose relationship is gone, reporting each; true when any went.
    bool DropDanglingPrimary(TAtribut& attribute, bool recheck);
    void RemoveOrClearKeys(TAtribut& attribute);

    // KeyMigration.cpp: the parent's keys into the children of its key-carrying relationships.
    void MigrateKeysOf(TEntita& parent);
    // False when the migration may change something if made again as things stand.
    bool MigrateKeysThrough(TEntita& parent, TRelace& relation, std::vector<const TAtribut*>& primaryKey,
                            bool& primaryKeyRead);
    void MigrateKey(TEntita& parent, TEntita& child, TRelace& relation, const TAtribut& key, bool byPrimaryReference);
    TAtribut* FindUnifiable(const TEntita& parent, const TEntita& child, const TAtribut& key) const;
    const TAtribut& RootOf(const TAtribut& key) const;
    TAtribut& AddMigratedAttribute(TEntita& parent, TEntita& child, const TRelace& relation, const TAtribut& key);
    void LinkForeignKey(TAtribut& attribute, int32_t attrId, int32_t relationId, int32_t parentEntityId);

    TRelace* FindRelation(int32_t id) const;
    void NoteEntityReference(int32_t entityId);

    // The transient links a run changes other than as a refresh would make them: an attribute's
    // reference dropped, or a link added out of list order, marks the referred entity's foreign
    // keys; a removal marks everything.
    void DropReference(TAtribut& attribute, const ForeignKeyRef& ref);
    void ClearKeys(TAtribut& attribute);
    void MarkLinks(int32_t entityId);
    void BringLinksInStep();
    void RelinkForeignKeys(TEntita& entity);
    void RefreshAllLinks();

    // KeyIndex.cpp: what the pass looks up without walking the model. Attributes are ordered as
    // in the model's list (removals keep the order, additions go last); the references index
    // knows every attribute that has had a reference to that key through that relationship.
    // Only attributes with references have their order noted until an attribute without any
    // needs one.
    void IndexAttributes();
    void Track(TAtribut& attribute, size_t order);
    void IndexReference(TAtribut& attribute, int32_t attrId, int32_t relationId);
    size_t Order(const TAtribut* attribute);
    const TAtribut* FindAttribute(int32_t id) const;
    // For the remover: every attribute that has had a reference to that key in the run.
    void AddReferrers(int32_t attrId, std::vector<TAtribut*>& referrers) const override;
    bool MayShareId(int32_t attrId) const override { return sharedIds_.contains(attrId); }
    // The first attribute in list order with that primary reference (any entity), or the first
    // of the child with it as primary or further reference; nullptr when there is none.
    TAtribut* FindByPrimaryReference(int32_t attrId, int32_t relationId) const;
    TAtribut* FindMigrated(int32_t attrId, int32_t relationId, int32_t childEntityId) const;
    bool HasAlterKeyItem(const TAtribut& attribute) const;
    // Key flags are checked again only where something changed since the last check: an
    // attribute's references or flags, or (after a removal) anything.
    void MarkChanged(TAtribut& attribute);
    void Remove(TAtribut& attribute);
    std::vector<TAtribut*> ChangedInListOrder();

    // SettledKeys.cpp: what a run of a kept pass can leave out. A relationship whose migration
    // changed nothing would change nothing again while its inputs stay: the parent's keys, the
    // attributes that refer through it and the relationship itself. The references to an
    // entity's keys that all held hold still while no key they refer to lost its flag. Every
    // change a run makes to an attribute goes through Touched; what changes a run's inputs
    // wholesale (a removal, a refresh of the links) starts a new epoch, in which nothing is
    // settled. The parent's key flags are compared where they are read, since they can change
    // without a stamp (a key dropped without a check); a foreign-key column's own key flags, which
    // decide its NOT NULL, are not.
    struct KeyFlags {
        const TAtribut* attribute;
        bool pk;
        bool unique;
        bool operator==(const KeyFlags&) const = default;
    };
    struct EntityState {
        uint64_t listed = 0;
        uint64_t settled = 0;
        uint64_t referencesHeld = 0;
        uint64_t keyChanges = 0;
        // Of the entity's ParentRelations: the identifying ones, and those not settled by position.
        std::vector<TRelace*> identifying;
        std::map<size_t, TRelace*> unsettled;
        // The keys as the entity's relationships were settled, and the keys that the references
        // to the entity's keys referred to as they were found to hold.
        std::vector<KeyFlags> settledKeys;
        std::vector<KeyFlags> heldKeys;
    };
    EntityState& StateOf(TEntita& entity);
    // nullptr when the entity has none yet.
    EntityState* FindState(const TEntita& entity);
    static std::vector<KeyFlags> KeysOf(const TEntita& entity);
    static bool FlagsStand(const std::vector<KeyFlags>& keys);
    bool IsSettled(TEntita& entity);
    bool ReferencesHold(TEntita& entity);
    void NoteHeld(TEntita& entity, uint64_t epoch, const std::vector<KeyFlags>& keys);
    void NoteNewRelation(TRelace& relation);
    // After a change of an attribute: the relationships it refers through are no longer settled,
    // nor its entity's when it is a key.
    void Touched(const TAtribut& attribute);
    void Unsettle(int32_t relationId);
    void NewEpoch();

    TProjekt& model_;
    bool updateDependency_;
    // Relationships and entities are neither added nor removed during a run.
    IdTable<TRelace*, nullptr> relations_;
    IdTable<TEntita*, nullptr> entities_;
    IdTable<uint8_t, 0> identifyingChildren_;
    // The highest entity ID that an entity, a relationship or an attribute refers to.
    int32_t highestEntityRef_ = 0;
    std::unordered_set<TEntita*> staleLinks_;
    bool allLinksStale_ = false;
    AttributeRemover remover_;

    // Every attribute in list order, those added by runs last; each ID's first one by its order.
    std::vector<TAtribut*> listed_;
    IdTable<int32_t, -1> orderById_;
    // The IDs that more than one attribute has had.
    std::unordered_set<int32_t> sharedIds_;
    // The order of every attribute, made once one is not the first of its ID.
    std::unordered_map<const TAtribut*, size_t> everyOrder_;
    // By relationship, the attributes that have had a reference through it, each with the key it
    // referred to (chained through next, -1 ends); by key as well (nextOfKey).
    struct Holder {
        TAtribut* attribute;
        size_t order;
        int32_t attrId;
        int32_t next;
        int32_t nextOfKey;
    };
    std::vector<Holder> holders_;
    IdTable<int32_t, -1> holdersByRelation_;
    IdTable<int32_t, -1> holdersByKey_;
    // The highest relationship ID in holders_: none refers through a newer relationship.
    int32_t highestRelationRef_ = 0;
    // In list order, every attribute that has had a reference in the run: a check of key flags
    // leaves any other alone, and references are only ever gained by tracked attributes.
    std::vector<TAtribut*> referring_;
    std::unordered_set<int32_t> alterKeyAttributes_;
    std::vector<TAtribut*> changed_;
    std::unordered_set<const TAtribut*> changedSet_;
    bool allChanged_ = true;

    uint64_t epoch_ = 1;
    // States by entity ID (the first entity of each ID), others by entity; stable references.
    std::deque<EntityState> states_;
    IdTable<int32_t, -1> stateById_;
    std::unordered_map<const TEntita*, int32_t> otherStates_;
    // A relationship's position in its parent's list, by ID, as the parent's state last listed
    // it: a relationship keeps its parent while a pass is kept.
    IdTable<int32_t, -1> positions_;
};

}  // namespace zentaro
