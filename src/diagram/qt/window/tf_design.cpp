#include "diagram/qt/window/tf_design.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <algorithm>

#include "diagram/context/GlobalDrawingSettings.h"
#include "diagram/qt/DrawingPanel.h"
#include "diagram/qt/QtConversions.h"
#include "diagram/qt/window/DesignWindowLink.h"
#include "diagram/qt/window/TMyHintWindow.h"
#include "diagram/qt/window/TProxyDesign2.h"
#include "diagram/shapes/tgraph_entita.h"
#include "model/common/Text.h"
#include "model/objects/TSubmodel.h"
#include "project/definitions/ttyp_sady.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

namespace {

std::string DefaultChooseSaveFile(QWidget* parent, const tf_design::FileRequest& request) {
    QFileDialog dialog(parent, ToQString(request.title), QString::fromStdString(request.start.string()),
                       ToQString(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ToQString(request.defaultSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first().toStdString();
}

std::unique_ptr<DrawingSettings> MakeDrawingSettings() {
    if (Global != nullptr) {
        return std::make_unique<GlobalDrawingSettings>(*Global);
    }
    return std::make_unique<StaticDrawingSettings>();
}

}  // namespace

tf_design::tf_design(std::unique_ptr<TProjekt> project, QWidget* parent)
    : QWidget(parent),
      project_(std::move(project)),
      settings_(MakeDrawingSettings()),
      link_(std::make_unique<DesignWindowLink>(*this)),
      splitter_(new QSplitter(this)),
      tree_(new QTreeWidget),
      panel_(new DrawingPanel) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter_);
    tree_->setHeaderHidden(true);
    tree_->setIndentation(19);
    splitter_->addWidget(tree_);
    splitter_->addWidget(panel_);
    splitter_->setHandleWidth(8);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { SetTreeWidth(tree_->width()); });

    controller_ = std::make_unique<tgraphcontext2>(panel_->Canvas(), panel_->Metrics(), *settings_, *project_,
                                                   link_.get(), nullptr);
    panel_->ConnectContext(*controller_);
    // While the controller is busy a modal box may let paint events through; the model is then
    // half changed and is not drawn.
    panel_->OnPanelPaint = [this](const Rect& visible) {
        if (controller_->Busy()) {
            return;
        }
        controller_->SetVisibleRect(visible);
        controller_->DrawAll(true);
    };
    panel_->OnMouseDown = [this](MouseButton button, ShiftState shift, QPoint pixels) {
        PanelMouseDown(button, shift, pixels);
    };
    controller_->SetHoverCallback(
        [this](TGraph_Base* object, Point pixels, Point units) { ShowHoverHint(object, pixels, units); });
    SetTracking(Global == nullptr || Global->Settings.tracking);
    hint_ = std::make_unique<TMyHintWindow>(*panel_->viewport());
    hintTimer_.setInterval(1000);
    connect(&hintTimer_, &QTimer::timeout, this, [this] { HintTick(); });

    project_->Proxy = std::make_unique<TProxyDesign2>(this);
    project_->DesignWindow = link_.get();
    project_->SetOnModified([this](TProjekt&) {
        UpdateCaption();
        StateChanged();
    });
    resize(571, 396);
    InitFromProject();
}

tf_design::~tf_design() {
    hintTimer_.stop();
    hint_.reset();
    FreeAttributeCursors();
    panel_->DisconnectContext();
    // The model must no longer reach this window, and the shapes go before the model.
    project_->DesignWindow = nullptr;
    project_->SetOnModified(nullptr);
    if (auto* proxy = dynamic_cast<TProxyDesign2*>(project_->Proxy.get())) {
        proxy->SetWindow(nullptr);
    }
    controller_.reset();
    project_.reset();
}

// Creation.

