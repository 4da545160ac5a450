/*
 * Lets the user edit a list of directories and tick the table files that ParadoxFrontEnd finds for
 * them, then starts the run. The memo and the front end each hold a copy of the directory lines:
 * TakeLines carries the memo's text over, and AddDirectory brings the front end's list back. The
 * file list is rebuilt by FillFiles, with filling_ keeping those changes from being taken for the
 * user's ticks. The options and the directory lines are stored in done and restored by the
 * constructor.
 */
#include "reveng/ui/ParadoxDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "project/settings/TGlobal.h"
#include "shell/logic/forms/FormStorage.h"

namespace zentaro {

namespace {

QToolButton* ParadoxButton(const char* name, const char* text, const char* hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

// The name is more than a label for lookup: Restore and Store build the storage key from it, so
// renaming a box loses its stored setting.
QCheckBox* ParadoxOption(const char* name, const char* caption, bool on, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

}  // namespace

ParadoxDialog::ParadoxDialog(TGlobal& program, SchemaRunHost& host, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      frontEnd_(program, host),
      m_paths(new QPlainTextEdit(this)),
      chl_soubory(new QListWidget(this)),
      b_add(ParadoxButton("b_add", "+", "Add directory", this)),
      b_synchronize(ParadoxButton("b_synchronize", "R", "Refresh", this)),
      sb_start(ParadoxButton("sb_start", "Run", "Run reverse engineering", this)),
      sb_help(ParadoxButton("sb_help", "?", "Help", this)),
      ch_indexy(ParadoxOption("ch_indexy", "Indexes", true, this)),
      ch_uzavrit(ParadoxOption("ch_uzavrit", "Close when loading finished", false, this)),
      ch_cestydostorage(ParadoxOption("ch_cestydostorage", "Load directories into storage", true, this)) {
    setWindowTitle("Paradox reverse engineering via BDE");
    SetHelpContext(1100);
    m_paths->setObjectName("m_paths");
    m_paths->setLineWrapMode(QPlainTextEdit::NoWrap);
    chl_soubory->setObjectName("chl_soubory");

    auto* tools = new QHBoxLayout;
    for (QToolButton* button : {b_add, b_synchronize, sb_start, sb_help}) {
        tools->addWidget(button);
    }
    tools->addStretch();

    auto* pages = new QTabWidget(this);
    auto* directories = new QWidget(pages);
    auto* directoriesLayout = new QVBoxLayout(directories);
    directoriesLayout->addWidget(new QLabel("Directory list of loaded *.DB files", directories));
    directoriesLayout->addWidget(m_paths, 1);
    directoriesLayout->addWidget(new QLabel("List of all loaded db files.", directories));
    directoriesLayout->addWidget(chl_soubory, 2);
    pages->addTab(directories, "Directory List");
    auto* settings = new QWidget(pages);
    auto* settingsLayout = new QVBoxLayout(settings);
    for (QCheckBox* box : {ch_indexy, ch_uzavrit, ch_cestydostorage}) {
        settingsLayout->addWidget(box);
    }
    settingsLayout->addStretch();
    pages->addTab(settings, "Settings");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(pages, 1);
    resize(520, 480);

    // The user points at a table file rather than at a directory; AddDirectory hands that file to
    // AddDirectoryOf. A cancelled dialog gives an empty name and so nullopt.
    ChooseTableFile = [this]() -> std::optional<std::filesystem::path> {
        const QString file =
            QFileDialog::getOpenFileName(this, "Add directory", QString(), "db files (*.db *.DB);;All files (*)");
        if (file.isEmpty()) {
            return std::nullopt;
        }
        return std::filesystem::path(file.toStdString());
    };
    connect(b_add, &QToolButton::clicked, this, &ParadoxDialog::AddDirectory);
    connect(b_synchronize, &QToolButton::clicked, this, &ParadoxDialog::Synchronize);
    connect(sb_start, &QToolButton::clicked, this, &ParadoxDialog::Start);
    connect(sb_help, &QToolButton::clicked, this, [this] { ShowHelp(); });
    // The row number identifies the file for the front end, which works because FillFiles adds the
    // items in the order of Files().
    connect(chl_soubory, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) {
            frontEnd_.SetTicked(chl_soubory->row(item), item->checkState() == Qt::Checked);
        }
    });
    // Lets the window repaint while the front end works. User input is held back, so a second
    // click on Run cannot start another run inside the first.
    frontEnd_.ProcessEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    Restore();
    CenterOnScreen();
}

ParadoxDialog::~ParadoxDialog() {
    frontEnd_.ProcessEvents = {};
}

// The memo's lines are file-system paths (UTF-8).
void ParadoxDialog::TakeLines() {
    StringList lines;
    // Splitting an empty text would give one empty line, so an empty memo is caught here and
    // yields no lines at all.
    if (!m_paths->toPlainText().isEmpty()) {
        for (const QString& line : m_paths->toPlainText().split('\n')) {
            lines.push_back(line.toStdString());
        }
    }
    frontEnd_.SetDirectoryLines(lines);
}

void ParadoxDialog::FillFiles() {
    // Adding items and setting their check states emits itemChanged. Without the flag, the handler
    // would write half-built rows back into the front end while its Files() are being walked.
    filling_ = true;
    chl_soubory->clear();
    for (const paradox::ParadoxFile& file : frontEnd_.Files()) {
        auto* item = new QListWidgetItem(QString::fromStdString(file.FullPath().string()), chl_soubory);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(file.selected ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

void ParadoxDialog::AddDirectory() {
    if (const auto file = ChooseTableFile()) {
        // The memo's edits go to the front end first; otherwise the setPlainText below would
        // replace them with the older list.
        TakeLines();
        frontEnd_.AddDirectoryOf(*file);
        QStringList lines;
        for (const std::string& line : frontEnd_.DirectoryLines()) {
            lines << QString::fromStdString(line);
        }
        m_paths->setPlainText(lines.join('\n'));
        FillFiles();
    }
}

// Takes the edited directory lines over before Refresh, so that the rebuilt file list belongs to
// what the memo shows.
void ParadoxDialog::Synchronize() {
    TakeLines();
    frontEnd_.Refresh();
    FillFiles();
}

void ParadoxDialog::Start() {
    paradox::ParadoxOptions options;
    options.indexes = ch_indexy->isChecked();
    options.closeWhenDone = ch_uzavrit->isChecked();
    options.directoriesIntoStorage = ch_cestydostorage->isChecked();
    // The cursor is restored before an error is shown, so the message box does not appear under a
    // wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<std::string> error = frontEnd_.Run(options);
    QApplication::restoreOverrideCursor();
    if (error) {
        program_.GetPrompt().ShowError(*error);
        // After an error the dialog stays open even when closing was asked for, so the user can
        // change the input and run again.
        return;
    }
    if (options.closeWhenDone) {
        accept();
    }
}

// Puts the stored options and directories into the widgets only; the front end gets the lines when
// TakeLines next runs.
void ParadoxDialog::Restore() {
    const FormStorage storage(program_.UserSettings(), Section());
    for (QCheckBox* box : {ch_cestydostorage, ch_indexy, ch_uzavrit}) {
        // The default of -1 stands for "not stored" and leaves the constructor's tick in place,
        // while a stored 0 unticks the box and 1 ticks it.
        const int32_t stored = storage.ReadInteger(FromQString(box->objectName()) + ".Checked", -1);
        if (stored >= 0) {
            box->setChecked(stored != 0);
        }
    }
    QStringList lines;
    const int32_t count = storage.ReadInteger("m_paths.Count", 0);
    for (int32_t i = 0; i < count; ++i) {
        // A missing line becomes an empty one, so the lines after it keep their places.
        lines << ToQString(storage.Read("m_paths.Line" + std::to_string(i)).value_or(""));
    }
    m_paths->setPlainText(lines.join('\n'));
}

void ParadoxDialog::Store() {
    FormStorage::Values values;
    for (QCheckBox* box : {ch_cestydostorage, ch_indexy, ch_uzavrit}) {
        values.push_back({FromQString(box->objectName()) + ".Checked", box->isChecked() ? "1" : "0"});
    }
    const QString text = m_paths->toPlainText();
    // The same guard as in TakeLines: an empty memo is stored with a count of 0, not as one empty
    // line.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split('\n');
    // Restore reads just as many lines as this count says. A memo of two directories gives
    // m_paths.Count 2 with m_paths.Line0 and m_paths.Line1.
    values.push_back({"m_paths.Count", std::to_string(lines.size())});
    for (int i = 0; i < lines.size(); ++i) {
        values.push_back({"m_paths.Line" + std::to_string(i), FromQString(lines[i])});
    }
    FormStorage(program_.UserSettings(), Section()).Write(values);
}

// Accept and reject both pass through here, so closing without a run still keeps the options and
// directories.
void ParadoxDialog::done(int result) {
    Store();
    TForm_predek::done(result);
}

}  // namespace zentaro
