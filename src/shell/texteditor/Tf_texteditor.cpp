/*
 * Runs the text editor window around one Scintilla control. The constructor sets up the control,
 * the syntax list and the first lexer, then the menu and tools, and last the font and the mode,
 * which need what came before. The syntax list drives AttachHighlighter, the control's signals
 * drive UpdateActions, and the control's modified flag decides whether Escape may close the
 * window. textFont_ is the font in force: it is put on control and lexer alike, replaced by a
 * stored one on the first show and stored again in done.
 */
#include "shell/texteditor/Tf_texteditor.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "project/files/TextFile.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"
#include "shell/common/UiConversions.h"
#include "shell/forms/FormPlacement.h"
#include "shell/logic/texteditor/ScriptSyntaxCheck.h"
#include "shell/texteditor/ApplyEditorFont.h"
#include "shell/texteditor/FindDialog.h"
#include "shell/texteditor/HighlightLexer.h"
#include "shell/texteditor/TDataModule1.h"
#include "shell/texteditor/TextPrinter.h"

namespace zentaro {

namespace {

constexpr const char* kTextEditorSection = "textedit";
constexpr int kGutterWidth = 30;
constexpr int kTabWidth = 3;
constexpr const char* kOpenFilter = "Text files (*.txt);;SQL and DDL files (*.sql *.ddl);;All files (*)";
constexpr const char* kSaveFilter = "Text file (*.txt);;SQL and DDL file (*.sql *.ddl);;Any file (*)";

}  // namespace

Tf_texteditor::Tf_texteditor(TGlobal& program, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      memo_(new QsciScintilla(this)),
      cb_syntax(new QComboBox(this)) {
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    memo_->setObjectName("Memo1");
    cb_syntax->setObjectName("cb_syntax");
    memo_->setUtf8(true);
    memo_->setWrapMode(QsciScintilla::WrapNone);
    memo_->setAutoIndent(true);
    memo_->setTabWidth(kTabWidth);
    memo_->setMarginWidth(0, kGutterWidth);
    memo_->setMarginLineNumbers(0, false);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->installEventFilter(this);
    // The menu's Ctrl+U is Undo here, not the editor's lower-casing.
    if (QsciCommand* lower = memo_->standardCommands()->boundTo((Qt::CTRL | Qt::Key_U).toCombined())) {
        lower->setKey(0);
    }

    // The number of a syntax travels as the item's data, not as its position in the list, so the
    // script languages may have other numbers than their places.
    cb_syntax->addItem("SQL", 0);
    const TListScriptLang& languages = program_.ScriptLanguages;
    for (int i = 0; i < languages.Count(); ++i) {
        cb_syntax->addItem(FromUtf8(languages.Language(i).first), languages.Language(i).second);
    }
    cb_syntax->addItem("Text", kPlainTextSyntax);
    cb_syntax->setCurrentIndex(0);
    // The first lexer is attached by hand, because the change signal is connected only on the next
    // line.
    AttachHighlighter(0);
    connect(cb_syntax, &QComboBox::currentIndexChanged, this, [this] { AttachHighlighter(SelectedLanguage()); });

    BuildMenuAndTools();
    ApplyEditorFont(memo_, program_.Settings);
    SetTextFont(SettingsEditorFont(program_.Settings));
    // Works on the button actions, so it has to come after BuildMenuAndTools.
    SetModalEdit(false);
    resize(720, 520);
}

Tf_texteditor::~Tf_texteditor() = default;

void Tf_texteditor::BuildMenuAndTools() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* menuBar = new QMenuBar(this);
    QMenu* files = menuBar->addMenu("Files");
    QAction* open = files->addAction("Open", this, &Tf_texteditor::OpenFileFromDialog);
    open->setShortcut(Qt::CTRL | Qt::Key_O);
    QAction* save = files->addAction("Save", this, &Tf_texteditor::SaveFileFromDialog);
    save->setShortcut(Qt::CTRL | Qt::Key_S);
    QMenu* edit = menuBar->addMenu("Edit");
    edit->addAction("Select all", memo_, [this] { memo_->selectAll(); })->setShortcut(Qt::CTRL | Qt::Key_A);
    copy_ = edit->addAction("Copy", memo_, &QsciScintilla::copy);
    copy_->setShortcut(Qt::CTRL | Qt::Key_C);
    cut_ = edit->addAction("Cut", memo_, &QsciScintilla::cut);
    cut_->setShortcut(Qt::CTRL | Qt::Key_X);
    paste_ = edit->addAction("Paste", memo_, &QsciScintilla::paste);
    paste_->setShortcut(Qt::CTRL | Qt::Key_V);
    edit->addSeparator();
    // Kept in a member because the tool row below shows the same action object: UpdateActions
    // enables or greys both places at once.
    undo_ = edit->addAction(ThemeIcon("edit-undo", "undo"), "Undo", memo_, &QsciScintilla::undo);
    undo_->setShortcut(Qt::CTRL | Qt::Key_U);
    redo_ = edit->addAction(ThemeIcon("edit-redo", "redo"), "Redo", memo_, &QsciScintilla::redo);
    redo_->setShortcut(Qt::CTRL | Qt::Key_R);
    edit->addSeparator();
    QAction* find = edit->addAction("Find", this, &Tf_texteditor::ShowFindDialog);
    find->setShortcut(Qt::CTRL | Qt::Key_F);
    layout->setMenuBar(menuBar);

    auto* tools = new QToolBar(this);
    tools->addAction(ThemeIcon("document-open", "open"), "Open", this, &Tf_texteditor::OpenFileFromDialog);
    tools->addAction(ThemeIcon("document-save", "save"), "Save", this, &Tf_texteditor::SaveFileFromDialog);
    tools->addAction(ThemeIcon("document-print", "print"), "Print", this, &Tf_texteditor::PrintText);
    tools->addAction(ThemeIcon("preferences-desktop-font", "font"), "Font", this, &Tf_texteditor::ChooseFont);
    tools->addAction(ThemeIcon("edit-find", "find"), "Find", this, &Tf_texteditor::ShowFindDialog);
    auto* close = new QPushButton("Close", tools);
    auto* ok = new QPushButton("OK", tools);
    auto* cancel = new QPushButton("Cancel", tools);
    close->setObjectName("closeButton");
    ok->setObjectName("okButton");
    cancel->setObjectName("cancelButton");
    // A tool row shows or hides its widgets through their actions.
    closeButton_ = tools->addWidget(close);
    okButton_ = tools->addWidget(ok);
    cancelButton_ = tools->addWidget(cancel);
    // All three buttons end in done, where placement and font are stored. OK and Cancel set the
    // accepted flag before they end the modal loop, as EditTextModal reads it right after exec.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] {
        SetAccepted(true);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        SetAccepted(false);
        reject();
    });
    tools->addSeparator();
    undo_->setToolTip("Undo");
    redo_->setToolTip("Redo");
    tools->addAction(undo_);
    tools->addAction(redo_);
    tools->addWidget(cb_syntax);
    QAction* check = tools->addAction(ThemeIcon("tools-check-spelling", "syntaxcheck"), "Syntax check", this,
                                      &Tf_texteditor::CheckSyntax);
    check->setToolTip("Syntax check");
    layout->addWidget(tools);
    layout->addWidget(memo_);

    connect(memo_, &QsciScintilla::textChanged, this, &Tf_texteditor::UpdateActions);
    connect(memo_, &QsciScintilla::selectionChanged, this, &Tf_texteditor::UpdateActions);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &Tf_texteditor::UpdateActions);
    UpdateActions();
}

