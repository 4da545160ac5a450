#pragma once

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Point.h"

namespace zentaro {

// One placement of the title block on the diagrams. Where it is drawn in a submodel is held by
// its submodel item (kind 1); POS is the point where it was dropped.
class TRazitko_item : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TRazitko_item"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;

    Point POS;
};

}  // namespace zentaro
