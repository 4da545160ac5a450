#include <algorithm>

#include "project/editing/MigrationPass.h"
#include "project/projekt/TProjekt.h"

// Key migration: what a kept pass knows a run would leave as it is.
namespace zentaro {

MigrationPass::EntityState& MigrationPass::StateOf(TEntita& entity) {
    EntityState& state = states_[&entity];
    if (state.listed != epoch_) {
        state.listed = epoch_;
        state.identifying.clear();
        state.unsettled.clear();
        size_t position = 0;
        for (TRelace* relation : entity.ParentRelations) {
            positions_[relation] = position++;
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
    return state.settled == epoch_ && KeysOf(entity) == state.settledKeys;
}

bool MigrationPass::ReferencesHold(TEntita& entity) {
    const EntityState& state = StateOf(entity);
    return state.referencesHeld == epoch_ && FlagsStand(state.heldKeys);
}

void MigrationPass::NoteHeld(TEntita& entity, uint64_t epoch, const std::vector<KeyFlags>& keys) {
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
    const auto it = parent != nullptr ? states_.find(parent) : states_.end();
    if (it == states_.end() || it->second.listed != epoch_) {
        return;
    }
    const size_t position = static_cast<size_t>(parent->ParentRelations.Count()) - 1;
    positions_[&relation] = position;
    if (relation.TYPE == TRelace::kIdentifying) {
        it->second.identifying.push_back(&relation);
    }
    it->second.unsettled.emplace(position, &relation);
}

void MigrationPass::Touched(const TAtribut& attribute) {
    if (attribute.PK || attribute.UNIQUE) {
        if (TEntita* owner = FindEntity(attribute.ENTITYID)) {
            if (const auto it = states_.find(owner); it != states_.end()) {
                it->second.settled = 0;
                ++it->second.keyChanges;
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
    const auto it = parent != nullptr ? states_.find(parent) : states_.end();
    if (it == states_.end() || it->second.listed != epoch_) {
        return;
    }
    const auto position = positions_.find(relation);
    if (position == positions_.end()) {
        it->second.settled = 0;
        return;
    }
    it->second.unsettled.emplace(position->second, relation);
}

void MigrationPass::NewEpoch() {
    ++epoch_;
    positions_.clear();
}

}  // namespace zentaro