std::unique_ptr<TProjekt> tf_design::LoadModel(GlobalContext& global, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        global.GetPrompt().Ask(Format("File %s doesn't exist.", file.string().c_str()), PromptIcon::Error,
                               PromptButtons::Cancel);
        return nullptr;
    }
    try {
        auto project = std::make_unique<TProjekt>(global);
        if (!project->LoadModelFile(file)) {
            return nullptr;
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

tf_design* tf_design::OpenModelFile(QWidget* owner, GlobalContext& global, const std::filesystem::path& file) {
    std::unique_ptr<TProjekt> project = LoadModel(global, file);
    return project != nullptr ? new tf_design(std::move(project), owner) : nullptr;
}

std::unique_ptr<TProjekt> tf_design::NewModel(GlobalContext& global, int32_t databaseId) {
    auto project = std::make_unique<TProjekt>(global);
    project->SetDatabase(databaseId);
    project->ApplyDatabaseDefaults();
    if (Global != nullptr) {
        project->FONT = Global->Settings.ModelFont;
        project->DfdFont = Global->Settings.ModelFont;
    }
    project->EnsureMainSubmodel();
    if (TSubmodel* main = project->Submodels.FindById(0)) {
        main->COLOR = global.DefaultColor();
        main->FONT = project->FONT;
    }
    project->DfdColor = global.DefaultColor();
    project->SetModified(false);
    return project;
}

tf_design* tf_design::NewProjectWindow(QWidget* owner, GlobalContext& global, int32_t databaseId) {
    return new tf_design(NewModel(global, databaseId), owner);
}

tf_design* tf_design::OpenProjectWindow(QWidget* owner, std::unique_ptr<TProjekt> project) {
    try {
        project->ApplyDatabaseDefaults();
        return new tf_design(std::move(project), owner);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Model to diagram.

TSubmodel* tf_design::CurrentSubmodel() const {
    return project_->Submodels.FindById(currentSubmodelId_);
}

void tf_design::InitFromProject() {
    project_->EnsureMainSubmodel();
    SetTreeWidth(project_->TreeWidth);
    if (project_->Submodels.FindById(project_->IDSUBMOD) == nullptr) {
        project_->IDSUBMOD = 0;
    }
    SwitchSubmodel(project_->IDSUBMOD, false);
    treeVisible_ = !project_->TreeVisible;
    SetTreeVisible(project_->TreeVisible);
    if (const TSubmodel* submodel = CurrentSubmodel()) {
        SetZoom(submodel->ZOOM);
        SetShadow(submodel->SHADOW);
        SetDisplayLevel(submodel->DISPLAYLEVEL);
        SetFullRoleNames(submodel->FULLROLENAME);
        SetPhysicalView(submodel->PHYSICALVIEW);
        SetDiagramFont(submodel->FONT, diagramKind_);
    }
    UpdateCaption();
    diagramKind_ = 1;
    SetDiagramKind(0);
    RefreshDiagram();
    controller_->SetModified(false);
    UpdateCaption();
}

void tf_design::RebuildDiagram() {
    if (project_->Submodels.FindById(project_->IDSUBMOD) == nullptr) {
        project_->EnsureMainSubmodel();
        project_->IDSUBMOD = 0;
    }
    if (project_->IDSUBMOD != currentSubmodelId_) {
        // The switch rebuilds.
        SwitchSubmodel(project_->IDSUBMOD, false);
        return;
    }
    project_->RefreshLinks();
    controller_->ClearAll();
    TSubmodel& submodel = *CurrentSubmodel();
    if (diagramKind_ == 0) {
        SetShadow(submodel.SHADOW);
        SetAlignInColumns(submodel.ALIGNINCOLUMNS);
        SetDictionaryTypes(submodel.DISPLAYUSERTYPE);
        controller_->SetFont(submodel.FONT);
        SetDisplayLevel(submodel.DISPLAYLEVEL);
        SetPhysicalView(submodel.PHYSICALVIEW);
        SetFullRoleNames(submodel.FULLROLENAME);
        SetStraightLines(submodel.STRAIGHTRELATIONSHIPS);
        SetRelationshipNames(submodel.DISPLAYRELNAMES);
        SetDisplayIndexes(submodel.DISPLAYINDEXES);
        SetAttributeHighlighting(submodel.SYNTAXHIGHLIGHTING);
        SetZoom(submodel.ZOOM);
    } else {
        controller_->SetFont(project_->DfdFont);
        SetZoom(project_->DfdZoom);
    }
    controller_->SetDirty(true);
    if (diagramKind_ == 0) {
        controller_->BuildErdDiagram(submodel);
        SetBackgroundColor(submodel.COLOR);
        controller_->SetFont(submodel.FONT);
        ApplyGridSettings(submodel);
    } else {
        SetBackgroundColor(project_->DfdColor);
    }
    controller_->LayoutAll();
    InvalidatePanel();
}

void tf_design::RefreshDiagram() {
    controller_->RefreshDiagram();
}

void tf_design::InvalidatePanel() {
    panel_->InvalidateAll();
}

void tf_design::SwitchSubmodel(int32_t submodelId, bool notifyTree) {
    if (submodelId == currentSubmodelId_ || project_->Submodels.FindById(submodelId) == nullptr) {
        return;
    }
    if (TSubmodel* left = CurrentSubmodel()) {
        const QPoint position = ScrollPosition();
        left->ScrollX = position.x();
        left->ScrollY = position.y();
    }
    currentSubmodelId_ = submodelId;
    project_->IDSUBMOD = submodelId;
    RebuildDiagram();
    // After the rebuild: the new zoom sets the scroll range the position must fit in.
    if (const TSubmodel* shown = CurrentSubmodel()) {
        SetScrollPosition({shown->ScrollX, shown->ScrollY});
    }
}

void tf_design::SetDiagramKind(int kind) {
    if (kind == diagramKind_) {
        return;
    }
    diagramKind_ = kind;
    SetToolMode(0);
    RebuildDiagram();
}

// View settings.

template <class T>
bool tf_design::StoreView(T& mirror, T value) {
    if (mirror == value) {
        return false;
    }
    mirror = value;
    controller_->View().settings = view_;
    return true;
}

void tf_design::SetDisplayLevel(int level) {
    const auto value = static_cast<uint8_t>(std::clamp(level, 0, 3));
    if (StoreView(view_.displayLevel, value)) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->DISPLAYLEVEL = value;
        }
        StateChanged();
    }
}

void tf_design::SetShadow(bool on) {
    if (shadow_ == on) {
        return;
    }
    shadow_ = on;
    if (TSubmodel* s = CurrentSubmodel()) {
        s->SHADOW = on;
    }
    controller_->SetShadow(on);
}

void tf_design::SetPhysicalView(bool on) {
    if (StoreView(view_.physicalView, on)) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->PHYSICALVIEW = on;
        }
        StateChanged();
    }
}

