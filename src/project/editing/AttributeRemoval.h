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
    explicit AttributeRemover(TProjekt& model);
    ~AttributeRemover();
    AttributeRemover(const AttributeRemover&) = delete;
    AttributeRemover& operator=(const AttributeRemover&) = delete;

    void Remove(TAtribut& attribute);
    bool IsRemoved(const TAtribut* attribute) const { return removed_.contains(attribute); }

private:
    void TakeOut(TAtribut& attribute);
    // Drops the references to that attribute; collects the migrated attributes left without one.
    void DropReferencesTo(int32_t attributeId, std::vector<TAtribut*>& orphans);

    TProjekt& model_;
    std::vector<std::unique_ptr<TAtribut>> graveyard_;
    std::unordered_set<const TAtribut*> removed_;
};

}  // namespace zentaro
