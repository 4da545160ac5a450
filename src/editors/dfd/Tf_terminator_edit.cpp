/*
 * Edits a terminator's name and texts, with no controls beyond those of the common dialog.
 * ShowObject fills them from the working copy and StoreObject writes them back to it.
 */
#include "editors/dfd/Tf_terminator_edit.h"

#include <QLineEdit>

#include "diagram/qt/QtConversions.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

Tf_terminator_edit::Tf_terminator_edit(TGlobal& program, TProjekt& project, TTerminator& terminator, QWidget* owner)
    : DfdObjectDialog(program, "Terminator", "f_terminator_edit", owner) {
    CreateEdit(&terminator, &project.Terminators, &project.Terminators, &project);
}

void Tf_terminator_edit::ShowObject() {
    const auto& working = static_cast<const TTerminator&>(*WorkingCopy());
    Name().setText(ToQString(working.NAME));
    ShowTexts(working.DESCRIPTION, working.NOTES);
}

void Tf_terminator_edit::StoreObject() {
    auto& working = static_cast<TTerminator&>(*WorkingCopy());
    // A fresh converter keeps losses of an earlier storing out of the warning below.
    Typed() = TypedText();
    working.NAME = Typed()(Name().text());
    StoreTexts(working.DESCRIPTION, working.NOTES);
    Typed().WarnIfLost(Project()->GetPrompt());
}

}  // namespace zentaro