// Greys out what would have no effect now. It runs on each change of text, selection or clipboard;
// a clipboard that holds only a picture has an empty text, so Paste is off.
void Tf_texteditor::UpdateActions() {
    cut_->setEnabled(memo_->hasSelectedText());
    copy_->setEnabled(memo_->hasSelectedText());
    paste_->setEnabled(!QApplication::clipboard()->text().isEmpty());
    undo_->setEnabled(memo_->isUndoAvailable());
    redo_->setEnabled(memo_->isRedoAvailable());
}

void Tf_texteditor::SetModalEdit(bool modalEdit) {
    modalEdit_ = modalEdit;
    okButton_->setVisible(modalEdit);
    cancelButton_->setVisible(modalEdit);
    closeButton_->setVisible(!modalEdit);
}

QString Tf_texteditor::Text() const {
    return memo_->text();
}

// Makes the text a fresh starting point: without emptying the undo buffer, Undo could bring back
// the text shown before, and without clearing the modified flag Escape would not close the window.
// The actions are updated again at the end because textChanged came while the old undo steps still
// existed.
void Tf_texteditor::SetText(const QString& text) {
    memo_->setText(text);
    memo_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    memo_->setModified(false);
    UpdateActions();
}

bool Tf_texteditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape with a modifier, or after an edit, goes on to the control, so the key alone
        // cannot throw away typed text.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !memo_->isModified()) {
            SetAccepted(false);
            reject();
            return true;
        }
    }
    return TForm_predek::eventFilter(watched, event);
}

