#include "shell/logic/design/ModelDocument.h"

#include <algorithm>
#include <system_error>

#include "diagram/shapes/tgraph_entita.h"
#include "generator/job/GenerationChoices.h"
#include "model/common/Text.h"
#include "model/objects/TSubmodel.h"
#include "project/definitions/ttyp_sady.h"
#include "project/modelfile/LoadReport.h"
#include "project/modelfile/ModelFile.h"
#include "shell/logic/design/EdgeScroll.h"
#include "versions/list/TListVerze.h"

namespace zentaro {

namespace {

// What each view switch does beyond being stored: whether the main window is told when it is set,
// and whether changing it marks the model modified.
struct FlagRule {
    bool tellsMainWindow;
    bool marksModified;
};

constexpr FlagRule kFlagRules[kViewFlagCount] = {
    {false, false},  // Shadow
    {true, true},    // PhysicalView
    {true, true},    // DisplayIndexes
    {true, false},   // RelationshipNames
    {true, false},   // FullRoleNames
    {false, false},  // StraightLines
    {false, false},  // AttributeHighlighting
    {false, false},  // AlignInColumns
    {false, false},  // DictionaryTypes
};

const FlagRule& RuleOf(ViewFlag flag) {
    return kFlagRules[static_cast<size_t>(flag)];
}

DisplayLevel ClampLevel(int level) {
    return static_cast<DisplayLevel>(std::clamp(level, 0, static_cast<int>(kLastDisplayLevel)));
}

}  // namespace

// Creation.

std::unique_ptr<TProjekt> ModelDocument::LoadModel(GlobalContext& global, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        global.GetPrompt().Ask(Format("File %s doesn't exist.", file.string().c_str()), PromptIcon::Error,
                               PromptButtons::Cancel);
        return nullptr;
    }
    try {
        auto project = std::make_unique<TProjekt>(global);
        if (!LoadModelFile(*project, file)) {
            return nullptr;
        }
        // The XML reader names no file: the window's model keeps the one it came from, locked
        // as a binary one is.
        if (IsXmlModelFile(file)) {
            project->FileName = file;
            project->SetFileLock(true);
        }
        // An old ".dmr" file stays as it is; the first save writes a binary model beside it.
        if (SameTextTrim(file.extension().string(), ".dmr")) {
            project->SetFileLock(false);
            project->FileName = std::filesystem::path(file).replace_extension(".DM2");
        }
        return project;
    } catch (const std::exception&) {
        // The reader has shown what went wrong; the model is gone with its pointer.
        return nullptr;
    }
}

std::unique_ptr<TProjekt> ModelDocument::NewModel(DocumentEnvironment& environment, int32_t databaseId) {
    auto project = std::make_unique<TProjekt>(environment.Program());
    project->SetDatabase(databaseId);
    AdoptBuiltModel(*project, environment);
    project->SetModified(false);
    return project;
}

void ModelDocument::AdoptBuiltModel(TProjekt& project, DocumentEnvironment& environment) {
    const GlobalContext& global = environment.Program();
    project.ApplyDatabaseDefaults();
    ApplyGenerationDefaults(project);
    project.FONT = environment.ModelFont();
    project.DfdFont = environment.ModelFont();
    project.EnsureMainSubmodel();
    if (TSubmodel* main = project.Submodels.FindById(0)) {
        main->COLOR = global.DefaultColor();
        main->FONT = project.FONT;
    }
    project.DfdColor = global.DefaultColor();
}

ModelDocument::ModelDocument(std::unique_ptr<TProjekt> project, ICanvas& canvas, ITextMetrics& metrics,
                             DocumentEnvironment& environment, IDocumentView& view, FileChooser& files)
    : project_(std::move(project)), environment_(environment), view_(view), files_(&files), tree_(*project_) {
    controller_ = std::make_unique<tgraphcontext2>(canvas, metrics, environment_.Drawing(), *project_, this, nullptr);
    if (project_->FileName.empty()) {
        untitledName_ = "Model" + std::to_string(environment_.NextUntitledNumber());
    }
    project_->SetObserver(this);
}

ModelDocument::~ModelDocument() {
    // The model must no longer reach this document, and the shapes go before the model.
    project_->SetObserver(nullptr);
    controller_.reset();
    project_.reset();
}

// Model to diagram.

TSubmodel* ModelDocument::CurrentSubmodel() const {
    return project_->Submodels.FindById(currentSubmodelId_);
}

