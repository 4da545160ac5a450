#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QsciScintilla;

namespace zentaro {

class UiPrompt;

// The find dialog of the text editor: the searched text, the direction and the two options; each
// "Find Next" asks its owner to search once more. It stays open beside the editor.
class FindDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindDialog(QWidget* parent = nullptr);

    QString Text() const;
    bool Forward() const;
    bool MatchCase() const;
    bool WholeWord() const;
    void SetText(const QString& text);

signals:
    void FindRequested();

private:
    QLineEdit* text_;
    QRadioButton* down_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
};

// One search in the memo from the caret (after the selection going down, before it going up) to
// the end of the text in that direction; the match is selected and scrolled into view. False when
// nothing matched.
bool FindInMemo(QsciScintilla& memo, const QString& text, bool forward, bool matchCase, bool wholeWord);

// "Find Next" of the dialog in the memo; where the text is not found any more, the prompt says so,
// as the search does not go round.
bool FindNextAndTell(QsciScintilla& memo, const FindDialog& dialog, UiPrompt& prompt);

}  // namespace zentaro
