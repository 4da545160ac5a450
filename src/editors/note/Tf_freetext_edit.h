#pragma once

#include "editors/common/TypedText.h"
#include "editors/logic/note/NoteEditLogic.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QPlainTextEdit;
class QTabWidget;

namespace zentaro {

class TFreetext;
class TGlobal;
class TProjekt;

// "Text block": one note's text and frame flags on a working copy (NoteEditLogic decides). Every
// close goes through the same store and question, the window's close box included. The active
// page is kept in the form section "EditorFreeText".
class Tf_freetext_edit : public TForm_predek {
    Q_OBJECT

public:
    Tf_freetext_edit(TGlobal& program, TProjekt& project, TFreetext& note, QWidget* owner = nullptr);

    NoteEditLogic& Logic() { return logic_; }
    bool Accepted() const override { return logic_.Accepted(); }
    bool Changed() const override { return logic_.Changed(); }
    void Ok();

protected:
    void done(int result) override;

private:
    void StoreValues();

    TGlobal& program_;
    TProjekt& project_;
    NoteEditLogic logic_;
    TypedText typed_;
    QTabWidget* pages_;
    QPlainTextEdit* text_;
    QCheckBox* frameOnMonitor_;
    QCheckBox* frameOnPrinter_;
};

}  // namespace zentaro
