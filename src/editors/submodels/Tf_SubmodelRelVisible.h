#pragma once

#include <functional>

#include "editors/logic/submodels/RelationVisibility.h"
#include "shell/forms/TForm_predek.h"

class QListWidget;
class QPushButton;

namespace zentaro {

class TGlobal;

// "Visible relationships in submodel": which relationship placements of one submodel are drawn
// (RelationVisibility decides). "Apply" writes at once and runs the given rebuild of the diagram.
class Tf_SubmodelRelVisible : public TForm_predek {
    Q_OBJECT

public:
    Tf_SubmodelRelVisible(TGlobal& program, TProjekt& project, const TSubmodel& submodel, std::function<void()> rebuild,
                          QWidget* owner = nullptr);

    RelationVisibility& Logic() { return logic_; }
    bool Changed() const override { return logic_.Changed(); }
    QListWidget* Lines() const { return lines_; }
    QPushButton* ApplyButton() const { return apply_; }

    void Apply();
    void Ok();

private:
    RelationVisibility logic_;
    std::function<void()> rebuild_;
    QListWidget* lines_;
    QPushButton* apply_ = nullptr;
};

}  // namespace zentaro