void tf_design::SetDisplayIndexes(bool on) {
    if (StoreView(view_.displayIndexes, on)) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->DISPLAYINDEXES = on;
        }
        StateChanged();
    }
}

void tf_design::SetRelationshipNames(bool on) {
    if (StoreView(view_.relationshipNames, on)) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->DISPLAYRELNAMES = on;
        }
        StateChanged();
    }
}

void tf_design::SetFullRoleNames(bool on) {
    if (StoreView(view_.fullRoleNames, on)) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->FULLROLENAME = on;
        }
        StateChanged();
    }
}

void tf_design::SetStraightLines(bool on) {
    if (StoreView(view_.straightLines, on)) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->STRAIGHTRELATIONSHIPS = on;
        }
    }
}

void tf_design::SetAttributeHighlighting(bool on) {
    if (StoreView(view_.syntaxHighlighting, on)) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->SYNTAXHIGHLIGHTING = on;
        }
    }
}

void tf_design::SetAlignInColumns(bool on) {
    if (StoreView(view_.alignInColumns, on)) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->ALIGNINCOLUMNS = on;
        }
    }
}

void tf_design::SetDictionaryTypes(bool on) {
    if (StoreView(view_.dictionaryTypes, on)) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->DISPLAYUSERTYPE = on;
        }
    }
}

