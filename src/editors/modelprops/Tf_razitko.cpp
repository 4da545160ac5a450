/*
 * Runs the modal editor for a project's model properties. The constructor builds the tab pages
 * around ModelPropertiesLogic, and values then travel through that logic's form: ShowValues copies
 * the form to the controls, StoreValues copies the controls back. Buttons that hand work to the
 * logic call StoreValues first, so it sees what is typed at that moment. The user fields take a
 * separate path, between their page and the project's VARIABLES. Ok stores both and lets the logic
 * finish before the dialog closes.
 */
#include "editors/modelprops/Tf_razitko.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/CtrlDoubleClick.h"
#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "project/settings/TGlobal.h"
#include "shell/config/SettingPanels.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

namespace {

constexpr const char* kModelPropertiesSection = "EditorModelProperties";

// Makes an edit for a value the user cannot change but can still select and copy. StoreValues does
// not read these edits back, so they need no member.
QLineEdit* ShownText(QWidget* parent, const char* name, const std::string& text) {
    QLineEdit* edit = NamedEdit(parent, name);
    edit->setReadOnly(true);
    edit->setText(ToQString(text));
    return edit;
}

QCheckBox* NamedCheck(QWidget* parent, const char* text, const char* name) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(name);
    return check;
}

QToolButton* ResetButton(QWidget* parent, const char* name, const char* hint) {
    auto* button = new QToolButton(parent);
    button->setText("R");
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

// An edit with its "R" button beside it.
QWidget* WithButton(QWidget* parent, QLineEdit* edit, QToolButton* button) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both widgets arrive as children of the page; the row takes them over so that they move, hide
    // and are deleted with it.
    edit->setParent(row);
    button->setParent(row);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

}  // namespace

