/*
 * Moves diagram objects between the model, the clipboard and the gallery. Copying hands the
 * clipboard the model objects behind the selected shapes. Pasting lets the clipboard prepare
 * copies, appends them to the model's lists and then builds shapes for entities, notes and
 * relationships. A gallery item is filled from the clipboard after a copy.
 */
#include "diagram/controller/ClipboardCommands.h"

#include <memory>
#include <vector>

#include "diagram/controller/ShapeColors.h"
#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_relace.h"
#include "project/clipboard/TSchranka.h"
#include "project/gallery/TGalerie.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// New objects of the model assigned from the pasted copies, which hold the model's next IDs.
template <class TItem>
std::vector<TItem*> AppendPastedCopies(TProjekt& project, TTypedList<TItem>& target, const TTypedList<TItem>& pasted) {
    std::vector<TItem*> added;
    for (const TItem* copy : pasted.Items()) {
        auto item = std::make_unique<TItem>(&project);
        item->Assign(*copy);
        // The pointer is noted before release gives the object up to the list, so the caller can
        // go on to place it without owning it.
        added.push_back(item.get());
        target.Add(item.release());
    }
    return added;
}

}  // namespace

bool CopySelection(tgraphcontext2& controller, TSchranka& clipboard) {
    const std::vector<TGraph_Base*> shapes = SelectedShapes(controller);
    if (shapes.empty()) {
        return false;
    }
    TProjekt& project = controller.Project();
    clipboard.SetSource(project);
    clipboard.Clear();
    for (TGraph_Base* shape : shapes) {
        // The kind decides which static cast is valid. A shape without a model object adds
        // nothing.
        if (shape->GetKind() == graph_kind::kEntity) {
            if (const TEntita* entity = static_cast<tgraph_entita*>(shape)->Entity()) {
                clipboard.AddObject(*entity);
            }
        } else if (shape->GetKind() == graph_kind::kNote) {
            if (const TFreetext* note = static_cast<tgraph_freetext*>(shape)->Note()) {
                clipboard.AddObject(*note);
            }
        }
    }
    clipboard.FinishCopy();
    return true;
}

void PasteClipboard(tgraphcontext2& controller, TSchranka& clipboard, bool rename, std::optional<Point> atPixels) {
    controller.Selection().Deselect();
    TProjekt& project = controller.Project();
    // Preparing and moving the pasted objects comes before they are copied into the model, so the
    // positions read further down are the final ones.
    clipboard.PasteInto(project, rename);
    if (atPixels) {
        clipboard.MovePastedTo(controller.DeviceToLogical(*atPixels));
    }
    const bool inSubmodel = project.IDSUBMOD != 0;
    for (TEntita* entity : AppendPastedCopies(project, project.Entities, clipboard.PastedEntities)) {
        // The submodel item is added before the entity is placed in the diagram. With IDSUBMOD 0
        // there is no submodel and the entity needs none.
        if (inSubmodel) {
            project.AddSubmodelItem(*entity);
        }
        controller.PlaceEntity(*entity, entity->POSITION.x, entity->POSITION.y);
    }
    AppendPastedCopies(project, project.Attributes, clipboard.PastedAttributes);
    AppendPastedCopies(project, project.AlterKeys, clipboard.PastedAlterKeys);
    AppendPastedCopies(project, project.AlterKeyItems, clipboard.PastedAlterKeyItems);
    AppendPastedCopies(project, project.Indexes, clipboard.PastedIndexes);
    AppendPastedCopies(project, project.IndexItems, clipboard.PastedIndexItems);
    const std::vector<TRelace*> relations = AppendPastedCopies(project, project.Relations, clipboard.PastedRelations);
    for (TFreetext* note : AppendPastedCopies(project, project.FreeTexts, clipboard.PastedNotes)) {
        // Unlike entities, notes get a submodel item even when IDSUBMOD is 0.
        project.AddSubmodelItem(*note);
        controller.PlaceNote(*note, note->POS.x, note->POS.y);
    }
    project.UpdateSubmodelItems();
    // The lines come after the placements, so that in a submodel each one writes into its own.
    for (const TRelace* relation : relations) {
        const Tsubmod_item* placement =
            inSubmodel ? project.SubmodelItems.FindSubmodelItem(relation->ID, Tsubmod_item::kRelation, project.IDSUBMOD)
                       : nullptr;
        // In a submodel, a relationship without a placement there gets no line, although it has
        // already joined the model's relations.
        if (!inSubmodel || placement != nullptr) {
            NewGraphObject<tgraph_relace>(controller, controller.View(), *relation, placement);
        }
    }
    controller.RefreshDiagram();
    controller.SetModified(true);
    // The appended objects brought their IDs with them, so the maxima are worked out again once
    // all of them are in.
    project.RecalcMaxIds();
}

bool AddSelectionToGallery(tgraphcontext2& controller, TSchranka& clipboard, TGalerie& gallery,
                           const std::function<bool(TGalerPolozka& item)>& editItem) {
    CopySelection(controller, clipboard);
    std::unique_ptr<TGalerPolozka> item = gallery.NewTypedItem();
    // Filled before the dialog opens, so that editItem already sees the copied content.
    item->Fragment.Assign(clipboard);
    if (!editItem(*item)) {
        return false;
    }
    gallery.Add(item.release());
    clipboard.Clear();
    gallery.Modified = true;
    return true;
}

}  // namespace zentaro