int32_t Tf_texteditor::SelectedLanguage() const {
    return cb_syntax->currentData().toInt();
}

void Tf_texteditor::SelectLanguage(int32_t number) {
    // findData looks for the number in the item data and gives -1 for one that is not listed,
    // which leaves the choice as it is. A different choice sends the change signal, and that
    // attaches the highlighter.
    const int index = cb_syntax->findData(number);
    if (index >= 0) {
        cb_syntax->setCurrentIndex(index);
    }
}

void Tf_texteditor::AttachHighlighter(int32_t number) {
    const TDataModule1& module = DataModule1(program_.Settings);
    const HighlighterDef* definition = nullptr;
    switch (number) {
        case 0:
            definition = &module.ExtHighlighter1();
            break;
        case 1:
            definition = &module.hl_jscript();
            break;
        case 2:
            definition = &module.hl_vbscript();
            break;
        case kPlainTextSyntax:
            // The lexer stays for a later choice; the text goes without one.
            memo_->setLexer(nullptr);
            memo_->setFont(textFont_);
            return;
        default:
            return;  // another language keeps the highlighter it has
    }
    // The order matters: the control gets the new lexer before the old one is deleted, so it does
    // not point at a freed object in between. No old lexer means the constructor is calling, when
    // textFont_ is not yet set and the settings' font is taken instead.
    HighlightLexer* old = lexer_;
    lexer_ = module.CreateLexer(*definition, this);
    lexer_->SetBaseFont(old != nullptr ? textFont_ : SettingsEditorFont(program_.Settings));
    memo_->setLexer(lexer_);
    delete old;
}

// The lexer needs the font as well, because styled text takes its fonts from the lexer and not
// from the control. Lexers made later start from textFont_.
void Tf_texteditor::SetTextFont(const QFont& font) {
    textFont_ = font;
    memo_->setFont(font);
    if (lexer_ != nullptr) {
        lexer_->SetBaseFont(font);
    }
}

void Tf_texteditor::LoadFile(const std::filesystem::path& file) {
    // Nothing is changed until the file has been read: when LoadTextFile throws, the text and the
    // encoding stay as they were. The encoding is kept for SaveFile.
    const DecodedText text = LoadTextFile(file);
    encoding_ = text.encoding;
    SetText(QString::fromStdString(text.utf8));
}

