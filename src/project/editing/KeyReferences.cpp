#include "project/editing/MigrationPass.h"
#include "project/editing/MigrationReport.h"
#include "project/projekt/TProjekt.h"

// Key migration: which foreign-key references still hold, and the key flags they give.
namespace zentaro {

namespace {

std::vector<ForeignKeyRef> FurtherLastToFirst(const TAtribut& attribute) {
    return {attribute.ExtraForeignKeys.rbegin(), attribute.ExtraForeignKeys.rend()};
}

}  // namespace

void MigrationPass::CheckReferencesTo(TEntita& parent) {
    if (ReferencesHold(parent)) {
        return;
    }
    const uint64_t epoch = epoch_;
    std::vector<KeyFlags> keys;
    std::unordered_set<const TAtribut*> seen;
    // A snapshot: removing an attribute takes it out of this list (and maybe several entries).
    const std::vector<TAtribut*> attributes(parent.ForeignKeyAttributes.begin(), parent.ForeignKeyAttributes.end());
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        TAtribut& attribute = **it;
        if (remover_.IsRemoved(&attribute)) {
            continue;
        }
        std::vector<ForeignKeyRef> refs = FurtherLastToFirst(attribute);
        if (attribute.ATTRFKID != 0) {
            refs.push_back(attribute.PrimaryForeignKey());
        }
        bool removedAny = false;
        for (const ForeignKeyRef& ref : refs) {
            const TAtribut* key = FindAttribute(ref.attrId);
            if (key != nullptr && seen.insert(key).second) {
                keys.push_back({key, key->PK, key->UNIQUE});
            }
            if (!IsStillKey(ref)) {
                DropReference(attribute, ref);
                removedAny = true;
                FallBackToPrimaryKey(ref.relationId);
            }
        }
        if (!removedAny) {
            continue;
        }
        MarkChanged(attribute);
        if (attribute.IsForeignKey()) {
            continue;
        }
        attribute.ROLENAME.clear();
        if (attribute.Migrated) {
            Remove(attribute);
        } else {
            ClearKeys(attribute);
        }
    }
    NoteHeld(parent, epoch, keys);
}