void tf_design::ChangeDisplayLevel(int level) {
    if (std::clamp(level, 0, 3) == view_.displayLevel) {
        return;
    }
    SetDisplayLevel(level);
    RefreshDiagram();
    controller_->SetModified(true);
}

void tf_design::ChangePhysicalView(bool on) {
    if (on == view_.physicalView) {
        return;
    }
    SetPhysicalView(on);
    RefreshDiagram();
    controller_->SetModified(true);
}

void tf_design::ChangeDisplayIndexes(bool on) {
    if (on == view_.displayIndexes) {
        return;
    }
    SetDisplayIndexes(on);
    RefreshDiagram();
    controller_->SetModified(true);
}

void tf_design::ChangeShadow(bool on) {
    if (on != shadow_) {
        SetShadow(on);
        RefreshDiagram();
    }
}

void tf_design::ChangeRelationshipNames(bool on) {
    if (on != view_.relationshipNames) {
        SetRelationshipNames(on);
        RefreshDiagram();
    }
}

void tf_design::ChangeFullRoleNames(bool on) {
    if (on != view_.fullRoleNames) {
        SetFullRoleNames(on);
        RefreshDiagram();
    }
}

void tf_design::ChangeStraightLines(bool on) {
    if (on != view_.straightLines) {
        SetStraightLines(on);
        RefreshDiagram();
    }
}

void tf_design::ChangeAttributeHighlighting(bool on) {
    if (on != view_.syntaxHighlighting) {
        SetAttributeHighlighting(on);
        RefreshDiagram();
    }
}

void tf_design::ChangeAlignInColumns(bool on) {
    if (on != view_.alignInColumns) {
        SetAlignInColumns(on);
        RefreshDiagram();
    }
}

void tf_design::ChangeDictionaryTypes(bool on) {
    if (on != view_.dictionaryTypes) {
        SetDictionaryTypes(on);
        RefreshDiagram();
    }
}

void tf_design::SetBackgroundColor(uint32_t color) {
    if (diagramKind_ == 0) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->COLOR = color;
        }
    } else {
        project_->DfdColor = color;
    }
    controller_->SetBackgroundColor(color);
    panel_->SetBackgroundColor(ToQColor(color));
}

void tf_design::SetDiagramFont(const Font& font, int kind) {
    if (kind == 0) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->FONT = font;
            if (s->ID == 0) {
                project_->FONT = font;
            }
        }
    } else {
        project_->DfdFont = font;
    }
    controller_->SetFont(font);
    controller_->LayoutAll();
}

void tf_design::ApplyGridSettings(const TSubmodel& submodel) {
    controller_->SetGridSize(submodel.GRIDSIZEX, submodel.GRIDSIZEY);
    controller_->SetSnapOn(submodel.SNAPTOGRID);
    controller_->SetShowGrid(submodel.DISPLAYGRID);
    controller_->SetSnapDivisor(submodel.ALIGNGRIDSTEPX, submodel.ALIGNGRIDSTEPY);
    SetAttributeHighlighting(submodel.SYNTAXHIGHLIGHTING);
}

// Zoom and scrolling.

void tf_design::SetZoom(int percent) {
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoom_) {
        return;
    }
    zoom_ = percent;
    if (diagramKind_ == 0) {
        if (TSubmodel* s = CurrentSubmodel()) {
            s->ZOOM = static_cast<uint8_t>(percent);
        }
    } else {
        project_->DfdZoom = static_cast<uint8_t>(percent);
    }
    controller_->SetViewportExtent(percent);
    panel_->SetContentSize(QSize(controller_->LogicalToDeviceX(controller_->ExtentX()),
                                 controller_->LogicalToDeviceY(controller_->ExtentY())));
}

void tf_design::ChangeZoom(int percent) {
    if (std::clamp(percent, kMinZoom, kMaxZoom) == zoom_) {
        return;
    }
    SetZoom(percent);
    RefreshDiagram();
    controller_->SetModified(true);
}

void tf_design::ZoomIn() {
    ChangeZoom(std::min(kMaxZoom, zoom_ + kZoomStep));
    StateChanged();
}

