/*
 * Fills the import dialog and carries a file from loading to import. Load reads an exchange file
 * into file_, BuildTree turns its objects into check boxes, and each tick is written straight back
 * into the object it stands for. ReadSettings gathers the combo boxes into one settings object,
 * which the importer receives both for marking duplicates and for the import itself. Tree items
 * hold raw pointers into file_, so each change of file_ has to be followed by BuildTree and then
 * SetLoaded, before an event loop can run. BulkImport takes another route: it works from a folder
 * and a list of names and ignores the loaded file.
 */
#include "generator/ui/Tf_sablony_import.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <exception>

#include "generator/ui/TemplatePropertiesForm.h"
#include "model/common/DisplayTables.h"
#include "model/common/Services.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"

namespace zentaro {

namespace {

// Column 0 of a tree item keeps the pointer to its template or editor under this role; group and
// database nodes have no such data.
constexpr int kObjectRole = Qt::UserRole;

// The text is what the user sees and the value travels as item data, so the order of the choices
// does not matter to ChoiceOf. If no choice carries the initial value, the box stays on its first
// row, which Qt selects when an item enters an empty box.
QComboBox* ChoiceBox(const std::vector<ImportChoice>& choices, uint8_t initial) {
    auto* box = new QComboBox;
    for (const ImportChoice& choice : choices) {
        box->addItem(QString::fromStdString(choice.text), choice.value);
        if (choice.value == initial) {
            box->setCurrentIndex(box->count() - 1);
        }
    }
    return box;
}

// Reads the value stored by ChoiceBox, not the row number. A box without a current row gives an
// invalid variant and so 0.
uint8_t ChoiceOf(const QComboBox* box) {
    return static_cast<uint8_t>(box->currentData().toInt());
}

// Returns null for nodes that were given no object, because an unset role yields an invalid
// variant; callers use that to pass over group nodes.
TBase* ObjectOf(const QTreeWidgetItem* item) {
    return static_cast<TBase*>(item->data(0, kObjectRole).value<void*>());
}

}  // namespace

// Runs modally and returns the pick as an ImportPlace. Anything but OK, such as Esc or closing the
// window, counts as Nothing.
ImportPlace AskWhereToImport(QWidget* owner, const std::string& fileDatabase, const std::string& modelDatabase) {
    QDialog dialog(owner);
    dialog.setWindowTitle("Where to import");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(TemplateText("Templates were designed for database " + fileDatabase +
                                              ", \r\nbut the current model is for database " + modelDatabase)));
    auto* group = new QGroupBox("Selection");
    auto* choices = new QVBoxLayout(group);
    // The group makes the radio buttons addressable by id; the buttons themselves belong to the
    // dialog through the layout.
    QButtonGroup buttons;
    const QString texts[] = {TemplateText("Import into " + fileDatabase), TemplateText("Import into " + modelDatabase),
                             "Don't import templates"};
    // The loop index becomes the button id and is cast to ImportPlace at the end, so the texts
    // must stay in the order of its enumerators. The first button starts checked, which means
    // checkedId never returns -1 here.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(texts[i]);
        radio->setChecked(i == 0);
        buttons.addButton(radio, i);
        choices->addWidget(radio);
    }
    layout->addWidget(group);
    auto* box = new QDialogButtonBox;
    box->addButton("&OK", QDialogButtonBox::AcceptRole);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(box);
    if (dialog.exec() != QDialog::Accepted) {
        return ImportPlace::Nothing;
    }
    return static_cast<ImportPlace>(buttons.checkedId());
}

