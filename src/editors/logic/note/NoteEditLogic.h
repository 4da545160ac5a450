#pragma once

#include <memory>

namespace zentaro {

class TFreetext;
class TProjekt;

// The decisions of the note dialog on a working copy of one note: OK writes it back, any other
// close (Cancel, Escape, the close box) first takes the controls into the working copy and asks
// before a change is dropped, the frame flags counted as a change too.
class NoteEditLogic {
public:
    NoteEditLogic(TProjekt& project, TFreetext& note, bool confirmDiscard = true);
    ~NoteEditLogic();
    NoteEditLogic(const NoteEditLogic&) = delete;
    NoteEditLogic& operator=(const NoteEditLogic&) = delete;

    // What the controls show and write.
    TFreetext& Working() const { return *working_; }
    // The note takes the working copy and the model is marked modified, unless the copy still
    // saves as the note does: then nothing changes.
    void Ok();
    // A close without OK: "Discard all the changes ?" when the text or a frame flag differs;
    // false keeps the dialog open.
    bool MayClose();
    bool Accepted() const { return accepted_; }
    bool Changed() const { return changed_; }

private:
    TProjekt& project_;
    TFreetext& note_;
    std::unique_ptr<TFreetext> working_;
    bool confirmDiscard_;
    bool accepted_ = false;
    bool changed_ = false;
};

}  // namespace zentaro
