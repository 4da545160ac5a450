/*
 * Builds the part shared by the data-flow diagram's object editors: a tabbed dialog with a first
 * page for the name, two memo pages and the OK and Cancel buttons. A derived dialog adds its own
 * rows and pages, then starts the editing with CreateEdit. Its ShowObject and StoreObject move the
 * name themselves and pass the two texts through ShowTexts and StoreTexts, which convert between
 * the model's form and the memos' plain text.
 */
#include "editors/dfd/DfdObjectDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "editors/common/CtrlDoubleClick.h"
#include "editors/common/EditorPages.h"
#include "editors/common/NamedControls.h"

namespace zentaro {

// The title serves twice, as the window's and as the first tab's caption. CreateEdit is left to
// the derived constructors, since their controls do not exist yet while this one runs.
DfdObjectDialog::DfdObjectDialog(TGlobal& program, const char* title, const char* name, QWidget* owner)
    : TForm_predek_edit(program, owner), program_(program), pages_(new QTabWidget(this)) {
    setWindowTitle(title);
    setObjectName(name);
    auto* page = new QWidget(pages_);
    fields_ = new QFormLayout(page);
    name_ = NamedEdit(page, "e_nazev");
    // Alt+N is the Notes page's.
    fields_->addRow("Na&me", name_);
    pages_->addTab(page, title);
    description_ = AddMemoPage(*pages_, "&Description", "m_description");
    notes_ = AddMemoPage(*pages_, "&Notes", "m_note");
    buttons_ = LayOutEditor(*this, *pages_);
    QPushButton* ok = NamedButton(*buttons_, "&OK", "b_ok");
    // Enter in the name field then presses OK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TForm_predek_edit::Accept);
    connect(NamedButton(*buttons_, "&Cancel", "b_cancel"), &QPushButton::clicked, this, &TForm_predek_edit::Cancel);
    EditMemoOnCtrlDoubleClick(program_, *description_);
    EditMemoOnCtrlDoubleClick(program_, *notes_);
    resize(460, 360);
}

void DfdObjectDialog::ShowTexts(const std::string& description, const std::string& notes) {
    description_->setPlainText(MemoText(description));
    notes_->setPlainText(MemoText(notes));
}

// QPlainTextEdit separates lines with a bare LF, so the text goes through typed_ on its way back
// to the model. The same typed_ converts the name, so one WarnIfLost in the derived StoreObject
// covers both.
void DfdObjectDialog::StoreTexts(std::string& description, std::string& notes) {
    description = typed_.Memo(description_->toPlainText());
    notes = typed_.Memo(notes_->toPlainText());
}

// Chosen by overload: the type of the object's DESCRIPTION and NOTES decides between this and the
// string version, and the derived dialogs write the same call for either.
void DfdObjectDialog::ShowTexts(const StringList& description, const StringList& notes) {
    description_->setPlainText(LinesText(description));
    notes_->setPlainText(LinesText(notes));
}

void DfdObjectDialog::StoreTexts(StringList& description, StringList& notes) {
    description = typed_.Lines(description_->toPlainText());
    notes = typed_.Lines(notes_->toPlainText());
}

}  // namespace zentaro
