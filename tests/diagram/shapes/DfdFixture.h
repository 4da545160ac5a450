#pragma once

#include "ErdFixture.h"
#include "diagram/shapes/tgraph_DataStore.h"
#include "diagram/shapes/tgraph_Proces.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_terminator.h"

// A model on the test database and a data-flow diagram of it, drawn as ErdFixture draws: a
// recording canvas, fake metrics (7 units a byte, 13 high) and the real side assignment.
namespace zentaro::testing {

struct DfdFixture : ErdFixture {
    // A shape of the object at the point, laid out.
    tgraph_Proces& Shape(TProces& process, Point at = {}) { return Placed<tgraph_Proces>(process, at); }
    tgraph_DataStore& Shape(TDataStore& store, Point at = {}) { return Placed<tgraph_DataStore>(store, at); }
    tgraph_terminator& Shape(TTerminator& terminator, Point at = {}) {
        return Placed<tgraph_terminator>(terminator, at);
    }
    tgraph_dataflow& Line(const TDataFlow& flow) { return NewGraphObject<tgraph_dataflow>(context, p.model, flow); }
    // A flow from the object to a loose end at the point.
    TDataFlow& FlowTo(const TBase& from, Point to) {
        TDataFlow& flow = p.build.Flow(from, from);
        flow.TOOBJTYPE = TDataFlow::kEndLoose;
        flow.TOID = 0;
        flow.TOPOSITION = to;
        return flow;
    }
    // A flow between two loose ends.
    TDataFlow& LooseFlow(Point from, Point to) {
        TDataFlow& flow = *p.model.DataFlows.AddNew();
        flow.FROMPOSITION = from;
        flow.TOPOSITION = to;
        return flow;
    }

private:
    template <class Shape, class Object>
    Shape& Placed(Object& object, Point at) {
        object.POSITION = at;
        Shape& shape = NewGraphObject<Shape>(context, p.model, object);
        shape.Layout();
        return shape;
    }
};

}  // namespace zentaro::testing