void ModelDocument::InitFromProject() {
    project_->EnsureMainSubmodel();
    SetTreeWidth(project_->TreeWidth);
    if (project_->Submodels.FindById(project_->IDSUBMOD) == nullptr) {
        project_->IDSUBMOD = 0;
    }
    // The switch of the diagram kind below builds the diagram anew: the shapes of this switch
    // would be freed unseen, so only its settings are applied.
    shapesDeferred_ = true;
    try {
        SwitchSubmodel(project_->IDSUBMOD);
    } catch (...) {
        shapesDeferred_ = false;
        throw;
    }
    shapesDeferred_ = false;
    treeVisible_ = !project_->TreeVisible;
    SetTreeVisible(project_->TreeVisible);
    if (const TSubmodel* submodel = CurrentSubmodel()) {
        SetZoom(submodel->ZOOM);
        SetViewFlag(ViewFlag::Shadow, submodel->SHADOW);
        SetDisplayLevel(ClampLevel(submodel->DISPLAYLEVEL));
        SetViewFlag(ViewFlag::FullRoleNames, submodel->FULLROLENAME);
        SetViewFlag(ViewFlag::PhysicalView, submodel->PHYSICALVIEW);
        SetDiagramFont(submodel->FONT, diagramKind_);
    }
    UpdateCaption();
    // Set apart first, so that switching to the entity-relationship diagram builds it.
    diagramKind_ = DiagramKind::Dfd;
    SetDiagramKind(DiagramKind::Erd);
    UpdateOverviewTree(TreeEvent::ErdShown);
    // The switch above built the diagram from the model as it stands and asked for its paint.
    controller_->SetModified(false);
    UpdateCaption();
}

void ModelDocument::RebuildDiagram() {
    if (project_->Submodels.FindById(project_->IDSUBMOD) == nullptr) {
        project_->EnsureMainSubmodel();
        project_->IDSUBMOD = 0;
    }
    if (project_->IDSUBMOD != currentSubmodelId_) {
        // The switch rebuilds.
        SwitchSubmodel(project_->IDSUBMOD);
        return;
    }
    if (!shapesDeferred_) {
        project_->RefreshLinks();
    }
    controller_->ClearAll();
    TSubmodel& submodel = *CurrentSubmodel();
    const bool erd = diagramKind_ == DiagramKind::Erd;
    if (erd) {
        for (size_t i = 0; i < kViewFlagCount; ++i) {
            const auto flag = static_cast<ViewFlag>(i);
            SetViewFlag(flag, submodel.ViewFlagOn(flag));
        }
        controller_->SetFont(submodel.FONT);
        SetDisplayLevel(ClampLevel(submodel.DISPLAYLEVEL));
        SetZoom(submodel.ZOOM);
    } else {
        controller_->SetFont(project_->DfdFont);
        SetZoom(project_->DfdZoom);
    }
    controller_->SetDirty(true);
    if (erd) {
        if (!shapesDeferred_) {
            controller_->BuildErdDiagram(submodel);
        }
        SetBackgroundColor(submodel.COLOR);
        controller_->SetFont(submodel.FONT);
        ApplyGridSettings(submodel);
    } else {
        if (dfdLevel_ != 0 && project_->Processes.FindById(dfdLevel_) == nullptr) {
            dfdLevel_ = 0;
        }
        if (!shapesDeferred_) {
            controller_->BuildDfdDiagram(dfdLevel_);
        }
        SetBackgroundColor(project_->DfdColor);
    }
    controller_->LayoutAll();
    view_.Invalidate();
}

void ModelDocument::SetDfdLevel(int32_t level) {
    if (level == dfdLevel_) {
        return;
    }
    dfdLevel_ = level;
    if (diagramKind_ == DiagramKind::Dfd) {
        RebuildDiagram();
    }
}

void ModelDocument::RefreshDiagram() {
    controller_->RefreshDiagram();
}

void ModelDocument::SwitchSubmodel(int32_t submodelId, bool notifyTree) {
    if (submodelId == currentSubmodelId_ || project_->Submodels.FindById(submodelId) == nullptr) {
        return;
    }
    if (TSubmodel* left = CurrentSubmodel()) {
        const Point position = view_.ScrollPosition();
        left->ScrollX = position.x;
        left->ScrollY = position.y;
    }
    currentSubmodelId_ = submodelId;
    project_->IDSUBMOD = submodelId;
    RebuildDiagram();
    // After the rebuild: the new zoom sets the scroll range the position must fit in.
    if (const TSubmodel* shown = CurrentSubmodel()) {
        ScrollTo({shown->ScrollX, shown->ScrollY});
    }
    if (notifyTree) {
        UpdateOverviewTree(TreeEvent::SubmodelSwitched);
    }
}

