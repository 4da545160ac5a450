#pragma once

#include "versions/compare/TProjZmenaPredek.h"

namespace zentaro {

// An entity pair with the pairs of its attributes, indexes and alternate keys, which it owns.
// It is changed when its own fields differ, any of its parts is changed, added or removed, or (paired
// by IDs) its kept columns change their order.
class TProjZmenaEntita : public TProjZmenaPredek {
public:
    using TProjZmenaPredek::TProjZmenaPredek;
    const char* ClassName() const override { return "TProjZmenaEntita"; }
    // The members of every pair, then the counts and items of the three lists.
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    bool IsChanged() const override;
    // The primary keys' constraint names differ as the scripts of the two models give them to the
    // database (StoredNames::SamePkName). Both objects present.
    bool PkNamesDiffer() const;
    // Paired by IDs, two columns both tables hold stand in another order, one against the other.
    // Both objects present.
    bool KeptColumnsMoved() const;
    // The new primary key's columns, each taken as its pair, are not the old key's columns in their
    // order (a key's order is its columns' order in the table). Both objects present.
    bool KeyColumnsReordered() const;

    TCompareList Attributes;
    TCompareList Indexes;
    TCompareList AlterKeys;
};

}  // namespace zentaro
