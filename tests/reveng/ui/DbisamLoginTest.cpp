#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "project/settings/GlobalSettings.h"
#include "reveng/ui/Tf_DBISAM_Login.h"
#include "support/qt/QtApplication.h"

namespace zentaro::testing {
namespace {

// Enters the text into the dialog once it is shown, then presses the key.
void AnswerNextModal(const QString& typed, Qt::Key key) {
    QTimer::singleShot(0, [typed, key] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* edit = modal->findChild<QLineEdit*>("PasswordEdit");
        EXPECT_TRUE(edit->text().isEmpty());
        edit->insert(typed);
        QTest::keyClick(modal, key);
    });
}

TEST(DbisamLogin, AsksForTheTablesPassword) {
    const GlobalSettings settings;
    Tf_DBISAM_Login dialog(settings);
    EXPECT_EQ(dialog.windowTitle(), "DBISAM table password");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("PasswordEdit")->echoMode(), QLineEdit::Password);

    std::string password;
    AnswerNextModal("tajné", Qt::Key_Return);
    ASSERT_TRUE(dialog.PrepareAndAsk("Z\xE1kazn\xEDk", password));  // Windows-1250
    EXPECT_EQ(dialog.findChild<QLabel*>("TableName")->text(), "Zákazník");
    EXPECT_EQ(password, "tajn\xE9");  // Windows-1250

    // Asked again: the edit starts empty; Escape is Cancel.
    password = "kept";
    AnswerNextModal("other", Qt::Key_Escape);
    EXPECT_FALSE(dialog.PrepareAndAsk("parts", password));
    EXPECT_EQ(password, "kept");
}

}  // namespace
}  // namespace zentaro::testing
