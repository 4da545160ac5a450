/*
 * Lets the user pick one database from a list and returns its ID. Each selection goes from the
 * combo box into choice_, which also decides whether OK is enabled, and Result() combines that
 * choice with the way the dialog was closed.
 */
#include "shell/dialogs/Tf_vyber_cil_datab.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "project/settings/TGlobal.h"
#include "shell/common/UiConversions.h"

namespace zentaro {

namespace {

constexpr int32_t kTargetDatabaseHelpContext = 115;
constexpr int kVisibleRows = 15;

}  // namespace

Tf_vyber_cil_datab::Tf_vyber_cil_datab(TGlobal& program, QWidget* owner)
    : TForm_predek(program.Settings, owner), ComboBox1(new QComboBox(this)) {
    setWindowTitle("Target database selection");
    SetHelpContext(kTargetDatabaseHelpContext);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMaxVisibleItems(kVisibleRows);
    for (const DatabaseItem& item : OfferedDatabasesByName(program.Definitions())) {
        ComboBox1->addItem(ToQString(item.name), item.id);
    }
    // A combo box selects its first entry by itself when items are added to an empty list. This is
    // undone before the signal is connected, so that entry never reaches choice_.
    ComboBox1->setCurrentIndex(-1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    ok->setEnabled(choice_.CanAccept());
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this, ok](int index) {
        // Index -1 has no ID behind it, so the earlier choice is kept.
        if (index >= 0) {
            choice_.Choose(ComboBox1->itemData(index).toInt());
        }
        ok->setEnabled(choice_.CanAccept());
    });
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton("Help", QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TForm_predek::ShowHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Target database", this));
    layout->addWidget(ComboBox1);
    layout->addWidget(buttons);
    // At least 320 wide: a hint of 250 becomes 320, one of 400 stays.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
    CenterOnScreen();
}

int32_t SelectTargetDatabase(TGlobal& program) {
    Tf_vyber_cil_datab dialog(program);
    dialog.exec();
    return dialog.Result();
}

}  // namespace zentaro
