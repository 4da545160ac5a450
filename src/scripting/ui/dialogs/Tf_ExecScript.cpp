/*
 * Builds the window shared by the script dialogs and connects it to an ExecScript, which makes the
 * decisions. The user's choices go to dialog_, and its answers arrive through the view overrides
 * here. The order matters: the constructor creates the widgets, a derived constructor passes the
 * object made with SetupFor to Open, and the first showEvent restores the stored settings, which
 * needs dialog_. Closing goes through done, which can refuse and otherwise saves the settings.
 */
#include "scripting/ui/dialogs/Tf_ExecScript.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "model/objects/TTemplate.h"
#include "project/settings/TGlobal.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/ui/ReportEscapes.h"
#include "scripting/ui/TTemplateVariableEditor.h"
#include "shell/config/TLanguages.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

constexpr const char* kExecScriptSection = "report1";
constexpr const char* kPropertiesHeightKey = "PropertiesHeight";
constexpr int32_t kExecScriptHelp = 1210;
// The order is shared with ShowProperties, which fills the values by row number; a new label needs
// a text at the same position there.
const char* const kPropertyLabels[] = {
    "Template name :", "Author :", "Company :", "Version :", "Created on :", "Modified on :"};

// Model texts are in code page 1250, while QString::fromStdString expects UTF-8.
QString ShownText(const std::string& modelText) {
    return QString::fromStdString(cp1250::ToUtf8(modelText));
}

void FillBox(QComboBox& box, const std::vector<std::string>& items, int selected) {
    // Clearing, adding and selecting can each emit currentIndexChanged, which would reach
    // ExecScript as if the user had chosen.
    const QSignalBlocker quiet(box);
    box.clear();
    for (const std::string& item : items) {
        box.addItem(QString::fromStdString(item));
    }
    box.setCurrentIndex(selected);
}

}  // namespace

Tf_ExecScript::Tf_ExecScript(TGlobal& program, ScriptingContext& context, TProjekt* model)
    : TForm_predek(program.Settings), program_(program), context_(context), model_(model) {
    setWindowTitle("Execute script");
    SetHelpContext(kExecScriptHelp);
    BuildWindow();
    // Set before FitMinimumSize, which limits its result to the maximum size.
    setMaximumSize(800, 800);
    FitMinimumSize();
    resize(minimumSize());
}

void Tf_ExecScript::FitMinimumSize() {
    // A layout that needs 420 x 380 gives a minimum of 420 x 400, and one that needs 900 x 500
    // gives 800 x 500. The resize below can enlarge the window but does not shrink it. Derived
    // windows call this again after adding their rows.
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(395, 400)).boundedTo(maximumSize()));
    resize(size().expandedTo(minimumSize()));
}

Tf_ExecScript::~Tf_ExecScript() {
    // The editor's rows refer to the decisions' variables.
    variableEditor_.reset();
}

void Tf_ExecScript::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    templateLabel_ = new QLabel("Script");
    languageLabel_ = new QLabel("Localized script version");
    templates_ = new QComboBox;
    templates_->setObjectName("Cb_Templates");
    templates_->setEnabled(false);
    languages_ = new QComboBox;
    languages_->setObjectName("Cb_Jazyk");
    languages_->setEnabled(false);
    templateLabel_->setBuddy(templates_);
    languageLabel_->setBuddy(languages_);
    boxes->addWidget(templateLabel_, 0, 0);
    boxes->addWidget(templates_, 1, 0);
    boxes->addWidget(languageLabel_, 2, 0);
    boxes->addWidget(languages_, 3, 0);
    layout->addLayout(boxes);

    // Stays empty here; derived windows fill it through BodyLayout.
    body_ = new QVBoxLayout;
    layout->addLayout(body_);

    pages_ = new QTabWidget;
    settings_ = new QScrollArea;
    settings_->setObjectName("SettingsBox");
    settings_->setWidgetResizable(true);
    // ShowPage casts Page to a tab index, so the tabs must be added in the order of that enum.
    pages_->addTab(settings_, "Settings");
    properties_ = BuildProperties();
    pages_->addTab(properties_, "Properties");
    log_ = new QPlainTextEdit;
    log_->setObjectName("MeLog");
    log_->setReadOnly(true);
    // Long messages (paths, errors) wrap at the page's width rather than run off it.
    log_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    log_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pages_->addTab(log_, "Log");
    logBatch_ = std::make_unique<LogBatch>(*log_);
    layout->addWidget(pages_, 1);

    buttons_ = new QHBoxLayout;
    help_ = new QPushButton("Help");
    exit_ = new QPushButton("E&xit");
    run_ = new QPushButton("&Run");
    run_->setEnabled(false);
    // Enter closes the window rather than starting a script. Run and Help give up autoDefault, as
    // they would otherwise become the default button on focus.
    exit_->setDefault(true);
    run_->setAutoDefault(false);
    help_->setAutoDefault(false);
    buttons_->addWidget(help_);
    buttons_->addStretch(1);
    buttons_->addWidget(run_);
    buttons_->addWidget(exit_);
    layout->addLayout(buttons_);

    connect(help_, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // QDialog::reject calls the virtual done, so the Exit button passes the MayClose check too.
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    connect(run_, &QPushButton::clicked, this, [this] { RunClicked(); });
    connect(templates_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The boxes are connected before Open has supplied dialog_, hence the check.
        if (dialog_) {
            dialog_->ChooseTemplate(index);
        }
    });
    connect(languages_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (dialog_) {
            dialog_->ChooseLanguage(index);
        }
    });
}