void tf_design::ZoomOut() {
    ChangeZoom(std::max(kMinZoom, zoom_ - kZoomStep));
    StateChanged();
}

QPoint tf_design::ScrollPosition() const {
    return panel_->ScrollPosition();
}

void tf_design::SetScrollPosition(QPoint position) {
    panel_->SetScrollPosition({std::max(0, position.x()), std::max(0, position.y())});
}

void tf_design::ScrollUp(int step) {
    SetScrollPosition(ScrollPosition() - QPoint(0, step));
}

void tf_design::ScrollDown(int step) {
    SetScrollPosition(ScrollPosition() + QPoint(0, step));
}

void tf_design::ScrollLeft(int step) {
    SetScrollPosition(ScrollPosition() - QPoint(step, 0));
}

void tf_design::ScrollRight(int step) {
    SetScrollPosition(ScrollPosition() + QPoint(step, 0));
}

Rect tf_design::GetVisibleRect() const {
    return panel_->GetVisibleRect();
}

void tf_design::SetTracking(bool on) {
    panel_->horizontalScrollBar()->setTracking(on);
    panel_->verticalScrollBar()->setTracking(on);
}

void tf_design::ScrollToEntity(int32_t entityId) {
    tgraph_entita* shape = controller_->FindEntityShape(entityId);
    if (shape == nullptr) {
        return;
    }
    const Point topLeft = controller_->LogicalToDevice({shape->X, shape->Y});
    const Point bottomRight = controller_->LogicalToDevice({shape->X + shape->W, shape->Y + shape->H});
    const Rect visible = GetVisibleRect();
    const QSize client = panel_->viewport()->size();
    QPoint position = ScrollPosition();
    if (topLeft.x < visible.left) {
        position.setX(std::max(0, topLeft.x - 5));
    } else if (bottomRight.x > visible.right) {
        position.setX(std::max(0, bottomRight.x - client.width() + 5));
    }
    if (topLeft.y < visible.top) {
        position.setY(std::max(0, topLeft.y - 5));
    } else if (bottomRight.y > visible.bottom) {
        position.setY(std::max(0, bottomRight.y - client.height() + 5));
    }
    SetScrollPosition(position);
    controller_->Selection().Deselect();
    controller_->Selection().SetFocus(shape);
    controller_->SetCurrent(shape);
    shape->Show();
}

// Tree panel.

void tf_design::SetTreeVisible(bool on) {
    if (on == treeVisible_) {
        return;
    }
    treeVisible_ = on;
    tree_->setVisible(on);
    project_->TreeVisible = on;
    controller_->SetModified(true);
    StateChanged();
}

void tf_design::SetTreeWidth(int width) {
    if (width == treeWidth_) {
        return;
    }
    treeWidth_ = width;
    if (tree_->width() != width) {
        splitter_->setSizes({width, std::max(1, this->width() - width)});
    }
    project_->TreeWidth = width;
    controller_->SetModified(true);
}

// Tools.

void tf_design::SelectTool(int tool, bool sticky) {
    sticky_ = sticky;
    SetToolMode(tool);
}

void tf_design::SetToolMode(int tool) {
    if (tool == toolMode_) {
        return;
    }
    toolMode_ = tool;
    controller_->SetToolMode(static_cast<uint8_t>(tool));
    if (tool == 0) {
        sticky_ = false;
    }
    panel_->viewport()->setCursor(tool == 0 ? Qt::ArrowCursor : Qt::CrossCursor);
    StateChanged();
}

void tf_design::ResetToolAfterUse() {
    const bool backToPointer = Global == nullptr || Global->Settings.delphistyle;
    if (backToPointer && !sticky_) {
        SetToolMode(0);
    }
}

void tf_design::CancelDragOnEscape(int key) {
    if (key != Qt::Key_Escape) {
        return;
    }
    const uint8_t state = controller_->DragState();
    if (state == tgraphcontext::kShadowDrag) {
        controller_->EndShadowDrag();
    } else if (state == tgraphcontext::kRubberLineDrag) {
        controller_->RubberLine().Hide();
        controller_->SetDragState(tgraphcontext::kNoDrag);
    }
    controller_->SetButtonDown(false);
    controller_->InvalidateView();
}

