/*
 * Edits a process's name, lowest-level flag, specification and texts. The flag governs whether the
 * "Specification" page is visible, both when the object is shown and when the user clicks the box.
 * StoreObject writes the controls to the working copy, and Validate then refuses a blank name
 * there.
 */
#include "editors/dfd/Tf_Proces_edit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "diagram/qt/QtConversions.h"
#include "editors/logic/dfd/DfdEditors.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

Tf_Proces_edit::Tf_Proces_edit(TGlobal& program, TProjekt& project, TProces& process, QWidget* owner)
    : DfdObjectDialog(program, "Process", "f_Proces_edit", owner) {
    lowestLevel_ = new QCheckBox("Lowest level", this);
    lowestLevel_->setObjectName("ch_minispecifikace");
    Fields().addRow("", lowestLevel_);
    specification_ = new QPlainTextEdit(&Pages());
    specification_->setObjectName("m_minispecifikace");
    specificationPage_ = specification_;
    // Index 1 puts the page right after the first one, before "Description" and "Notes".
    Pages().insertTab(1, specification_, "Specification");
    // Uses clicked, which setChecked does not emit: filling the dialog in ShowObject therefore
    // never raises the lowest-level warning, and ShowObject has to set the page's visibility
    // itself.
    connect(lowestLevel_, &QCheckBox::clicked, this, &Tf_Proces_edit::LowestLevelClicked);
    // A click on the buttons' panel, beside the buttons, closes the dialog as Cancel does.
    Buttons().installEventFilter(this);
    CreateEdit(&process, &project.Processes, &project.Processes, &project);
}

void Tf_Proces_edit::ShowObject() {
    const auto& working = static_cast<const TProces&>(*WorkingCopy());
    Name().setText(ToQString(working.NAME));
    lowestLevel_->setChecked(working.LOWESTLEVEL);
    specification_->setPlainText(LinesText(working.SPECIFICATION));
    ShowTexts(working.DESCRIPTION, working.NOTES);
    ShowLowestLevel(working.LOWESTLEVEL);
}

void Tf_Proces_edit::StoreObject() {
    auto& working = static_cast<TProces&>(*WorkingCopy());
    Typed() = TypedText();
    working.NAME = Typed()(Name().text());
    working.LOWESTLEVEL = lowestLevel_->isChecked();
    // Stored whatever the flag says: hiding the page does not discard its text.
    working.SPECIFICATION = Typed().Lines(specification_->toPlainText());
    StoreTexts(working.DESCRIPTION, working.NOTES);
    Typed().WarnIfLost(Project()->GetPrompt());
}

// Reads the working copy and not the name field, so StoreObject must have run before it.
bool Tf_Proces_edit::Validate() {
    if (IsBlank(static_cast<const TProces&>(*WorkingCopy()).NAME)) {
        Project()->GetPrompt().Ask(kProcessNameEmpty, PromptIcon::Error, PromptButtons::Ok);
        return false;
    }
    return true;
}

void Tf_Proces_edit::ShowLowestLevel(bool on) {
    // The page is looked up by its widget, so tabs inserted before it do not matter.
    Pages().setTabVisible(Pages().indexOf(specificationPage_), on);
}

void Tf_Proces_edit::LowestLevelClicked(bool on) {
    ShowLowestLevel(on);
    // Compares with the edited object, not the working copy. A process that already is at the
    // lowest level can be unticked and ticked again without the warning. The message informs and
    // does not undo the tick.
    if (on && !static_cast<const TProces&>(*EditedObject()).LOWESTLEVEL) {
        Project()->GetPrompt().Ask(kLowestLevelWarning, PromptIcon::Warning, PromptButtons::Ok);
    }
}

// Returning true stops the release from going on to the button box; other events take the base's
// path.
bool Tf_Proces_edit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &Buttons() && event->type() == QEvent::MouseButtonRelease) {
        Cancel();
        return true;
    }
    return DfdObjectDialog::eventFilter(watched, event);
}

}  // namespace zentaro