void ModelDocument::SetDiagramKind(DiagramKind kind) {
    if (kind == diagramKind_) {
        return;
    }
    diagramKind_ = kind;
    SetTool(ToolCode::Pointer);
    RebuildDiagram();
}

// View settings.

void ModelDocument::SetViewFlag(ViewFlag flag, bool on) {
    ErdViewSettings& settings = controller_->View().settings;
    if (settings.On(flag) == on) {
        return;
    }
    settings.flags.Set(flag, on);
    if (TSubmodel* submodel = CurrentSubmodel()) {
        submodel->SetViewFlag(flag, on);
    }
    if (flag == ViewFlag::Shadow) {
        controller_->SetShadow(on);
    }
    if (RuleOf(flag).tellsMainWindow) {
        view_.StateChanged();
    }
}

void ModelDocument::ChangeViewFlag(ViewFlag flag, bool on) {
    if (ViewFlagOn(flag) == on) {
        return;
    }
    SetViewFlag(flag, on);
    RefreshDiagram();
    if (RuleOf(flag).marksModified) {
        controller_->SetModified(true);
    }
}

void ModelDocument::SetDisplayLevel(DisplayLevel level) {
    ErdViewSettings& settings = controller_->View().settings;
    if (settings.displayLevel == level) {
        return;
    }
    settings.displayLevel = level;
    if (TSubmodel* submodel = CurrentSubmodel()) {
        submodel->DISPLAYLEVEL = static_cast<uint8_t>(level);
    }
    view_.StateChanged();
}

void ModelDocument::ChangeDisplayLevel(DisplayLevel level) {
    if (level == Level()) {
        return;
    }
    SetDisplayLevel(level);
    RefreshDiagram();
    controller_->SetModified(true);
}

void ModelDocument::SetBackgroundColor(uint32_t color) {
    if (diagramKind_ == DiagramKind::Erd) {
        if (TSubmodel* submodel = CurrentSubmodel()) {
            submodel->COLOR = color;
        }
    } else {
        project_->DfdColor = color;
    }
    controller_->SetBackgroundColor(color);
    view_.SetBackgroundColor(color);
}

void ModelDocument::SetDiagramFont(const Font& font, DiagramKind kind) {
    if (kind == DiagramKind::Erd) {
        if (TSubmodel* submodel = CurrentSubmodel()) {
            submodel->FONT = font;
            if (submodel->ID == 0) {
                project_->FONT = font;
            }
        }
    } else {
        project_->DfdFont = font;
    }
    controller_->SetFont(font);
    controller_->LayoutAll();
}

void ModelDocument::ApplyGridSettings(const TSubmodel& submodel) {
    controller_->SetGridSize(submodel.GRIDSIZEX, submodel.GRIDSIZEY);
    controller_->SetSnapOn(submodel.SNAPTOGRID);
    controller_->SetShowGrid(submodel.DISPLAYGRID);
    controller_->SetSnapDivisor(submodel.ALIGNGRIDSTEPX, submodel.ALIGNGRIDSTEPY);
    SetViewFlag(ViewFlag::AttributeHighlighting, submodel.SYNTAXHIGHLIGHTING);
}

void ModelDocument::SubmodelViewChanged(const TSubmodel& submodel, ViewChange change) {
    if (submodel.ID != project_->IDSUBMOD) {
        return;
    }
    if (const ViewFlag* flag = std::get_if<ViewFlag>(&change)) {
        ChangeViewFlag(*flag, submodel.ViewFlagOn(*flag));
        return;
    }
    switch (std::get<ViewValue>(change)) {
        case ViewValue::Zoom:
            ChangeZoom(submodel.ZOOM);
            break;
        case ViewValue::Color:
            SetBackgroundColor(submodel.COLOR);
            break;
        case ViewValue::DisplayLevel:
            ChangeDisplayLevel(ClampLevel(submodel.DISPLAYLEVEL));
            break;
    }
}

// Zoom and scrolling.

