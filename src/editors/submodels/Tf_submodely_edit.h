#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "editors/common/TypedText.h"
#include "editors/logic/submodels/SubmodelEditLogic.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace zentaro {

class SubmodelPlacements;
class TGlobal;

// "Submodel": one submodel's name, entities, grid and display settings over the caller's
// placements (SubmodelEditLogic decides). The caller commits an accepted editor
// (Logic().Commit()), under the diagram when it shows those placements. Its placement is kept in
// the form section "editorsubmodels".
class Tf_submodely_edit : public TForm_predek {
    Q_OBJECT

public:
    Tf_submodely_edit(TGlobal& program, TProjekt& project, SubmodelPlacements& placements, TSubmodel& submodel,
                      std::optional<std::vector<int32_t>> preselection = std::nullopt, bool insideList = false,
                      QWidget* owner = nullptr);

    SubmodelEditLogic& Logic() { return logic_; }
    bool Accepted() const override { return logic_.Accepted(); }
    bool Changed() const override { return logic_.Changed(); }
    QListWidget* Entities() const { return entities_; }
    void Ok();

protected:
    void done(int result) override;

private:
    QWidget* BuildEntities();
    QWidget* BuildGrid();
    QWidget* BuildAdvanced();
    void ShowObject();
    void StoreObject();
    void FillEntities();

    TGlobal& program_;
    TProjekt& project_;
    SubmodelEditLogic logic_;
    TypedText typed_;
    QTabWidget* pages_;
    QLineEdit* name_ = nullptr;
    QListWidget* entities_ = nullptr;
    QCheckBox* snapToGrid_ = nullptr;
    QCheckBox* showGrid_ = nullptr;
    std::array<QSpinBox*, 4> gridSpins_{};  // size x, y, step x, y
    std::array<int, 4> shownGrid_{};
    std::array<QCheckBox*, 9> settings_{};
    bool filling_ = false;
};

}  // namespace zentaro
