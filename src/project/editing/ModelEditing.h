#pragma once

#include <cstdint>
#include <vector>

namespace zentaro {

class TAtribut;
class TEntita;
class TFreetext;
class TProjekt;
class TRazitko_item;
class TRelace;
class TTemplate;

// Model editing and key migration. Every operation that can change
// keys ends with CheckAttributes, which carries each parent's key into its children as
// Migrated attributes. What a migration has to report (references to relationships that are
// gone, which it drops) is shown in one error box when the outermost operation ends.
//
// Adding; each marks the model modified and answers the new object.
// "Entity<ID>" with its table name by the rule, the unexpanded PK constraint rule and the
// title block's storage; placed in the current submodel unless that is the main model.
TEntita* AddEntity(TProjekt& project);
// Named by RULERELNAME, with the global integrity defaults and the relationship editors'
// variables, placed in every submodel (but the main model) that places both entities; then
// the parent's keys migrate.
TRelace* AddRelation(TProjekt& project, int32_t parentEntityId, int32_t childEntityId, uint8_t type);
TTemplate* AddTemplate(TProjekt& project);
// Placed in the current submodel, the main model included.
TRazitko_item* AddTitleBlockItem(TProjekt& project);
TFreetext* AddFreetext(TProjekt& project);

// Deleting; an ID that names nothing deletes nothing.
// The entity with its parts, relationships, foreign keys to it and placements; its former
// children are migrated again.
void DeleteEntity(TProjekt& project, int32_t entityId);
// The same without migrating: answers the former children, to be migrated in turn.
std::vector<int32_t> RemoveEntity(TProjekt& project, int32_t entityId);
// The entity's attributes, indexes and alternate keys with their items; with all also the
// permissions on it, its entity templates and its triggers (procedures and views stay).
void DeleteEntityParts(TProjekt& project, int32_t entityId, bool all);
void DeleteRelationsOfEntity(TProjekt& project, int32_t entityId);
// Relationships that referred to the alternate key migrate the parent's primary key from now
// on, as they do when the unique attribute they referred to stops being one.
void DetachRelationsFromAlterKey(TProjekt& project, int32_t alterKeyId);
// Then migrates the former parent and child again; marks modified in any case.
void DeleteRelation(TProjekt& project, int32_t relationId);
// The same without migrating: answers the former parent and child (none when the ID names
// nothing), to be migrated in turn.
std::vector<int32_t> RemoveRelation(TProjekt& project, int32_t relationId);
// Frees the attribute (one of Attributes; any other is left alone) with its index and
// alternate-key items, migrates its entity again and removes the orphans.
void DeleteAttribute(TProjekt& project, TAtribut& attribute);
// A copy with a new GUID and ID, no keys (a forced primary key stays) and not migrated,
// appended to the target entity; with move, a source that is no foreign key is deleted.
TAtribut* CopyAttributeToEntity(TProjekt& project, TAtribut& attribute, bool move, int32_t targetEntityId);
// With their placements; mark modified in any case.
void DeleteFreetext(TProjekt& project, int32_t freetextId);
void DeleteTitleBlockItem(TProjekt& project, int32_t itemId);

// Key migration of the entity's keys into its children, and on along identifying
// relationships: each entity reached is migrated once, after its identifying parents.
// refresh rebuilds the transient links first; updateDependency recomputes DEPENDENT.
void CheckAttributes(TProjekt& project, int32_t entityId, bool refresh, bool updateDependency);
// The same for every entity, as one pass.
void CheckAllAttributes(TProjekt& project);
// Brings a migrated attribute in step with its parent key by SYNCHRONIZATION: a value is
// overwritten when forced or while the user has not changed it since the last propagation.
// True when any value of the migrated attribute changed.
bool SyncForeignKeyAttribute(const TProjekt& project, const TAtribut& parentKey, TAtribut& migrated, bool force,
                             bool copyNotNull);
// Records every attribute's LastPropagated; deletes Migrated attributes left without a
// foreign key, with their index and alternate-key items.
void RemoveOrphanAttributes(TProjekt& project);
// Drops every reference to the entity; what is then no foreign key is deleted (Migrated)
// or loses its keys.
void RemoveForeignKeysToEntity(TProjekt& project, int32_t entityId);
// Index in Attributes of the child's attribute migrated from the parent key through the
// relationship (by its primary or a further reference); -1 when there is none.
int FindMigratedAttribute(const TProjekt& project, const TAtribut& parentKey, int32_t relationId,
                          int32_t childEntityId);
// With SYNCHPARCIALITY: PARCIALITYPARENT of the entity's non-identifying parent
// relationships follows whether one of their foreign-key columns may be null.
void UpdateChildPartiality(TProjekt& project, int32_t entityId);
// PARCIALITYCHILD of every relationship: 1 when a column referring to it may be null.
void UpdateRelationPartiality(TProjekt& project);
// False when identifying relationships form a cycle.
bool CheckIdentifyingLoops(const TProjekt& project);
// Whether toEntityId is reached from fromEntityId (itself included) along identifying
// relationships from parent to child, never through ignoredRelationId.
bool IdentifyingPathExists(const TProjekt& project, int32_t fromEntityId, int32_t toEntityId,
                           int32_t ignoredRelationId);

}  // namespace zentaro
