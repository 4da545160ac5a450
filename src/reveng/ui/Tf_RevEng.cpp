/*
 * Runs the reverse engineering wizard as a view over RevEngSession, which holds the aliases,
 * templates, login, table lines and log. Handlers write what the user enters into the session or
 * call one of its steps, then refresh the widgets from it. Scripts run in WizardScriptHost, whose
 * output goes into the session's log and reaches the memo through SyncLog. The flag filling_ marks
 * widget changes made by the code, so that the handlers guarded by it ignore them. The usual order
 * is Connect, Execute, Disconnect, and AfterStep closes the window when the session asks for it.
 */
#include "reveng/ui/Tf_RevEng.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "diagram/qt/QtConversions.h"
#include "model/common/DisplayTables.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "reveng/ui/setup/Tf_ConSetUp.h"
#include "reveng/ui/setup/Tf_OdbcDataSources.h"
#include "reveng/wizard/TemplateChoice.h"
#include "reveng/wizard/WizardScriptHost.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/ui/IVariableEditor.h"
#include "shell/design/DesignEntries.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro::reveng {

namespace {

constexpr const char* kRevEngSection = "RevEng";
constexpr int32_t kRevEngHelpContext = 1110;

enum TickHow { kTickOn, kTickOff, kTickInvert };

QToolButton* TableButton(const char* name, const char* caption, const char* hint) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Clearing and adding items can emit currentIndexChanged, so ConnectStep sets filling_ around its
// calls.
void FillCombo(QComboBox& combo, const StringList& items) {
    combo.clear();
    for (const std::string& item : items) {
        combo.addItem(ToQString(item));
    }
}

std::vector<TTemplate*> WizardTemplates(TGlobal& program) {
    DefinitionStore& definitions = program.Definitions();
    return ReverseEngineeringTemplates(
        {&definitions.CustomTypeSets.SystemTemplates, &definitions.TypeSets.SystemTemplates},
        program.Settings.defaultlanguage);
}

}  // namespace

