#pragma once

#include <functional>
#include <optional>

#include "diagram/canvas/Geometry.h"

namespace zentaro {

class TGalerPolozka;
class TGalerie;
class TSchranka;
class tgraphcontext2;

// Copy: nothing without a selection. Otherwise the clipboard holds the selected (else the
// focused) entities and notes of the diagram's model with the relationships among the entities;
// other objects are not copied, so a selection of lines alone leaves it empty. True when copied.
bool CopySelection(tgraphcontext2& controller, TSchranka& clipboard);

// Pastes a copy of the clipboard's content into the diagram's model, shown at once: the selection
// is emptied; at a point (surface pixels) the pasted objects' top-left corner goes there, else
// they lie where the paste counter shifts them. In a submodel the entities, notes and the
// relationships among the placed entities are placed there, and each line keeps its label and
// break points in its placement. The model is marked modified.
void PasteClipboard(tgraphcontext2& controller, TSchranka& clipboard, bool rename, std::optional<Point> atPixels);

// Copies the selection into a new gallery item that the dialog edits. Confirmed: the item joins
// the gallery, which is marked modified, and the clipboard is emptied; true. Cancelled: the item
// is freed and the clipboard keeps the copy.
bool AddSelectionToGallery(tgraphcontext2& controller, TSchranka& clipboard, TGalerie& gallery,
                           const std::function<bool(TGalerPolozka& item)>& editItem);

}  // namespace zentaro
