#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <filesystem>

#include "project/files/TextFileCodec.h"
#include "shell/forms/TForm_predek.h"

class QAction;
class QComboBox;
class QsciScintilla;

namespace zentaro {

class FindDialog;
class HighlightLexer;
class TGlobal;
class TextPrinter;

// The text editor window: views a file or a text (Close), or edits a text (OK and Cancel), with
// open, save, print, font, find, undo and redo, a choice of syntax and a syntax check of script
// text. Its placement and text font are kept in the settings' "textedit" section.
class Tf_texteditor : public TForm_predek {
    Q_OBJECT

public:
    explicit Tf_texteditor(TGlobal& program, QWidget* owner = nullptr);
    ~Tf_texteditor() override;

    // Replaces the text by the file's (UTF-8 when valid, else Windows-1250); EFileError when it
    // cannot be read. Saving writes back in the encoding the file was read in.
    void LoadFile(const std::filesystem::path& file);
    // Writes the text in the encoding of the file last loaded (UTF-8 for a text not loaded from a
    // file); EFileError when it cannot be written. False when characters had to become '?'.
    bool SaveFile(const std::filesystem::path& file);

    bool ModalEdit() const { return modalEdit_; }
    // Edit mode shows OK and Cancel, view mode Close.
    void SetModalEdit(bool modalEdit);
    QString Text() const;
    void SetText(const QString& text);
    // The number of the chosen syntax: 0 "SQL", then the script languages' numbers.
    int32_t SelectedLanguage() const;
    void SelectLanguage(int32_t number);
    // Always true: a syntax error has been shown and the caret put on its place.
    bool CheckSyntax();
    // The print dialog, then the text printed with its highlighting.
    void PrintText();
    void PrintTo(TextPrinter& printer);
    // Searches from the caret; an empty text does nothing. False when nothing was found.
    bool Find(const QString& text, bool forward, bool matchCase, bool wholeWord);

    QsciScintilla& Memo() const { return *memo_; }
    const QFont& TextFont() const { return textFont_; }
    void SetTextFont(const QFont& font);

public slots:
    void OpenFileFromDialog();
    void SaveFileFromDialog();
    void ChooseFont();
    void ShowFindDialog();

protected:
    // Escape closes the window (Close, or Cancel in edit mode) while the text holds no change of
    // the user's; the text control would take the key otherwise.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildMenuAndTools();
    void UpdateActions();
    void AttachHighlighter(int32_t number);
    void ReportFileError(const std::exception& error);

    TGlobal& program_;
    QsciScintilla* memo_;
    QComboBox* cb_syntax;
    QAction* closeButton_ = nullptr;
    QAction* okButton_ = nullptr;
    QAction* cancelButton_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    FindDialog* findDialog_ = nullptr;
    HighlightLexer* lexer_ = nullptr;
    QFont textFont_;
    bool modalEdit_ = false;
    bool placed_ = false;
    TextEncoding encoding_ = TextEncoding::Utf8;
};

}  // namespace zentaro