// Builds things in the order they depend on each other: the script host, the widgets, the session
// that borrows the host's database and schema, the log handlers, the settings editor and finally
// the first fill.
Tf_RevEng::Tf_RevEng(TGlobal& program, ScriptingContext& context, SchemaRunHost& runHost, access::LibraryLoader& loader,
                     SecretStore& secrets, QWidget* owner, SessionPasswords* passwords)
    : TForm_predek(program.Settings, owner),
      program_(program),
      context_(context),
      loader_(loader),
      scripts_(
          std::make_unique<WizardScriptHost>(context, program, &runHost, ConnectionServices{loader, context.prompt})) {
    setWindowTitle("Reverse Engineering");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    SetHelpContext(kRevEngHelpContext);
    // The handlers connected here use session_, which is still null. That holds because the combos
    // are empty and nothing in BuildWindow changes a connected widget.
    BuildWindow();

    WizardScriptHost& scripts = *scripts_;
    RevEngServices services{program.UserSettings(),
                            secrets,
                            context.prompt,
                            scripts.Database(),
                            scripts.Schema(),
                            [&scripts, &context](TTemplate& scriptTemplate, const std::string& function) {
                                // The active model is looked up at each run, not kept, so a script
                                // gets the model that is current then, or null when there is none.
                                TProjekt* model =
                                    context.menuManager.ActiveModel ? context.menuManager.ActiveModel() : nullptr;
                                scripts.Run(scriptTemplate, function, model);
                            },
                            [&context] {
                                // Without a clock or a date formatter the time is an empty text.
                                return context.wallClock != nullptr && context.dates != nullptr
                                           ? context.dates->LongTime(context.wallClock->Now())
                                           : std::string();
                            },
                            [this]() -> std::optional<std::filesystem::path> {
                                const QString file = QFileDialog::getSaveFileName(this, QString(), "Report.xml",
                                                                                  "Xml file (*.xml);;Any file (*)");
                                if (file.isEmpty()) {
                                    return std::nullopt;
                                }
                                std::filesystem::path path = file.toStdString();
                                // A name without an extension gets one: "Report" becomes
                                // "Report.xml", while "Report.txt" stays as typed.
                                if (!path.has_extension()) {
                                    path += ".xml";
                                }
                                return path;
                            },
                            [&scripts] { scripts.RequestStop(); },
                            passwords};
    session_ =
        std::make_unique<RevEngSession>(std::move(services), WizardTemplates(program), program.Settings.AliasesMax);

    // The log object and the schema's messages write into the memo's lines.
    StringList& log = session_->Log();
    // These handlers keep a reference to the session's log, so they may run only while session_
    // lives. Writeln starts a new entry each time, while Write extends the last one: writing "ab"
    // and then "c" leaves the single entry "abc".
    scripts.Log().OnWriteln = [this, &log](TConsole&, const std::string& text) {
        log.push_back(text);
        SyncLog();
    };
    scripts.Log().OnWrite = [this, &log](TConsole&, const std::string& text) {
        // An empty log has no last line to extend, and back() on it would be undefined.
        if (log.empty()) {
            log.push_back(text);
        } else {
            log.back() += text;
        }
        SyncLog();
    };
    scripts.Log().OnClear = [this, &log](TConsole&) {
        log.clear();
        SyncLog();
    };
    scripts.Schema().OnLog = [this, &log](TSchema&, const std::string& text) {
        log.push_back(text);
        SyncLog();
    };
    // The editor builds its controls inside SettingsArea, so BuildWindow must have run. Where no
    // editor is installed, settingsEditor_ stays null and readSettings is left unset.
    if (DesignDialogs().variableEditor) {
        settingsEditor_ = DesignDialogs().variableEditor(*SettingsArea, scripts.Variables().Variables());
        scripts.readSettings = [this] { settingsEditor_->ReadValues(); };
    }
    // Set before Open, so that a change reported while opening already reaches the window.
    session_->onChange = [this] { SessionChanged(); };
    // Handed to the setup forms by UpdateSetupForm. The parent is the widget that asks, and the
    // window flags are kept so that the dialog stays a window of its own.
    manageDataSources = [this](QWidget* owner) -> std::optional<std::string> {
        Tf_OdbcDataSources sources(program_.Settings, context_.prompt, OdbcIniFiles::FromEnvironment());
        sources.setParent(owner, sources.windowFlags());
        return sources.exec() == QDialog::Accepted ? sources.Chosen() : std::nullopt;
    };

    const TProjekt* model = context.menuManager.ActiveModel ? context.menuManager.ActiveModel() : nullptr;
    // Opens with the active model's database id, or 0 without a model. Refill comes after it,
    // because it shows what the session has chosen.
    session_->Open(model != nullptr ? model->DATABASEID : 0);
    Refill();
    resize(760, 560);
}

// First stops the session from calling into a window being torn down. The setup form and the
// settings editor then go while the session, the script variables and SettingsArea they were made
// with still exist.
Tf_RevEng::~Tf_RevEng() {
    session_->onChange = {};
    setup_.reset();
    settingsEditor_.reset();
}

// Most widgets are created without a parent and get one when their layout or container is
// attached, after which Qt deletes them with the window.
void Tf_RevEng::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical);
    auto* top = new QWidget;
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(BuildLeftPanel());

    Pages = Named(new QTabWidget, "Pages");
    auto* settingsPage = new QWidget;
    auto* settingsLayout = new QVBoxLayout(settingsPage);
    SettingsArea = Named(new QScrollArea, "SettingsArea");
    SettingsArea->setWidgetResizable(true);
    settingsLayout->addWidget(SettingsArea, 1);
    CbClose = Named(new QCheckBox("Close when &reverse engineering finished"), "CbClose");
    settingsLayout->addWidget(CbClose);
    // The order of the tabs matters: DisconnectStep returns to index 0, this page, and ConnectStep
    // goes to index 1, the tables.
    Pages->addTab(settingsPage, "&Settings");
    Pages->addTab(BuildTablesPage(), "&Tables");

    auto* propertiesPage = new QWidget;
    auto* propertiesLayout = new QFormLayout(propertiesPage);
    // One caption for each element of properties_, in the same order as the values in
    // FillProperties; a property added to one must be added to the others.
    const char* const captions[] = {
        "Name:", "Author:", "Company:", "Version:", "Created:", "Modified:", "Description:"};
    for (size_t i = 0; i < properties_.size(); ++i) {
        properties_[i] = new QLabel;
        properties_[i]->setWordWrap(true);
        properties_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        propertiesLayout->addRow(captions[i], properties_[i]);
    }
    Pages->addTab(propertiesPage, "&Properties");
    topLayout->addWidget(Pages, 1);
    splitter->addWidget(top);

    MeLog = Named(new QPlainTextEdit, "MeLog");
    MeLog->setReadOnly(true);
    // A server's message names the template and line at its end: it wraps rather than run off.
    MeLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Also breaks inside a word, so a long path or identifier without spaces still fits the width.
    MeLog->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    splitter->addWidget(MeLog);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);

    connect(CbClose, &QCheckBox::toggled, this, [this](bool on) { session_->closeWhenFinished = on; });
}

