#pragma once

#include <array>
#include <memory>

#include "editors/common/TypedText.h"
#include "editors/logic/modelprops/ModelPropertiesLogic.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace zentaro {

class ColorPanel;
class TGlobal;
class TUVEdit;

// "Model Properties": the title block, the model's settings and verification switches, its
// statistics and user fields (ModelPropertiesLogic decides). Only OK stores; the resets and the
// colour dialog's custom colours act at once. Layout and page are kept in the form section
// "EditorModelProperties".
class Tf_razitko : public TForm_predek {
    Q_OBJECT

public:
    Tf_razitko(TGlobal& program, TProjekt& project, QWidget* owner = nullptr);
    ~Tf_razitko() override;

    ModelPropertiesLogic& Logic() { return logic_; }
    bool Accepted() const override { return logic_.Accepted(); }
    bool Changed() const override { return logic_.Changed(); }
    void Ok();

protected:
    void done(int result) override;

private:
    QWidget* BuildProperties();
    QWidget* BuildSettings();
    QWidget* BuildDefaults();
    QWidget* BuildStorage();
    QWidget* BuildChecks();
    void ShowValues();
    void StoreValues();
    void UpdateCheckSwitches();

    TGlobal& program_;
    TProjekt& project_;
    ModelPropertiesLogic logic_;
    TypedText typed_;
    QTabWidget* pages_;
    std::array<QLineEdit*, 5> titleEdits_{};  // project, model, company, author, version
    QPlainTextEdit* notes_ = nullptr;
    QComboBox* synchronization_ = nullptr;
    std::array<QLineEdit*, 3> rules_{};  // table, column, dictionary
    QCheckBox* synchronizeNotNull_ = nullptr;
    QComboBox* defaultType_ = nullptr;
    ColorPanel* color_ = nullptr;
    QSpinBox* zoom_ = nullptr;
    QComboBox* displayLevel_ = nullptr;
    QCheckBox* shadow_ = nullptr;
    QCheckBox* fullRoleName_ = nullptr;
    QCheckBox* physicalView_ = nullptr;
    std::array<QLineEdit*, 3> names_{};  // foreign key, primary key, relationship
    QPlainTextEdit* storage_ = nullptr;
    std::unique_ptr<TUVEdit> userFields_;
    std::array<QCheckBox*, 8> checks_{};
    bool filling_ = false;
};

// The dialog over the owner, modal; true when it was closed with OK.
bool EditModelProperties(TGlobal& program, QWidget* owner, TProjekt& project);

}  // namespace zentaro
