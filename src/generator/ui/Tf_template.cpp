/*
 * Shows the script generation dialog and acts as the host that the generation job reports to. The
 * job's choices are the one source of state: widget handlers write into them, and ShowChoices and
 * ShowEntities copy them back to the widgets with showing_ raised, so that guarded handlers stay
 * quiet. Generate runs on the window's own thread, and Breathe lets window events through now and
 * then so that Stop can work. For that time SetRunning disables the buttons that would interfere,
 * and closing is refused. Output lines collect in log_, which has to be flushed before anything
 * else is shown that must come after them.
 */
#include "generator/ui/Tf_template.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "diagram/qt/window/SaveFileDialog.h"
#include "generator/job/ScriptText.h"
#include "model/common/Cp1250.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/forms/FormPlacement.h"
#include "shell/texteditor/TextEditorEntry.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

namespace {

// Texts of the model and generator are in code page 1250, while Qt needs Unicode. The file name
// field converts the other way when the user types.
QString Ui(const std::string& text) {
    return QString::fromStdString(cp1250::ToUtf8(text));
}

// The least time in milliseconds between two rounds of window events during a run.
constexpr int kBreathMs = 50;
// A macro call costs less than a reading of the clock: Breathe reads it at every so many calls.
constexpr int kCallsPerClockReading = 16;
constexpr int32_t kScriptGenerationHelpContext = 1240;

}  // namespace

// The button is created without a parent and gets one from the layout it is put in. With this as
// the context object the action is disconnected when the dialog goes.
QToolButton* Tf_template::SelectionButton(const char* text, const char* hint, const std::function<void()>& action) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setToolTip(hint);
    connect(button, &QToolButton::clicked, this, action);
    return button;
}