// Builds the pages first, since restoring the placement and showing values work on existing
// controls. logic_ is declared before pages_, so the Build methods can already ask it for texts
// and lists.
Tf_razitko::Tf_razitko(TGlobal& program, TProjekt& project, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(project),
      pages_(new QTabWidget(this)) {
    setWindowTitle("Model Properties");
    setObjectName("f_razitko");
    pages_->addTab(BuildProperties(), "Properties");
    notes_ = AddMemoPage(*pages_, "Notes", "m_poznamka");
    pages_->addTab(BuildSettings(), "Settings");
    pages_->addTab(BuildDefaults(), "Default Values");
    pages_->addTab(BuildStorage(), "Default Storage");
    auto* statistics = AddMemoPage(*pages_, "Statistics", "m_statistika");
    statistics->setReadOnly(true);
    statistics->setPlainText(LinesText(logic_.Statistics()));
    userFields_ = AddUserFieldsPage(program_, *pages_, "Advanced", UserEditLevel::Model, project_,
                                    [this]() -> TListVars& { return project_.VARIABLES; });
    // The page just added is the last one, so count() - 1 finds it. A tab added between these two
    // statements would get the name instead.
    pages_->widget(pages_->count() - 1)->setObjectName("ScrollBox1");
    pages_->addTab(BuildChecks(), "Checks");

    QDialogButtonBox* buttons = LayOutEditor(*this, *pages_);
    QPushButton* ok = NamedButton(*buttons, "&OK", "b_ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Tf_razitko::Ok);
    connect(NamedButton(*buttons, "&Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);
    EditMemoOnCtrlDoubleClick(program_, *notes_);
    EditMemoOnCtrlDoubleClick(program_, *storage_);

    resize(680, 460);
    RestorePlacement(program_, kModelPropertiesSection, *this, *pages_);
    // For a new model this overrides the restored page, so it has to follow RestorePlacement.
    // Index 1 is the model name in the order of titles.
    if (logic_.IsNew()) {
        ShowFirstPage(*pages_, *titleEdits_[1]);
    }
    ShowValues();
    // The variables are parsed from their lines before the controls are built from them.
    project_.VARIABLES.ParseLines();
    userFields_->BuildControls(project_.VARIABLES);
}

// Defined here, where TUVEdit.h is included: the header only forward-declares TUVEdit, and
// unique_ptr cannot delete an incomplete type.
Tf_razitko::~Tf_razitko() = default;

// The order of titles fixes each edit's index in titleEdits_. ShowValues and StoreValues list
// their form strings in the same order, so a new or moved entry has to change in all three places;
// "e_firma", for instance, is index 2 and pairs with company.
QWidget* Tf_razitko::BuildProperties() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    const std::array<std::pair<const char*, const char*>, 5> titles{{{"&Project", "e_projekt"},
                                                                     {"&Model", "e_model"},
                                                                     {"Compan&y", "e_firma"},
                                                                     {"&Author", "e_autor"},
                                                                     {"&Version", "e_verze"}}};
    for (size_t i = 0; i < titles.size(); ++i) {
        titleEdits_[i] = NamedEdit(page, titles[i].second);
        form->addRow(titles[i].first, titleEdits_[i]);
    }
    form->addRow("Created", ShownText(page, "e_created", logic_.CreatedText()));
    form->addRow("Updated", ShownText(page, "e_modified", logic_.ModifiedText()));
    form->addRow("Database", ShownText(page, "e_platforma", logic_.DatabaseName()));
    form->addRow("Model ID", ShownText(page, "l_guid", logic_.ModelGuidText()));
    form->addRow("Instance ID", ShownText(page, "l_instanceguid", logic_.InstanceGuidText()));
    return page;
}

QWidget* Tf_razitko::BuildSettings() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    synchronization_ = new QComboBox(page);
    synchronization_->setObjectName("c_synchronizace");
    // The form keeps the list index, so the order of the items carries the meaning: Complete is 0,
    // Partial 1, None 2.
    synchronization_->addItems({"Complete", "Partial", "None"});
    form->addRow("Attribute synchronization :", synchronization_);
    const std::array<std::pair<const char*, const char*>, 3> rules{
        {{"Table name synchronization", "e_ruletablename"},
         {"Column name synchronization", "e_rulecolname"},
         {"Physical names synchronization \nof dictionary items", "e_ruledictname"}}};
    for (size_t i = 0; i < rules.size(); ++i) {
        rules_[i] = NamedEdit(page, rules[i].second);
        form->addRow(rules[i].first, rules_[i]);
    }
    synchronizeNotNull_ = NamedCheck(page, "Synchronize NOT NULL with partiality", "ch_SynchroParc");
    form->addRow(synchronizeNotNull_);
    defaultType_ = new QComboBox(page);
    defaultType_->setObjectName("cb_DefaultDataType");
    for (const DefaultTypeChoice& type : logic_.DefaultTypes()) {
        defaultType_->addItem(ToQString(type.name));
    }
    form->addRow("Default data type\n(for all models)", defaultType_);
    // activated fires only when the user picks an item, so setCurrentIndex in ShowValues does not
    // call the logic. StoreValues leaves this combo out because the choice is handed on here.
    connect(defaultType_, &QComboBox::activated, this, [this](int index) { logic_.ChooseDefaultType(index); });
    auto* defaults = new QPushButton("Default Values", page);
    defaults->setObjectName("b_ruleDefault");
    form->addRow(defaults);
    connect(defaults, &QPushButton::clicked, this, [this] {
        // ShowValues rewrites the controls from the form, so typing not yet stored there would be
        // overwritten by older values.
        StoreValues();
        logic_.RuleDefaults();
        ShowValues();
    });
    return page;
}

QWidget* Tf_razitko::BuildDefaults() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout(page);
    color_ = new ColorPanel(program_, ColorPanel::Shows::Background, page);
    color_->setObjectName("p_color");
    form->addRow("Default background color of project", color_);
    zoom_ = new QSpinBox(page);
    zoom_->setObjectName("se_zoom");
    // The range has to be set before ShowValues runs, because QSpinBox clamps setValue to its
    // range, which by default ends at 99.
    zoom_->setRange(ModelPropertiesLogic::kMinZoom, ModelPropertiesLogic::kMaxZoom);
    form->addRow("Zoom Level", zoom_);
    displayLevel_ = new QComboBox(page);
    displayLevel_->setObjectName("ch_typ_zobrazeni");
    displayLevel_->addItems({"Entities", "Primary Keys", "Keys", "Attributes"});
    form->addRow("Display Level", displayLevel_);
    shadow_ = NamedCheck(page, "Shadow", "ch_shadowed");
    fullRoleName_ = NamedCheck(page, "Full Rolename", "ch_fullrolename");
    physicalView_ = NamedCheck(page, "Physical View", "ch_fyz_pohled");
    for (QCheckBox* check : {shadow_, fullRoleName_, physicalView_}) {
        form->addRow(check);
    }
    struct NameRow {
        const char* caption;
        const char* edit;
        const char* button;
        const char* hint;
        void (ModelPropertiesLogic::*reset)();
    };
    // The order fixes the indexes of names_: foreign key 0, primary key 1, relationship 2. One
    // loop can wire all three because each row carries the logic method its button runs.
    const std::array<NameRow, 3> rows{{
        {"Referential Integrity Constraint Name", "e_relfname", "sb_SetConstraintFK", "Reset all relationships",
         &ModelPropertiesLogic::ResetForeignKeyNames},
        {"Primary Key Constraint Name", "e_rulepkconstraintname", "sb_SetconstraintPK", "Reset all entities",
         &ModelPropertiesLogic::ResetPrimaryKeyNames},
        {"Relationship name", "e_RuleRelName", "sb_SerRelationName", "Reset all relationships",
         &ModelPropertiesLogic::ResetRelationNames},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        const NameRow& row = rows[i];
        names_[i] = NamedEdit(page, row.edit);
        QToolButton* reset = ResetButton(page, row.button, row.hint);
        form->addRow(row.caption, WithButton(page, names_[i], reset));
        // Captured by value, because rows is a local array that is gone by the time the button is
        // clicked.
        auto action = row.reset;
        connect(reset, &QToolButton::clicked, this, [this, action] {
            StoreValues();
            (logic_.*action)();
        });
    }
    return page;
}

// The reset button stores the controls first, so the form holds the text now in the memo when
// ResetStorage runs.
QWidget* Tf_razitko::BuildStorage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    storage_ = new QPlainTextEdit(page);
    storage_->setObjectName("m_storage");
    auto* reset = new QPushButton("Reset all entities", page);
    reset->setObjectName("b_setstorage");
    layout->addWidget(storage_, 1);
    layout->addWidget(reset, 0, Qt::AlignLeft);
    connect(reset, &QPushButton::clicked, this, [this] {
        StoreValues();
        logic_.ResetStorage();
    });
    return page;
}

// The position in checks is the index in checks_. ShowValues and StoreValues rely on it for all
// eight boxes, UpdateCheckSwitches reads boxes 0 and 1 and switches boxes 1 to 7.
QWidget* Tf_razitko::BuildChecks() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    const std::array<std::pair<const char*, const char*>, 8> checks{{{"Basic model verification", "ch_lValidBasic"},
                                                                     {"Check ERD", "ch_lValidERD"},
                                                                     {"Check DFD", "ch_lValidDFD"},
                                                                     {"Check DFD against the ERD", "ch_lValidErdDfd"},
                                                                     {"Warnings", "ch_ValidWarning"},
                                                                     {"Hints", "ch_ValidHint"},
                                                                     {"Duplicate relationships", "ch_ValidDuplRel"},
                                                                     {"Duplicate entities", "ch_ValidDuplEnt"}}};
    for (size_t i = 0; i < checks.size(); ++i) {
        checks_[i] = NamedCheck(page, checks[i].first, checks[i].second);
        layout->addWidget(checks_[i]);
        connect(checks_[i], &QCheckBox::toggled, this, [this] {
            // ShowValues sets the boxes one by one, and without the flag each toggle would
            // evaluate a half-filled set.
            if (!filling_) {
                UpdateCheckSwitches();
            }
        });
    }
    layout->addStretch(1);
    return page;
}