void tf_design::PanelMouseDown(MouseButton button, ShiftState shift, QPoint pixels) {
    const Point p = controller_->DeviceToLogical(FromQPoint(pixels));
    controller_->MouseDown(button, shift, p.x, p.y);
    if (button != MouseButton::Left || controller_->HitTest(p.x, p.y) != nullptr) {
        return;
    }
    switch (toolMode_) {
        case tgraphcontext2::kEntityTool:
            controller_->InsertEntityAt(p.x, p.y);
            break;
        case tgraphcontext2::kStampTool:
            controller_->InsertStampAt(p.x, p.y);
            break;
        case tgraphcontext2::kNoteTool:
            controller_->InsertNoteAt(p.x, p.y);
            break;
        default:
            return;
    }
    ResetToolAfterUse();
}

// Files.

std::string tf_design::GetTypeSetName() const {
    const ttyp_sady* definition = project_->TypeSet();
    return definition != nullptr ? definition->NAME : std::string();
}

void tf_design::AddRecentFile(const std::string& fileName) {
    if (Global != nullptr && Global->RecentFiles != nullptr) {
        Global->RecentFiles->AddFile(fileName);
    }
}

bool tf_design::SaveUnder(const std::filesystem::path& file, bool keepName) {
    const std::filesystem::path oldName = project_->FileName;
    if (!keepName) {
        project_->FileName = file;
    }
    if (!project_->SaveModelToFile(file)) {
        project_->FileName = oldName;
        return false;
    }
    controller_->SetModified(false);
    UpdateCaption();
    StateChanged();
    return true;
}

bool tf_design::Save() {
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
        AddRecentFile(project_->FileName.string());
    }
    return true;
}

bool tf_design::SaveAs() {
    std::filesystem::path start = project_->FileName.parent_path();
    if (start.empty() && Global != nullptr) {
        start = Global->Settings.files;
    }
    const FileRequest request{"", "Data Model (*.dm2);;Any File (*)", "dm2", start};
    const std::string file = ChooseSaveFile ? ChooseSaveFile(request) : DefaultChooseSaveFile(this, request);
    if (file.empty() || !SaveUnder(file, versionManager_)) {
        return false;
    }
    AddRecentFile(file);
    return true;
}

bool tf_design::ExportToXml() {
    const FileRequest request{"Export", "XML Model (*.dmx);;Any file (*)", "dmx", {}};
    const std::string file = ChooseSaveFile ? ChooseSaveFile(request) : DefaultChooseSaveFile(this, request);
    if (file.empty()) {
        return false;
    }
    // The copy is not the model's file: unsaved changes still need saving there.
    const bool modified = project_->IsModified();
    if (!project_->SaveModelToFile(file)) {
        return false;
    }
    project_->SetModified(modified);
    return true;
}

// Closing.

