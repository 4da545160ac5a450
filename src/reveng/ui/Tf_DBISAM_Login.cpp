/*
 * Asks for the password of one named table in a small modal dialog, behind the DbisamLoginPrompt
 * interface. One object can serve several tables in turn, because PrepareAndAsk resets the fields
 * before each showing.
 */
#include "reveng/ui/Tf_DBISAM_Login.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"

namespace zentaro {

Tf_DBISAM_Login::Tf_DBISAM_Login(const GlobalSettings& settings, QWidget* owner)
    : TForm_predek(settings, owner), TableName(new QLabel(this)), PasswordEdit(new QLineEdit(this)) {
    setWindowTitle("DBISAM table password");
    TableName->setObjectName("TableName");
    PasswordEdit->setObjectName("PasswordEdit");
    PasswordEdit->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->addRow("Table :", TableName);
    fields->addRow("Password :", PasswordEdit);

    auto* buttons = new QDialogButtonBox(this);
    // As the default button, OK is pressed by Enter in the password field.
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // Fixes the size at what the layout wants, but at least 300 pixels wide: a hint of 240 becomes
    // 300, one of 350 stays.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
    CenterOnScreen();
}

void Tf_DBISAM_Login::PrepareFor(const std::string& table) {
    TableName->setText(ToQString(table));
    PasswordEdit->clear();
    PasswordEdit->setFocus();
}

std::string Tf_DBISAM_Login::Password() const {
    return FromQString(PasswordEdit->text());
}

// On Cancel it answers false and leaves the caller's password untouched.
bool Tf_DBISAM_Login::PrepareAndAsk(const std::string& table, std::string& password) {
    PrepareFor(table);
    if (exec() != QDialog::Accepted) {
        return false;
    }
    password = Password();
    return true;
}

}  // namespace zentaro
