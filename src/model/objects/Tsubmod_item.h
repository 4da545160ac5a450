#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/automation/DispatchHandle.h"
#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Point.h"

namespace zentaro {

// The placement of one model object in one submodel: position, colour, fixed size, label
// position and break points there.
class Tsubmod_item : public TBase2 {
public:
    // OBJECTTYPE values.
    static constexpr uint8_t kEntity = 0;
    static constexpr uint8_t kTitleBlock = 1;  // a TRazitko_item
    static constexpr uint8_t kNote = 2;        // a TFreetext
    static constexpr uint8_t kRelation = 3;
    static constexpr uint32_t kDefaultColor = 0xFFFFFF;

    using TBase2::TBase2;

    const char* ClassName() const override { return "Tsubmod_item"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // Every stored field and the break points. Not the placed object: a copy finds its own in
    // its own model, so a copy moved to another model never refers into the first one.
    void Assign(const TBase& source) override;

    // The placed object: the one last set while it lives and still has OBJECTID, otherwise looked
    // up by OBJECTID in the owner's list of the OBJECTTYPE kind. nullptr when there is none (no
    // owner, an unknown kind, a deleted object).
    TBase* PlacedObject() const;
    void SetPlacedObject(TBase* object);

    void ClearPoints() { POINTS.clear(); }
    void SetPoints(const std::vector<Point>& points) { POINTS = points; }

    int32_t SUBMODELID = 0;
    int32_t OBJECTID = 0;
    Point POSITION;  // top-left corner of the box (entities, title blocks, notes)
    uint8_t OBJECTTYPE = kEntity;
    uint32_t COLOR = kDefaultColor;  // fill of an entity's box, line of a relationship
    Point LABELPOSITION;             // a relationship's name label
    Point CORRECTION;                // fixed width and height of a box; (0, 0) for its natural size
    bool Visible = true;             // a hidden relationship is not drawn in this submodel
    std::vector<Point> POINTS;       // break points of a relationship's line

private:
    // Weak: never dangles once the object is freed.
    mutable DispatchHandle placed_;
    mutable uint8_t placedType_ = kEntity;
};

}  // namespace zentaro