bool tf_design::QueryClose() {
    if (noQueryClose_ || versionManager_) {
        return true;
    }
    UiPrompt& prompt = project_->GetPrompt();
    if (controller_->Busy()) {
        return prompt.Ask("Application is busy.\r\nExit without saving changes ?", PromptIcon::Warning,
                          PromptButtons::YesNo) == PromptAnswer::Yes;
    }
    if (!project_->IsModified()) {
        return true;
    }
    switch (prompt.Ask(Format("Save changes to file %s ?", project_->FileName.string().c_str()), PromptIcon::Question,
                       PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            return Save();
        case PromptAnswer::No:
            return true;
        default:
            return false;
    }
}

void tf_design::CloseWithoutQuery() {
    noQueryClose_ = true;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr ? parentWidget() : this;
    if (!frame->close()) {
        noQueryClose_ = false;
    }
}

void tf_design::CloseForProject() {
    CloseWithoutQuery();
}

void tf_design::closeEvent(QCloseEvent* event) {
    if (QueryClose()) {
        noQueryClose_ = true;  // asked once per close
        panel_->hide();
        event->accept();
    } else {
        event->ignore();
    }
}

void tf_design::UpdateCaption() {
    QString caption = QString::fromStdString(project_->FileName.string());
    if (project_->IsModified()) {
        caption += " *";
    }
    setWindowTitle(caption);
}

void tf_design::StateChanged() {
    if (OnStateChange) {
        OnStateChange();
    }
}

// Keys, hints, busy cursor, attribute-drag cursors.

void tf_design::keyPressEvent(QKeyEvent* event) {
    if (controller_->DragState() == tgraphcontext::kAttributeDrag) {
        UpdateDragCursor(event->modifiers().testFlag(Qt::ShiftModifier));
    }
    if (event->key() == Qt::Key_Escape) {
        CancelDragOnEscape(event->key());
    } else if (event->key() == Qt::Key_Delete && toolMode_ == 0) {
        controller_->DeleteSelection();
    } else if (event->matches(QKeySequence::SelectAll)) {
        controller_->SelectAllShapes();
        controller_->InvalidateView();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void tf_design::keyReleaseEvent(QKeyEvent* event) {
    if (controller_->DragState() == tgraphcontext::kAttributeDrag) {
        UpdateDragCursor(event->modifiers().testFlag(Qt::ShiftModifier));
    }
    QWidget::keyReleaseEvent(event);
}

void tf_design::ShowHoverHint(TGraph_Base* object, Point pixels, Point units) {
    if (Global != nullptr && !Global->Settings.ShowHint) {
        return;
    }
    if (object == nullptr) {
        hint_->ShowFor({}, {}, {});
        return;
    }
    const QPoint viewportPoint = QPoint(pixels.x, pixels.y) - ScrollPosition();
    hint_->ShowFor(tgraphcontext2::RefOf(object), object->GetHint(units.x, units.y),
                   panel_->viewport()->mapToGlobal(viewportPoint));
}

void tf_design::HintTick() {
    // Leaving the panel sends no hover event: the hint goes when the mouse is outside.
    const QPoint inside = panel_->viewport()->mapFromGlobal(QCursor::pos());
    if (!panel_->viewport()->rect().contains(inside)) {
        controller_->NotifyHover(nullptr, {}, {});
    }
}

void tf_design::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!hintTimer_.isActive()) {
        hintTimer_.start();
    }
}

void tf_design::BusyChanged(bool busy) {
    if (busy) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
    splitter_->setEnabled(!busy);
}

void tf_design::MakeAttributeCursors(const std::string& attributeName) {
    FreeAttributeCursors();
    // A band with the attribute's name; the copy cursor adds a box with a plus below it.
    const auto draw = [&](bool withPlus) {
        QPixmap pixmap(96, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.fillRect(0, 0, 96, 15, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, 95, 14);
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        painter.drawText(QRect(2, 0, 92, 15), Qt::AlignVCenter | Qt::AlignLeft, ToQString(attributeName));
        if (withPlus) {
            painter.fillRect(2, 17, 11, 11, Qt::white);
            painter.drawRect(2, 17, 11, 11);
            painter.drawLine(7, 20, 7, 25);
            painter.drawLine(5, 22, 10, 22);
        }
        return pixmap;
    };
    copyCursor_ = draw(true);
    moveCursor_ = draw(false);
    UpdateDragCursor(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
}

void tf_design::UpdateDragCursor(bool shift) {
    const QPixmap& pixmap = shift ? copyCursor_ : moveCursor_;
    if (!pixmap.isNull()) {
        panel_->viewport()->setCursor(QCursor(pixmap, 1, 1));
    }
}

void tf_design::FreeAttributeCursors() {
    if (copyCursor_.isNull() && moveCursor_.isNull()) {
        return;
    }
    copyCursor_ = QPixmap();
    moveCursor_ = QPixmap();
    panel_->viewport()->setCursor(toolMode_ == 0 ? Qt::ArrowCursor : Qt::CrossCursor);
}

}  // namespace zentaro