bool Tf_texteditor::SaveFile(const std::filesystem::path& file) {
    bool lossy = false;
    // When writing throws, the modified flag stays as it was. A lossy save does clear it: the file
    // then holds '?' while the window keeps the real characters.
    SaveTextFile(file, memo_->text().toStdString(), encoding_, &lossy);
    memo_->setModified(false);
    return !lossy;
}

void Tf_texteditor::ReportFileError(const std::exception& error) {
    QMessageBox::critical(this, QApplication::applicationDisplayName(), QString::fromStdString(error.what()));
}

void Tf_texteditor::OpenFileFromDialog() {
    const QString file = QFileDialog::getOpenFileName(this, "Open", QString(), kOpenFilter);
    if (file.isEmpty()) {
        return;
    }
    try {
        LoadFile(file.toStdString());
    } catch (const EFileError& error) {
        ReportFileError(error);
    }
}

void Tf_texteditor::SaveFileFromDialog() {
    // A dialog object is used because the default suffix is set on an object, not through the
    // static call: the name notes becomes notes.txt.
    QFileDialog dialog(this, "Save", QString(), kSaveFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    try {
        if (!SaveFile(dialog.selectedFiles().front().toStdString())) {
            QMessageBox::warning(this, QApplication::applicationDisplayName(),
                                 "Characters that the file's Windows-1250 encoding cannot hold were saved as '?'.");
        }
    } catch (const EFileError& error) {
        ReportFileError(error);
    }
}

void Tf_texteditor::ChooseFont() {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, textFont_, this);
    if (ok) {
        SetTextFont(font);
    }
}

void Tf_texteditor::ShowFindDialog() {
    // One dialog is made on first need and kept, so the connection is made once too; connecting on
    // each call would run several searches for one request.
    if (findDialog_ == nullptr) {
        findDialog_ = new FindDialog(this);
        connect(findDialog_, &FindDialog::FindRequested, this,
                [this] { FindNextAndTell(*memo_, *findDialog_, program_.GetPrompt()); });
    }
    if (memo_->hasSelectedText()) {
        findDialog_->SetText(memo_->selectedText());
    }
    findDialog_->show();
    findDialog_->raise();
}

bool Tf_texteditor::Find(const QString& text, bool forward, bool matchCase, bool wholeWord) {
    return FindInMemo(*memo_, text, forward, matchCase, wholeWord);
}

bool Tf_texteditor::CheckSyntax() {
    const SyntaxCheckResult result = CheckScriptSyntax(SelectedLanguage(), program_.ScriptLanguages,
                                                       memo_->text().toStdString(), program_.GetPrompt());
    if (result.failed) {
        // The control counts lines and columns from 0, so the result has to count that way too.
        memo_->setCursorPosition(result.line, result.column);
        memo_->ensureLineVisible(result.line);
        memo_->setFocus();
    }
    return true;
}

void Tf_texteditor::PrintText() {
    TextPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        PrintTo(printer);
    }
}

void Tf_texteditor::PrintTo(TextPrinter& printer) {
    printer.Print(*memo_);
}

void Tf_texteditor::showEvent(QShowEvent* event) {
    // Restores once, on the first show: a later show event, as after minimising, would otherwise
    // move the window back to the stored place. A stored font wins over the one from the
    // constructor; with none stored, that one stays.
    if (!placed_) {
        placed_ = true;
        const FormPlacement placement(program_.UserSettings(), kTextEditorSection);
        placement.Restore(*this);
        if (const std::optional<QFont> font = placement.ReadFont("Font")) {
            SetTextFont(*font);
        }
    }
    TForm_predek::showEvent(event);
}

void Tf_texteditor::done(int result) {
    // A window closed without having been shown stores nothing; saving then would replace the
    // stored placement with the size from the constructor.
    if (placed_) {
        const FormPlacement placement(program_.UserSettings(), kTextEditorSection);
        placement.Save(*this);
        placement.WriteFont("Font", textFont_);
    }
    TForm_predek::done(result);
}

}  // namespace zentaro
