/*
 * Turns the model window's commands into calls on the controller, the clipboard, the gallery and
 * the model, then tells the view what to repaint or re-enable. Commands that depend on a colour, a
 * font, a file name or a submodel dialog return false when the answer is missing or cancelled. A
 * confirmed submodel dialog is followed by marking the model modified and then rebuilding both
 * diagram and tree, so the two show the same state.
 */
#include <exception>

#include "diagram/controller/ClipboardCommands.h"
#include "diagram/controller/LineCommands.h"
#include "diagram/layout/TLayOut.h"
#include "diagram/shapes/tgraph_entita.h"
#include "model/objects/TProces.h"
#include "model/objects/TSubmodel.h"
#include "project/dfd/DataFlowOperations.h"
#include "project/gallery/TGalerie.h"
#include "shell/logic/design/ModelDocument.h"

// The model window's commands: clipboard and gallery, colours and fonts, lines and flows, layout
// files and the submodel dialogs.
namespace zentaro {

// Clipboard and gallery.

bool ModelDocument::Copy() {
    const bool copied = CopySelection(*controller_, environment_.Clipboard());
    view_.StateChanged();
    return copied;
}

void ModelDocument::Cut() {
    // The clipboard is filled before anything is deleted, and with nothing selected Copy returns
    // false, so the deletion is not started.
    if (Copy()) {
        controller_->DeleteSelection();
        view_.Invalidate();
        view_.StateChanged();
    }
}

void ModelDocument::Paste() {
    // True renames what clashes; without a drop point the paste is placed by the paste counter.
    PasteClipboard(*controller_, environment_.Clipboard(), true, std::nullopt);
    view_.StateChanged();
}

bool ModelDocument::DropGalleryItem(int32_t itemId, Point pixels) {
    TGalerPolozka* item = environment_.Gallery().FindById(itemId);
    // The item is looked up by its ID at the moment of the drop, because it may have left the
    // gallery since the drag began.
    if (!AcceptsGalleryDrop() || item == nullptr) {
        return false;
    }
    // The item's own fragment is pasted instead of the clipboard's; false keeps its names, and the
    // drop point sets the place.
    PasteClipboard(*controller_, item->Fragment, false, pixels);
    view_.StateChanged();
    return true;
}

bool ModelDocument::AddToGallery(const std::function<bool(TGalerPolozka& item)>& editItem) {
    const bool added = AddSelectionToGallery(*controller_, environment_.Clipboard(), environment_.Gallery(), editItem);
    view_.StateChanged();
    return added;
}

// Colours and fonts.

std::optional<uint32_t> ModelDocument::AskColor(uint32_t initial) {
    if (styles_ == nullptr) {
        return std::nullopt;
    }
    // The chooser works on this local set, which is written back only with a confirmed colour, so
    // a cancelled dialog leaves the stored custom colours alone.
    CustomColorSet custom = ParseCustomColors(environment_.CustomColors());
    const std::optional<uint32_t> color = styles_->ChooseColor(initial, custom);
    if (color) {
        environment_.StoreCustomColors(FormatCustomColors(custom));
    }
    return color;
}

bool ModelDocument::ChooseColor(ColorTarget target) {
    const std::optional<uint32_t> initial = StartingColor(*controller_, target);
    // A target without a starting colour ends here, before any dialog opens.
    if (!initial) {
        return false;
    }
    const std::optional<uint32_t> color = AskColor(*initial);
    if (!color) {
        return false;
    }
    ApplyColor(*controller_, target, *color);
    return true;
}

bool ModelDocument::ChooseBackgroundColor() {
    const std::optional<uint32_t> color = AskColor(controller_->BackgroundColor());
    if (!color) {
        return false;
    }
    // The setter only stores the colour, so the modified mark and the repaint have to follow here.
    SetBackgroundColor(*color);
    controller_->SetModified(true);
    view_.Invalidate();
    return true;
}

bool ModelDocument::ChooseFont() {
    if (styles_ == nullptr) {
        return false;
    }
    // The callback lets the chooser apply a font while its dialog is still open; the font it
    // finally returns takes the same path through ApplyFont.
    const std::optional<Font> font =
        styles_->ChooseFont(controller_->GetFont(), [this](const Font& applied) { ApplyFont(applied); });
    if (!font) {
        return false;
    }
    ApplyFont(*font);
    return true;
}

void ModelDocument::ApplyFont(const Font& font) {
    // Only the font of the shown diagram kind is set; the diagram is refreshed before the view
    // repaints, so the painting uses the new font.
    SetDiagramFont(font, diagramKind_);
    controller_->RefreshDiagram();
    controller_->SetModified(true);
    view_.Invalidate();
}

// Lines and flows.

bool ModelDocument::RemoveBreakPoints() {
    // The qualification is needed: a plain call would find this member, which takes no argument,
    // and not compile.
    return zentaro::RemoveBreakPoints(*controller_);
}

bool ModelDocument::DisconnectFlow(bool fromEnd) {
    return DisconnectFlowEnd(*controller_, fromEnd);
}

bool ModelDocument::CheckDataFlows() {
    if (!zentaro::CheckDataFlows(*project_)) {
        return false;
    }
    // Flows appear in data-flow diagrams only, so another kind needs no rebuild.
    if (diagramKind_ == DiagramKind::Dfd) {
        RebuildDiagram();
    }
    UpdateCaption();
    return true;
}

void ModelDocument::RenumberProcessNodes() {
    // All numbers are renewed before the tree is rebuilt from them. This also happens while the
    // tree is hidden, when the rebuild returns at once.
    for (TProces* process : project_->Processes.Items()) {
        project_->Processes.GetProcessNumber(process->ID, process->NumberText);
    }
    RebuildOverviewTree();
    view_.Invalidate();
}

// Layout files.

FileRequest ModelDocument::LayoutRequest(const char* filter) const {
    std::filesystem::path proposed;
    // A model stored as "/work/shop.dm2" proposes "/work/shop.la2"; a model without a file
    // proposes an empty path.
    if (!project_->FileName.empty()) {
        proposed = project_->FileName;
        proposed.replace_extension(".la2");
    }
    return {"", filter, "la2", proposed};
}

bool ModelDocument::LoadLayout() {
    const std::filesystem::path file = files_->ChooseOpenFile(LayoutRequest("Layouts (*.la2);;All files (*)"));
    if (file.empty()) {
        return false;
    }
    TLayOut layout(*project_);
    try {
        // A failed load returns before the rebuilds, so tree and diagram stay as they are shown.
        layout.LoadFromFile(file);
    } catch (const std::exception& error) {
        project_->GetPrompt().ShowError(error.what());
        return false;
    }
    RebuildOverviewTree();
    RebuildDiagram();
    UpdateCaption();
    view_.StateChanged();
    // A note does not make the load fail: it is shown once the new layout is in place, and the
    // result is still true.
    if (!layout.LoadNote().empty()) {
        project_->GetPrompt().Ask(layout.LoadNote(), PromptIcon::Warning, PromptButtons::Ok);
    }
    return true;
}

bool ModelDocument::SaveLayout() {
    const std::filesystem::path file = files_->ChooseSaveFile(LayoutRequest("Layout (*.la2);;Any file (*)"));
    if (file.empty()) {
        return false;
    }
    try {
        TLayOut(*project_).SaveToFile(file);
    } catch (const std::exception& error) {
        project_->GetPrompt().ShowError(error.what());
        return false;
    }
    return true;
}

// Submodels.

void ModelDocument::ShowSubmodelAfterDialog(int32_t submodelId) {
    // The dialog may have deleted the submodel. If 3 was shown and is gone, the lookup gives null
    // and submodel 0 is shown instead.
    if (project_->Submodels.FindById(submodelId) == nullptr) {
        submodelId = 0;
    }
    // Set first, so that both rebuilds run with the checked ID in the model.
    project_->IDSUBMOD = submodelId;
    RebuildDiagram();
    RebuildOverviewTree();
    view_.StateChanged();
}

bool ModelDocument::ShowSubmodels() {
    // Testing the function first matters, since calling an empty std::function throws.
    if (!submodelDialogs_.list || !submodelDialogs_.list()) {
        return false;
    }
    controller_->SetDirty(true);
    controller_->SetModified(true);
    project_->UpdateSubmodelItems();
    // IDSUBMOD is read after the dialog has closed, so a submodel chosen there is the one shown.
    ShowSubmodelAfterDialog(project_->IDSUBMOD);
    return true;
}

bool ModelDocument::EditSubmodel() {
    TSubmodel* submodel = CurrentSubmodel();
    if (!submodelDialogs_.edit || submodel == nullptr || !submodelDialogs_.edit(*submodel)) {
        return false;
    }
    controller_->SetDirty(true);
    controller_->SetModified(true);
    // Only the edited submodel's items are updated, while ShowSubmodels updates those of all
    // submodels.
    project_->UpdateSubmodelItems(submodel);
    RebuildDiagram();
    RebuildOverviewTree();
    RefreshDiagram();
    view_.StateChanged();
    return true;
}

bool ModelDocument::NewSubmodel(bool fromSelection) {
    if (!submodelDialogs_.create) {
        return false;
    }
    std::vector<int32_t> entityIds;
    if (fromSelection) {
        for (TGraph_Base* shape : SelectedShapes(*controller_)) {
            // The kind test is what makes the cast valid. Two entities and a note selected give
            // two IDs; without fromSelection the list stays empty.
            if (shape->GetKind() == graph_kind::kEntity) {
                entityIds.push_back(static_cast<tgraph_entita*>(shape)->EntityId());
            }
        }
    }
    // Held by the unique_ptr until the dialog is confirmed, so a cancelled one frees it and the
    // model's list never sees it.
    std::unique_ptr<TSubmodel> submodel = project_->NewSubmodel();
    if (!submodelDialogs_.create(*submodel, entityIds)) {
        return false;
    }
    // The reference is taken before release() empties the pointer; it stays usable because the
    // list now holds the same object.
    TSubmodel& added = *submodel;
    project_->Submodels.Add(submodel.release());
    project_->UpdateSubmodelItems(&added);
    controller_->SetDirty(true);
    controller_->SetModified(true);
    ShowSubmodelAfterDialog(added.ID);
    return true;
}

bool ModelDocument::EditVisibleRelationships() {
    TSubmodel* submodel = CurrentSubmodel();
    if (!submodelDialogs_.visibleRelationships || submodel == nullptr ||
        !submodelDialogs_.visibleRelationships(*submodel)) {
        return false;
    }
    controller_->SetModified(true);
    RebuildDiagram();
    RebuildOverviewTree();
    return true;
}

void ModelDocument::ShowEverySubmodel(const std::function<bool()>& stepped) {
    const int32_t shown = currentSubmodelId_;
    // The IDs are copied because the events run by stepped may change the submodel list, which
    // would break a loop over the list itself.
    std::vector<int32_t> ids;
    for (const TSubmodel* submodel : project_->Submodels.Items()) {
        ids.push_back(submodel->ID);
    }
    for (int32_t id : ids) {
        SwitchSubmodel(id, true);
        if (!stepped()) {
            // The window is gone, so nothing of this object may be touched any more, not even to
            // restore the submodel shown before.
            return;
        }
    }
    SwitchSubmodel(shown, true);
}

}  // namespace zentaro
