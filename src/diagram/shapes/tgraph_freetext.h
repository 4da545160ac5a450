#pragma once

#include <cstdint>

#include "diagram/objects/tgraph_shape_abs.h"
#include "diagram/shapes/ErdView.h"
#include "diagram/shapes/ShapePlacement.h"

namespace zentaro {

class TFreetext;

// A note: lines of free text in a box, framed with a folded corner where its flags ask for it.
// Moves and user sizes go to its placement in the shown submodel; a move in the main model also
// to the note itself.
class tgraph_freetext : public tgraph_shape_abs {
public:
    // Takes position and user size (when one is stored) from the placement, else the note.
    tgraph_freetext(tgraphcontext& context, ErdView& view, const TFreetext& note, const Tsubmod_item* placement);

    void Draw() override;
    // Kept while the user's size holds.
    void Layout() override;
    // The clamped position is what the model keeps.
    void MoveTo(int32_t x, int32_t y) override;
    void Resize(int32_t w, int32_t h) override;
    void RecalcSize() override;
    int GetKind() const override { return graph_kind::kNote; }

    int32_t NoteId() const { return noteId_; }
    // nullptr when the model no longer has it.
    TFreetext* Note() const;
    Tsubmod_item* Placement() const { return placement_.Get(); }

private:
    void DrawFrame(const Rect& box, bool print);

    ErdView& view_;
    int32_t noteId_;
    ShapePlacement placement_;
};

}  // namespace zentaro