// importer_ is constructed from services_, so services_ has to stay declared before it in the
// header. The service that asks for the import place calls whereToImport_ through this at the time
// of the question, which lets SetWhereToImport replace it after construction. The boxes for levels
// and editor owners are missing from the initializer list because their choices depend on the
// expert setting and are made in the body.
Tf_sablony_import::Tf_sablony_import(TGlobal& program, TProjekt& model, UserEditorCopies& copies, UiPrompt& prompt,
                                     std::function<void(const std::string&)> runStartScript, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      model_(model),
      prompt_(prompt),
      services_{prompt, program.Settings,
                [this](const std::string& file, const std::string& here) { return whereToImport_(file, here); },
                [&program] { program.SaveSettings(false); }, std::move(runStartScript)},
      importer_(program.Definitions(), model, copies, services_),
      pages_(new QTabWidget),
      tree_(new QTreeWidget),
      run_(new QToolButton),
      equalNames_(new QComboBox),
      packageName_(new QLineEdit),
      version_(new QLineEdit),
      author_(new QLineEdit),
      company_(new QLineEdit),
      notes_(new QPlainTextEdit),
      folder_(new QLineEdit),
      fileList_(new QPlainTextEdit),
      systemPackage_(new QCheckBox("Import as system package")) {
    setWindowTitle("Templates and variables import");
    setSizeGripEnabled(true);
    const bool expert = program.Settings.ExpertsOnly;

    tree_->setColumnCount(2);
    tree_->setHeaderLabels({"", "Category"});
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    pages_->addTab(tree_, "Selection");

    auto* settingsPage = new QWidget;
    auto* form = new QFormLayout(settingsPage);
    equalNames_->addItems({"Add", "Replace"});
    form->addRow("At equal names", equalNames_);
    const std::vector<ImportChoice> levels = ImportLevelChoices(expert);
    // Each box starts on the level its group is named after, provided the list offers it, so an
    // untouched dialog proposes to keep the kind: model templates start at kModel, for example.
    modelTemplates_ = ChoiceBox(levels, TTemplate::kModel);
    userDatabaseTemplates_ = ChoiceBox(levels, TTemplate::kUserDatabase);
    userSystemTemplates_ = ChoiceBox(levels, TTemplate::kUserSystem);
    databaseTemplates_ = ChoiceBox(levels, TTemplate::kDatabase);
    systemTemplates_ = ChoiceBox(levels, TTemplate::kSystem);
    form->addRow("Model Templates", modelTemplates_);
    form->addRow("User-defined Database Templates", userDatabaseTemplates_);
    form->addRow("User-defined System Templates", userSystemTemplates_);
    if (expert) {
        form->addRow("Database templates", databaseTemplates_);
        form->addRow("System templates", systemTemplates_);
    } else {
        // Both boxes must exist without expert mode too, since SetLoaded and ReadSettings use them
        // unconditionally. Here they only get an owner and stay out of sight.
        databaseTemplates_->setParent(settingsPage);
        systemTemplates_->setParent(settingsPage);
        databaseTemplates_->hide();
        systemTemplates_->hide();
    }
    auto* editors = new QGroupBox("Editor of variables");
    auto* editorForm = new QFormLayout(editors);
    const std::vector<ImportChoice> owners = ImportEditorChoices(expert);
    userDatabaseEditors_ = ChoiceBox(owners, TUserEdit::kFromUserDefinition);
    modelEditors_ = ChoiceBox(owners, TUserEdit::kFromModel);
    editorForm->addRow("User-defined database editors", userDatabaseEditors_);
    editorForm->addRow("Model editors", modelEditors_);
    form->addRow(editors);
    // Offered by the layout, never used by an import.
    auto* allToDatabase = new QCheckBox("Import all templates and editors into database:");
    auto* databases = new QComboBox;
    for (int i = 0; i < program.Definitions().TypeSets.Count(); ++i) {
        databases->addItem(TemplateText(program.Definitions().TypeSets.TListCleared::GetItem(i)->NAME));
    }
    allToDatabase->setEnabled(false);
    databases->setEnabled(false);
    form->addRow(allToDatabase, databases);
    pages_->addTab(settingsPage, "Settings");

    auto* packagePage = new QWidget;
    auto* packageForm = new QFormLayout(packagePage);
    packageForm->addRow("Package name", packageName_);
    packageForm->addRow("Version", version_);
    packageForm->addRow("Author", author_);
    packageForm->addRow("Company", company_);
    // The fields describe the loaded package and are filled by BuildTree; the user can select and
    // copy the text but not change it.
    for (QLineEdit* field : {packageName_, version_, author_, company_}) {
        field->setReadOnly(true);
    }
    pages_->addTab(packagePage, "Package");
    notes_->setReadOnly(true);
    pages_->addTab(notes_, "Notes");

    // Only experts get the page for bulk import. Without it the system package box keeps its
    // initial unchecked state, so ReadSettings reports false for it.
    if (expert) {
        auto* expertPage = new QWidget;
        auto* expertLayout = new QVBoxLayout(expertPage);
        auto* folderRow = new QHBoxLayout;
        folderRow->addWidget(new QLabel("Folder"));
        folderRow->addWidget(folder_);
        auto* chooseFolder = new QToolButton;
        chooseFolder->setText("...");
        connect(chooseFolder, &QToolButton::clicked, this, &Tf_sablony_import::ChooseFolder);
        folderRow->addWidget(chooseFolder);
        expertLayout->addLayout(folderRow);
        expertLayout->addWidget(fileList_);
        expertLayout->addWidget(systemPackage_);
        auto* bulk = new QPushButton("Import");
        connect(bulk, &QPushButton::clicked, this, &Tf_sablony_import::BulkImport);
        expertLayout->addWidget(bulk);
        pages_->addTab(expertPage, "Experts only");
    }

    auto* tools = new QHBoxLayout;
    auto* load = new QToolButton;
    load->setIcon(ThemeIcon("document-open", "open"));
    load->setToolTip("Open");
    connect(load, &QToolButton::clicked, this, &Tf_sablony_import::ChooseFile);
    run_->setIcon(ThemeIcon("system-run", "generate"));
    run_->setText("Import");
    run_->setToolTip("Import");
    run_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(run_, &QToolButton::clicked, this, &Tf_sablony_import::RunImport);
    tools->addWidget(load);
    tools->addWidget(run_);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(pages_);

    // MarkDuplicates receives these settings, so a change here calls for new marks. The
    // connections come after the boxes are filled and preset, which keeps the setup above from
    // triggering them.
    for (QComboBox* box :
         {userSystemTemplates_, userDatabaseTemplates_, modelTemplates_, userDatabaseEditors_, modelEditors_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &Tf_sablony_import::ShowDuplicates);
    }
    connect(systemPackage_, &QCheckBox::toggled, this, &Tf_sablony_import::ShowDuplicates);
    // Copies a tick into the object behind the item, which is how the selection reaches the
    // importer. The signal also reports other item changes, so column 1 and nodes without an
    // object are passed over. Code that fills or decorates the tree blocks the signal.
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (TBase* object = ObjectOf(item); object != nullptr && column == 0) {
            const bool ticked = item->checkState(0) == Qt::Checked;
            if (auto* t = dynamic_cast<TTemplate*>(object)) {
                t->Selected = ticked;
            } else if (auto* e = dynamic_cast<TUserEdit*>(object)) {
                e->Selected = ticked;
            }
        }
    });
    // Needs all the boxes to exist, and puts them in the state for no loaded file.
    SetLoaded(false);
    resize(620, 520);
}

