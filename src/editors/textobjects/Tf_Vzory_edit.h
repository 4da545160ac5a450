#pragma once

#include <array>

#include "editors/logic/textobjects/PatternsLogic.h"
#include "shell/forms/TForm_predek.h"

class QTabWidget;
class QsciScintilla;

namespace zentaro {

class TGlobal;

// "Patterns": the trigger, stored procedure and view patterns of the model's target database
// (PatternsLogic decides). Any close stores them and writes the user definitions file. The
// active page is kept in the form section "EditorPatterns".
class Tf_Vzory_edit : public TForm_predek {
    Q_OBJECT

public:
    Tf_Vzory_edit(TGlobal& program, TProjekt& project, QWidget* owner = nullptr);

    QsciScintilla* Memo(int page) const { return memos_[static_cast<size_t>(page)]; }

protected:
    void done(int result) override;

private:
    TGlobal& program_;
    TProjekt& project_;
    PatternsLogic logic_;
    QTabWidget* pages_;
    std::array<QsciScintilla*, 3> memos_{};
};

// The dialog over the owner, modal.
void ShowPatterns(TGlobal& program, QWidget* owner, TProjekt& project);

}  // namespace zentaro
