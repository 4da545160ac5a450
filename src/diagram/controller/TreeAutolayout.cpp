/*
 * Feeds the shown diagram to the tree layout and takes the new places back. Shapes become boxes
 * and lines become links, joined only by name: the name built from kind and ID goes into the
 * layout and later finds the shape again. A data-flow end with no shape gets a stand-alone box, so
 * that the flow can still be a link. Break points are cleared after the layout has run, then the
 * shapes and loose ends are moved.
 */
#include <string>
#include <unordered_map>
#include <vector>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/layout/TAutolayoutTreeVersion.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "model/objects/TDataFlow.h"
#include "model/objects/TRelace.h"
#include "model/objects/Tsubmod_item.h"
#include "project/projekt/TProjekt.h"

// The tree layout of the shown diagram: every shape a named box, every line a link.
namespace zentaro {

namespace {

// A flow end without a shape: a box of its own, placed like the shapes.
struct LooseEnd {
    tgraph_dataflow* flow;
    bool start;
};

}  // namespace

void tgraphcontext2::LayOutAsTrees(int32_t spacing, DiagramKind kind, int32_t submodelId) {
    TAutolayoutTreeVersion layout;
    std::unordered_map<std::string, TGraph_Base*> shapes;
    std::unordered_map<std::string, LooseEnd> looseEnds;
    const auto add = [&](TGraph_Base* shape, const ShapeRef& ref) {
        const std::string name = AutolayoutNodeName(ref.id, ref.kind);
        // Only the first shape under a name becomes a box. A second one with the same kind and ID
        // is neither added nor moved later.
        if (shapes.emplace(name, shape).second) {
            layout.AddObject(name, shape->W, shape->H);
        }
    };
    for (TGraph_Base* shape : Shapes()) {
        const ShapeRef ref = RefOf(shape);
        if (ref.kind == graph_kind::kEntity || ref.kind == graph_kind::kNote || ref.kind == graph_kind::kProcess ||
            ref.kind == graph_kind::kDataStore || ref.kind == graph_kind::kTerminator) {
            add(shape, ref);
        }
    }
    // Title blocks are drawn with the lines.
    for (const tlistbase* list : {&Shapes(), &Connectors()}) {
        for (TGraph_Base* shape : *list) {
            if (const ShapeRef ref = RefOf(shape); ref.kind == graph_kind::kTitleBlock) {
                add(shape, ref);
            }
        }
    }
    std::vector<tgraph_dataflow*> flows;
    for (TGraph_Base* connector : Connectors()) {
        if (const auto* line = dynamic_cast<const tgraph_relace*>(connector)) {
            const tgraph_entita* parent = line->ParentShape();
            const tgraph_entita* child = line->ChildShape();
            if (parent != nullptr && child != nullptr) {
                const std::string first = AutolayoutNodeName(parent->EntityId(), graph_kind::kEntity);
                const std::string second = AutolayoutNodeName(child->EntityId(), graph_kind::kEntity);
                // A link may only name boxes that were added above, so a relationship with an end
                // outside them is left out of the layout.
                if (shapes.contains(first) && shapes.contains(second)) {
                    layout.AddLink(first, second);
                }
            }
        } else if (auto* flow = dynamic_cast<tgraph_dataflow*>(connector)) {
            flows.push_back(flow);
            // An end whose object has no shape on the level counts as loose.
            const auto end = [&](bool start) {
                if (const tgraph_shape_dfd* shape = start ? flow->SourceShape() : flow->TargetShape()) {
                    const ShapeRef ref = RefOf(shape);
                    std::string name = AutolayoutNodeName(ref.id, ref.kind);
                    if (shapes.contains(name)) {
                        return name;
                    }
                }
                // For flow 7 with no source shape the name is NoneFrom7, for a missing target
                // NoneTo7, so the two ends of one flow never share a box. The box is given a fixed
                // 80 by 100.
                std::string name = (start ? "NoneFrom" : "NoneTo") + std::to_string(flow->FlowId());
                if (looseEnds.emplace(name, LooseEnd{flow, start}).second) {
                    layout.AddObject(name, 80, 100);
                }
                return name;
            };
            // Done in its own statement so that the FROM end is resolved, and its box added,
            // before the TO end.
            const std::string from = end(true);
            layout.AddLink(from, end(false));
        }
    }
    layout.SetArea({5, 5, ExtentX(), ExtentY()});
    layout.SetSpacing(spacing);
    layout.Execute();

    // Only now that the layout ran: the old break points no longer fit.
    if (kind == DiagramKind::Erd) {
        // A submodel's lines keep their points in its placements, so only those are cleared and
        // the relationships' own points in the main model stay. Submodel 0 is the main model.
        if (submodelId != 0) {
            for (Tsubmod_item* item : project_.SubmodelItems.Items()) {
                if (item->SUBMODELID == submodelId) {
                    item->ClearPoints();
                }
            }
        } else {
            for (TRelace* relation : project_.Relations.Items()) {
                relation->ClearPoints();
            }
        }
    } else {
        // Limited to the flows collected from this level; flows of other levels keep their points.
        for (const tgraph_dataflow* flow : flows) {
            if (TDataFlow* model = flow->Flow()) {
                model->ClearPoints();
            }
        }
    }
    for (const AutolayoutObject& placed : layout.GetObjects()) {
        // A name belongs either to a shape, which is moved, or to a loose end, which has no shape
        // and gets its place written straight into the flow's FROMPOSITION or TOPOSITION.
        if (const auto shape = shapes.find(placed.name); shape != shapes.end()) {
            shape->second->MoveTo(placed.x, placed.y);
        } else if (const auto loose = looseEnds.find(placed.name); loose != looseEnds.end()) {
            if (TDataFlow* model = loose->second.flow->Flow()) {
                (loose->second.start ? model->FROMPOSITION : model->TOPOSITION) = {placed.x, placed.y};
            }
        }
    }
    // Nothing is laid out again or repainted here; that is left to the caller.
    SetModified(true);
}

}  // namespace zentaro