// The order matters: job_ must exist before the pages, because building them asks it whether
// scripts can be checked. The pages must exist before ShowChoices, which touches their widgets.
Tf_template::Tf_template(TGlobal& program, QWidget* owner, TProjekt& model, UiPrompt& prompt,
                         const ScriptGenerationSetup& setup)
    : TForm_predek(program.Settings, owner), program_(program), prompt_(prompt), model_(model) {
    setWindowTitle("Script Generating");
    ScriptJobServices services;
    services.chooseFile = [this](const std::filesystem::path& start) { return AskFile(start); };
    services.verify = setup.verify;
    services.showLines = [this](const StringList& lines) { ShowTextModal(program_, this, lines); };
    services.runningChanged = [this](bool running) { SetRunning(running); };
    // The dialog passes itself as host, so the job calls back into it while running.
    job_ = std::make_unique<ScriptGenerationJob>(model, static_cast<GeneratorHost&>(*this), std::move(services));
    job_->Generator().SetScripting(setup.scripting);

    SetHelpContext(kScriptGenerationHelpContext);
    auto* tabs = new QTabWidget;
    pages_ = tabs;
    tabs->addTab(BuildWhatPage(), "What to generate");
    // Has to follow BuildWhatPage, which creates the three check boxes that this page places.
    tabs->addTab(BuildHowPage(), "How to generate");
    userFields_ = new QScrollArea(this);
    userFields_->setWidgetResizable(true);
    // Brings the model's variables up to date before controls are built from them.
    model.UpdateUserVariables();
    userFieldEditor_ = std::make_unique<TUVEdit>(*userFields_, 1, model);
    userFieldEditor_->BuildControls(model.VARIABLES);
    // The page holds the model's user-defined fields; a model without any has no such page.
    if (!userFieldEditor_->Controls().empty()) {
        tabs->addTab(userFields_, "Advanced");
    } else {
        // The area is already a child of the dialog but in no layout, so it would otherwise appear
        // on top of the other widgets.
        userFields_->hide();
    }
    tabs->addTab(BuildEntityPage(), "Entity list");

    memo_ = new QPlainTextEdit;
    memo_->setReadOnly(true);
    log_ = std::make_unique<LogBatch>(*memo_);
    elapsed_ = new QLabel;
    progress_ = new QLabel;
    // Neither the time nor a long table name may widen the dialog when they appear.
    elapsed_->setMinimumWidth(elapsed_->fontMetrics().horizontalAdvance("0000.00 s"));
    for (QLabel* label : {elapsed_, progress_}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    generate_ = new QPushButton("&Generate");
    view_ = new QPushButton("&View");
    exit_ = new QPushButton("&Exit");
    stop_ = new QPushButton("&Stop");
    default_ = new QPushButton("Default");
    default_->setToolTip("Store these choices in the model: the dialog starts with them next time");
    help_ = new QPushButton("&Help");
    stop_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(elapsed_);
    buttons->addWidget(progress_, 1);
    for (QPushButton* b : {generate_, view_, stop_, default_, exit_, help_}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(memo_, 1);
    layout->addLayout(buttons);
    generate_->setDefault(true);

    connect(generate_, &QPushButton::clicked, this, &Tf_template::Generate);
    // During a run this click is delivered from inside Breathe.
    connect(stop_, &QPushButton::clicked, this, [this] { job_->Stop(); });
    connect(exit_, &QPushButton::clicked, this, &Tf_template::reject);
    connect(default_, &QPushButton::clicked, this, &Tf_template::SaveAsDefault);
    connect(help_, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(view_, &QPushButton::clicked, this, [this] {
        const std::filesystem::path file = ScriptPath(model_, job_->Choices().FileName);
        // Without a path there is nothing to open, and the click has no effect.
        if (!file.empty()) {
            OpenFileInEditor(program_, QString::fromStdString(file.string()));
        }
    });
    ShowChoices();
    // Restored last, once the layout is complete; the destructor saves under the same name.
    FormPlacement(program_.UserSettings(), "Tf_template").Restore(*this);
}

Tf_template::~Tf_template() {
    FormPlacement(program_.UserSettings(), "Tf_template").Save(*this);
}

// Creates a check box for each generation option, including those that do not belong in the
// options group; they stay in boxes_ for BuildHowPage to place.
QWidget* Tf_template::BuildWhatPage() {
    auto* page = new QWidget;
    optionsGroup_ = new QGroupBox("&Options");
    auto* grid = new QGridLayout(optionsGroup_);
    int cell = 0;
    for (int i = 0; i < kGenerationBoxCount; ++i) {
        const auto box = static_cast<GenerationBox>(i);
        auto* check = new QCheckBox(Ui(GenerationChoices::Caption(box)));
        boxes_[static_cast<size_t>(i)] = check;
        connect(check, &QCheckBox::toggled, this, [this, box](bool on) {
            // ShowChoices sets the boxes too, and its changes must not be taken for clicks by the
            // user.
            if (!showing_) {
                job_->Choices().SetOption(box, on);
            }
        });
        if (GenerationChoices::InOptionsGroup(box)) {
            // Fills the grid column by column with nine rows each: cell 8 lands in row 8 of column
            // 0, cell 9 in row 0 of column 1. Row 9 is therefore free for the name case and
            // selection buttons below.
            grid->addWidget(check, cell % 9, cell / 9);
            ++cell;
        }
    }
    nameCase_ = new QComboBox;
    nameCase_->addItems({"Preserve Characters", "Upper Characters", "Lower Characters"});
    // The row number is the stored value, so the items must keep their order. Connecting after
    // addItems matters: the first item added changes the current index, which would overwrite the
    // stored choice with 0.
    connect(nameCase_, &QComboBox::currentIndexChanged, this, [this](int index) { job_->Choices().NameCase = index; });
    // The three selection buttons change the choices and then redraw from them, so that ticks and
    // enabled states both follow.
    auto* selectAll = SelectionButton("A", "Select all (tick every line)", [this] {
        job_->Choices().SelectAll();
        ShowChoices();
    });
    auto* selectNone = SelectionButton("D", "Deselect all (untick every line)", [this] {
        job_->Choices().SelectNone();
        ShowChoices();
    });
    auto* invert = SelectionButton("I", "Invert selection (swap every tick)", [this] {
        job_->Choices().InvertOptions();
        ShowChoices();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(nameCase_);
    row->addStretch();
    row->addWidget(selectAll);
    row->addWidget(selectNone);
    row->addWidget(invert);
    grid->addLayout(row, 9, 0, 1, 3);

    checkScript_ = new QCheckBox("Check Script");
    checkScript_->setEnabled(job_->CanCheckScript());
    connect(checkScript_, &QCheckBox::toggled, this, [this](bool on) { job_->Choices().CheckScript = on; });
    file_ = new QLineEdit;
    // textEdited reports typing only and not setText, so showing a name never writes it back.
    connect(file_, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool lossy = false;
        job_->Choices().FileName = cp1250::FromUtf8(text.toStdString(), &lossy);
    });
    fileButton_ = new QToolButton;
    fileButton_->setText("...");
    connect(fileButton_, &QToolButton::clicked, this, &Tf_template::ChooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("File"));
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(fileButton_);
    fileRow->addWidget(checkScript_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(optionsGroup_);
    layout->addLayout(fileRow);
    return page;
}

// Combo indexes are fixed by position: 0 to 3 are the parent's update actions, 4 to 7 its delete
// actions, 8 the child's insert and 9 its update. Cascade on delete is i = 1, so combo 5, in grid
// row 2 and column 2.
QWidget* Tf_template::BuildHowPage() {
    auto* page = new QWidget;
    auto combo = [this](int index) {
        auto* c = new QComboBox;
        c->addItems({"Declarative", "Trigger"});
        c->setAccessibleName(Ui(GenerationChoices::ComboName(index)));
        combos_[static_cast<size_t>(index)] = c;
        // Connected after the items are added, since showing_ is not raised while the page is
        // built and the first index change would otherwise reach the choices.
        connect(c, &QComboBox::currentIndexChanged, this, [this, index](int item) {
            if (!showing_) {
                job_->Choices().SetDeclarative(index, item == 0);
            }
        });
        return c;
    };
    auto* parent = new QGroupBox("Parent");
    auto* parentGrid = new QGridLayout(parent);
    const char* actions[] = {"Restrict", "Cascade", "Set NULL", "Set default"};
    parentGrid->addWidget(new QLabel("Update"), 0, 1);
    parentGrid->addWidget(new QLabel("Delete"), 0, 2);
    for (int i = 0; i < 4; ++i) {
        parentGrid->addWidget(new QLabel(actions[i]), i + 1, 0);
        parentGrid->addWidget(combo(i), i + 1, 1);
        parentGrid->addWidget(combo(i + 4), i + 1, 2);
    }
    auto* child = new QGroupBox("Child");
    auto* childGrid = new QGridLayout(child);
    childGrid->addWidget(new QLabel("Insert"), 0, 1);
    childGrid->addWidget(new QLabel("Update"), 0, 2);
    childGrid->addWidget(new QLabel("Restrict"), 1, 0);
    childGrid->addWidget(combo(8), 1, 1);
    childGrid->addWidget(combo(9), 1, 2);
    auto* names = new QGroupBox;
    auto* namesLayout = new QVBoxLayout(names);
    for (const GenerationBox box :
         {GenerationBox::FkConstraintNames, GenerationBox::PkConstraintNames, GenerationBox::DictAsDomain}) {
        // Looks up boxes made by BuildWhatPage; adding them here gives them their place in the
        // window.
        namesLayout->addWidget(boxes_[static_cast<size_t>(box)]);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(parent);
    layout->addWidget(child);
    layout->addWidget(names);
    layout->addStretch();
    return page;
}

QWidget* Tf_template::BuildEntityPage() {
    auto* page = new QWidget;
    entities_ = new QListWidget;
    // The row number in the list is used as the index of the entity, so the list must show the
    // entities in the order of the choices and must not be sorted.
    connect(entities_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!showing_) {
            job_->Choices().SetEntityChecked(static_cast<size_t>(entities_->row(item)),
                                             item->checkState() == Qt::Checked);
        }
    });
    submodels_ = new QComboBox;
    for (const TSubmodel* submodel : model_.Submodels.Items()) {
        submodels_->addItem(Ui(submodel->NAME), submodel->ID);
    }
    // activated fires only for a pick by the user, so selecting the stored submodel in ShowChoices
    // does not come back here. The same holds for clicked on the check box below.
    connect(submodels_, &QComboBox::activated, this, [this](int index) {
        job_->Choices().SetSubmodel(submodels_->itemData(index).toInt());
        ShowEntities();
    });
    selectedOnly_ = new QCheckBox("Only selected entities");
    connect(selectedOnly_, &QCheckBox::clicked, this, [this](bool on) {
        job_->Choices().SetSelectedOnly(on);
        ShowEntities();
    });
    auto* none = SelectionButton("D", "Deselect all (untick every line)", [this] {
        job_->Choices().UncheckEntities();
        ShowEntities();
    });
    auto* invert = SelectionButton("I", "Invert selection (swap every tick)", [this] {
        job_->Choices().InvertEntities();
        ShowEntities();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Generate"));
    row->addWidget(none);
    row->addWidget(invert);
    row->addWidget(submodels_, 1);
    row->addWidget(selectedOnly_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(entities_, 1);
    return page;
}

// Copies the whole of the choices into the widgets and is called after every change that can
// affect more than one of them.
void Tf_template::ShowChoices() {
    showing_ = true;
    const GenerationChoices& choices = job_->Choices();
    for (int i = 0; i < kGenerationBoxCount; ++i) {
        const GenerationChoices::Box& box = choices.Option(static_cast<GenerationBox>(i));
        boxes_[static_cast<size_t>(i)]->setChecked(box.checked);
        boxes_[static_cast<size_t>(i)]->setEnabled(box.enabled);
    }
    // Relies on BuildHowPage having created a combo for every index below kIntegrityComboCount.
    // Row 0 is "Declarative", row 1 "Trigger".
    for (int i = 0; i < kIntegrityComboCount; ++i) {
        combos_[static_cast<size_t>(i)]->setCurrentIndex(choices.Declarative(i) ? 0 : 1);
        combos_[static_cast<size_t>(i)]->setEnabled(choices.ComboEnabled(i));
    }
    // A stored value outside the list is brought to the nearest row: 5 shows as row 2, -1 as row
    // 0.
    nameCase_->setCurrentIndex(std::clamp(choices.NameCase, 0, 2));
    file_->setText(Ui(choices.FileName));
    checkScript_->setChecked(choices.CheckScript);
    const int submodel = submodels_->findData(choices.SubmodelId());
    // findData gives -1 for a submodel that is not in the list; the first one is shown then.
    submodels_->setCurrentIndex(submodel >= 0 ? submodel : 0);
    selectedOnly_->setChecked(choices.SelectedOnly());
    showing_ = false;
    // Called after the flag is lowered, because ShowEntities raises and lowers the same flag and
    // would end the protection early if called further up.
    ShowEntities();
}

// Rebuilds the list in the order of the choices, which the row lookup in the change handler
// depends on. The items insert themselves through their parent, and setting their check state
// emits itemChanged, hence the flag.
void Tf_template::ShowEntities() {
    showing_ = true;
    entities_->clear();
    for (const GenerationChoices::Entity& row : job_->Choices().Entities()) {
        auto* item = new QListWidgetItem(Ui(row.name), entities_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
    }
    showing_ = false;
}

void Tf_template::SetRunning(bool running) {
    if (running) {
        // Disabling the focused widget moves the focus away, so it is remembered first, but only
        // if it lies inside this dialog.
        QWidget* focus = QApplication::focusWidget();
        focusBeforeRun_ = focus != nullptr && isAncestorOf(focus) ? focus : nullptr;
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{generate_, view_, exit_, default_, optionsGroup_, file_, fileButton_}) {
        w->setEnabled(!running);
    }
    // The run's end must not enable the box where scripts cannot be checked at all.
    checkScript_->setEnabled(!running && job_->CanCheckScript());
    stop_->setEnabled(running);
    progress_->clear();
    // Starts the clock for Breathe, so the first window events come about 50 ms into the run.
    sinceBreath_.start();
    if (!running) {
        // Shows lines still held in the batch. The focus is restored only after the widgets are
        // enabled again, as a disabled one cannot take it.
        log_->Flush();
        if (focusBeforeRun_ != nullptr && focusBeforeRun_->isEnabled()) {
            focusBeforeRun_->setFocus();
        }
        focusBeforeRun_ = nullptr;
    }
}

// Stores the user-defined fields in the model first, so the run works with the values on screen.
// The call to the job returns when the run is over, and only then are its results read.
void Tf_template::Generate() {
    userFieldEditor_->StoreValues(model_.VARIABLES);
    elapsed_->clear();
    job_->Generate();
    log_->Flush();
    // A time appears only when a file was written: 1.234 seconds shows as "1.23 s".
    if (job_->ElapsedSeconds() > 0 && !job_->WrittenFile().empty()) {
        elapsed_->setText(QString("%1 s").arg(job_->ElapsedSeconds(), 0, 'f', 2));
    }
    // The job can ask for a file during the run, so the name may differ from the one shown before.
    file_->setText(Ui(job_->Choices().FileName));
}

void Tf_template::SaveAsDefault() {
    job_->Choices().SaveAsDefault();
    userFieldEditor_->StoreValues(model_.VARIABLES);
    // Must follow StoreValues, or the lines would hold the values from before the edits.
    model_.VARIABLES.StoreToLines();
}

void Tf_template::ChooseFile() {
    const std::filesystem::path chosen = AskFile(ScriptPath(model_, job_->Choices().FileName));
    // The field keeps its text when the dialog is cancelled or the job refuses the name.
    if (!chosen.empty() && job_->SetFileName(chosen)) {
        file_->setText(Ui(job_->Choices().FileName));
    }
}

// Serves both the "..." button and the job's own request for a file.
std::filesystem::path Tf_template::AskFile(const std::filesystem::path& start) {
    return ShowSaveFileDialog(this, {"Save script as", "SQL (*.sql *.ddl);;All (*)", "sql", start});
}

// A question shows after the lines before it.
UiPrompt& Tf_template::Prompt() {
    log_->Flush();
    return prompt_;
}

// Messages join the output lines instead of opening a box, so they do not hold up the run.
void Tf_template::ShowMessage(const std::string& text) {
    WriteLine(text);
}

// Window events run at most every 50 ms, so a Stop click arrives without slowing the run.
void Tf_template::Breathe() {
    // Fifteen calls return after counting alone and the sixteenth reads the clock. If 50 ms have
    // not passed, counting starts over. A clock that was never started lets the call straight
    // through.
    if (sinceBreath_.isValid() && ++callsUnclocked_ < kCallsPerClockReading) {
        return;
    }
    callsUnclocked_ = 0;
    if (sinceBreath_.isValid() && sinceBreath_.elapsed() < kBreathMs) {
        return;
    }
    progress_->setText(Ui(job_->Generator().Variables().values.TABLENAME));
    // Clicks are handled inside this call, in the middle of the run, which is why SetRunning
    // disables the other buttons and closing is refused.
    QApplication::processEvents();
    // Restarted after the events, so time spent handling them does not count towards the next
    // pause.
    sinceBreath_.start();
}

void Tf_template::Write(const std::string& text) {
    // Lines still in the batch are older than this text and must reach the memo first. The cursor
    // then goes to the end, since the user may have clicked elsewhere and insertPlainText writes
    // at the cursor. No line break is added.
    log_->Flush();
    memo_->moveCursor(QTextCursor::End);
    memo_->insertPlainText(Ui(text));
}

void Tf_template::WriteLine(const std::string& text) {
    // The line may wait in the batch until the next Flush.
    log_->Append(Ui(text));
}

void Tf_template::Clear() {
    log_->Clear();
}

// Reached by the Exit button and Esc. The job still uses the dialog as its host during a run, so
// the request is dropped until it ends.
void Tf_template::reject() {
    if (!job_->Running()) {
        TForm_predek::reject();
    }
}

// Guards the window's close button in the same way.
void Tf_template::closeEvent(QCloseEvent* event) {
    if (job_->Running()) {
        event->ignore();
        return;
    }
    TForm_predek::closeEvent(event);
}

// The opener keeps its own copy of setup but only a reference to program, which therefore has to
// outlive it. Each opening builds a new dialog, and its placement is saved when it is destroyed
// after exec.
void InstallScriptGenerationDialog(TGlobal& program, ScriptGenerationSetup setup) {
    DesignDialogs().scriptGeneration = [&program, setup](IDesignWindow& window) {
        Tf_template dialog(program, window.Widget(), window.Project(), program.GetPrompt(), setup);
        dialog.exec();
    };
}

}  // namespace zentaro
