#include "shell/config/Tf_config.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "project/settings/TGlobal.h"
#include "shell/common/UiConversions.h"
#include "shell/config/SettingPanels.h"
#include "shell/dialogs/TBrowseFolderDialog.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

constexpr int32_t kConfigHelpContext = 508;
constexpr const char* kEditorConfigSection = "editorconfig";
constexpr const char* kConfigPageValue = "PageIndex";

using S = GlobalSettings;

const std::map<std::string, bool S::*>& CheckSettings() {
    static const std::map<std::string, bool S::*> settings = {
        {"delphistyle", &S::delphistyle},
        {"pagevisible", &S::pagevisible},
        {"printcolor", &S::printcolor},
        {"ShowHint", &S::ShowHint},
        {"savedesktop", &S::savedesktop},
        {"save", &S::save},
        {"XP", &S::XP},
        {"TipOfTheDay", &S::TipOfTheDay},
        {"DFDDefaultMinispec", &S::DFDDefaultMinispec},
        {"ConfirmAutoLayout", &S::ConfirmAutoLayout},
        {"LockFiles", &S::LockFiles},
        {"alterdeffiles", &S::alterdeffiles},
        {"OneInstance", &S::OneInstance},
        {"backup", &S::backup},
        {"VCSAskSaveType", &S::VCSAskSaveType},
        {"HighLight", &S::HighLight},
        {"StartEventEnabled", &S::StartEventEnabled},
    };
    return settings;
}

// Spin edits and the lists whose item index is the value.
const std::map<std::string, int32_t S::*>& IntegerSettings() {
    static const std::map<std::string, int32_t S::*> settings = {
        {"zoom", &S::zoom},
        {"dScroll", &S::dScroll},
        {"MaxRecentMenu", &S::MaxRecentMenu},
        {"whatview", &S::whatview},
        {"edit", &S::edit},
        {"synchronAtr", &S::synchronAtr},
        {"ToolbarIcons", &S::ToolbarIcons},
    };
    return settings;
}

struct TextSetting {
    std::string S::*member;
    bool modelText;  // Windows-1250, as the names the rule makes; else UTF-8 (paths, commands)
};

const std::map<std::string, TextSetting>& TextSettings() {
    static const std::map<std::string, TextSetting> settings = {
        {"files", {&S::files, false}},
        {"filedef", {&S::filedef, false}},
        {"filescript", {&S::filescript, false}},
        {"filegaller", {&S::filegaller, false}},
        {"filedefsalter", {&S::filedefsalter, false}},
        {"filehtml", {&S::filehtml, false}},
        {"rtf", {&S::rtf, false}},
        {"pathstyles", {&S::pathstyles, false}},
        {"XmlHeader", {&S::XmlHeader, false}},
        {"extedit", {&S::extedit, false}},
        {"ruletablename", {&S::ruletablename, true}},
        {"rulecolname", {&S::rulecolname, true}},
        {"ruledictname", {&S::ruledictname, true}},
        {"rulepkconstraintname", {&S::rulepkconstraintname, true}},
    };
    return settings;
}

// A file dialog filter of the form "Text files (*.txt)|*.txt|..." as Qt writes it.
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const int bracket = description.indexOf('(');
        if (bracket > 0) {
            description = description.left(bracket).trimmed();
        }
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ').replace("*.*", "*");
        entries << QString("%1 (%2)").arg(description, patterns);
    }
    return entries.join(";;");
}

QWidget* Page(QLayout* layout) {
    auto* page = new QWidget;
    page->setLayout(layout);
    return page;
}

}  // namespace

