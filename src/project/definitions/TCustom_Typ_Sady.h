#pragma once

#include <cstdint>

#include "project/definitions/TTyp_sady_predek.h"

namespace zentaro {

// The user's customisation of the built-in definition with the same ID: the user's own templates,
// user editors and variables, whether the database is offered, and initial texts of new objects.
class TCustom_Typ_Sady : public TTyp_sady_predek {
public:
    // DISABLED values.
    static constexpr uint8_t kFollowDefinition = 0;
    static constexpr uint8_t kDisabledByUser = 1;
    static constexpr uint8_t kEnabledByUser = 2;

    using TTyp_sady_predek::TTyp_sady_predek;

    const char* ClassName() const override { return "TCustom_Typ_Sady"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    int32_t DEFAULTTYPEID = 0;  // when not 0, new attributes and dictionary types take it
    uint8_t DISABLED = kFollowDefinition;
    StringList DEFAULTTRIGGER;
    StringList DEFAULTSTOREDPROCEDURE;
    StringList DEFAULTVIEW;
    // Something of the user definitions changed here and is not saved yet; not stored, not
    // copied. DefinitionStore::SaveCustomTypeSets clears it.
    bool Changed = false;
};

}  // namespace zentaro
