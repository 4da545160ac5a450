#pragma once

#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Point.h"
#include "model/common/Text.h"

namespace zentaro {

// A note: lines of free text drawn in a frame on the diagram. Where it is drawn in a submodel is
// held by its submodel item (kind 2).
class TFreetext : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TFreetext"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;
    // Frame, POS and TEXT; not the frame flags.
    bool IsEqual(const TBase& other) const override;

    StringList TEXT;
    Point POS;  // pasting shifts it with the pasted objects
    bool FrameOnMonitor = true;
    bool FrameOnPrinter = true;
};

}  // namespace zentaro