QWidget* Tf_RevEng::BuildLeftPanel() {
    auto* panel = new QWidget;
    auto* form = new QVBoxLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    auto labelled = [form](const char* caption, QWidget* field, QWidget* button = nullptr) {
        auto* label = new QLabel(caption);
        // The buddy makes the caption's & letter a shortcut that moves the focus to the field.
        label->setBuddy(field);
        form->addWidget(label);
        if (button == nullptr) {
            form->addWidget(field);
            return;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        form->addLayout(row);
    };
    CbAlias = Named(new QComboBox, "CbAlias");
    CbAlias->setEditable(true);
    // Enter in the edit field must not add the typed text as an item: the rows have to match the
    // session's aliases, because the handler below uses the row as an index into them.
    CbAlias->setInsertPolicy(QComboBox::NoInsert);
    SbSaveAlias = Named(new QPushButton("Save alias"), "SbSaveAlias");
    labelled("&Alias:", CbAlias, SbSaveAlias);
    CbTemplates = Named(new QComboBox, "CbTemplates");
    labelled("Execute scr&ipt:", CbTemplates);
    CbConType = Named(new QComboBox, "CbConType");
    SbSetup = Named(new QPushButton("..."), "SbSetup");
    SbSetup->setToolTip("Connection setup");
    labelled("Connection &via:", CbConType, SbSetup);
    EdUser = Named(new QLineEdit, "EdUser");
    labelled("&User name:", EdUser);
    EdPassword = Named(new QLineEdit, "EdPassword");
    EdPassword->setEchoMode(QLineEdit::Password);
    labelled("Pass&word:", EdPassword);
    CbSavePwd = Named(new QCheckBox("Save password"), "CbSavePwd");
    form->addWidget(CbSavePwd);
    CbSaveXML = Named(new QCheckBox("Save XML"), "CbSaveXML");
    CbSaveXML->setVisible(program_.Settings.ExpertsOnly);
    form->addWidget(CbSaveXML);
    form->addStretch(1);
    SbLogin = Named(new QPushButton("&Connect"), "SbLogin");
    SbRun = Named(new QPushButton("&Execute"), "SbRun");
    SbLogout = Named(new QPushButton("&Disconnect"), "SbLogout");
    SbHelp = Named(new QPushButton("Help"), "SbHelp");
    for (QPushButton* button : {SbLogin, SbRun, SbLogout, SbHelp}) {
        // Keeps Enter in a field from pressing one of these four as the dialog's default button.
        button->setAutoDefault(false);
        form->addWidget(button);
    }
    panel->setMinimumWidth(220);

    connect(CbAlias, &QComboBox::activated, this, [this](int index) {
        if (filling_ || index < 0) {
            return;
        }
        // Applied before it is moved, because moving can shift the positions and the index would
        // then mean another alias. Refill finds the new row through AppliedAlias.
        session_->ApplyAlias(static_cast<size_t>(index));
        session_->MoveAliasUp(static_cast<size_t>(index));
        Refill();
    });
    connect(SbSaveAlias, &QPushButton::clicked, this, &Tf_RevEng::SaveAlias);
    // Unlike activated, currentIndexChanged is also emitted when the code fills the combo. Without
    // the filling_ test, FillTemplates would change the template in the middle of rebuilding the
    // list.
    connect(CbTemplates, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0) {
            return;
        }
        session_->ChangeTemplate(static_cast<TTemplate*>(CbTemplates->itemData(index).value<void*>()));
        Refill();
    });
    connect(CbConType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0) {
            return;
        }
        // The item data carries the type's number, since the row only counts the types on offer.
        // The setup form is updated before the controls, because the setup button depends on it.
        session_->ChooseConnectionType(CbConType->itemData(index).toInt());
        UpdateSetupForm();
        UpdateControls();
    });
    connect(SbSetup, &QPushButton::clicked, this, &Tf_RevEng::ShowSetup);
    // textEdited is emitted for typing but not for setText, so these two handlers need no filling_
    // test.
    connect(EdUser, &QLineEdit::textEdited, this, [this](const QString& text) { session_->user = FromQString(text); });
    connect(EdPassword, &QLineEdit::textEdited, this,
            [this](const QString& text) { session_->password = FromQString(text); });
    // toggled also follows setChecked, but Refill sets the session's own value, so writing it back
    // changes nothing.
    connect(CbSavePwd, &QCheckBox::toggled, this, [this](bool on) { session_->savePassword = on; });
    connect(CbSaveXML, &QCheckBox::toggled, this, [this](bool on) { session_->saveXml = on; });
    connect(SbLogin, &QPushButton::clicked, this, &Tf_RevEng::ConnectStep);
    connect(SbRun, &QPushButton::clicked, this, &Tf_RevEng::ExecuteStep);
    connect(SbLogout, &QPushButton::clicked, this, &Tf_RevEng::DisconnectStep);
    connect(SbHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    return panel;
}