// Replaces what the controls hold with the form's values. The user fields are not touched; their
// controls are built and read separately.
void Tf_razitko::ShowValues() {
    filling_ = true;
    const ModelPropertiesForm& f = logic_.Form();
    const std::array<const std::string*, 5> titles{&f.projectName, &f.modelName, &f.company, &f.author, &f.version};
    for (size_t i = 0; i < titles.size(); ++i) {
        titleEdits_[i]->setText(ToQString(*titles[i]));
    }
    notes_->setPlainText(LinesText(f.description));
    storage_->setPlainText(LinesText(f.storage));
    synchronization_->setCurrentIndex(f.synchronization);
    const std::array<const std::string*, 3> rules{&f.ruleTableName, &f.ruleColName, &f.ruleDictName};
    for (size_t i = 0; i < rules.size(); ++i) {
        rules_[i]->setText(ToQString(*rules[i]));
    }
    synchronizeNotNull_->setChecked(f.synchronizeNotNull);
    defaultType_->setCurrentIndex(f.defaultType);
    color_->SetColor(f.color);
    zoom_->setValue(f.zoom);
    displayLevel_->setCurrentIndex(f.displayLevel);
    shadow_->setChecked(f.shadow);
    fullRoleName_->setChecked(f.fullRoleName);
    physicalView_->setChecked(f.physicalView);
    const std::array<const std::string*, 3> names{&f.foreignKeyConstraintName, &f.primaryKeyConstraintName,
                                                  &f.relationName};
    for (size_t i = 0; i < names.size(); ++i) {
        names_[i]->setText(ToQString(*names[i]));
    }
    const CheckOptions& c = f.checks;
    const std::array<bool, 8> on{c.lValidBasic,  c.lValidERD, c.lValidDFD,    c.lValidErdDfd,
                                 c.ValidWarning, c.ValidHint, c.ValidDuplRel, c.ValidDuplEnt};
    for (size_t i = 0; i < on.size(); ++i) {
        checks_[i]->setChecked(on[i]);
    }
    // One evaluation stands for the toggles skipped above. It is needed even when no box changed,
    // since toggled does not fire then and the enabled states would stay unset.
    filling_ = false;
    UpdateCheckSwitches();
}

