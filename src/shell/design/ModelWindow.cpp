/*
 * Keeps one model in a child window that lists its contents as text, and handles saving, closing
 * and view settings for it. The model calls back through a proxy and a modified handler, both set
 * in the constructor and removed in the destructor. Setters write into the model or its current
 * submodel and then call Changed, which refreshes the title and tells the registered listener.
 * Closing goes through QueryClose, where one flag, shared with CloseForProject, suppresses the
 * save question.
 */
#include "shell/design/ModelWindow.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "model/common/Text.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/MessageBoxPrompt.h"
#include "shell/common/UiConversions.h"
#include "shell/logic/mainwindow/FileNames.h"

namespace zentaro {

namespace {

// How the model asks its window to act.
class ModelWindowProxy : public TProxyDesign {
public:
    // Keeps only a reference, so the proxy must not outlive the window; the model owns it, and the
    // window's destructor resets it.
    explicit ModelWindowProxy(ModelWindow& window) : window_(window) {}
    bool Save() override { return window_.Save(); }
    void Close() override { window_.CloseForProject(); }
    void Rebuild() override { window_.RebuildDiagram(); }

private:
    ModelWindow& window_;
};

// Works on its own copy of flags: without a submodel the caller's values come back unchanged, with
// one the listed switches are replaced and the rest stay.
DesignViewFlags ViewFlagsOf(const TSubmodel* sub, DesignViewFlags flags) {
    if (sub != nullptr) {
        flags.physicalView = sub->PHYSICALVIEW;
        flags.displayIndexes = sub->DISPLAYINDEXES;
        flags.shadow = sub->SHADOW;
        flags.fullRoleNames = sub->FULLROLENAME;
        flags.straightLines = sub->STRAIGHTRELATIONSHIPS;
        flags.attributeHighlighting = sub->SYNTAXHIGHLIGHTING;
        flags.relationshipNames = sub->DISPLAYRELNAMES;
        flags.alignInColumns = sub->ALIGNINCOLUMNS;
        flags.dictionaryTypes = sub->DISPLAYUSERTYPE;
    }
    return flags;
}

}  // namespace

IDesignWindow* CreateDesignWindow(QWidget* owner, std::unique_ptr<TProjekt> model) {
    return new ModelWindow(std::move(model), owner);
}

ModelWindow::ModelWindow(std::unique_ptr<TProjekt> model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), text_(new QPlainTextEdit(this)) {
    // An accepted close deletes the window and, through model_, the model with it, so pointers to
    // either end there.
    setAttribute(Qt::WA_DeleteOnClose);
    text_->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    model_->EnsureMainSubmodel();
    model_->DesignWindow = this;
    model_->Proxy = std::make_unique<ModelWindowProxy>(*this);
    model_->SetOnModified([this](TProjekt&) { Changed(); });
    resize(500, 350);
    // Runs last because it reads the model and fills text_, and so the window has its list and
    // title before it is first shown.
    RebuildDiagram();
}

ModelWindow::~ModelWindow() {
    // The model goes with its window; it must no longer call back here.
    model_->DesignWindow = nullptr;
    // As a member, model_ is destroyed only after this body, so whatever the project does while it
    // goes finds neither proxy nor handler.
    model_->Proxy.reset();
    model_->SetOnModified(nullptr);
}

int ModelWindow::DisplayLevel() const {
    const TSubmodel* sub = model_->GetCurrentSubmodel();
    return sub != nullptr ? sub->DISPLAYLEVEL : model_->DISPLAYLEVEL;
}

int ModelWindow::Zoom() const {
    // Kind 1 has a zoom of its own in the model, independent of the submodels.
    if (diagramKind_ == 1) {
        return model_->DfdZoom;
    }
    const TSubmodel* sub = model_->GetCurrentSubmodel();
    // A submodel zoom of 0 means unset and gives way to the model's: 0 with a model zoom of 80
    // yields 80, while 120 yields 120.
    return sub != nullptr && sub->ZOOM != 0 ? sub->ZOOM : model_->ZOOM;
}

int32_t ModelWindow::CurrentSubmodelId() const {
    return model_->IDSUBMOD;
}

bool ModelWindow::IsVersionModel() const {
    return !model_->Version.IsNull();
}

DesignViewFlags ModelWindow::ViewFlags() const {
    // flags_ supplies the values when there is no current submodel; the tree switch belongs to the
    // whole model and is read from there.
    DesignViewFlags flags = ViewFlagsOf(model_->GetCurrentSubmodel(), flags_);
    flags.overviewTree = model_->TreeVisible;
    return flags;
}

bool ModelWindow::IsClipboardEmpty() const {
    return Global == nullptr || Global->Clipboard.IsEmpty();
}

std::string ModelWindow::GetFileName() const {
    return model_->FileName.string();
}

std::string ModelWindow::GetTypeSetName() const {
    const ttyp_sady* definition = model_->TypeSet();
    return definition != nullptr ? definition->NAME : std::string();
}

void ModelWindow::SetChangeNotification(std::function<void(IDesignWindow&)> handler) {
    changed_ = std::move(handler);
}

void ModelWindow::Changed() {
    // The title comes first, so a listener that reads it sees the new state.
    UpdateCaption();
    if (changed_) {
        changed_(*this);
    }
}

bool ModelWindow::SaveUnder(const std::string& fileName, bool keepName) {
    const std::filesystem::path oldName = model_->FileName;
    if (!keepName) {
        // The model carries the new name while it is being written; a failed write puts the old
        // one back, so a later Save still goes to the previous file. With keepName the name never
        // changed and the restore has no effect.
        model_->FileName = fileName;
    }
    if (!model_->SaveModelToFile(fileName)) {
        model_->FileName = oldName;
        return false;
    }
    Changed();
    return true;
}

bool ModelWindow::Save() {
    // A model without a name leaves here for SaveAs, so the version manager question below is
    // asked only when an existing file would be written.
    if (model_->FileName.empty()) {
        return SaveAs();
    }
    if (IsVersionModel() &&
        CurrentPrompt().Ask("You are in the version manager !!!\r\nAre you sure you want to save\r\nthe model into the "
                            "current version ?",
                            PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    if (!SaveUnder(model_->FileName.string(), true)) {
        return false;
    }
    if (!IsVersionModel()) {
        AddRecentFile(model_->FileName.string());
    }
    return true;
}

bool ModelWindow::SaveAs() {
    QFileDialog dialog(this, QString(), FromUtf8(model_->FileName.parent_path().string()), "Data model (*.dm2)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("dm2");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const std::string fileName = dialog.selectedFiles().first().toStdString();
    // A version model keeps its own name, so this writes a copy and later saves still go to the
    // version's file; any other model takes the new name.
    if (!SaveUnder(fileName, IsVersionModel())) {
        return false;
    }
    AddRecentFile(fileName);
    return true;
}

bool ModelWindow::ExportToXml() {
    QFileDialog dialog(this, QString(), QString(), "XML Model (*.dmx)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("dmx");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    // keepName is true so that the next Save does not go to the exported file.
    return SaveUnder(dialog.selectedFiles().first().toStdString(), true);
}

void ModelWindow::AddRecentFile(const std::string& fileName) {
    if (Global != nullptr && Global->RecentFiles != nullptr) {
        Global->RecentFiles->AddFile(CanonicalFileName(fileName));
    }
}

bool ModelWindow::QueryClose() {
    // The flag is set by CloseForProject and by an accepted close, so neither leads to a question
    // here.
    if (closingWithoutQuestion_ || !model_->IsModified()) {
        return true;
    }
    const std::string name = model_->FileName.empty() ? std::string("(new model)") : model_->FileName.string();
    switch (CurrentPrompt().Ask(Format("Save changes of the model %s ?", name.c_str()), PromptIcon::Question,
                                PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            // A save that fails or is cancelled returns false, which keeps the window and its
            // unsaved changes open.
            return Save();
        case PromptAnswer::No:
            return true;
        default:
            return false;
    }
}

void ModelWindow::CloseForProject() {
    closingWithoutQuestion_ = true;
    // Inside an MDI area the frame is closed, which in turn closes this widget; closing only the
    // widget would not go through the frame.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    if (!frame->close()) {
        // After a refused close the window lives on, so the flag is taken back and the next close
        // asks again.
        closingWithoutQuestion_ = false;
    }
}

void ModelWindow::closeEvent(QCloseEvent* event) {
    if (QueryClose()) {
        // Set once the close is accepted, so that a second close event for the same window does
        // not ask again.
        closingWithoutQuestion_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

void ModelWindow::UpdateCaption() {
    QString caption = model_->FileName.empty() ? QString("(new model)") : FromUtf8(model_->FileName.string());
    if (model_->IsModified()) {
        caption += " *";
    }
    setWindowTitle(caption);
}

// Builds the whole text anew from the model on each call, so there is no partial update to keep in
// step with the model's lists.
void ModelWindow::RebuildDiagram() {
    QStringList lines;
    lines << QString("Database: %1").arg(ToQString(GetTypeSetName()));
    lines << QString("Entities: %1").arg(model_->Entities.Count());
    for (int i = 0; i < model_->Entities.Count(); ++i) {
        lines << "    " + ToQString(model_->Entities.GetItem(i)->NAME);
    }
    lines << QString("Relationships: %1").arg(model_->Relations.Count());
    lines << QString("Processes: %1").arg(model_->Processes.Count());
    text_->setPlainText(lines.join('\n'));
    UpdateCaption();
}

// Must list the same actions that Run handles, since Run silently ignores others.
bool ModelWindow::CanRun(DesignAction action) const {
    switch (action) {
        case DesignAction::ZoomIn:
        case DesignAction::ZoomOut:
        case DesignAction::PrintDirect:
            return true;
        default:
            return false;
    }
}

void ModelWindow::Run(DesignAction action) {
    if (action == DesignAction::ZoomIn) {
        // Steps by 10 and stops at the limits: 135 goes to 140, and 15 goes down to 10. At a limit
        // the value equals the current zoom and ChangeZoom returns without marking the model
        // modified.
        ChangeZoom(std::min(Zoom() + 10, 140));
    } else if (action == DesignAction::ZoomOut) {
        ChangeZoom(std::max(Zoom() - 10, 10));
    } else if (action == DesignAction::PrintDirect) {
        QPrinter printer;
        // A default QPrinter is invalid when the system offers no printer, so this is checked
        // before printing.
        if (!printer.isValid()) {
            CurrentPrompt().ShowError("No printer is installed.");
            return;
        }
        text_->print(&printer);
    }
}

// The sticky argument is ignored: nothing is placed here, so the code simply stays until another
// tool or diagram kind is set.
void ModelWindow::SelectTool(int toolCode, bool) {
    toolCode_ = toolCode;
    Changed();
}

void ModelWindow::SetTreeVisible(bool visible) {
    model_->TreeVisible = visible;
    Changed();
}

void ModelWindow::SetDiagramKind(int kind) {
    if (kind != diagramKind_) {
        diagramKind_ = kind;
        // A tool chosen for one kind is not carried into another. Setting the current kind again
        // keeps the tool and notifies nobody.
        toolCode_ = 0;
        RebuildDiagram();
        Changed();
    }
}

void ModelWindow::SwitchSubmodel(int32_t submodelId) {
    // An unknown ID is ignored, so the current ID is never replaced here by one that has no
    // submodel.
    if (model_->Submodels.FindById(submodelId) != nullptr) {
        model_->IDSUBMOD = submodelId;
        RebuildDiagram();
        Changed();
    }
}

namespace {

// Stores a view setting in the current submodel when it differs; true when it changed.
template <class T, class V>
bool Store(TSubmodel* sub, T TSubmodel::*field, V value) {
    // The value is converted to the field's type before comparing, so equality is judged on what
    // would be stored. A null submodel counts as unchanged, which spares the callers a check of
    // their own and a needless notification.
    if (sub == nullptr || sub->*field == static_cast<T>(value)) {
        return false;
    }
    sub->*field = static_cast<T>(value);
    return true;
}

}  // namespace

void ModelWindow::ChangeZoom(int32_t percent) {
    // Compares with the effective zoom: if the submodel has 0 and the model 100, asking for 100
    // returns here and the submodel stays unset.
    if (percent == Zoom()) {
        return;
    }
    if (diagramKind_ == 1) {
        model_->DfdZoom = static_cast<uint8_t>(percent);
    } else if (TSubmodel* sub = model_->GetCurrentSubmodel()) {
        // Written to the place Zoom reads first for this kind, so the new value takes effect at
        // once. The 10 to 140 that Run passes fits the byte.
        sub->ZOOM = static_cast<uint8_t>(percent);
    } else {
        model_->ZOOM = static_cast<uint8_t>(percent);
    }
    // Marked before Changed, so that the title refreshed there already sees the modified state.
    model_->SetModified(true);
    Changed();
}

// Outside kind 1 the colour goes to the current submodel; without one nothing is stored.
void ModelWindow::SetBackgroundColor(uint32_t color) {
    if (diagramKind_ == 1) {
        model_->DfdColor = color;
    } else if (TSubmodel* sub = model_->GetCurrentSubmodel()) {
        sub->COLOR = color;
    }
}

void ModelWindow::ChangeShadow(bool on) {
    // Stores and announces the switch without calling SetModified, unlike the display level,
    // physical view and index setters.
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::SHADOW, on)) {
        Changed();
    }
}

void ModelWindow::ChangeDisplayLevel(int32_t level) {
    // Only a level that differs marks the model modified, so choosing the current one again does
    // not by itself lead to a save question.
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::DISPLAYLEVEL, level)) {
        model_->SetModified(true);
        Changed();
    }
}

void ModelWindow::ChangePhysicalView(bool on) {
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::PHYSICALVIEW, on)) {
        model_->SetModified(true);
        Changed();
    }
}

void ModelWindow::ChangeDisplayIndexes(bool on) {
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::DISPLAYINDEXES, on)) {
        model_->SetModified(true);
        Changed();
    }
}

void ModelWindow::ChangeFullRoleNames(bool on) {
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::FULLROLENAME, on)) {
        Changed();
    }
}

void ModelWindow::ChangeAttributeHighlighting(bool on) {
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::SYNTAXHIGHLIGHTING, on)) {
        Changed();
    }
}

void ModelWindow::ChangeStraightLines(bool on) {
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::STRAIGHTRELATIONSHIPS, on)) {
        Changed();
    }
}

void ModelWindow::ChangeRelationshipNames(bool on) {
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::DISPLAYRELNAMES, on)) {
        Changed();
    }
}

void ModelWindow::ChangeAlignInColumns(bool on) {
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::ALIGNINCOLUMNS, on)) {
        Changed();
    }
}

void ModelWindow::ChangeDictionaryTypes(bool on) {
    // With no current submodel this does nothing, and ViewFlags goes on reporting the value held
    // in flags_.
    if (Store(model_->GetCurrentSubmodel(), &TSubmodel::DISPLAYUSERTYPE, on)) {
        Changed();
    }
}

}  // namespace zentaro
