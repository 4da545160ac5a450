#include "editors/logic/note/NoteEditLogic.h"

#include "model/base/StoredForm.h"
#include "model/objects/TFreetext.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

NoteEditLogic::NoteEditLogic(TProjekt& project, TFreetext& note, bool confirmDiscard)
    : project_(project), note_(note), working_(std::make_unique<TFreetext>(&project)), confirmDiscard_(confirmDiscard) {
    working_->Assign(note);
}

NoteEditLogic::~NoteEditLogic() = default;

void NoteEditLogic::Ok() {
    accepted_ = true;
    changed_ = StoredForm(*working_) != StoredForm(note_);
    if (changed_) {
        note_.Assign(*working_);
        project_.SetModified(true);
    }
}

bool NoteEditLogic::MayClose() {
    if (accepted_ || !confirmDiscard_) {
        return true;
    }
    // IsEqual leaves the frame flags out (the model comparison relies on that); a dialog that
    // edits them must not drop them silently.
    const bool changed = !working_->IsEqual(note_) || working_->FrameOnMonitor != note_.FrameOnMonitor ||
                         working_->FrameOnPrinter != note_.FrameOnPrinter;
    return !changed || ConfirmDiscard(project_.GetPrompt());
}

}  // namespace zentaro