void ModelDocument::SetZoom(int percent) {
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoom_) {
        return;
    }
    zoom_ = percent;
    if (diagramKind_ == DiagramKind::Erd) {
        if (TSubmodel* submodel = CurrentSubmodel()) {
            submodel->ZOOM = static_cast<uint8_t>(percent);
        }
    } else {
        project_->DfdZoom = static_cast<uint8_t>(percent);
    }
    controller_->SetViewportExtent(percent);
    view_.SetContentSize(controller_->LogicalToDeviceX(controller_->ExtentX()),
                         controller_->LogicalToDeviceY(controller_->ExtentY()));
}

void ModelDocument::ChangeZoom(int percent) {
    if (std::clamp(percent, kMinZoom, kMaxZoom) == zoom_) {
        return;
    }
    SetZoom(percent);
    RefreshDiagram();
    controller_->SetModified(true);
}

void ModelDocument::ZoomIn() {
    ChangeZoom(std::min(kMaxZoom, zoom_ + kZoomStep));
    view_.StateChanged();
}

void ModelDocument::ZoomOut() {
    ChangeZoom(std::max(kMinZoom, zoom_ - kZoomStep));
    view_.StateChanged();
}

void ModelDocument::ScrollTo(Point position) {
    view_.SetScrollPosition({std::max(0, position.x), std::max(0, position.y)});
}

void ModelDocument::ScrollBy(int32_t dx, int32_t dy) {
    const Point position = view_.ScrollPosition();
    ScrollTo({position.x + dx, position.y + dy});
}

void ModelDocument::ScrollToEntity(int32_t entityId) {
    tgraph_entita* shape = controller_->FindEntityShape(entityId);
    if (shape == nullptr) {
        return;
    }
    const Point topLeft = controller_->LogicalToDevice({shape->X, shape->Y});
    const Point bottomRight = controller_->LogicalToDevice({shape->X + shape->W, shape->Y + shape->H});
    const Rect visible = view_.VisibleRect();
    Point position = view_.ScrollPosition();
    if (topLeft.x < visible.left) {
        position.x = std::max(0, topLeft.x - 5);
    } else if (bottomRight.x > visible.right) {
        position.x = std::max(0, bottomRight.x - visible.Width() + 5);
    }
    if (topLeft.y < visible.top) {
        position.y = std::max(0, topLeft.y - 5);
    } else if (bottomRight.y > visible.bottom) {
        position.y = std::max(0, bottomRight.y - visible.Height() + 5);
    }
    ScrollTo(position);
    controller_->Selection().Deselect();
    controller_->Selection().SetFocus(shape);
    controller_->SetCurrent(shape);
    shape->Show();
}

// Overview tree.

void ModelDocument::SetTreeVisible(bool on) {
    if (on == treeVisible_) {
        return;
    }
    treeVisible_ = on;
    view_.ShowTree(on);
    RebuildOverviewTree();
    project_->TreeVisible = on;
    controller_->SetModified(true);
    view_.StateChanged();
}

void ModelDocument::SetTreeWidth(int32_t width) {
    if (width == treeWidth_) {
        return;
    }
    treeWidth_ = width;
    view_.SetTreeWidth(width);
    project_->TreeWidth = width;
    controller_->SetModified(true);
}

// Tools and gestures.

void ModelDocument::SelectTool(ToolCode tool, bool sticky) {
    sticky_ = sticky;
    SetTool(tool);
}

void ModelDocument::SetTool(ToolCode tool) {
    if (tool == tool_) {
        return;
    }
    tool_ = tool;
    controller_->SetToolMode(tool);
    if (tool == ToolCode::Pointer) {
        sticky_ = false;
    }
    view_.ToolChanged(tool);
    view_.StateChanged();
}

void ModelDocument::ResetToolAfterUse() {
    if (environment_.PointerAfterUse() && !sticky_) {
        SetTool(ToolCode::Pointer);
    }
}

void ModelDocument::MouseDown(MouseButton button, ShiftState shift, Point pixels) {
    const Point p = controller_->DeviceToLogical(pixels);
    controller_->MouseDown(button, shift, p.x, p.y);
    // The press may have changed the selection, which enables Cut and Copy.
    view_.StateChanged();
    if (button != MouseButton::Left || controller_->HitTest(p.x, p.y) != nullptr) {
        return;
    }
    switch (tool_) {
        case ToolCode::Entity:
            controller_->InsertEntityAt(p.x, p.y);
            break;
        case ToolCode::Stamp:
            controller_->InsertStampAt(p.x, p.y);
            break;
        case ToolCode::Note:
            controller_->InsertNoteAt(p.x, p.y);
            break;
        case ToolCode::DataStore:
            controller_->InsertDataStoreAt(p.x, p.y);
            break;
        case ToolCode::Terminator:
            controller_->InsertTerminatorAt(p.x, p.y);
            break;
        case ToolCode::Process:
            controller_->InsertProcessAt(p.x, p.y);
            break;
        default:
            return;
    }
    ResetToolAfterUse();
}