Tf_sablony_import::~Tf_sablony_import() = default;

// Takes effect at the next question without touching the importer. The function must not be empty,
// as calling an empty std::function throws.
void Tf_sablony_import::SetWhereToImport(std::function<ImportPlace(const std::string&, const std::string&)> ask) {
    whereToImport_ = std::move(ask);
}

// A file that cannot be read also discards the one loaded before, so the dialog never shows an old
// tree after a failed load. True means the file was read, even if working out the database warning
// failed afterwards.
bool Tf_sablony_import::Load(const std::filesystem::path& file) {
    try {
        file_ = ReadExchangeFile(file, program_.Settings.ExpertsOnly, &model_);
    } catch (const std::exception& error) {
        // Emptied before BuildTree, which then only clears the tree and fields.
        file_.reset();
        BuildTree();
        SetLoaded(false);
        prompt_.ShowError(error.what());
        return false;
    }
    // Assigning file_ has destroyed the objects the old items pointed to, so the tree is rebuilt
    // before a message box below can let the user click in it.
    BuildTree();
    // BuildTree clears the notes, so the text can only be set after it. Unlike the package fields,
    // it is shown for files that are not packages as well.
    notes_->setPlainText(TemplateText(file_->description));
    SetLoaded(true);
    if (!file_->loadNote.empty()) {
        prompt_.Ask(file_->loadNote, PromptIcon::Warning, PromptButtons::Ok);
    }
    // Kept apart from the reading above: an error here is shown, but the file stays loaded and can
    // still be imported.
    try {
        if (const std::string warning = importer_.DatabaseWarning(*file_); !warning.empty()) {
            prompt_.Ask(warning, PromptIcon::Warning, PromptButtons::Ok);
        }
    } catch (const std::exception& error) {
        prompt_.ShowError(error.what());
    }
    ShowDuplicates();
    return true;
}

