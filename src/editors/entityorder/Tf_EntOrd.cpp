/*
 * Lets the user rearrange the project's entities in a modal dialog. A drag, an arrow click or Auto
 * changes the EntityOrder object first, and Fill then shows the grid's rows anew from it, so that
 * object and not the grid holds the order. Ok commits the order before it marks the form changed
 * and closes. Cancel rejects the dialog without a commit.
 */
#include "editors/entityorder/Tf_EntOrd.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/common/NamedControls.h"
#include "editors/common/RowDragGrid.h"
#include "editors/logic/entityorder/EntityOrder.h"
#include "model/objects/TEntita.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

namespace {

QToolButton* EntityOrderArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // Holding the arrow down repeats its click, so the entity keeps moving one step at a time.
    button->setAutoRepeat(true);
    return button;
}

}  // namespace

Tf_EntOrd::Tf_EntOrd(TGlobal& program, TProjekt& project, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      order_(std::make_unique<EntityOrder>(project)),
      grid_(new RowDragGrid({"", "Entity", "Table"}, "g_entity", this)) {
    setWindowTitle("Entity order");
    setObjectName("f_EntOrd");
    grid_->setColumnWidth(0, 30);
    grid_->setColumnWidth(1, 200);
    grid_->setColumnWidth(2, 200);
    // The order must move before Fill reads it. The refill comes before setCurrentCell, which puts
    // the cursor back on the dragged entity at its new row.
    grid_->onRowMoved = [this](int from, int to) {
        order_->Move(from, to);
        Fill();
        grid_->setCurrentCell(to, 1);
    };
    QToolButton* up = EntityOrderArrow(this, Qt::UpArrow, "sb_up");
    QToolButton* down = EntityOrderArrow(this, Qt::DownArrow, "sb_down");
    connect(up, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(1); });
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(arrows);

    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "Auto", "b_auto"), &QPushButton::clicked, this, &Tf_EntOrd::Auto);
    QPushButton* ok = NamedButton(*buttons, "OK", "b_ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Tf_EntOrd::Ok);
    connect(NamedButton(*buttons, "Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(500, 360);
    Fill();
}

// Defined here, where EntityOrder is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Tf_EntOrd::~Tf_EntOrd() = default;

void Tf_EntOrd::Fill() {
    std::vector<std::array<std::string, 2>> rows;
    for (const TEntita* entity : order_->Entities()) {
        rows.push_back({entity->NAME, entity->TABLENAME});
    }
    grid_->ShowNumberedRows(rows);
}

void Tf_EntOrd::Auto() {
    // A false result leaves the grid as it is, with its current row.
    if (order_->AutoOrderEntities(program_.GetPrompt())) {
        Fill();
    }
}

void Tf_EntOrd::Step(int direction) {
    const int row = grid_->currentRow();
    if (row < 0) {
        return;
    }
    // Both calls return the row where the entity now stands. Stepping up from row 2 gives 1, so
    // the grid is refilled and row 1 made current; getting 2 back means nothing moved and the
    // refill is skipped.
    const int now = direction < 0 ? order_->MoveUp(row) : order_->MoveDown(row);
    if (now != row) {
        Fill();
        grid_->setCurrentCell(now, 1);
    }
}

void Tf_EntOrd::Ok() {
    order_->Commit();
    SetChanged(true);
    accept();
}

void ShowEntityOrder(TGlobal& program, QWidget* owner, TProjekt& project) {
    Tf_EntOrd form(program, project, owner);
    form.exec();
}

}  // namespace zentaro
