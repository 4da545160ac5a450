/*
 * Builds the find dialog and runs its searches in a QScintilla editor. The dialog does not search
 * itself: it emits FindRequested, and its owner can then call FindNextAndTell, which reads the
 * text and options from the dialog, searches through FindInMemo and reports a miss.
 */
#include "shell/texteditor/FindDialog.h"

#include <Qsci/qsciscintilla.h>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "model/common/Services.h"

namespace zentaro {

FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent),
      text_(new QLineEdit(this)),
      down_(new QRadioButton("&Down", this)),
      matchCase_(new QCheckBox("Match &case", this)),
      wholeWord_(new QCheckBox("Match &whole word only", this)) {
    setWindowTitle("Find");
    text_->setObjectName("findText");
    down_->setChecked(true);

    auto* direction = new QGroupBox("Direction", this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(new QRadioButton("&Up", direction));
    // The layout moves down_ into the group box beside "Up". Radio buttons exclude each other only
    // among children of one parent, so both must end up there; "Up" needs no member, as Forward()
    // reads down_ alone.
    directionLayout->addWidget(down_);

    auto* form = new QFormLayout;
    form->addRow("Fi&nd what:", text_);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWord_);
    checks->addWidget(matchCase_);
    options->addLayout(checks);
    options->addWidget(direction);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* findNext = buttons->addButton("&Find Next", QDialogButtonBox::AcceptRole);
    findNext->setObjectName("findNext");
    findNext->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    // Connected to the signal and not to accept(), which would close the dialog after one search.
    connect(findNext, &QPushButton::clicked, this, &FindDialog::FindRequested);
    // Hiding keeps the text and the options for the next time the dialog is shown.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addWidget(buttons);
}

QString FindDialog::Text() const {
    return text_->text();
}

bool FindDialog::Forward() const {
    return down_->isChecked();
}

bool FindDialog::MatchCase() const {
    return matchCase_->isChecked();
}

bool FindDialog::WholeWord() const {
    return wholeWord_->isChecked();
}

void FindDialog::SetText(const QString& text) {
    text_->setText(text);
}

bool FindInMemo(QsciScintilla& memo, const QString& text, bool forward, bool matchCase, bool wholeWord) {
    // The memo takes the focus even when there is no text to search for.
    memo.setFocus();
    if (text.isEmpty()) {
        return false;
    }
    // From the caret: after the selection going down, before it going up.
    int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
    memo.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    int line = 0, index = 0;
    // getSelection gives -1 for all four values when nothing is selected; the caret is the start
    // then. With columns 3 to 5 of a line selected, going down starts at 5 and going up at 3, so a
    // repeated search does not find the same match again.
    if (lineFrom < 0) {
        memo.getCursorPosition(&line, &index);
    } else if (forward) {
        line = lineTo;
        index = indexTo;
    } else {
        line = lineFrom;
        index = indexFrom;
    }
    // The text is taken literally, not as a regular expression, and the search does not wrap
    // round.
    return memo.findFirst(text, false, matchCase, wholeWord, false, forward, line, index, true);
}

bool FindNextAndTell(QsciScintilla& memo, const FindDialog& dialog, UiPrompt& prompt) {
    const QString text = dialog.Text();
    if (FindInMemo(memo, text, dialog.Forward(), dialog.MatchCase(), dialog.WholeWord())) {
        return true;
    }
    // An empty text also answers false but shows no message, so false does not mean that the user
    // was told.
    if (!text.isEmpty()) {
        prompt.Ask("Cannot find \"" + FromQString(text) + "\".", PromptIcon::Information, PromptButtons::Ok);
    }
    return false;
}

}  // namespace zentaro