// Rebuilds everything shown about the file from file_; without a file it leaves the tree and
// fields empty. Signals are blocked so that setting the check marks does not run the handler that
// writes ticks back.
void Tf_sablony_import::BuildTree() {
    QSignalBlocker block(tree_);
    tree_->clear();
    packageName_->clear();
    version_->clear();
    author_->clear();
    company_->clear();
    notes_->clear();
    if (!file_) {
        return;
    }
    const bool expert = program_.Settings.ExpertsOnly;
    const DefinitionStore& definitions = program_.Definitions();
    const auto addTemplates = [](QTreeWidgetItem* parent, const ExchangeFile::Templates& list) {
        for (const auto& t : list) {
            // The parent node takes ownership of the item, while the template remains owned by
            // file_. The category name is passed with its size, so it need not end in a null
            // character.
            auto* item = new QTreeWidgetItem(
                parent, {TemplateText(t->NAME), QString::fromUtf8(TemplateCategoryName(t->CATEGORY).data(),
                                                                  TemplateCategoryName(t->CATEGORY).size())});
            item->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(t.get())));
            // Set for the unticked case too, because Qt draws a check box only on items that have
            // a check state.
            item->setCheckState(0, t->Selected ? Qt::Checked : Qt::Unchecked);
        }
    };
    const auto addEditors = [](QTreeWidgetItem* parent, const ExchangeFile::Editors& list) {
        for (const auto& e : list) {
            auto* item = new QTreeWidgetItem(parent, {TemplateText(e->NAME)});
            item->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(e.get())));
            item->setCheckState(0, e->Selected ? Qt::Checked : Qt::Unchecked);
        }
    };
    // System sets are looked up among the program's own type sets and user sets among the custom
    // ones, by the database id from the file. The result is null when the program knows no such
    // database.
    const auto definitionName = [&definitions](const TemplateSet& set, bool system) -> const std::string* {
        const TBase* definition = system ? static_cast<const TBase*>(definitions.TypeSets.FindById(set.databaseId))
                                         : definitions.CustomTypeSets.FindTypeSet(set.databaseId);
        return definition != nullptr ? &definition->NAME : nullptr;
    };
    // Template sets and editor sets share one vector, so it is walked once per kind and the other
    // kind is skipped. A user set of kind kEditors, for instance, is passed over under the
    // templates and appears under "Database editors". Sets of databases unknown to the program get
    // no node at all.
    const auto addSets = [&](QTreeWidgetItem* parent, std::vector<TemplateSet>& sets, bool system,
                             TemplateSet::Kind kind) {
        for (TemplateSet& set : sets) {
            const std::string* name = definitionName(set, system);
            if (set.kind != kind || name == nullptr) {
                continue;
            }
            auto* node = new QTreeWidgetItem(parent, {TemplateText(*name)});
            addTemplates(node, set.templates);
            addEditors(node, set.editors);
        }
    };

    auto* templates = new QTreeWidgetItem(tree_, {"Templates"});
    // System templates and editors are listed for experts only; the objects stay in file_ either
    // way, with whatever selection they were loaded with.
    if (expert) {
        addSets(new QTreeWidgetItem(templates, {"Database templates"}), file_->systemSets, true,
                TemplateSet::kTemplates);
    }
    addSets(new QTreeWidgetItem(templates, {"User-defined database templates"}), file_->userSets, false,
            TemplateSet::kTemplates);
    if (expert) {
        addTemplates(new QTreeWidgetItem(templates, {"System templates"}), file_->systemTemplates);
    }
    addTemplates(new QTreeWidgetItem(templates, {"User-defined system templates"}), file_->userSystemTemplates);
    // A file in the older layout gets no model nodes, here or under the editors.
    if (!file_->olderLayout) {
        addTemplates(new QTreeWidgetItem(templates, {"Model templates"}), file_->modelTemplates);
    }
    auto* editors = new QTreeWidgetItem(tree_, {"Editors"});
    if (expert) {
        addSets(new QTreeWidgetItem(editors, {"Database system editors"}), file_->systemSets, true,
                TemplateSet::kEditors);
    }
    addSets(new QTreeWidgetItem(editors, {"Database editors"}), file_->userSets, false, TemplateSet::kEditors);
    if (!file_->olderLayout) {
        addEditors(new QTreeWidgetItem(editors, {"Model editors"}), file_->modelEditors);
    }
    tree_->expandAll();

    if (file_->isPackage) {
        packageName_->setText(TemplateText(file_->packageName));
        version_->setText(TemplateText(file_->version));
        author_->setText(TemplateText(file_->author));
        company_->setText(TemplateText(file_->company));
    }
    // For a file that is no package the fields were cleared above and are now disabled too.
    for (QLineEdit* field : {packageName_, version_, author_, company_}) {
        field->setEnabled(file_->isPackage);
    }
}

