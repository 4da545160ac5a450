#pragma once

#include <memory>

#include "editors/common/TypedText.h"
#include "editors/logic/alterkey/AlterKeyLogic.h"
#include "shell/forms/TForm_predek.h"

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace zentaro {

class ColumnPicker;
class TGlobal;
class TUVEdit;

// "Alternate Keys": one alternate key of the entity dialog on its working lists (AlterKeyLogic
// decides). Its layout and page are kept in the form section "EditAlterKey".
class Tf_AlterKey_Edit : public TForm_predek {
    Q_OBJECT

public:
    Tf_AlterKey_Edit(TGlobal& program, TProjekt& project, TAlterKey& key, const WorkingAttributes& attributes,
                     WorkingAlterKeyItems& items, QWidget* owner = nullptr);
    ~Tf_AlterKey_Edit() override;

    AlterKeyLogic& Logic() { return *logic_; }
    bool Accepted() const override { return logic_->Accepted(); }
    void Ok();

protected:
    void done(int result) override;

private:
    void Build();
    void LoadControls();
    void PushControls();
    void FillGrids(int currentColumn);

    TGlobal& program_;
    TProjekt& project_;
    std::unique_ptr<AlterKeyLogic> logic_;
    TypedText typed_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* physicalName_ = nullptr;
    ColumnPicker* columns_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::unique_ptr<TUVEdit> userFields_;
    bool filling_ = false;
};

}  // namespace zentaro