void ModelDocument::MouseMove(ShiftState shift, Point pixels) {
    const Point p = controller_->DeviceToLogical(pixels);
    controller_->MouseMove(shift, p.x, p.y);
    if (shift.Has(ShiftState::kLeft)) {
        const Point position = view_.ScrollPosition();
        const Point scrolled = EdgeScrollPosition(view_.VisibleRect(), pixels, environment_.ScrollStep());
        if (scrolled != position) {
            ScrollTo(scrolled);
        }
    }
}

void ModelDocument::MouseUp(MouseButton button, ShiftState shift, Point pixels) {
    controller_->MouseUp(button, shift, pixels.x, pixels.y);
    view_.StateChanged();
    if (tool_ != ToolCode::Pointer && button == MouseButton::Right) {
        sticky_ = false;
        ResetToolAfterUse();
        return;
    }
    ResetToolAfterUse();
    if (tool_ == ToolCode::Pointer && button == MouseButton::Right) {
        controller_->NotifyHover(nullptr, {}, {});
        const TGraph_Base* focused = controller_->Selection().Focused();
        view_.ShowPopup(
            ChoosePopup(controller_->SelectedCount(),
                        focused != nullptr ? std::optional<int>(focused->GetKind()) : std::nullopt, diagramKind_),
            pixels);
    }
}

void ModelDocument::CancelDrag() {
    // A break-point move or an attribute drag goes on; it ends with the button.
    const uint8_t state = controller_->DragState();
    if (state == tgraphcontext::kShadowDrag) {
        controller_->EndShadowDrag();
    } else if (state == tgraphcontext::kRubberLineDrag) {
        controller_->RubberLine().Hide();
        controller_->SetDragState(tgraphcontext::kNoDrag);
    } else {
        return;
    }
    controller_->SetButtonDown(false);
    controller_->InvalidateView();
}

bool ModelDocument::DeleteSelection() {
    if (tool_ != ToolCode::Pointer) {
        return false;
    }
    DeleteSelected();
    return true;
}

void ModelDocument::DeleteSelected() {
    controller_->DeleteSelection();
    controller_->InvalidateView();
    view_.StateChanged();
}

void ModelDocument::SelectAll() {
    controller_->SelectAllShapes();
    controller_->InvalidateView();
    view_.StateChanged();
}

// Files.

std::string ModelDocument::GetTypeSetName() const {
    const ttyp_sady* definition = project_->TypeSet();
    return definition != nullptr ? definition->NAME : std::string();
}

bool ModelDocument::SaveUnder(const std::filesystem::path& file, bool keepName) {
    std::filesystem::path written;
    FileLock writtenLock;
    if (!SaveModelToFile(*project_, file, &written, &writtenLock)) {
        return false;
    }
    // Only now the model goes by the new name (or by the XML file written in place of a binary
    // one that would cut texts), and its lock moves with it: the new file was locked before it
    // appeared under its name.
    if (written != project_->FileName && (!keepName || !versionManager_)) {
        project_->FileName = written;
        if (writtenLock.IsHeld()) {
            project_->TakeFileLock(writtenLock);
        } else {
            project_->SetFileLock(false);
            project_->SetFileLock(true);
        }
    }
    // Texts saved cut keep the model modified.
    controller_->SetModified(project_->IsModified());
    UpdateCaption();
    view_.StateChanged();
    return true;
}

