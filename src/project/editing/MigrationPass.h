#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
class MigrationPass {
public:
    MigrationPass(TProjekt& model, bool updateDependency);

    void Run(const std::vector<TEntita*>& starts);

private:
    std::vector<TEntita*> VisitOrder(const std::vector<TEntita*>& starts) const;
    template <class Visit>
    void ForEachIdentifyingChild(const TEntita& parent, Visit visit) const;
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
    void MigrateKey(TEntita& parent, TEntita& child, TRelace& relation, const TAtribut& key, bool byPrimaryReference);
    TAtribut& AddMigratedAttribute(TEntita& parent, TEntita& child, const TRelace& relation, const TAtribut& key);
    void LinkForeignKey(TAtribut& attribute, int32_t parentEntityId);

    TRelace* FindRelation(int32_t id) const;
    TEntita* FindEntity(int32_t id) const;

    TProjekt& model_;
    bool updateDependency_;
    // Relationships and entities are neither added nor removed during a run.
    std::unordered_map<int32_t, TRelace*> relations_;
    std::unordered_map<int32_t, TEntita*> entities_;
    std::unordered_set<int32_t> identifyingChildren_;
    AttributeRemover remover_;
};

}  // namespace zentaro