QWidget* Tf_RevEng::BuildTablesPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* filters = new QGridLayout;
    CbCatalog = Named(new QComboBox, "CbCatalog");
    CbSchema = Named(new QComboBox, "CbSchema");
    filters->addWidget(new QLabel("Catalog:"), 0, 0);
    filters->addWidget(CbCatalog, 0, 1);
    filters->addWidget(new QLabel("Schema:"), 1, 0);
    filters->addWidget(CbSchema, 1, 1);
    filters->setColumnStretch(1, 1);
    layout->addLayout(filters);
    auto* buttons = new QHBoxLayout;
    SbSelect = TableButton("SbSelect", "A", "Select all (tick every line)");
    SbUnselect = TableButton("SbUnselect", "D", "Deselect all (untick every line)");
    SbInvert = TableButton("SbInvert", "I", "Invert selection (swap every tick)");
    for (QToolButton* button : {SbSelect, SbUnselect, SbInvert}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    ClTables = Named(new QListWidget, "ClTables");
    ClTables->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ClTables->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(ClTables, 1);

    // selectedOnly means the highlighted rows, not the ticked ones, whatever the captions say:
    // with rows 1 and 2 highlighted, the first entry ticks those two and leaves the rest alone.
    struct MenuItem {
        const char* caption;
        bool selectedOnly;
        int how;
    };
    const MenuItem items[] = {{"Select checked tables", true, kTickOn},
                              {"Invert selection for checked tables", true, kTickInvert},
                              {"Deselect checked tables", true, kTickOff},
                              {"Select all tables", false, kTickOn},
                              {"Invert selection for all tables", false, kTickInvert},
                              {"Deselect all tables", false, kTickOff}};
    for (const MenuItem& item : items) {
        auto* action = new QAction(item.caption, ClTables);
        // Copied for the lambda, because the items array is gone by the time the user picks an
        // action.
        const bool selectedOnly = item.selectedOnly;
        const int how = item.how;
        connect(action, &QAction::triggered, this, [this, selectedOnly, how] { TickTables(selectedOnly, how); });
        ClTables->addAction(action);
    }
    connect(SbSelect, &QToolButton::clicked, this, [this] { TickTables(false, kTickOn); });
    connect(SbUnselect, &QToolButton::clicked, this, [this] { TickTables(false, kTickOff); });
    connect(SbInvert, &QToolButton::clicked, this, [this] { TickTables(false, kTickInvert); });
    // Shared by both combos: a change in either filters by the two current texts together and then
    // rebuilds the list.
    auto filter = [this] {
        if (filling_) {
            return;
        }
        session_->FilterTables(FromQString(CbCatalog->currentText()), FromQString(CbSchema->currentText()));
        FillTables();
    };
    connect(CbCatalog, &QComboBox::currentIndexChanged, this, filter);
    connect(CbSchema, &QComboBox::currentIndexChanged, this, filter);
    // Carries a user's tick into the session's table line. Row and index agree because FillTables
    // adds one item per line in the same order.
    connect(ClTables, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (filling_) {
            return;
        }
        std::vector<TableLine>& lines = session_->TableLines();
        const int row = ClTables->row(item);
        if (row >= 0 && static_cast<size_t>(row) < lines.size()) {
            lines[static_cast<size_t>(row)].checked = item->checkState() == Qt::Checked;
        }
    });
    return page;
}

