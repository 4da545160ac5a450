/*
 * Checks that a DFD level is built from the model with the right objects, names and line geometry,
 * and that drawing leaves the model alone. The first two tests share a model of three nested
 * levels, in which objects from one level reappear on another as images linked through PARENTID.
 * The last test feeds in broken links and awkward positions, runs drawing and hit testing over
 * them, and compares the model's XML before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControllerFixture.h"
#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "project/modelfile/ModelFile.h"

namespace zentaro::testing {
namespace {

// Works for shapes and connectors alike, since both lists hold objects that report their kind.
int Count(const tlistbase& list, int kind) {
    int n = 0;
    for (const TGraph_Base* o : list) {
        n += o->GetKind() == kind ? 1 : 0;
    }
    return n;
}

// Three levels. The top: customer, "Take orders" (decomposed), "Ship", the store "Orders" and three
// flows. "Take orders": images of the customer and the store, "Check" (decomposed), "Book" and
// three flows. "Check": "Validate", images of "Book" and of the customer, two flows, one an image
// of the top level's "order".
struct ThreeLevels : ControllerFixture {
    // Creation order matters for the flows: a test picks a connector by its index on the level.
    ThreeLevels() {
        customer = &p.build.Terminator("Customer");
        take = &p.build.Process("Take orders");
        TProces& ship = p.build.Process("Ship");
        orders = &p.build.DataStore("Orders");
        order = &p.build.Flow(*customer, *take);
        order->NAME = "order";
        p.build.Flow(*take, *orders);
        p.build.Flow(ship, *customer);

        const int32_t one = take->ID;
        // Images are created with an empty name, so a name found on the diagram can only come from
        // the original.
        TTerminator& customerImage = Image(p.build.Terminator("", one), *customer);
        TDataStore& ordersImage = Image(p.build.DataStore("", one), *orders);
        check = &p.build.Process("Check", one);
        TProces& book = p.build.Process("Book", one);
        p.build.Flow(customerImage, *check, one);
        p.build.Flow(book, ordersImage, one);
        checkToBook = &p.build.Flow(*check, book, one);
        // Break points and a label offset with unequal values, so that a swapped or dropped
        // coordinate shows up in the test that reads them back.
        checkToBook->POINTS = {{300, 300}, {320, 340}};
        checkToBook->CORRECTION = {5, -7};

        const int32_t two = check->ID;
        TProces& validate = p.build.Process("Validate", two);
        TProces& bookImage = Image(p.build.Process("", two), book);
        TTerminator& customerThere = Image(p.build.Terminator("", two), *customer);
        p.build.Flow(validate, bookImage, two);
        // The second flow on this level. It is an image of "order" and has no name of its own.
        Image(p.build.Flow(customerThere, validate, two), *order);
        for (TProces* process : p.model.Processes.Items()) {
            // Only the two processes with a level inside them are not at the lowest level.
            process->LOWESTLEVEL = process != take && process != check;
        }
        // Comes after the PARENTID values are set, so that the links are refreshed with the images
        // in place.
        p.model.RefreshLinks();
    }
    // Turns an object into an image of the original and returns the same object, so the call can
    // wrap the builder call that creates it.
    template <class T>
    static T& Image(T& image, const T& original) {
        image.PARENTID = original.ID;
        return image;
    }
    // Hides the base fixture's Build: here the number is the ID of the process whose inside is
    // shown, with 0 for the top level.
    void Build(int32_t level) {
        controller.BuildDfdDiagram(level);
        controller.LayoutAll();
        Draw();
    }
    // Processes, stores, terminators, flows and the total of both lists. The total would reveal an
    // object of some other kind: 2 + 1 + 1 + 3 gives 7 only if nothing else is there.
    std::vector<int> Counts() const {
        const tgraphcontext& c = controller;
        return {Count(c.Shapes(), graph_kind::kProcess), Count(c.Shapes(), graph_kind::kDataStore),
                Count(c.Shapes(), graph_kind::kTerminator), Count(c.Connectors(), graph_kind::kDataFlow),
                c.Shapes().Count() + c.Connectors().Count()};
    }

    TTerminator* customer;
    TProces* take;
    TProces* check;
    TDataStore* orders;
    TDataFlow* order;
    TDataFlow* checkToBook;
};

TEST(DfdBuild, EachLevelShowsExactlyItsOwnObjects) {
    ThreeLevels f;
    f.Build(0);
    EXPECT_EQ(f.Counts(), (std::vector<int>{2, 1, 1, 3, 7}));
    f.Build(f.take->ID);
    EXPECT_EQ(f.Counts(), (std::vector<int>{2, 1, 1, 3, 7}));
    f.Build(f.check->ID);
    // Validate and the image of Book, no store, the image of the customer and two flows, which
    // makes 5.
    EXPECT_EQ(f.Counts(), (std::vector<int>{2, 0, 1, 2, 5}));
    // An ID that no process has gives an empty diagram, not a failure.
    f.Build(999);
    EXPECT_EQ(f.Counts(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(DfdBuild, ImagesShowTheirOriginalAndFlowsCopyTheirPointsAndLabel) {
    ThreeLevels f;
    f.Build(f.take->ID);
    std::vector<std::string> names;
    for (const TGraph_Base* shape : f.controller.Shapes()) {
        // The cast holds because a DFD's shape list contains only stores, terminators and
        // processes; flows are in the connector list.
        names.push_back(static_cast<const tgraph_shape_dfd*>(shape)->Name());
    }
    // The stores come first, then the terminators, then the processes. "Orders" and "Customer" are
    // the names of originals on the top level.
    EXPECT_EQ(names, (std::vector<std::string>{"Orders", "Customer", "Check", "Book"}));

    const auto* line =
        static_cast<const tgraph_dataflow*>(f.controller.FindShape({graph_kind::kDataFlow, f.checkToBook->ID}));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->BreakPoints(), (std::vector<Point>{{300, 300}, {320, 340}}));
    EXPECT_EQ(line->GetLabelOffset(), (Point{5, -7}));
    f.checkToBook->POINTS.clear();
    EXPECT_EQ(line->BreakPoints().size(), 2u) << "a copy";

    f.Build(f.check->ID);
    // Index 1 is the level's second flow, the image whose label has to come from the top level.
    const auto* image = static_cast<const tgraph_dataflow*>(f.controller.Connectors().GetItem(1));
    EXPECT_EQ(image->Name(), "order");
    // The label must also reach the canvas, not just be returned by Name.
    EXPECT_NE(f.parts.canvas.IndexOf("TextOut", "order"), -1);
}

// A flow to a process the level lacks, an image without original, images in a circle, two shapes
// with the same centre and a loose end on one of them: drawn as well as they can be, the model
// left as it was.
TEST(DfdBuild, ADamagedLevelIsDrawnAndTheModelStaysAsItWas) {
    ControllerFixture f;
    TProces& here = f.p.build.Process("Here");
    here.POSITION = {100, 100};
    // Lies on level 42, so it is in the model but not on the level drawn below.
    TProces& elsewhere = f.p.build.Process("Elsewhere", 42);
    TDataFlow& toMissing = f.p.build.Flow(here, elsewhere);
    // The stored position stands in for the end that has no shape to attach to.
    toMissing.TOPOSITION = {400, 120};
    TDataFlow& fromMissing = f.p.build.Flow(elsewhere, here);
    fromMissing.FROMPOSITION = {100, 400};
    fromMissing.POINTS = {{150, 300}};
    TDataStore& orphan = f.p.build.DataStore("orphan");
    orphan.PARENTID = 77;
    orphan.POSITION = {100, 100};
    TTerminator& a = f.p.build.Terminator("a");
    TTerminator& b = f.p.build.Terminator("b");
    // Each names the other as its original, so a search for the original must notice the circle to
    // come to an end.
    a.PARENTID = b.ID;
    b.PARENTID = a.ID;
    a.POSITION = b.POSITION = {300, 300};
    TDataFlow& loose = f.p.build.Flow(orphan, a);
    // Built as an ordinary flow and then loosened; TOID still names a terminator, but the end type
    // decides. The stored point lies close to the two shapes at {100, 100}.
    loose.TOOBJTYPE = TDataFlow::kEndLoose;
    loose.TOPOSITION = {130, 115};
    // Both ends have the same position, so the direct line between them has no length or
    // direction.
    TDataFlow& between = f.p.build.Flow(a, b);
    between.NAME = "same centre";
    TDataFlow& imageOfNothing = f.p.build.Flow(here, orphan);
    imageOfNothing.PARENTID = 5000;
    // Cleared after the setup, so the check at the end speaks only of building and drawing.
    f.p.model.SetModified(false);
    StringList before;
    WriteXml(f.p.model, before);

    f.controller.BuildDfdDiagram(0);
    f.controller.LayoutAll();
    f.Draw();
    f.controller.SetPrinting(true);
    f.Draw();
    f.controller.SetPrinting(false);
    for (TGraph_Base* object : f.controller.Connectors()) {
        f.controller.Selection().AddObject(object);
        // The results of these three calls do not matter. They are made so that hit testing and
        // hints run over the damaged lines as well.
        object->ContainsPoint(120, 120);
        object->HitHotSpot(400, 120);
        object->GetHint(0, 0);
    }
    f.Draw();

    const auto* missing =
        static_cast<const tgraph_dataflow*>(f.controller.FindShape({graph_kind::kDataFlow, toMissing.ID}));
    // P[0] is the source end and P[4] the target end, so the loose target is checked here and the
    // loose source of the opposite flow below.
    EXPECT_EQ(missing->P[4], (Point{400, 120})) << "the missing end lies loose at its stored point";
    EXPECT_TRUE(missing->HitLooseEnd(400, 120));
    const auto* reversed =
        static_cast<const tgraph_dataflow*>(f.controller.FindShape({graph_kind::kDataFlow, fromMissing.ID}));
    EXPECT_EQ(reversed->P[0], (Point{100, 400}));
    EXPECT_EQ(static_cast<const tgraph_shape_dfd*>(f.controller.FindShape({graph_kind::kDataStore, orphan.ID}))->Name(),
              "orphan");
    StringList after;
    WriteXml(f.p.model, after);
    // The text would reveal a changed value even if the modified flag had not been set.
    EXPECT_EQ(after, before);
    EXPECT_FALSE(f.p.model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
