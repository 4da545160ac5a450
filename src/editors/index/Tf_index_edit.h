#pragma once

#include <memory>

#include "editors/common/TypedText.h"
#include "editors/logic/index/IndexLogic.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zentaro {

class ColumnPicker;
class TGlobal;
class TUVEdit;

// "Index": one index of the entity dialog on its working lists (IndexLogic decides). Its layout
// and page are kept in the form section "editorindex".
class Tf_index_edit : public TForm_predek {
    Q_OBJECT

public:
    Tf_index_edit(TGlobal& program, TProjekt& project, TIndex& index, const WorkingAttributes& attributes,
                  WorkingIndexItems& items, QWidget* owner = nullptr);
    ~Tf_index_edit() override;

    IndexLogic& Logic() { return *logic_; }
    bool Accepted() const override { return logic_->Accepted(); }
    void Ok();

protected:
    void done(int result) override;

private:
    void Build();
    void LoadControls();
    void PushControls();
    void ShowMode();
    void FillGrids(int currentColumn);

    TGlobal& program_;
    TProjekt& project_;
    std::unique_ptr<IndexLogic> logic_;
    TypedText typed_;
    QTabWidget* pages_ = nullptr;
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