// Changes the session's lines, not the items, and lets FillTables redraw them. The rebuilt list
// has new items, so the highlighting is lost after each call.
void Tf_RevEng::TickTables(bool selectedOnly, int how) {
    std::vector<TableLine>& lines = session_->TableLines();
    for (int row = 0; row < ClTables->count() && static_cast<size_t>(row) < lines.size(); ++row) {
        QListWidgetItem* item = ClTables->item(row);
        if (selectedOnly && !item->isSelected()) {
            continue;
        }
        TableLine& line = lines[static_cast<size_t>(row)];
        // Inverting ticks of on, off, on gives off, on, off; otherwise the line is ticked for
        // kTickOn and unticked for kTickOff.
        line.checked = how == kTickInvert ? !line.checked : how == kTickOn;
    }
    FillTables();
}

// Shows the session's whole state again, after opening it or after an alias or template was
// chosen.
void Tf_RevEng::Refill() {
    FillAliases();
    FillTemplates();
    FillConnectionTypes();
    // Set only now, because filling_ is a plain flag and not a counter: each Fill method above
    // clears it on leaving.
    filling_ = true;
    EdUser->setText(ToQString(session_->user));
    EdPassword->setText(ToQString(session_->password));
    CbSavePwd->setChecked(session_->savePassword);
    filling_ = false;
    FillProperties();
    if (settingsEditor_) {
        settingsEditor_->BuildControls();
    }
    // Comes before UpdateControls, which enables the setup button only when setup_ exists.
    UpdateSetupForm();
    UpdateControls();
}

void Tf_RevEng::FillAliases() {
    filling_ = true;
    // Clearing an editable combo also clears its text. The typed name is saved here and put back
    // when no alias is applied, so a new alias name survives a refill.
    const QString typed = CbAlias->currentText();
    CbAlias->clear();
    for (const RevEngAlias& alias : session_->Aliases()) {
        CbAlias->addItem(ToQString(alias.name));
    }
    const std::optional<size_t> applied = session_->AppliedAlias();
    CbAlias->setCurrentIndex(applied ? static_cast<int>(*applied) : -1);
    if (!applied) {
        CbAlias->setEditText(typed);
    }
    filling_ = false;
}

void Tf_RevEng::FillTemplates() {
    filling_ = true;
    CbTemplates->clear();
    for (TTemplate* t : session_->Templates()) {
        CbTemplates->addItem(ToQString(t->CAPTION), QVariant::fromValue(static_cast<void*>(t)));
    }
    const auto& templates = session_->Templates();
    auto chosen = std::find(templates.begin(), templates.end(), session_->ChosenTemplate());
    // The combo holds the templates in the session's order, so the distance from the start is the
    // row: the second template gives 1. A choice that is not in the list gives -1, no current row.
    CbTemplates->setCurrentIndex(chosen == templates.end() ? -1 : static_cast<int>(chosen - templates.begin()));
    filling_ = false;
}

void Tf_RevEng::FillConnectionTypes() {
    filling_ = true;
    CbConType->clear();
    for (int type : session_->ConnectionTypes()) {
        CbConType->addItem(ToQString(ConnectionKindName(type)), type);
    }
    // findData answers -1 when the chosen type is not on offer, which leaves the combo without a
    // current item.
    CbConType->setCurrentIndex(CbConType->findData(session_->ChosenType()));
    filling_ = false;
}

