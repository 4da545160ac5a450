/*
 * Declares the dialog for one index as a KeyPartDialog whose OK check and accepted state are both
 * answered by the IndexLogic it owns. The widgets are plain pointers beside that logic.
 */
#pragma once

#include <memory>

#include "editors/common/KeyPartDialog.h"
#include "editors/logic/index/IndexLogic.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zentaro {

// "Index": one index of the entity dialog on its working lists (IndexLogic decides). Its layout
// and page are kept in the form section "editorindex".
class Tf_index_edit : public KeyPartDialog {
    Q_OBJECT

public:
    Tf_index_edit(TGlobal& program, TProjekt& project, TIndex& index, const WorkingAttributes& attributes,
                  WorkingIndexItems& items, QWidget* owner = nullptr);
    ~Tf_index_edit() override;

    // The reference points into logic_, so it must not be kept longer than the dialog lives.
    IndexLogic& Logic() { return *logic_; }

protected:
    void PushControls() override;
    bool PartOk() override { return logic_->Ok(); }
    bool PartAccepted() const override { return logic_->Accepted(); }

private:
    void Build();
    void LoadControls();
    void ShowMode();
    void FillGrids(int currentColumn);

    // Members are destroyed in reverse order, so userFields_ goes before the logic.
    std::unique_ptr<IndexLogic> logic_;
    // The control pointers start null, so nothing may go through them until they are set.
    QLineEdit* name_ = nullptr;
    QCheckBox* unique_ = nullptr;
    QCheckBox* descending_ = nullptr;
    QCheckBox* caseSensitive_ = nullptr;
    QCheckBox* clustered_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLineEdit* expression_ = nullptr;
    QPushButton* mode_ = nullptr;
    ColumnPicker* columns_ = nullptr;
    QPlainTextEdit* storage_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::unique_ptr<TUVEdit> userFields_;
};

}  // namespace zentaro
