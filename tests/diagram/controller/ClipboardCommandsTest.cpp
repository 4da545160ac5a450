/*
 * Exercises copying a diagram selection to the clipboard, pasting it into the main model or a
 * submodel, and storing it in the gallery. The fixture's main diagram is built on construction, so
 * tests select shapes at once and rebuild only to switch to the submodel. Pasted objects are found
 * by their position at the end of the model's lists, after the originals. The clipboard is a
 * member of the fixture and keeps its contents across selections and rebuilds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ControllerFixture.h"
#include "diagram/controller/ClipboardCommands.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "project/clipboard/TSchranka.h"
#include "project/gallery/TGalerie.h"

namespace zentaro::testing {
namespace {

// "A" and "B" joined by a relationship, a note, all in the main model, and a submodel "Sales"
// that places nothing yet.
struct ClipboardModel : ControllerFixture {
    ClipboardModel() {
        a = &p.build.Entity("A");
        b = &p.build.Entity("B");
        ab = &p.build.Relation(*a, *b);
        a->POSITION = {100, 100};
        b->POSITION = {100, 300};
        note = &p.build.Note("remark");
        note->POS = {400, 100};
        p.build.Place(*p.model.Submodels.FindById(0), *note, {400, 100});
        sales = &p.build.Submodel("Sales");
        Build(0);
    }
    // The relationship line is left out on purpose: the copy has to pick it up by itself because
    // both of its entities are selected. SetFocus starts the selection and AddObject extends it.
    void SelectAll() {
        controller.Selection().Deselect();
        controller.Selection().SetFocus(&Box(*a));
        controller.Selection().AddObject(&Box(*b));
        controller.Selection().AddObject(FindNoteShape());
    }
    // Returns the first note found, or null when the diagram shows none.
    tgraph_freetext* FindNoteShape() const {
        for (TGraph_Base* shape : controller.Shapes()) {
            if (shape->GetKind() == graph_kind::kNote) {
                return static_cast<tgraph_freetext*>(shape);
            }
        }
        return nullptr;
    }
    // The entity added last, which after a paste of one entity is the pasted one. The list must
    // not be empty.
    TEntita& Last() const { return *p.model.Entities.GetItem(p.model.Entities.Count() - 1); }

    TEntita* a;
    TEntita* b;
    TRelace* ab;
    TFreetext* note;
    TSubmodel* sales;
    TSchranka clipboard;
};

TEST(DiagramCopy, NothingSelectedKeepsTheClipboardAndALineAloneCopiesNothing) {
    ClipboardModel f;
    f.SelectAll();
    ASSERT_TRUE(CopySelection(f.controller, f.clipboard));
    EXPECT_EQ(f.clipboard.CopiedEntities.Count(), 2);
    EXPECT_EQ(f.clipboard.CopiedRelations.Count(), 1);
    EXPECT_EQ(f.clipboard.CopiedNotes.Count(), 1);

    // With no selection the copy reports false and the two entities from the earlier copy remain.
    f.controller.Selection().Deselect();
    EXPECT_FALSE(CopySelection(f.controller, f.clipboard));
    EXPECT_EQ(f.clipboard.CopiedEntities.Count(), 2);

    // A line alone does count as a selection, so the copy returns true and replaces the old
    // contents, yet without its entities the relationship is not taken and the clipboard ends up
    // empty.
    f.controller.Selection().SetFocus(&f.Line(*f.ab));
    EXPECT_TRUE(CopySelection(f.controller, f.clipboard));
    EXPECT_TRUE(f.clipboard.IsEmpty());
    EXPECT_EQ(f.clipboard.CopiedRelations.Count(), 0);
}

TEST(DiagramPaste, EachPasteLiesFiveFurtherAndMarksTheModel) {
    ClipboardModel f;
    f.controller.Selection().SetFocus(&f.Box(*f.a));
    CopySelection(f.controller, f.clipboard);
    // Cleared after the setup, so that the final check sees the mark made by pasting.
    f.p.model.SetModified(false);

    PasteClipboard(f.controller, f.clipboard, true, std::nullopt);
    const TEntita& first = f.Last();
    PasteClipboard(f.controller, f.clipboard, true, std::nullopt);
    const TEntita& second = f.Last();

    // A and B plus one new entity from each paste.
    EXPECT_EQ(f.p.model.Entities.Count(), 4);
    EXPECT_NE(first.ID, second.ID);
    EXPECT_NE(first.NAME, second.NAME);
    EXPECT_EQ(second.POSITION.x - first.POSITION.x, 5);
    EXPECT_EQ(second.POSITION.y - first.POSITION.y, 5);
    EXPECT_NE(f.controller.FindEntityShape(second.ID), nullptr);
    EXPECT_EQ(f.controller.SelectedCount(), 0);
    EXPECT_TRUE(f.p.model.IsModified());
}

// A lies at {100, 100} and is the top left of the copied group, so it takes the point: 600 - 5 =
// 595 and 700 - 5 = 695. The note started at the same height as A and therefore also ends at y
// 695.
TEST(DiagramPaste, AtAPointTheTopLeftCornerGoesThere) {
    ClipboardModel f;
    f.SelectAll();
    CopySelection(f.controller, f.clipboard);

    PasteClipboard(f.controller, f.clipboard, true, Point{600, 700});

    // The placing of a shape puts its corner 5 up and left of the point.
    const TEntita& pastedA = *f.p.model.Entities.GetItem(2);
    EXPECT_EQ(pastedA.POSITION, (Point{595, 695}));
    EXPECT_EQ(f.p.model.FreeTexts.GetItem(1)->POS.y, 695);
}

// Index 2 for entities and index 1 for relationships and notes are the first pasted objects, since
// the fixture holds two entities, one relationship and one note.
TEST(DiagramPaste, InASubmodelEverythingIsPlacedThereAndALabelDragLandsInThePlacement) {
    ClipboardModel f;
    f.SelectAll();
    CopySelection(f.controller, f.clipboard);
    f.Build(f.sales->ID);

    PasteClipboard(f.controller, f.clipboard, false, std::nullopt);

    const TProjekt& m = f.p.model;
    const TEntita& pastedA = *m.Entities.GetItem(2);
    const TRelace& pastedAb = *m.Relations.GetItem(1);
    const TFreetext& pastedNote = *m.FreeTexts.GetItem(1);
    EXPECT_NE(m.SubmodelItems.FindSubmodelItem(pastedA.ID, Tsubmod_item::kEntity, f.sales->ID), nullptr);
    EXPECT_NE(m.SubmodelItems.FindSubmodelItem(pastedNote.ID, Tsubmod_item::kNote, f.sales->ID), nullptr);
    Tsubmod_item* placement = m.SubmodelItems.FindSubmodelItem(pastedAb.ID, Tsubmod_item::kRelation, f.sales->ID);
    ASSERT_NE(placement, nullptr);

    tgraph_relace& line = f.Line(pastedAb);
    // The line must hold the very item stored in the model, otherwise a label drag would be lost
    // on the next build.
    EXPECT_EQ(line.Placement(), placement);
    f.Draw();
    line.MoveLabel(30, 30);
    EXPECT_FALSE(IsZeroPoint(placement->LABELPOSITION));
    // The relationship's own label offset stays zero, so the main model's label is not moved by a
    // drag in the submodel.
    EXPECT_TRUE(IsZeroPoint(pastedAb.CORRECTION));
}

TEST(DiagramPaste, AClipboardOutlivesTheModelItWasCopiedFrom) {
    ClipboardModel f;
    {
        // The source project is destroyed at the end of this block. The clipboard has to hold
        // copies of its own, because a pointer to the entity would dangle by the time of the
        // paste.
        auto other = std::make_unique<TestProject>();
        TEntita& gone = other->build.Entity("Gone");
        other->build.Attribute(gone, "KEY");
        f.clipboard.Copy(other->model, {&gone});
    }

    PasteClipboard(f.controller, f.clipboard, true, std::nullopt);

    EXPECT_EQ(f.Last().NAME, "Gone");
    EXPECT_NE(f.controller.FindEntityShape(f.Last().ID), nullptr);
}

TEST(GalleryAdd, ConfirmingKeepsTheItemAndEmptiesTheClipboardCancellingFreesIt) {
    ClipboardModel f;
    TGalerie gallery;
    f.controller.Selection().SetFocus(&f.Box(*f.a));

    // The callback stands for the user's answer. Returning false drops the item and leaves the
    // gallery unmodified, but the selection has already been copied and stays on the clipboard.
    EXPECT_FALSE(AddSelectionToGallery(f.controller, f.clipboard, gallery, [](TGalerPolozka& item) {
        EXPECT_EQ(item.Fragment.CopiedEntities.Count(), 1);
        return false;
    }));
    EXPECT_EQ(gallery.Count(), 0);
    EXPECT_FALSE(gallery.Modified);
    EXPECT_FALSE(f.clipboard.IsEmpty());

    EXPECT_TRUE(AddSelectionToGallery(f.controller, f.clipboard, gallery, [](TGalerPolozka& item) {
        item.NAME = "Piece";
        return true;
    }));
    ASSERT_EQ(gallery.Count(), 1);
    EXPECT_EQ(gallery.GetItem(0)->NAME, "Piece");
    // The gallery item still has its entity although the clipboard is now empty, so the fragment
    // does not depend on the clipboard.
    EXPECT_EQ(gallery.GetItem(0)->Fragment.CopiedEntities.Count(), 1);
    EXPECT_TRUE(gallery.Modified);
    EXPECT_TRUE(f.clipboard.IsEmpty());
}

}  // namespace
}  // namespace zentaro::testing