bool ModelDocument::Save() {
    if (project_->FileName.empty()) {
        return SaveAs();
    }
    if (versionManager_ && project_->GetPrompt().Ask("You are in the version manager !!!\r\nAre you sure you want to "
                                                     "save\r\nthe model into the current version ?",
                                                     PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    if (!SaveUnder(project_->FileName, true)) {
        return false;
    }
    if (!versionManager_) {
        environment_.AddRecentFile(project_->FileName);
    }
    return true;
}

bool ModelDocument::SaveAs() {
    std::filesystem::path start = project_->FileName.parent_path();
    if (start.empty()) {
        start = saveFolder_;
    }
    if (start.empty()) {
        start = environment_.FilesFolder();
    }
    // Both forms are offered, the model's own chosen first.
    const std::filesystem::path file =
        files_->ChooseSaveFile({"", kSaveAsFilter, IsXmlModelFile(project_->FileName) ? "dmx" : "dm2", start});
    if (file.empty() || !SaveUnder(file, versionManager_)) {
        return false;
    }
    environment_.AddRecentFile(versionManager_ ? file : project_->FileName);
    return true;
}

bool ModelDocument::ExportToXml() {
    const std::filesystem::path file = files_->ChooseSaveFile({"Export", "XML Model (*.dmx);;Any file (*)", "dmx", {}});
    if (file.empty()) {
        return false;
    }
    // The copy is not the model's file: unsaved changes still need saving there.
    const bool modified = project_->IsModified();
    if (!SaveModelToFile(*project_, file)) {
        return false;
    }
    project_->SetModified(modified);
    return true;
}

// Closing.

bool ModelDocument::Autolayout() {
    if (environment_.ConfirmAutoLayout() &&
        project_->GetPrompt().Ask("Are you sure you want to re-arrange objects automatically? \r\nYour workspace "
                                  "layout will be modified!",
                                  PromptIcon::Warning, PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    {
        // The window shows the wait cursor while busy, also when the layout fails.
        struct Busy {
            tgraphcontext2& controller;
            ~Busy() { controller.SetBusy(false); }
        } busy{*controller_};
        controller_->SetBusy(true);
        controller_->LayOutAsTrees(environment_.AutoLayoutSpacing(), diagramKind_, currentSubmodelId_);
    }
    RebuildDiagram();
    RefreshDiagram();
    RebuildOverviewTree();
    view_.StateChanged();
    return true;
}

bool ModelDocument::QueryClose() {
    UiPrompt& prompt = project_->GetPrompt();
    // Even a close that asks nothing would free the model under the script.
    if (project_->RunningScripts > 0) {
        prompt.Ask(kScriptOnModelMessage, PromptIcon::Warning, PromptButtons::Ok);
        return false;
    }
    if (noQueryClose_) {
        return true;
    }
    if (versionManager_) {
        return !versionCloseQuery_ || versionCloseQuery_();
    }
    if (controller_->Busy()) {
        return prompt.Ask("Application is busy.\r\nExit without saving changes ?", PromptIcon::Warning,
                          PromptButtons::YesNo) == PromptAnswer::Yes;
    }
    if (!project_->IsModified()) {
        return true;
    }
    // A model without a file is named as its caption names it ("Model1"), and said to be unsaved.
    const std::string question =
        project_->FileName.empty()
            ? Format("The model %s has not been saved yet. Save it to a file ?", untitledName_.c_str())
            : Format("Save changes to file %s ?", project_->FileName.string().c_str());
    switch (prompt.Ask(question, PromptIcon::Question, PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            return Save();
        case PromptAnswer::No:
            return true;
        default:
            return false;
    }
}

void ModelDocument::CloseWithoutQuery() {
    noQueryClose_ = true;
    if (!view_.CloseWindow()) {
        noQueryClose_ = false;
    }
}

bool ModelDocument::IsVersionModel() const {
    return versionManager_ || !project_->Version.IsNull();
}

void ModelDocument::ModifiedChanged() {
    UpdateCaption();
    view_.StateChanged();
}

void ModelDocument::SetVersion(DispatchHandle record, TListVerze* list) {
    versionRecord_ = std::move(record);
    versionList_ = list;
    UpdateCaption();
}

TVerze* ModelDocument::VersionRecord() const {
    return dynamic_cast<TVerze*>(versionRecord_.Get());
}

TListVerze* ModelDocument::VersionList() const {
    return versionRecord_.IsAlive() ? versionList_ : nullptr;
}

void ModelDocument::UpdateCaption() {
    const TVerze* version = VersionRecord();
    // A version without a name would end in blanks.
    std::string caption = version != nullptr           ? TrimRightBlanks(version->GetCaption())
                          : project_->FileName.empty() ? untitledName_
                                                       : project_->FileName.string();
    if (project_->FileInUse()) {
        caption += " (read-only: in use elsewhere)";
    }
    if (project_->IsModified()) {
        caption += " *";
    }
    view_.SetCaption(caption);
}

}  // namespace zentaro