QWidget* Tf_ExecScript::BuildProperties() {
    propertiesSplitter_ = new QSplitter(Qt::Vertical);
    panel_ = new QWidget;
    values_ = new QGridLayout(panel_);
    int row = 0;
    for (const char* label : kPropertyLabels) {
        auto* value = new QLabel;
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        values_->addWidget(new QLabel(label), row, 0);
        values_->addWidget(value, row, 1);
        ++row;
    }
    values_->setColumnStretch(1, 1);
    // The row after the last label takes the spare height and keeps the labels together at the
    // top.
    values_->setRowStretch(row, 1);
    description_ = new QPlainTextEdit;
    description_->setObjectName("MeDescription");
    description_->setReadOnly(true);
    propertiesSplitter_->addWidget(panel_);
    propertiesSplitter_->addWidget(description_);
    propertiesSplitter_->setChildrenCollapsible(false);
    // The panel keeps its height when the window grows; the description takes the rest.
    propertiesSplitter_->setStretchFactor(0, 0);
    propertiesSplitter_->setStretchFactor(1, 1);
    // Emitted when the handle is dragged, not by setSizes, so panelHeight_ stays 0 until the user
    // moves it or a stored height is read.
    connect(propertiesSplitter_, &QSplitter::splitterMoved, this,
            [this] { panelHeight_ = propertiesSplitter_->sizes().front(); });
    return propertiesSplitter_;
}

ExecScript::Setup Tf_ExecScript::SetupFor() {
    const TLanguages languages = TLanguages::CreateWithIndependent();
    std::vector<ExecScriptLanguage> pairs;
    for (size_t i = 0; i < languages.Names().size(); ++i) {
        // Names and codes are parallel lists: the same index means the same language.
        pairs.emplace_back(languages.Names()[i], languages.Codes()[i]);
    }
    return {context_,         *this,
            model_,           ExecScriptTemplateSources(context_, model_),
            std::move(pairs), program_.Settings.defaultlanguage};
}

void Tf_ExecScript::Open(std::unique_ptr<ExecScript> dialog) {
    // The steps depend on each other: the editor refers to variables owned by dialog_, and Init
    // may already ask for the variable controls. Without a date service no editor is created, and
    // BuildVariableControls and ReadVariableValues then do nothing.
    dialog_ = std::move(dialog);
    if (context_.dates != nullptr) {
        variableEditor_ =
            std::make_unique<TTemplateVariableEditor>(*settings_, dialog_->Variables().Variables(), *context_.dates);
    }
    dialog_->Init();
}

QString Tf_ExecScript::PropertyText(const QString& label) const {
    for (int row = 0; row < values_->rowCount(); ++row) {
        auto* name = values_->itemAtPosition(row, 0);
        auto* value = values_->itemAtPosition(row, 1);
        // The stretch row below the labels has no items, which the null checks skip. An unknown
        // label yields an empty text.
        if (name != nullptr && value != nullptr && qobject_cast<QLabel*>(name->widget())->text() == label) {
            return qobject_cast<QLabel*>(value->widget())->text();
        }
    }
    return {};
}

std::string Tf_ExecScript::LogText() const {
    // Lines still waiting in the batch would otherwise be absent from the result.
    FlushLog();
    return log_->toPlainText().toStdString();
}

void Tf_ExecScript::RequestSize(int width, int height) {
    // RequestSize(600, 0) on a 395 x 400 window asks for 600 x 400. The size is remembered because
    // the first showEvent restores the stored placement and has to apply it again.
    requestedSize_ = QSize(width != 0 ? width : this->width(), height != 0 ? height : this->height());
    resize(*requestedSize_);
}

