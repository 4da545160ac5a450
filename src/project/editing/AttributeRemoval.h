#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace zentaro {

class TAtribut;
class TProjekt;
class TRelace;

// Takes freed objects out of the transient lists of every entity (OwnAttributes,
// ForeignKeyAttributes, ParentRelations, ChildRelations), so that no pointer outlives its object
// until the next link refresh.
void ForgetAttributes(TProjekt& model, const std::unordered_set<const TAtribut*>& gone);
void ForgetRelation(TProjekt& model, const TRelace& relation);

// The model's attributes as they stand, for a walk during which some are removed.
std::vector<TAtribut*> AttributeSnapshot(const TProjekt& model);

// Frees the attribute at that index of the model's Attributes with its index and alternate-key
// items; nothing else changes.
void DiscardAttribute(TProjekt& model, int index);

// What a caller that follows every attribute and reference of the model can answer for a
// remover, so that it need not walk the model to find them.
class RemovalLookups {
public:
    virtual ~RemovalLookups() = default;
    // Every attribute that refers to that attribute ID (more, such as those that did once or are
    // removed, do no harm).
    virtual void AddReferrers(int32_t attrId, std::vector<TAtribut*>& referrers) const = 0;
    // False when only one attribute has ever had that ID.
    virtual bool MayShareId(int32_t attrId) const = 0;
};

// Removes attributes during an operation that walks the model's lists. A removed attribute goes
// with its index and alternate-key items and leaves Attributes and every transient list at once,
// but stays alive until the remover ends, so a walk over a snapshot can skip it and no new
// object takes its address meanwhile.
//
// Whatever referred to a removed attribute loses those references; an attribute left without
// foreign key loses its role name and is removed as well when migrated, or loses its keys
// otherwise, so no reference to a removed key column is left behind.
class AttributeRemover {
public:
    // Without lookups, the model is walked for the references to what goes.
    explicit AttributeRemover(TProjekt& model, const RemovalLookups* lookups = nullptr);
    ~AttributeRemover();
    AttributeRemover(const AttributeRemover&) = delete;
    AttributeRemover& operator=(const AttributeRemover&) = delete;

    void Remove(TAtribut& attribute);
    bool IsRemoved(const TAtribut* attribute) const { return removed_.contains(attribute); }

private:
    // Out of Attributes, the transient lists and the index and alternate-key items, in one walk
    // of each.
    void TakeOut(const std::vector<TAtribut*>& taken);
    // Drops the references to those attribute IDs that no attribute left holds; returns the
    // migrated attributes left without a foreign key.
    std::vector<TAtribut*> DropReferencesTo(std::vector<int32_t> ids);

    // The attributes left that refer to any of those IDs, and the IDs an attribute left has.
    void FindLeft(const std::vector<int32_t>& ids, std::vector<TAtribut*>& referring, std::vector<int32_t>& held) const;

    TProjekt& model_;
    const RemovalLookups* lookups_;
    std::vector<std::unique_ptr<TAtribut>> graveyard_;
    std::unordered_set<const TAtribut*> removed_;
};

}  // namespace zentaro