// Compares by identity: the importer returns the objects it marked, and an item is flagged when
// its own pointer is among them. Does nothing until a file is loaded, so the boxes may call it at
// any time.
void Tf_sablony_import::ShowDuplicates() {
    if (!file_) {
        return;
    }
    const auto marked = importer_.MarkDuplicates(*file_, ReadSettings());
    // Changing an icon or tooltip emits itemChanged as well, which would run the tick handler for
    // every node.
    QSignalBlocker block(tree_);
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
        const TBase* object = ObjectOf(*it);
        // Unmarked items get an empty icon and tooltip, so marks from earlier settings disappear.
        const bool duplicate = object != nullptr && marked.count(object) > 0;
        (*it)->setIcon(0, duplicate ? ThemeIcon("dialog-warning", "warning") : QIcon());
        (*it)->setToolTip(0, duplicate ? "Exists already" : QString());
    }
}

// The file decides which controls make sense, and a null pointer stands for none. Asking for the
// loaded state while file_ is empty is treated as not loaded.
void Tf_sablony_import::SetLoaded(bool loaded) {
    const ImportControls controls = ImportControlsFor(loaded && file_ ? &*file_ : nullptr);
    run_->setEnabled(controls.run);
    equalNames_->setEnabled(controls.equalNames);
    modelTemplates_->setEnabled(controls.modelTemplates);
    userDatabaseTemplates_->setEnabled(controls.userDatabaseTemplates);
    userSystemTemplates_->setEnabled(controls.userSystemTemplates);
    databaseTemplates_->setEnabled(controls.databaseTemplates);
    systemTemplates_->setEnabled(controls.systemTemplates);
    userDatabaseEditors_->setEnabled(controls.userDatabaseEditors);
    modelEditors_->setEnabled(controls.modelEditors);
}

