#pragma once

#include <string>
#include <vector>

namespace zentaro {

class TAtribut;
class TProjekt;
class TRelace;

// One parent key attribute carried by the relationship: the child attribute that holds the
// reference now and the one the user wants to hold it.
struct KeyMapping {
    TAtribut* parentKey = nullptr;
    TAtribut* oldForeignKey = nullptr;
    TAtribut* newForeignKey = nullptr;
};

// The decisions of the key-mapping dialog: which child attribute receives each parent key
// attribute of the relationship. Nothing changes before OK; OK moves the references, migrates the
// keys of both ends again and removes the migrated attributes left without a source. OK with
// every row as it was touches nothing.
class RelationKeyMap {
public:
    RelationKeyMap(TProjekt& project, TRelace& relation);

    // "Relationship %s".
    std::string Caption() const;
    const std::vector<KeyMapping>& Rows() const { return rows_; }
    // Every attribute of the child entity, in model order.
    const std::vector<TAtribut*>& Choices() const { return choices_; }
    // The index in Choices() of the row's new attribute, -1 when it is none of them.
    int ChoiceOf(size_t row) const;
    void Choose(size_t row, int choice);

    // Validates (a warning or an error shown, false: the dialog stays) and applies.
    bool Ok();

private:
    void Collect();
    bool Validate() const;
    // False when the old attribute is migrated, directly or further down, from the new one.
    bool NoCycle(const TAtribut& oldAttribute, const TAtribut& newAttribute) const;
    void Apply();

    TProjekt& project_;
    TRelace& relation_;
    std::vector<KeyMapping> rows_;
    std::vector<TAtribut*> choices_;
};

}  // namespace zentaro