Tf_config::Tf_config(TGlobal& global, GalleryListView* galleryWindow, QWidget* owner)
    : TForm_predek(global.Settings, owner),
      global_(global),
      languages_(TLanguages::Create()),
      logic_(global, languages_.Codes(), galleryWindow),
      pages_(new QTabWidget(this)) {
    setWindowTitle("Environment setup");
    SetHelpContext(kConfigHelpContext);
    pages_->addTab(DesktopPage(), "Desktop");
    pages_->addTab(DirectoriesPage(), "Directories");
    pages_->addTab(TextEditorPage(), "Text editor");
    pages_->addTab(SynchronizationPage(), "Synchronization");
    pages_->addTab(IntegrityPage(), "Integrity");
    pages_->addTab(VersionManagerPage(), "Version Manager");
    pages_->addTab(HighlightingPage(), "Syntax highlighting");
    pages_->addTab(ScriptingPage(), "Scripting");
    pages_->addTab(FontsPage(), "Fonts");
    pages_->setCurrentIndex(
        FormPlacement(global_.UserSettings(), kEditorConfigSection).ReadInteger(kConfigPageValue).value_or(0));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("cancel");
    QPushButton* help = buttons->addButton("Help", QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TForm_predek::ShowHelp);

    // All nine page captions stay whole and in view: the dialog is as wide as their tabs.
    pages_->tabBar()->setElideMode(Qt::ElideNone);
    pages_->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    const QMargins margins = layout->contentsMargins();
    setMinimumWidth(std::max(680, pages_->tabBar()->sizeHint().width() + margins.left() + margins.right() + 4));
    // A user's choice in an integrity list stores that entry, also the one a code it cannot show put there.
    for (const auto& [name, chosen] : {std::pair{"parent_update", &ConfigValues::parentUpdateChosen},
                                       std::pair{"parent_delete", &ConfigValues::parentDeleteChosen},
                                       std::pair{"child_insert", &ConfigValues::childInsertChosen},
                                       std::pair{"child_update", &ConfigValues::childUpdateChosen}}) {
        connect(lists_.at(name), &QComboBox::activated, this, [this, chosen = chosen] { values_.*chosen = true; });
    }
    Fill();
    CenterOnScreen();
}

Tf_config::~Tf_config() {
    FormPlacement(global_.UserSettings(), kEditorConfigSection).WriteInteger(kConfigPageValue, pages_->currentIndex());
}

QCheckBox* Tf_config::Check(const char* caption, const char* setting) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(setting);
    checks_[setting] = box;
    return box;
}

QComboBox* Tf_config::List(const QStringList& items, const char* setting) {
    auto* list = new QComboBox;
    list->setObjectName(setting);
    list->addItems(items);
    lists_[setting] = list;
    return list;
}

QSpinBox* Tf_config::Spin(int minimum, int maximum, int step, const char* setting) {
    auto* spin = new QSpinBox;
    spin->setObjectName(setting);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spins_[setting] = spin;
    return spin;
}

QLineEdit* Tf_config::Edit(const char* setting) {
    auto* edit = new QLineEdit;
    edit->setObjectName(setting);
    edits_[setting] = edit;
    return edit;
}

QWidget* Tf_config::EditWithButton(const char* setting, Browse browse, const QString& filter,
                                   const QString& defaultSuffix, const QString& title) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLineEdit* edit = Edit(setting);
    auto* button = new QToolButton(row);
    button->setText("...");
    button->setObjectName(QString(setting) + "Button");
    layout->addWidget(edit);
    layout->addWidget(button);
    connect(button, &QToolButton::clicked, this,
            [=, this] { BrowseFor(*edit, browse, QtFilter(filter), defaultSuffix, title); });
    return row;
}