// Works out from the first two boxes, basic and ERD, which of the others can be used. Only the
// enabled state changes: a disabled box keeps its tick, and StoreValues still reads it.
void Tf_razitko::UpdateCheckSwitches() {
    CheckOptions checks;
    checks.lValidBasic = checks_[0]->isChecked();
    checks.lValidERD = checks_[1]->isChecked();
    const CheckSwitchStates enabled = CheckSwitchesEnabled(checks);
    // states[i] belongs to checks_[i + 1], as box 0 is not switched here. So enabled.erd at 0
    // drives box 1, and duplicities stands at 5 and 6 because it governs both duplicate checks,
    // boxes 6 and 7.
    const std::array<bool, 7> states{enabled.erd,  enabled.dfd,         enabled.erdDfd,     enabled.warning,
                                     enabled.hint, enabled.duplicities, enabled.duplicities};
    for (size_t i = 0; i < states.size(); ++i) {
        checks_[i + 1]->setEnabled(states[i]);
    }
}

// The reverse of ShowValues. Texts go through typed_, whose WarnIfLost is called later in Ok, so
// an edit read without it would be left out of that warning.
void Tf_razitko::StoreValues() {
    ModelPropertiesForm& f = logic_.Form();
    const std::array<std::string*, 5> titles{&f.projectName, &f.modelName, &f.company, &f.author, &f.version};
    for (size_t i = 0; i < titles.size(); ++i) {
        *titles[i] = typed_(titleEdits_[i]->text());
    }
    f.description = typed_.Lines(notes_->toPlainText());
    f.storage = typed_.Lines(storage_->toPlainText());
    f.synchronization = synchronization_->currentIndex();
    const std::array<std::string*, 3> rules{&f.ruleTableName, &f.ruleColName, &f.ruleDictName};
    for (size_t i = 0; i < rules.size(); ++i) {
        *rules[i] = typed_(rules_[i]->text());
    }
    f.synchronizeNotNull = synchronizeNotNull_->isChecked();
    f.color = color_->Color();
    f.zoom = zoom_->value();
    f.displayLevel = displayLevel_->currentIndex();
    f.shadow = shadow_->isChecked();
    f.fullRoleName = fullRoleName_->isChecked();
    f.physicalView = physicalView_->isChecked();
    const std::array<std::string*, 3> names{&f.foreignKeyConstraintName, &f.primaryKeyConstraintName, &f.relationName};
    for (size_t i = 0; i < names.size(); ++i) {
        *names[i] = typed_(names_[i]->text());
    }
    CheckOptions& c = f.checks;
    const std::array<bool*, 8> on{&c.lValidBasic,  &c.lValidERD, &c.lValidDFD,    &c.lValidErdDfd,
                                  &c.ValidWarning, &c.ValidHint, &c.ValidDuplRel, &c.ValidDuplEnt};
    for (size_t i = 0; i < on.size(); ++i) {
        *on[i] = checks_[i]->isChecked();
    }
}

// accept comes last because it leads to done, which asks logic_.Accepted() for the dialog's
// result.
void Tf_razitko::Ok() {
    StoreValues();
    typed_.WarnIfLost(project_.GetPrompt());
    // Writing the variables out before copying the lines puts both sides of the comparison below
    // in the same written form. Otherwise a mere difference in layout between the loaded and the
    // rewritten lines would count as a changed user field.
    project_.VARIABLES.StoreToLines();
    const StringList fieldsWere = project_.VARIABLES.Lines();
    userFields_->StoreValues(project_.VARIABLES);
    project_.VARIABLES.StoreToLines();
    logic_.Ok(project_.VARIABLES.Lines() != fieldsWere);
    accept();
}

// accept and reject both end here, so the placement is saved after Cancel as well. The result
// handed on comes from the logic, not from the argument.
void Tf_razitko::done(int result) {
    SavePlacement(program_, kModelPropertiesSection, *this, *pages_);
    TForm_predek::done(logic_.Accepted() ? QDialog::Accepted : QDialog::Rejected);
}

// exec blocks until the dialog closes, and the object is still alive afterwards to be asked for
// the outcome. It keeps references to program and project, which must outlive the call.
bool EditModelProperties(TGlobal& program, QWidget* owner, TProjekt& project) {
    Tf_razitko dialog(program, project, owner);
    dialog.exec();
    return dialog.Accepted();
}

}  // namespace zentaro