bool MigrationPass::IsStillKey(const ForeignKeyRef& ref) const {
    const TAtribut* key = FindAttribute(ref.attrId);
    const TRelace* relation = FindRelation(ref.relationId);
    if (key == nullptr || relation == nullptr) {
        return false;
    }
    switch (relation->KEYTYPE) {
        case TRelace::kPrimaryKey:
            return key->PK;
        case TRelace::kUniqueAttribute:
            return key->ID == relation->ATTRIBUTEKEYID && key->UNIQUE;
        case TRelace::kAlternateKey:
            for (const TAlterKeyItem* item : model_.AlterKeyItems.Items()) {
                if (item->ALTERKEYID == relation->ATTRIBUTEKEYID && item->ATTRIBUTEID == key->ID) {
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

void MigrationPass::FallBackToPrimaryKey(int32_t relationId) {
    TRelace* relation = FindRelation(relationId);
    if (relation == nullptr || relation->KEYTYPE != TRelace::kUniqueAttribute) {
        return;
    }
    // A unique column that is gone can no more be the key than one that is no longer unique.
    const TAtribut* key = FindAttribute(relation->ATTRIBUTEKEYID);
    if (key == nullptr || !key->UNIQUE) {
        relation->KEYTYPE = TRelace::kPrimaryKey;
        relation->ATTRIBUTEKEYID = 0;
    }
}

// An attribute whose check changed nothing, and that nothing changed since, would not change in
// another check either: only the rest are checked, from the end of the list as a check of every
// attribute would go. A removal on the way can change any attribute before it, so from there on
// every attribute with references is checked (one without is left as it is).
void MigrationPass::CheckKeyFlags() {
    bool everything = allChanged_;
    std::vector<TAtribut*> attributes = ChangedInListOrder();
    for (size_t i = attributes.size(); i-- > 0;) {
        TAtribut* attribute = attributes[i];
        if (remover_.IsRemoved(attribute)) {
            continue;
        }
        const bool pk = attribute->PK;
        const ForeignKeyRef primary = attribute->PrimaryForeignKey();
        const size_t further = attribute->ExtraForeignKeys.size();
        CheckKeyFlags(*attribute);
        // References only go here, so their count tells whether any did.
        if (!remover_.IsRemoved(attribute) && (attribute->PK != pk || attribute->PrimaryForeignKey() != primary ||
                                               attribute->ExtraForeignKeys.size() != further)) {
            MarkChanged(*attribute);
        }
        if (allChanged_ && !everything) {
            everything = true;
            const size_t position = Order(attribute);
            std::vector<TAtribut*> before;
            for (TAtribut* other : referring_) {
                if (!remover_.IsRemoved(other) && Order(other) < position) {
                    before.push_back(other);
                }
            }
            attributes = std::move(before);
            i = attributes.size();
        }
    }
}

// An identifying relationship among its references makes the attribute a primary key (a column
// that two paths brought, one of them identifying, is part of the child's key). The attribute stays a
// foreign key only through its relationships that carry keys: its further references through
// informative ones go, then its primary one; one that refers to its parents through informative
// relationships alone (or through relationships that are gone) loses its keys, or goes when the
// migration made it. The primary reference is looked at once more after all further ones, so
// the further ones are each looked at exactly once whatever the removals promote.
void MigrationPass::CheckKeyFlags(TAtribut& attribute) {
    const bool hadReference = attribute.IsForeignKey();
    const bool droppedPrimary = DropDanglingPrimary(attribute, false);
    if (attribute.ATTRFKID != 0) {
        attribute.SetPK(FindRelation(attribute.RELATIONFKID)->TYPE == TRelace::kIdentifying);
    }
    if (!attribute.IsForeignKey()) {
        if (hadReference && droppedPrimary) {
            RemoveOrClearKeys(attribute);
        }
        return;
    }
    const TRelace* primary = attribute.ATTRFKID != 0 ? FindRelation(attribute.RELATIONFKID) : nullptr;
    bool onlyInformative = primary == nullptr || primary->TYPE == TRelace::kInformative;
    bool identifiedFurther = false;
    for (const ForeignKeyRef& ref : FurtherLastToFirst(attribute)) {
        const TRelace* relation = FindRelation(ref.relationId);
        if (relation == nullptr || relation->TYPE == TRelace::kInformative) {
            DropReference(attribute, ref);
        } else {
            onlyInformative = false;
            identifiedFurther = identifiedFurther || relation->TYPE == TRelace::kIdentifying;
        }
    }
    DropDanglingPrimary(attribute, true);
    if (attribute.ATTRFKID != 0) {
        const TRelace* relation = FindRelation(attribute.RELATIONFKID);
        if (relation->TYPE == TRelace::kInformative) {
            DropReference(attribute, attribute.PrimaryForeignKey());
        } else {
            onlyInformative = false;
            if (relation->TYPE == TRelace::kIdentifying) {
                attribute.SetPK(true);
            }
        }
    }
    if (onlyInformative) {
        RemoveOrClearKeys(attribute);
    } else if (identifiedFurther) {
        attribute.SetPK(true);
    }
}

bool MigrationPass::DropDanglingPrimary(TAtribut& attribute, bool recheck) {
    bool dropped = false;
    while (attribute.ATTRFKID != 0 && FindRelation(attribute.RELATIONFKID) == nullptr) {
        if (recheck) {
            MigrationReport::Add(model_, "Error on attribut verification.");
        } else {
            const TEntita* entity = FindEntity(attribute.ENTITYID);
            MigrationReport::Add(model_, Format("Internal error in Attribute check. (Attribute %s, Entity %s)",
                                                attribute.NAME.c_str(), entity != nullptr ? entity->NAME.c_str() : ""));
        }
        DropReference(attribute, attribute.PrimaryForeignKey());
        dropped = true;
    }
    return dropped;
}

void MigrationPass::RemoveOrClearKeys(TAtribut& attribute) {
    if (attribute.Migrated) {
        Remove(attribute);
    } else {
        ClearKeys(attribute);
    }
}

}  // namespace zentaro
