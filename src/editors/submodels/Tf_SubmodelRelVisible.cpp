/*
 * Shows a checkable line for each relationship and hands every tick straight to
 * RelationVisibility, which Apply or OK then tells to write. A row number in the list is also the
 * index of the line in the logic, so the list must keep the order of logic_.Lines(). Apply writes
 * and redraws while the dialog stays open; OK writes and closes without a redraw, which is left to
 * the caller.
 */
#include "editors/submodels/Tf_SubmodelRelVisible.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/NamedControls.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

Tf_SubmodelRelVisible::Tf_SubmodelRelVisible(TGlobal& program, TProjekt& project, const TSubmodel& submodel,
                                             std::function<void()> rebuild, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      logic_(project, submodel),
      rebuild_(std::move(rebuild)),
      lines_(new QListWidget(this)) {
    setWindowTitle("Visible relationships in submodel");
    setObjectName("f_SubmodelRelVisible");
    lines_->setObjectName("chl_relations");
    for (const RelationVisibilityLine& line : logic_.Lines()) {
        auto* item = new QListWidgetItem(ToQString(line.text), lines_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line.visible ? Qt::Checked : Qt::Unchecked);
    }
    // Connected only after the list is filled: setFlags and setCheckState emit itemChanged too,
    // and the handler would use apply_ while it is still null.
    connect(lines_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        logic_.SetVisible(static_cast<size_t>(lines_->row(item)), item->checkState() == Qt::Checked);
        apply_->setEnabled(logic_.CanApply());
    });

    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "OK", "b_ok"), &QPushButton::clicked, this, &Tf_SubmodelRelVisible::Ok);
    // Cancel only closes; it does not take back what an earlier Apply wrote.
    connect(NamedButton(*buttons, "Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);
    apply_ = NamedButton(*buttons, "Apply", "b_apply");
    apply_->setEnabled(false);
    connect(apply_, &QPushButton::clicked, this, &Tf_SubmodelRelVisible::Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines_, 1);
    layout->addWidget(buttons);
    resize(420, 320);
}

void Tf_SubmodelRelVisible::Apply() {
    logic_.Apply();
    // The callback may be empty; the values are then written without a redraw.
    if (rebuild_) {
        rebuild_();
    }
    apply_->setEnabled(false);
}

void Tf_SubmodelRelVisible::Ok() {
    logic_.Apply();
    accept();
}

}  // namespace zentaro
