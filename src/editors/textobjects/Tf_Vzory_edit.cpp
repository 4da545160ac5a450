/*
 * Edits three text patterns, one per tab, each in its own highlighted memo. The constructor fills
 * the memos from PatternsLogic and tells it of each later change; done() reads the memos back in
 * the same order, hands them to the logic and saves the placement. ShowPatterns runs the dialog
 * modally.
 */
#include "editors/textobjects/Tf_Vzory_edit.h"

#include <Qsci/qsciscintilla.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/common/NamedControls.h"
#include "editors/common/PagedPlacement.h"
#include "editors/common/TypedText.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/texteditor/ApplyEditorFont.h"
#include "shell/texteditor/HighlightLexer.h"
#include "shell/texteditor/TDataModule1.h"

namespace zentaro {

namespace {

constexpr const char* kPatternsSection = "EditorPatterns";

}  // namespace

Tf_Vzory_edit::Tf_Vzory_edit(TGlobal& program, TProjekt& project, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      logic_(project),
      pages_(new QTabWidget(this)) {
    setWindowTitle("Patterns");
    setObjectName("f_Vzory_edit");
    const PatternTexts& loaded = logic_.Loaded();
    const std::array<std::pair<const char*, const char*>, 3> pages{
        {{"Trigger pattern", "m_trigger"}, {"Store procedure pattern", "m_sp"}, {"View pattern", "m_view"}}};
    const std::array<const StringList*, 3> texts{&loaded.trigger, &loaded.procedure, &loaded.view};
    TDataModule1& data = DataModule1(program_.Settings);
    // One index ties pages, texts and memos_ together: 0 trigger, 1 procedure, 2 view. done()
    // passes the texts back by the same positions, so a new order must change both places.
    for (size_t i = 0; i < pages.size(); ++i) {
        auto* memo = new QsciScintilla(pages_);
        memo->setObjectName(pages[i].second);
        memo->setUtf8(true);
        memo->setLexer(data.CreateLexer(data.ExtHighlighter1(), memo));
        ApplyEditorFont(memo, program_.Settings);
        memo->setText(LinesText(*texts[i]));
        // Connected after setText, so filling the memo does not reach the logic as an edit.
        connect(memo, &QsciScintilla::textChanged, this, [this] { logic_.Edited(); });
        pages_->addTab(memo, pages[i].first);
        memos_[i] = memo;
    }
    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "&Close", "b_close"), &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);
    resize(560, 400);
    RestorePlacement(program_, kPatternsSection, *this, *pages_);
}

// The result is just passed on: the texts are handed over whatever it is, so closing does not
// discard them.
void Tf_Vzory_edit::done(int result) {
    TypedText typed;
    logic_.Close({typed.Lines(memos_[0]->text()), typed.Lines(memos_[1]->text()), typed.Lines(memos_[2]->text())});
    typed.WarnIfLost(project_.GetPrompt());
    SavePlacement(program_, kPatternsSection, *this, *pages_);
    TForm_predek::done(result);
}

void ShowPatterns(TGlobal& program, QWidget* owner, TProjekt& project) {
    Tf_Vzory_edit dialog(program, project, owner);
    dialog.exec();
}

}  // namespace zentaro
