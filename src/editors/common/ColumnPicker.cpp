/*
 * Shows two read-only tables side by side, with four buttons between them and one read-only line
 * of text below. A click or double click becomes a row number, which Run or Move passes to the
 * matching hook; no method here alters the columns themselves. Fill rewrites both tables and sets
 * their current rows again, and those rows decide what the next button press acts on.
 */
#include "editors/common/ColumnPicker.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zentaro {

namespace {

QTableWidget* ColumnTable(const QStringList& headers, const char* name, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void FillTable(QTableWidget& table, const std::vector<QStringList>& rows) {
    table.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QStringList& cells = rows[static_cast<size_t>(row)];
            // A row with fewer texts than the table has columns gets empty cells for the rest: two
            // texts in three columns leave the third blank.
            table.setItem(row, column, new QTableWidgetItem(column < cells.size() ? cells[column] : QString()));
        }
    }
}

QPushButton* PickerButton(const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // it instead of the dialog's own default.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ColumnPicker::ColumnPicker(const QStringList& choiceHeaders, const QStringList& columnHeaders, Names names,
                           QWidget* parent)
    : QWidget(parent) {
    choices_ = ColumnTable(choiceHeaders, names.choices, this);
    columns_ = ColumnTable(columnHeaders, names.columns, this);
    text_ = new QLineEdit(this);
    text_->setObjectName(names.text);
    text_->setReadOnly(true);
    QPushButton* add = PickerButton(">", "b_add", this);
    QPushButton* remove = PickerButton("<", "b_remove", this);
    QPushButton* up = PickerButton("Up", "b_up", this);
    QPushButton* down = PickerButton("Down", "b_down", this);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {add, remove, up, down}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(choices_, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(columns_, 0, 2);
    layout->addWidget(text_, 1, 0, 1, 3);

    // The hooks are read at the click, not here, so the owner may set them after construction.
    connect(add, &QPushButton::clicked, this, [this] { Run(onAdd, choices_->currentRow()); });
    connect(remove, &QPushButton::clicked, this, [this] { Run(onRemove, CurrentColumn()); });
    connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(choices_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Run(onAdd, row); });
    connect(columns_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { Run(column == 0 ? onRemove : onToggle, row); });
}

void ColumnPicker::Fill(const std::vector<QStringList>& choices, const std::vector<QStringList>& columns,
                        const QString& text, int currentColumn) {
    // Read before the refill, since a smaller row count can move or drop the current row.
    const int choice = choices_->currentRow();
    FillTable(*choices_, choices);
    FillTable(*columns_, columns);
    // With row 4 current and 3 rows left this gives min(4, 2) = 2; no current row, -1, becomes 0.
    // An empty table gives min(0, -1) = -1, so no row is current; std::clamp does not allow an
    // upper bound below the lower one.
    choices_->setCurrentCell(std::min(std::max(choice, 0), choices_->rowCount() - 1), 0);
    columns_->setCurrentCell(std::min(std::max(currentColumn, 0), columns_->rowCount() - 1), 0);
    text_->setText(text);
}

void ColumnPicker::SetDescendingVisible(bool visible) {
    columns_->setColumnHidden(1, !visible);
}

int ColumnPicker::CurrentColumn() const {
    return columns_->currentRow();
}

// Row -1 is Qt's answer for no current row, so a button pressed on an empty table stops here.
void ColumnPicker::Run(const std::function<void(int)>& hook, int row) {
    if (hook && row >= 0) {
        hook(row);
    }
}

// The ends are not checked here: Up on the first row still calls onMove(0, -1), and the hook
// decides.
void ColumnPicker::Move(int by) {
    const int row = CurrentColumn();
    if (onMove && row >= 0) {
        onMove(row, by);
    }
}

}  // namespace zentaro
