/*
 * Stamps each entity's state with the epoch in which its relationships were listed or settled, or
 * its references found to hold, so that a later run can leave out what still stands. StateOf
 * creates or relists a state on demand; IsSettled and ReferencesHold test the stamp and then the
 * keys. Touched, Unsettle and NoteNewRelation take back only what one change puts in doubt, while
 * NewEpoch outdates everything.
 */
#include <algorithm>

#include "project/editing/MigrationPass.h"
#include "project/projekt/TProjekt.h"

// Key migration: what a kept pass knows a run would leave as it is.
namespace zentaro {

MigrationPass::EntityState* MigrationPass::FindState(const TEntita& entity) {
    if (FindEntity(entity.ID) == &entity) {
        const int32_t index = stateById_.Find(entity.ID);
        return index >= 0 ? &states_[static_cast<size_t>(index)] : nullptr;
    }
    const auto it = otherStates_.find(&entity);
    return it != otherStates_.end() ? &states_[static_cast<size_t>(it->second)] : nullptr;
}

MigrationPass::EntityState& MigrationPass::StateOf(TEntita& entity) {
    EntityState* found = FindState(entity);
    if (found == nullptr) {
        const auto index = static_cast<int32_t>(states_.size());
        if (FindEntity(entity.ID) == &entity) {
            stateById_.Set(entity.ID, index);
        } else {
            otherStates_.emplace(&entity, index);
        }
        found = &states_.emplace_back();
    }
    EntityState& state = *found;
    // A new state has listed 0 and epochs start at 1, so it is filled on first use, and again
    // after each NewEpoch.
    if (state.listed != epoch_) {
        state.listed = epoch_;
        state.identifying.clear();
        state.unsettled.clear();
        int32_t position = 0;
        for (TRelace* relation : entity.ParentRelations) {
            if (FindRelation(relation->ID) == relation) {
                positions_.Set(relation->ID, position);
            }
            ++position;
            if (relation->TYPE == TRelace::kIdentifying) {
                state.identifying.push_back(relation);
            }
        }
    }
    return state;
}

std::vector<MigrationPass::KeyFlags> MigrationPass::KeysOf(const TEntita& entity) {
    std::vector<KeyFlags> keys;
    for (const TAtribut* attribute : entity.OwnAttributes) {
        if (attribute->PK || attribute->UNIQUE) {
            keys.push_back({attribute, attribute->PK, attribute->UNIQUE});
        }
    }
    return keys;
}

bool MigrationPass::FlagsStand(const std::vector<KeyFlags>& keys) {
    return std::all_of(keys.begin(), keys.end(), [](const KeyFlags& key) {
        return key.attribute->PK == key.pk && key.attribute->UNIQUE == key.unique;
    });
}

bool MigrationPass::IsSettled(TEntita& entity) {
    const EntityState& state = StateOf(entity);
    // The whole list is compared, so a key gained, lost or moved counts as a change even when no
    // stamp was reset.
    return state.settled == epoch_ && KeysOf(entity) == state.settledKeys;
}

bool MigrationPass::ReferencesHold(TEntita& entity) {
    const EntityState& state = StateOf(entity);
    // The stamp goes first: FlagsStand reads through the stored pointers, which a removal, and so
    // a new epoch, may have outdated.
    return state.referencesHeld == epoch_ && FlagsStand(state.heldKeys);
}

void MigrationPass::NoteHeld(TEntita& entity, uint64_t epoch, const std::vector<KeyFlags>& keys) {
    // After an epoch change the keys may point to removed attributes, so they are not read.
    if (epoch != epoch_) {
        return;
    }
    EntityState& state = StateOf(entity);
    state.referencesHeld = epoch_;
    state.heldKeys.clear();
    for (const KeyFlags& key : keys) {
        state.heldKeys.push_back({key.attribute, key.attribute->PK, key.attribute->UNIQUE});
    }
}

void MigrationPass::NoteNewRelation(TRelace& relation) {
    TEntita* parent = relation.ParentEntity;
    EntityState* state = parent != nullptr ? FindState(*parent) : nullptr;
    if (state == nullptr || state->listed != epoch_) {
        return;
    }
    // The relationship must already be last in its parent's list: as the fourth of four it gets
    // position 3.
    const int32_t position = parent->ParentRelations.Count() - 1;
    positions_.Set(relation.ID, position);
    if (relation.TYPE == TRelace::kIdentifying) {
        state->identifying.push_back(&relation);
    }
    state->unsettled.emplace(static_cast<size_t>(position), &relation);
}

void MigrationPass::Touched(const TAtribut& attribute) {
    // An attribute that has just lost both flags skips this; IsSettled still notices, as KeysOf no
    // longer lists it.
    if (attribute.PK || attribute.UNIQUE) {
        if (TEntita* owner = FindEntity(attribute.ENTITYID)) {
            if (EntityState* state = FindState(*owner)) {
                state->settled = 0;
                ++state->keyChanges;
            }
        }
    }
    Unsettle(attribute.RELATIONFKID);
    for (const ForeignKeyRef& ref : attribute.ExtraForeignKeys) {
        Unsettle(ref.relationId);
    }
}

void MigrationPass::Unsettle(int32_t relationId) {
    TRelace* relation = FindRelation(relationId);
    TEntita* parent = relation != nullptr ? FindEntity(relation->PARENTENTITYID) : nullptr;
    EntityState* state = parent != nullptr ? FindState(*parent) : nullptr;
    if (state == nullptr || state->listed != epoch_) {
        return;
    }
    const int32_t position = positions_.Find(relationId);
    // Without a position the single relationship cannot be marked, so the whole entity is
    // unsettled; 0 matches no epoch.
    if (position < 0) {
        state->settled = 0;
        return;
    }
    // Keyed by position, so a repeated mark changes nothing and the marks stay in list order.
    state->unsettled.emplace(static_cast<size_t>(position), relation);
}

void MigrationPass::NewEpoch() {
    // From 1 to 2, say, every state stamped 1 stops matching without being visited.
    ++epoch_;
}

}  // namespace zentaro
