#pragma once

#include <memory>

#include "editors/common/KeyPartDialog.h"
#include "editors/logic/alterkey/AlterKeyLogic.h"

class QLineEdit;

namespace zentaro {

// "Alternate Keys": one alternate key of the entity dialog on its working lists (AlterKeyLogic
// decides). Its layout and page are kept in the form section "EditAlterKey".
class Tf_AlterKey_Edit : public KeyPartDialog {
    Q_OBJECT

public:
    Tf_AlterKey_Edit(TGlobal& program, TProjekt& project, TAlterKey& key, const WorkingAttributes& attributes,
                     WorkingAlterKeyItems& items, QWidget* owner = nullptr);
    ~Tf_AlterKey_Edit() override;

    AlterKeyLogic& Logic() { return *logic_; }

protected:
    void PushControls() override;
    bool PartOk() override { return logic_->Ok(); }
    bool PartAccepted() const override { return logic_->Accepted(); }

private:
    void Build();
    void LoadControls();
    void FillGrids(int currentColumn);

    std::unique_ptr<AlterKeyLogic> logic_;
    QLineEdit* name_ = nullptr;
    QLineEdit* physicalName_ = nullptr;
    ColumnPicker* columns_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::unique_ptr<TUVEdit> userFields_;
    bool filling_ = false;
};

}  // namespace zentaro