// Rebuilds the list from the session's lines. Setting the check states emits itemChanged, so
// filling_ keeps that handler from writing them back.
void Tf_RevEng::FillTables() {
    filling_ = true;
    ClTables->clear();
    for (const TableLine& line : session_->TableLines()) {
        auto* item = new QListWidgetItem(ToQString(line.text), ClTables);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

void Tf_RevEng::FillProperties() {
    const TTemplate* t = session_->ChosenTemplate();
    const DateFormatter* dates = context_.dates;
    // A day of 0 counts as "no date" and is shown as an empty text, as is any date when there is
    // no formatter.
    auto date = [dates](double day) { return day == 0 || dates == nullptr ? std::string() : dates->ShortDate(day); };
    const std::string values[] = {t ? t->NAME : "",       t ? t->AUTHOR : "",        t ? t->COMPANY : "",
                                  t ? t->VERSION : "",    t ? date(t->CREATED) : "", t ? date(t->MODIFIED) : "",
                                  t ? t->DESCRIPTION : ""};
    for (size_t i = 0; i < properties_.size(); ++i) {
        properties_[i]->setText(ToQString(values[i]));
    }
}

void Tf_RevEng::UpdateSetupForm() {
    // The present form is kept while its kind stays the same, and having no form is the right
    // state for the kind None. When a form is wanted but setup_ is null, creation is tried again.
    if (session_->SetupForm() == setupKind_ && (setup_ != nullptr || setupKind_ == SetUpForm::None)) {
        return;
    }
    setupKind_ = session_->SetupForm();
    setup_ = CreateSetUpForm(setupKind_, SetUpServices{program_.Settings, context_.prompt, loader_, manageDataSources},
                             session_->WorkingParams());
}

// Applies the session's answer about what is allowed now. The template combo follows the alias
// flag, and Disconnect is enabled together with Execute.
void Tf_RevEng::UpdateControls() {
    const WizardControls c = session_->Controls();
    CbAlias->setEnabled(c.alias);
    CbTemplates->setEnabled(c.alias);
    CbConType->setEnabled(c.connectionType);
    EdUser->setEnabled(c.login);
    EdPassword->setEnabled(c.login);
    CbSavePwd->setEnabled(c.login);
    SbSetup->setEnabled(c.setup && setup_ != nullptr);
    SbSaveAlias->setEnabled(c.alias && !session_->ConnectionTypes().empty());
    SbLogin->setEnabled(c.connect);
    SbRun->setEnabled(c.execute);
    SbLogout->setEnabled(c.execute);
    SbHelp->setEnabled(c.help);
    for (QWidget* w : std::initializer_list<QWidget*>{CbCatalog, CbSchema, SbSelect, SbUnselect, SbInvert, ClTables}) {
        w->setEnabled(c.tables);
    }
    // While the login fields are locked they show the session's values, which a step may have
    // changed. While they are open they are left alone, so that typing is not disturbed.
    if (!c.login) {
        filling_ = true;
        EdUser->setText(ToQString(session_->user));
        EdPassword->setText(ToQString(session_->password));
        filling_ = false;
    }
}

// Appends to the memo only what is new in the log, instead of setting the whole text each time.
// shownLines_ counts the lines already there, lastShownLine_ keeps the text of the last one and
// lastLineStart_ its position in the document.
void Tf_RevEng::SyncLog() {
    const StringList& log = session_->Log();
    // A log shorter than what is shown has been cleared, so the memo starts afresh. This also
    // keeps the index below within range.
    if (log.size() < shownLines_) {
        MeLog->clear();
        shownLines_ = 0;
    }
    QTextCursor end(MeLog->document());
    end.movePosition(QTextCursor::End);
    if (shownLines_ > 0 && ToQString(log[shownLines_ - 1]) != lastShownLine_) {
        // Write went on with the last line.
        end.setPosition(lastLineStart_, QTextCursor::KeepAnchor);
        // With "Reading" on show and "Reading done" in the log, the text from lastLineStart_ to
        // the end is selected and replaced, while earlier lines stay untouched.
        end.insertText(ToQString(log[shownLines_ - 1]));
    }
    for (; shownLines_ < log.size(); ++shownLines_) {
        // The break goes before a line rather than after it, so the memo has no empty last line
        // and Write can go on with the text at its end.
        if (shownLines_ > 0) {
            end.insertText("\n");
        }
        lastLineStart_ = end.position();
        end.insertText(ToQString(log[shownLines_]));
    }
    lastShownLine_ = shownLines_ > 0 ? ToQString(log[shownLines_ - 1]) : QString();
    // Keeps the newest line in view.
    MeLog->verticalScrollBar()->setValue(MeLog->verticalScrollBar()->maximum());
}

void Tf_RevEng::SessionChanged() {
    SyncLog();
    UpdateControls();
    // Events are pumped only during a step; otherwise the normal event loop repaints the window.
    if (session_->Busy()) {
        // Shows the change during a long step; user input waits for the log's own pump.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// Answers an empty list when the connection type has no setup form.
StringList Tf_RevEng::SetupParams() {
    StringList setupParams;
    if (setup_ != nullptr) {
        // The applied values as the setup dialog reads and writes them.
        setup_->LoadParams(session_->WorkingParams());
        setup_->SaveParams(setupParams);
    }
    return setupParams;
}

void Tf_RevEng::SaveAlias() {
    const std::string name = FromQString(CbAlias->currentText().trimmed());
    // A name of blanks only is empty after trimming, and nothing is saved under it. Nothing is
    // saved during a step either.
    if (name.empty() || session_->Busy()) {
        return;
    }
    session_->SaveAlias(name, SetupParams());
    FillAliases();
}

void Tf_RevEng::ShowSetup() {
    if (setup_ == nullptr || session_->Busy()) {
        return;
    }
    // The form is given the database id and the present login before it loads the parameters, so
    // it works with what the fields hold now.
    setup_->PrepareSetUp(SetUpContext{session_->DatabaseId(), session_->user, session_->password});
    setup_->LoadParams(session_->WorkingParams());
    setup_->exec();
    UpdateControls();
}

void Tf_RevEng::ConnectStep() {
    // On success the alias list is filled again after RememberConnection, and then the filters and
    // tables are filled from the session.
    if (session_->Connect()) {
        session_->RememberConnection(FromQString(CbAlias->currentText().trimmed()), SetupParams());
        FillAliases();
        // Without the flag, the first item added to either combo would run the filter while the
        // lists are still half filled.
        filling_ = true;
        FillCombo(*CbCatalog, session_->Catalogs());
        FillCombo(*CbSchema, session_->Schemas());
        filling_ = false;
        FillTables();
        Pages->setCurrentIndex(1);
    } else {
        // A password kept for the run that failed is gone: the field asks for it again.
        filling_ = true;
        EdPassword->setText(ToQString(session_->password));
        filling_ = false;
    }
    UpdateControls();
    AfterStep();
}

// The session does the work; AfterStep is needed even after a failed run, because Execute may have
// ended the connection or asked for closing.
void Tf_RevEng::ExecuteStep() {
    session_->Execute();
    AfterStep();
}

void Tf_RevEng::DisconnectStep() {
    // A refused disconnect leaves the table lists and the current page as they are.
    if (session_->Disconnect()) {
        CbCatalog->clear();
        CbSchema->clear();
        FillTables();
        Pages->setCurrentIndex(0);
    }
    AfterStep();
}

// Runs at the end of each step. It empties the table widgets whenever the session is no longer
// connected, whichever step caused that.
void Tf_RevEng::AfterStep() {
    if (!session_->Connected()) {
        CbCatalog->clear();
        CbSchema->clear();
        ClTables->clear();
    }
    UpdateControls();
    // Comes last, because reject leads to done, which closes the session.
    if (session_->CloseRequested()) {
        reject();
    }
}

void Tf_RevEng::showEvent(QShowEvent* event) {
    // A show event comes again each time a hidden window returns. The stored placement is applied
    // only the first time, so later ones do not undo the user's moving and sizing.
    if (!placed_) {
        placed_ = true;
        FormPlacement(program_.UserSettings(), kRevEngSection).Restore(*this);
    }
    TForm_predek::showEvent(event);
}

void Tf_RevEng::done(int result) {
    // When QueryClose answers false, returning without the base class's done keeps the dialog
    // open. closed_ makes a second call do nothing.
    if (closed_ || !session_->QueryClose()) {
        return;
    }
    // Set before Close, so that a done arriving while the session closes returns at once.
    closed_ = true;
    session_->Close();
    // A window that was never shown never took its stored placement, and saving now would
    // overwrite that with the default size.
    if (placed_) {
        FormPlacement(program_.UserSettings(), kRevEngSection).Save(*this);
    }
    TForm_predek::done(result);
}

}  // namespace zentaro::reveng
