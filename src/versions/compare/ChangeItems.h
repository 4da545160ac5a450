#pragma once

#include <cstdint>
#include <string>

#include "versions/compare/StoredNames.h"
#include "versions/compare/TProjZmenaPredek.h"

// The compared pairs of each kind of model object, with what each compares beyond the names.
// Properties not named here (descriptions, notes, user variables, positions, colours,
// expressions, filters, foreign-key references) are never compared.
namespace zentaro {

class TAtribut;

// Dictionary types: type, size, default, check and the two free definitions.
class TProjZmenaDict : public TProjZmenaPredek {
public:
    using TProjZmenaPredek::TProjZmenaPredek;
    const char* ClassName() const override { return "TProjZmenaDict"; }
    bool IsChanged() const override;
    // Both objects present: the defaults as a column's (TProjZmenaAtribut::DefaultsDiffer).
    bool DefaultsDiffer() const;
};

// Attributes of one entity pair: named by role name where there is one.
class TProjZmenaAtribut : public TProjZmenaPredek {
public:
    using TProjZmenaPredek::TProjZmenaPredek;
    const char* ClassName() const override { return "TProjZmenaAtribut"; }
    bool IsChanged() const override;
    std::string GetName() const override;
    // The role names (or names) differ after trimming, ignoring case.
    bool NamesDiffer() const override;

    // The column's unique constraint is, in the other model, a one-column alternate key of the same
    // name (KeyHeldByColumn): the Unique flags and constraint names are not compared.
    bool uniqueAsKey = false;

    // Both objects present: the checks as SQL (the dictionary type's where the column takes it),
    // and the check or unique constraint names, a blank one as the database names it.
    bool ChecksDiffer() const;
    bool ConstraintNamesDiffer(StoredNames::ColumnConstraint kind) const;
    // Both objects present: the defaults (the dictionary type's where the column takes it) as the
    // database gives them back (StoredNames::SameDefault), numbers by value in a column of numbers, a bare number in a
    // text column as its text.
    bool DefaultsDiffer() const;
};

// Indexes of one entity pair, with their column lists as the comparison found them.
class TProjZmenaIndex : public TProjZmenaPredek {
public:
    using TProjZmenaPredek::TProjZmenaPredek;
    const char* ClassName() const override { return "TProjZmenaIndex"; }
    bool IsChanged() const override;

    std::string NewColumns;  // the items' names
    std::string OldColumns;
    // The columns as the generation names them: by their attributes' column names. Paired by physical
    // names, the index is compared by these, an item's name holding its attribute's label.
    std::string NewColumnNames;
    std::string OldColumnNames;
    // An index of one model alone that the other holds as its column's unique constraint of the same
    // name, where the database keeps the two as one: the same index, unchanged.
    bool heldByColumn = false;
};

class TProjZmenaAlterKey : public TProjZmenaPredek {
public:
    using TProjZmenaPredek::TProjZmenaPredek;
    const char* ClassName() const override { return "TProjZmenaAlterKey"; }
    bool IsChanged() const override;

    std::string NewColumns;
    std::string OldColumns;
    // A key of one model alone that the other holds as its column's unique constraint of the same
    // name, as a database read back gives a one-column key: the same key, unchanged.
    bool heldByColumn = false;
};

// Triggers, procedures and views: the source and the enabled flag; a new name alone is no change.
class TProjZmenaTrigger : public TProjZmenaPredek {
public:
    using TProjZmenaPredek::TProjZmenaPredek;
    const char* ClassName() const override { return "TProjZmenaTrigger"; }
    bool IsChanged() const override;
    // By the names their texts create.
    bool PhysicalNamesDiffer() const override;

    // A procedure of one model alone whose routine a trigger of the other model makes in its own
    // text, as a database read back gives a trigger's function, and that trigger's pair, whose other
    // trigger says the rest (StoredNames::HoldsRoutine): the same objects, unchanged.
    bool heldByTrigger = false;
};

class TProjZmenaTextObject : public TProjZmenaPredek {
public:
    using TProjZmenaPredek::TProjZmenaPredek;
    const char* ClassName() const override { return "TProjZmenaTextObject"; }
    bool IsChanged() const override;
    // TYPE of the new object, else of the old one, else 0.
    int32_t GetTextObjectType() const;
};

}  // namespace zentaro