void Tf_config::BrowseFor(QLineEdit& edit, Browse browse, const QString& filter, const QString& defaultSuffix,
                          const QString& title) {
    if (browse == Browse::Folder) {
        TBrowseFolderDialog folders;
        if (folders.Execute(this)) {
            edit.setText(folders.GetPath());
        }
        return;
    }
    // The external editor's dialog starts empty; the others from the edit's file.
    const QString start = edit.objectName() == "extedit" ? QString() : edit.text();
    QFileDialog dialog(this, title, start, filter);
    dialog.setAcceptMode(browse == Browse::SaveFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(browse == Browse::OpenExistingFile ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(defaultSuffix);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    edit.setText(dialog.selectedFiles().front());
    if (edit.objectName() == "filedefsalter") {
        QMessageBox::warning(this, QApplication::applicationDisplayName(),
                             "After change of user templates file.\nRestart the aplication !!");
    }
}

QWidget* Tf_config::DesktopPage() {
    auto* form = new QFormLayout;
    desktopColor_ = new ColorPanel(global_, ColorPanel::Shows::Background);
    desktopColor_->setObjectName("defaultcolor");
    desktopColor_->setToolTip("Desktop color, used in a new project.");
    form->addRow("Default desktop color", desktopColor_);
    form->addRow("Zoom", Spin(ConfigDialogLogic::kZoomMin, ConfigDialogLogic::kZoomMax, 10, "zoom"));
    QComboBox* view = List({"Entities", "Primary keys", "All keys", "Attributes"}, "whatview");
    view->setToolTip("Entity display style on the desktop");
    form->addRow("Display mode", view);
    form->addRow("Toolbar icons", List({"Default size", "Small", "Large"}, "ToolbarIcons"));
    form->addRow("Scroll speed", Spin(ConfigDialogLogic::kScrollMin, ConfigDialogLogic::kScrollMax, 1, "dScroll"));
    form->addRow("Number of menu items\nin menu \"Reopen\"",
                 Spin(ConfigDialogLogic::kRecentMin, ConfigDialogLogic::kRecentMax, 1, "MaxRecentMenu"));
    form->addRow(Check("Switch back to pointer after placing obj.", "delphistyle"));
    form->addRow(Check("Visible page boundaries", "pagevisible"));
    form->addRow(Check("Color print", "printcolor"));
    form->addRow(Check("Display hints", "ShowHint"));
    form->addRow(Check("Save desktop", "savedesktop"));
    form->addRow(Check("Save printer settings", "save"));
    form->addRow(Check("XP style", "XP"));
    form->addRow(Check("Display 'Tip of the Day' on startup", "TipOfTheDay"));
    form->addRow(Check("Set default property 'lowest level' in DFD process", "DFDDefaultMinispec"));
    form->addRow(Check("Confirm autolayout", "ConfirmAutoLayout"));
    return Page(form);
}

QWidget* Tf_config::DirectoriesPage() {
    auto* form = new QFormLayout;
    form->addRow("Models directory", EditWithButton("files", Browse::Folder));
    form->addRow("Definition file", EditWithButton("filedef", Browse::OpenExistingFile,
                                                   "Definition files (*.ts2)|*.ts2|All files (*.*)|*.*", "ts2"));
    form->addRow("Script file",
                 EditWithButton("filescript", Browse::SaveFile, "SQL file (*.sql, *.ddl)|*.sql;*.ddl|Any file|*.*",
                                "sql", "Save script as"));
    form->addRow("Gallery file",
                 EditWithButton("filegaller", Browse::OpenFile, "Galery files (*.dg2)|*.dg2|All files (*.*)|*.*"));
    form->addRow(
        "User's \ndefinitions file",
        EditWithButton("filedefsalter", Browse::OpenFile, "User definition files (*.tu2)|*.tu2|All files (*.*)|*.*"));
    form->addRow("HTML file",
                 EditWithButton("filehtml", Browse::OpenFile, "HTML files (*.htm;*.html)|*.htm;*.html|All files|*.*"));
    form->addRow("Directory for RTF", EditWithButton("rtf", Browse::Folder));
    form->addRow("Directory for\nHTML styles", EditWithButton("pathstyles", Browse::Folder));
    form->addRow("XML header", Edit("XmlHeader"));
    form->addRow(Check("Lock models", "LockFiles"));
    form->addRow(Check("Load additional database templates", "alterdeffiles"));
    form->addRow(Check("Run only one instance of Zentaro 2", "OneInstance"));
    form->addRow(Check("Create backup files", "backup"));
    return Page(form);
}

QWidget* Tf_config::TextEditorPage() {
    auto* form = new QFormLayout;
    form->addRow("Editor type", List({"Internal", "External", "Associated"}, "edit"));
    form->addRow("External editor",
                 EditWithButton("extedit", Browse::OpenFile, "Executable files (*.exe)|*.exe|All files (*.*)|*.*"));
    return Page(form);
}

QWidget* Tf_config::SynchronizationPage() {
    auto* group = new QGroupBox("Default values");
    auto* form = new QFormLayout(group);
    form->addRow("Attribute synchronization", List({"Complete", "Partial", "None"}, "synchronAtr"));
    form->addRow("Table name synchronization", Edit("ruletablename"));
    form->addRow("Field name synchronization", Edit("rulecolname"));
    form->addRow("Physical names synchronization\nof dictionary items", Edit("ruledictname"));
    form->addRow("Constraint synchronization\nof primary key", Edit("rulepkconstraintname"));
    auto* defaults = new QPushButton("Default Values");
    defaults->setObjectName("defaultValues");
    connect(defaults, &QPushButton::clicked, this, &Tf_config::DefaultNameRules);
    form->addRow(defaults);
    auto* layout = new QVBoxLayout;
    layout->addWidget(group);
    layout->addStretch();
    return Page(layout);
}

QWidget* Tf_config::IntegrityPage() {
    const QStringList parentActions = {"None", "Restrict", "Cascade", "Set Null", "Set Default"};
    const QStringList childActions = {"None", "Restrict"};
    auto* parent = new QGroupBox("Parent");
    auto* parentForm = new QFormLayout(parent);
    parentForm->addRow("Update", List(parentActions, "parent_update"));
    parentForm->addRow("Delete", List(parentActions, "parent_delete"));
    auto* child = new QGroupBox("Child");
    auto* childForm = new QFormLayout(child);
    childForm->addRow("Insert", List(childActions, "child_insert"));
    childForm->addRow("Update", List(childActions, "child_update"));
    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel("Default values of referential integrity"));
    layout->addWidget(parent);
    layout->addWidget(child);
    layout->addStretch();
    return Page(layout);
}

QWidget* Tf_config::VersionManagerPage() {
    auto* group = new QGroupBox("Saving method inside the version manager");
    auto* groupLayout = new QVBoxLayout(group);
    saveType_ = new QButtonGroup(this);
    const char* captions[] = {"Save into current revision", "Save into a new revision"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(captions[i]);
        button->setObjectName(QString("VCSSAVETYPE%1").arg(i));
        saveType_->addButton(button, i);
        groupLayout->addWidget(button);
    }
    connect(saveType_, &QButtonGroup::idClicked, this, &Tf_config::UpdateAskBeforeSaving);
    auto* layout = new QVBoxLayout;
    layout->addWidget(group);
    layout->addWidget(Check("Ask before saving", "VCSAskSaveType"));
    layout->addStretch();
    return Page(layout);
}

void Tf_config::UpdateAskBeforeSaving() {
    const int saveType = saveType_->checkedId();
    QCheckBox* ask = checks_.at("VCSAskSaveType");
    if (!ConfigDialogLogic::AskBeforeSavingEnabled(saveType)) {
        ask->setChecked(true);
    }
    ask->setEnabled(ConfigDialogLogic::AskBeforeSavingEnabled(saveType));
}

QWidget* Tf_config::HighlightingPage() {
    auto* form = new QFormLayout;
    form->addRow(Check("On", "HighLight"));
    commentColor_ = new ColorPanel(global_, ColorPanel::Shows::Text);
    commentColor_->setObjectName("ColorComment");
    stringColor_ = new ColorPanel(global_, ColorPanel::Shows::Text);
    stringColor_->setObjectName("ColorString");
    form->addRow("Comment color", commentColor_);
    form->addRow("String color", stringColor_);
    return Page(form);
}

QWidget* Tf_config::ScriptingPage() {
    QStringList names;
    for (const std::string& name : languages_.Names()) {
        names << QString::fromStdString(name);
    }
    auto* form = new QFormLayout;
    form->addRow("Default language version", List(names, "defaultlanguage"));
    form->addRow(Check("Execute event \"OnAppStart\"", "StartEventEnabled"));
    return Page(form);
}

QWidget* Tf_config::FontsPage() {
    auto* form = new QFormLayout;
    editorFont_ = new FontPanel(false);
    editorFont_->setObjectName("EditorFont");
    modelFont_ = new FontPanel(true);
    modelFont_->setObjectName("ModelFont");
    globalFont_ = new FontPanel(false);
    globalFont_->setObjectName("GlobalFont");
    form->addRow("Editor font", editorFont_);
    form->addRow("Default diagram font", modelFont_);
    form->addRow("Global font", globalFont_);
    return Page(form);
}

void Tf_config::Fill() {
    values_ = logic_.Fill();
    const GlobalSettings& s = values_.settings;
    for (const auto& [name, member] : CheckSettings()) {
        checks_.at(name)->setChecked(s.*member);
    }
    for (const auto& [name, member] : IntegerSettings()) {
        if (spins_.count(name) != 0) {
            spins_.at(name)->setValue(s.*member);
        } else {
            QComboBox* list = lists_.at(name);
            list->setCurrentIndex(s.*member >= 0 && s.*member < list->count() ? s.*member : -1);
        }
    }
    for (const auto& [name, setting] : TextSettings()) {
        edits_.at(name)->setText(setting.modelText ? ToQString(s.*setting.member) : FromUtf8(s.*setting.member));
    }
    lists_.at("parent_update")->setCurrentIndex(values_.parentUpdate);
    lists_.at("parent_delete")->setCurrentIndex(values_.parentDelete);
    lists_.at("child_insert")->setCurrentIndex(values_.childInsert);
    lists_.at("child_update")->setCurrentIndex(values_.childUpdate);
    lists_.at("defaultlanguage")->setCurrentIndex(values_.language);
    if (QAbstractButton* saveType = saveType_->button(s.VCSSAVETYPE)) {
        saveType->setChecked(true);
    }
    UpdateAskBeforeSaving();
    desktopColor_->SetColor(s.defaultcolor);
    commentColor_->SetColor(s.ColorComment);
    stringColor_->SetColor(s.ColorString);
    editorFont_->SetPanelFont(EditorFont(s.EditorFontName, s.EditorFontSize, s.EditorFontBold, s.EditorFontItalic));
    modelFont_->SetPanelFont(ToUiFont(s.ModelFont));
    globalFont_->SetPanelFont(ToUiFont(s.GlobalFont));
}

void Tf_config::Store() {
    GlobalSettings& s = values_.settings;
    for (const auto& [name, member] : CheckSettings()) {
        s.*member = checks_.at(name)->isChecked();
    }
    for (const auto& [name, member] : IntegerSettings()) {
        s.*member = spins_.count(name) != 0 ? spins_.at(name)->value() : lists_.at(name)->currentIndex();
    }
    for (const auto& [name, setting] : TextSettings()) {
        const QString text = edits_.at(name)->text();
        s.*setting.member = setting.modelText ? FromQString(text) : text.toStdString();
    }
    values_.parentUpdate = lists_.at("parent_update")->currentIndex();
    values_.parentDelete = lists_.at("parent_delete")->currentIndex();
    values_.childInsert = lists_.at("child_insert")->currentIndex();
    values_.childUpdate = lists_.at("child_update")->currentIndex();
    values_.language = lists_.at("defaultlanguage")->currentIndex();
    s.VCSSAVETYPE = saveType_->checkedId();
    s.defaultcolor = desktopColor_->Color();
    s.ColorComment = commentColor_->Color();
    s.ColorString = stringColor_->Color();
    const QFont& editor = editorFont_->PanelFont();
    s.EditorFontName = FromQString(editor.family());
    s.EditorFontSize = editor.pointSize();
    s.EditorFontBold = editor.bold();
    s.EditorFontItalic = editor.italic();
    s.ModelFont = FromUiFont(modelFont_->PanelFont(), s.ModelFont.charset);
    s.GlobalFont = FromUiFont(globalFont_->PanelFont(), s.GlobalFont.charset);
    logic_.Store(values_);
}

void Tf_config::DefaultNameRules() {
    ConfigDialogLogic::SetDefaultNameRules(values_);
    for (const char* rule : {"ruletablename", "rulecolname", "ruledictname"}) {
        const TextSetting& setting = TextSettings().at(rule);
        edits_.at(rule)->setText(ToQString(values_.settings.*setting.member));
    }
}

Tf_ExportsOnlyConfig::Tf_ExportsOnlyConfig(TGlobal& global, QWidget* owner)
    : TForm_predek(global.Settings, owner),
      global_(global),
      saveAlterTemplates_(new QCheckBox("Save alternative templates", this)),
      loadAlterTemplates_(new QCheckBox("Load alternative templates", this)) {
    setWindowTitle("Experts only");
    saveAlterTemplates_->setObjectName("SaveAlterTemplates");
    loadAlterTemplates_->setObjectName("alterdeffiles");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(saveAlterTemplates_);
    layout->addWidget(loadAlterTemplates_);
    layout->addWidget(buttons);
    Fill();
    setFixedSize(sizeHint());
    CenterOnScreen();
}

void Tf_ExportsOnlyConfig::Fill() {
    const ExpertValues values = FillExpertValues(global_);
    saveAlterTemplates_->setChecked(values.saveAlterTemplates);
    loadAlterTemplates_->setChecked(values.alterDefFiles);
}

void Tf_ExportsOnlyConfig::Store() {
    StoreExpertValues(global_, {saveAlterTemplates_->isChecked(), loadAlterTemplates_->isChecked()});
}

}  // namespace zentaro
