#pragma once

#include <cstdint>

#include "diagram/canvas/Geometry.h"
#include "diagram/shapes/tgraph_relace.h"

// Where a relationship line attaches and how it runs between its two entity boxes.
namespace zentaro {

// Start and end side: a self loop leaves right and enters bottom; straight lines with break
// points take the sides nearest the first and last break point; otherwise the sides facing each
// other, top and bottom when the boxes' centres lie as far apart across as along.
void ChooseRelationshipSides(tgraph_relace& line);
// P0 to P4 from the attachment points; the areas of a changed route are repainted.
void RouteRelationship(tgraph_relace& line);
// Adds the areas a route covers (segments, break-point handles, label, cardinality text); none
// while the whole view is being painted.
void InvalidateRoute(tgraph_relace& line, const tgraph_relace::Route& points);
// The name label of a route: centred over the middle of P1 and P2, moved by the label offset,
// never left of or above 0.
Rect CalcLabelRect(const tgraph_relace& line, const tgraph_relace::Route& points);
// Where that label may paint (LabelArea): measured only when it was before.
Rect CalcLabelArea(const tgraph_relace& line, const tgraph_relace::Route& points);
// The cardinality text's top-left corner and rectangle at a route's child end.
Point CardinalityTextPos(const tgraph_relace& line, const tgraph_relace::Route& points, uint8_t sideCode);
Rect CardinalityTextRect(const tgraph_relace& line, const tgraph_relace::Route& points, uint8_t sideCode);

}  // namespace zentaro
