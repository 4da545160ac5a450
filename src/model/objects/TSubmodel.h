#pragma once

#include <cstdint>
#include <string>

#include "model/automation/Variant.h"
#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Font.h"
#include "model/common/SubmodelView.h"

namespace zentaro {

// One diagram view of the ERD model: which entities, relationships, title blocks and notes it
// places (its Tsubmod_item records, SUBMODELID = its ID) and its display options. The submodel
// with ID 0 is the main model, which shows every entity and relationship.
//
// The grid sizes and steps are 16-bit words on disk, so every way in keeps them within 0..65535:
// the setters clamp, the binary writer clamps a value set directly, the XML reader clamps an
// older file's value.
class TSubmodel : public TBase2 {
public:
    static constexpr int32_t kMaxGridValue = 65535;

    explicit TSubmodel(ModelContext* owner);

    const char* ClassName() const override { return "TSubmodel"; }
    std::string GetInterfaceName() const override { return "ISubModel"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // Every stored field; not the scroll position.
    void Assign(const TBase& source) override;
    // Frame, ZOOM, COLOR, SHADOW, DISPLAYLEVEL, PHYSICALVIEW, FULLROLENAME.
    bool IsEqual(const TBase& other) const override;

    static int32_t ClampGridValue(int32_t value);
    void SetGridSizeX(int32_t value) { GRIDSIZEX = ClampGridValue(value); }
    void SetGridSizeY(int32_t value) { GRIDSIZEY = ClampGridValue(value); }
    void SetAlignGridStepX(int32_t value) { ALIGNGRIDSTEPX = ClampGridValue(value); }
    void SetAlignGridStepY(int32_t value) { ALIGNGRIDSTEPY = ClampGridValue(value); }

    // The view switches, each in its own field.
    bool ViewFlagOn(ViewFlag flag) const;
    void SetViewFlag(ViewFlag flag, bool on);
    ViewFlags GetViewFlags() const;

    bool IsMainModel() const { return ID == 0; }
    // The entities (kind 0) or relationships (kind 3) this submodel shows: its own items of that
    // kind, or the model's whole list for the main model.
    int32_t CountPlaced(uint8_t objectType) const;
    // The index-th of them (from 0) as a script value; Empty for an item whose object is gone.
    // Raises "Invalid index %d" (own items) or "Index %d out of range %d..%d" (main model).
    Variant PlacedAt(uint8_t objectType, int32_t index) const;
    // The entity with that ID when this submodel shows it; Empty otherwise.
    Variant EntityById(int32_t entityId) const;

    // Tells the model that a view setting got a new stored value (the script setters do).
    void ReportViewChange(ViewChange change) const;

    uint8_t ZOOM = 0;
    uint32_t COLOR = 0;
    Font FONT;
    bool SHADOW = false;
    uint8_t DISPLAYLEVEL = 0;  // 0 entities, 1 primary keys, 2 all keys, 3 attributes
    bool PHYSICALVIEW = false;
    bool DISPLAYINDEXES = false;
    bool DISPLAYRELNAMES = true;
    bool FULLROLENAME = false;
    bool ALIGNINCOLUMNS = false;
    bool DISPLAYUSERTYPE = false;
    bool STRAIGHTRELATIONSHIPS = true;
    int32_t GRIDSIZEX = 10;
    int32_t GRIDSIZEY = 10;
    bool SNAPTOGRID = false;
    bool DISPLAYGRID = false;
    int32_t ALIGNGRIDSTEPX = 0;
    int32_t ALIGNGRIDSTEPY = 0;
    bool SYNTAXHIGHLIGHTING = true;
    // Where the diagram window was scrolled when it left this submodel; not stored.
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
};

}  // namespace zentaro
