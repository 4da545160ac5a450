/*
 * Builds a small dialog entirely in its constructor: it asks DictTypeUsage once for the attributes
 * that use a dictionary type, writes them as rows under a header, and offers one button that
 * closes it.
 */
#include "editors/dictionary/Tf_dict_pouzito.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/logic/dictionary/DictUsage.h"
#include "model/objects/TDict_item.h"
#include "project/settings/TGlobal.h"
#include "shell/widgets/TImpGrid.h"

namespace zentaro {

Tf_dict_pouzito::Tf_dict_pouzito(TGlobal& program, const TProjekt& project, const TDict_item& type, QWidget* owner)
    : TForm_predek(program.Settings, owner), grid_(new TImpGrid(this)) {
    setWindowTitle(ToQString(type.NAME) + " - Used in");
    setObjectName("f_dict_pouzito");
    grid_->setObjectName("Grid1");
    grid_->SetColCount(3);
    grid_->SetHeaderCol({"No.", "Entity", "Attribute"});
    grid_->SetColWidth({"40", "150", "150"});
    grid_->SetAutoResize(true);
    grid_->AdjustRowHeight();
    const std::vector<DictUsageRow> rows = DictTypeUsage(project, type.ID);
    // Row 0 is the header, so three usages need 4 rows. The minimum of 2 leaves one blank row
    // under the header when nothing uses the type.
    grid_->SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    for (const DictUsageRow& row : rows) {
        // The usage's own number is both the shown text and the grid row written to; SetCell takes
        // the column first.
        grid_->SetCell(0, row.number, QString::number(row.number));
        grid_->SetCell(1, row.number, ToQString(row.entity));
        grid_->SetCell(2, row.number, ToQString(row.attribute));
    }
    auto* buttons = new QDialogButtonBox(this);
    connect(buttons->addButton("Cancel", QDialogButtonBox::RejectRole), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    resize(420, 300);
}

}  // namespace zentaro