// Reads hidden and disabled boxes as well, so they contribute their preset values.
ImportSettings Tf_sablony_import::ReadSettings() const {
    ImportSettings s;
    // Row 1 is "Replace" in the order the constructor adds the items; anything else means Add.
    s.equalNames = equalNames_->currentIndex() == 1 ? EqualNames::Replace : EqualNames::Add;
    s.modelTemplates = ChoiceOf(modelTemplates_);
    s.userDatabaseTemplates = ChoiceOf(userDatabaseTemplates_);
    s.userSystemTemplates = ChoiceOf(userSystemTemplates_);
    s.databaseTemplates = ChoiceOf(databaseTemplates_);
    s.systemTemplates = ChoiceOf(systemTemplates_);
    s.userDatabaseEditors = ChoiceOf(userDatabaseEditors_);
    s.modelEditors = ChoiceOf(modelEditors_);
    s.systemPackage = systemPackage_->isChecked();
    return s;
}

// Imports the ticked objects and, on success, empties the dialog so the same file is not imported
// twice by a second click.
void Tf_sablony_import::RunImport() {
    if (!file_) {
        return;
    }
    ImportReport report;
    try {
        report = importer_.RunImport(*file_, ReadSettings(), false);
    } catch (const std::exception& error) {
        // After an exception the file, tree and ticks stay as they are, so the user can change the
        // settings and try again.
        prompt_.ShowError(error.what());
        return;
    }
    // Once set it stays set: a later run that imports nothing must not hide an earlier success
    // from Imported.
    imported_ = imported_ || report.imported;
    // A package that was not imported is unloaded like an imported file. A plain file that
    // imported nothing stays loaded, and the method ends without a message.
    const bool refusedPackage = file_->isPackage && !report.imported;
    if (report.imported || refusedPackage) {
        file_.reset();
        BuildTree();
        SetLoaded(false);
    }
    if (!report.imported) {
        return;
    }
    // With one rejected part "A" the text ends in a blank line, "Not imported:" and "A", and the
    // icon turns to a warning. The report holds its own strings, so it outlives the file dropped
    // above.
    std::string message = kImportedMessage;
    if (!report.notImported.empty()) {
        message += "\r\n\r\nNot imported:";
        for (const std::string& part : report.notImported) {
            message += "\r\n" + part;
        }
    }
    prompt_.Ask(message, report.notImported.empty() ? PromptIcon::Information : PromptIcon::Warning, PromptButtons::Ok);
}

void Tf_sablony_import::ChooseFile() {
    const QString file =
        QFileDialog::getOpenFileName(this, "Open", QString(), "Exported templates (*.te2);;All files (*.*)");
    // A cancelled dialog returns an empty name and leaves the loaded file alone.
    if (!file.isEmpty()) {
        Load(file.toStdString());
    }
}

void Tf_sablony_import::ChooseFolder() {
    // A typed folder that does not exist is not passed on; Qt then chooses the starting place.
    const QString start = QDir(folder_->text()).exists() ? folder_->text() : QString();
    const QString folder = QFileDialog::getExistingDirectory(this, "Folder", start);
    if (!folder.isEmpty()) {
        folder_->setText(folder);
    }
}

// Takes the names from the list, one per line, together with the folder and the current settings.
// A loaded single file is dropped whatever the outcome.
void Tf_sablony_import::BulkImport() {
    const std::string text =
        importer_.BulkImport(folder_->text().toStdString(), SplitLines(ModelText(fileList_->toPlainText())),
                             ReadSettings(), program_.Settings.ExpertsOnly);
    file_.reset();
    BuildTree();
    SetLoaded(false);
    // An empty result text is taken as nothing imported: no message, and imported_ keeps its
    // value.
    if (!text.empty()) {
        imported_ = true;
        prompt_.Ask(text, PromptIcon::Information, PromptButtons::Ok);
    }
}

}  // namespace zentaro