void Tf_ExecScript::SetTemplateItems(const std::vector<std::string>& captions, int selected) {
    FillBox(*templates_, captions, selected);
}

void Tf_ExecScript::SetLanguageItems(const std::vector<std::string>& names, int selected) {
    FillBox(*languages_, names, selected);
}

void Tf_ExecScript::ShowProperties(const TTemplate* shown) {
    // Starts with one empty text per label, so that showing no template clears the previous
    // values.
    std::vector<QString> texts(std::size(kPropertyLabels));
    if (shown != nullptr) {
        auto date = [this](double value) {
            return context_.dates != nullptr ? QString::fromStdString(context_.dates->ShortDate(value)) : QString();
        };
        texts = {ShownText(shown->NAME),    ShownText(shown->AUTHOR), ShownText(shown->COMPANY),
                 ShownText(shown->VERSION), date(shown->CREATED),     date(shown->MODIFIED)};
    }
    for (size_t row = 0; row < texts.size(); ++row) {
        qobject_cast<QLabel*>(values_->itemAtPosition(static_cast<int>(row), 1)->widget())->setText(texts[row]);
    }
    description_->setPlainText(shown != nullptr ? ShownText(shown->DESCRIPTION) : QString());
}

void Tf_ExecScript::BuildVariableControls() {
    if (variableEditor_) {
        variableEditor_->BuildControls();
    }
}

void Tf_ExecScript::ReadVariableValues() {
    if (variableEditor_) {
        variableEditor_->ReadValues();
    }
}

void Tf_ExecScript::ShowPage(Page page) {
    pages_->setCurrentIndex(static_cast<int>(page));
}

void Tf_ExecScript::AppendLogLine(const std::string& text) {
    logBatch_->Append(QString::fromStdString(text));
}

void Tf_ExecScript::ClearLog() {
    logBatch_->Clear();
}

void Tf_ExecScript::StateChanged() {
    // Lines stay batched while a run is going on. dialog_ is used unchecked, so this must not be
    // called before Open.
    if (!dialog_->Running()) {
        FlushLog();
    }
    templates_->setEnabled(dialog_->TemplatesEnabled());
    languages_->setEnabled(dialog_->LanguagesEnabled());
    run_->setEnabled(dialog_->RunEnabled());
    exit_->setEnabled(dialog_->ExitEnabled());
    help_->setEnabled(dialog_->ExitEnabled());
}

void Tf_ExecScript::CloseLater() {
    // The zero timer closes the window from the event loop, after the current call has returned,
    // rather than beneath its caller.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void Tf_ExecScript::RunClicked() {
    ReportEscapes([this] { dialog_->Run(); });
}

void Tf_ExecScript::RestoreSettings(const FormPlacement& placement) {
    placement.Restore(*this);
    // A missing, zero or negative height is ignored and the splitter keeps its own division.
    if (const std::optional<int> height = placement.ReadInteger(kPropertiesHeightKey); height && *height > 0) {
        panelHeight_ = *height;
        propertiesSplitter_->setSizes({*height, 1});
    }
    // Comes last, so a derived window must have set LastTemplate before it calls this base
    // version.
    dialog_->RestoreLastTemplate();
}

void Tf_ExecScript::SaveSettings(const FormPlacement& placement) const {
    placement.Save(*this);
    // With no height known, the stored value is left untouched.
    if (panelHeight_ > 0) {
        placement.WriteInteger(kPropertiesHeightKey, panelHeight_);
    }
}

void Tf_ExecScript::showEvent(QShowEvent* event) {
    // Done on the first show rather than in the constructor, where the virtual RestoreSettings
    // would not reach the derived override and dialog_ would still be null. Centring comes first
    // and the requested size last, so each later step can override the one before.
    if (!placed_) {
        placed_ = true;
        CenterOnScreen();
        RestoreSettings(FormPlacement(program_.UserSettings(), kExecScriptSection));
        if (requestedSize_) {
            resize(*requestedSize_);
        }
    }
    TForm_predek::showEvent(event);
}

void Tf_ExecScript::done(int result) {
    if (dialog_ && !dialog_->MayClose()) {
        return;
    }
    // A window that was closed without being shown has restored nothing, and saving it would
    // replace the stored settings with initial ones.
    if (placed_) {
        SaveSettings(FormPlacement(program_.UserSettings(), kExecScriptSection));
    }
    TForm_predek::done(result);
}

}  // namespace zentaro
