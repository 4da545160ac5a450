#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "editors/entity/Tf_entita_view.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "project/settings/GlobalFixture.h"
#include "shell/ShellFixture.h"
#include "support/project/OrderModel.h"

// The path of a reported crash, driven through the entity dialog as a user goes it: a new PostgreSQL
// model with a dictionary type and two entities, the first with a serial key and two varchar NOT NULL
// columns and its name typed twice into one field, then "Add" on its "Alternate Keys" page and every
// control of the alternate-key dialog, each in the order a user might try them. The sanitizer builds
// run it too.
namespace zentaro::testing {
namespace {

class AlternateKeyPath : public ::testing::Test {
protected:
    AlternateKeyPath() : p(500), customer(p.build.Entity("Customer")), order(p.build.Entity("Order")) {
        f.Make();
        p.build.DictType("amount", TypeByPhysicalName(p.model, "numeric"), 12, 2);
        KeyColumnOfType(p, customer, "id", "serial");
        ColumnOfType(p, customer, "name", "varchar", 40, true);
        ColumnOfType(p, customer, "email", "varchar", 60, true);
    }
    static QTableWidget& Table(QWidget& dialog, const char* name) {
        auto* found = dialog.findChild<QTableWidget*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static void Click(QWidget& dialog, const char* button) {
        auto* found = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    static void DoubleClick(QTableWidget& table, int row, int column) {
        const QRect cell = table.visualRect(table.model()->index(row, column));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void TypeTwice(QWidget& dialog, const char* edit, const QString& text) {
        auto* found = dialog.findChild<QLineEdit*>(edit);
        ASSERT_NE(found, nullptr) << edit;
        found->setFocus();
        found->selectAll();
        QTest::keyClicks(found, text);
        QTest::keyClicks(found, text);
        QTest::keyClick(found, Qt::Key_Tab);
    }
    // Every control of the alternate-key dialog, then OK (or Cancel).
    static void UseEveryControl(QWidget& dialog, bool ok) {
        TypeTwice(dialog, "e_name", "ak_customer");
        QTableWidget& choices = Table(dialog, "g1");
        QTableWidget& columns = Table(dialog, "g2");
        Click(dialog, "b_remove");  // nothing chosen yet
        Click(dialog, "b_up");
        for (int row = 0; row < choices.rowCount(); ++row) {
            DoubleClick(choices, row, 0);
        }
        DoubleClick(choices, 0, 0);  // one already a column
        choices.setCurrentCell(choices.rowCount() - 1, 0);
        Click(dialog, "b_add");
        Click(dialog, "b_up");
        Click(dialog, "b_down");
        Click(dialog, "b_down");
        DoubleClick(columns, 0, 1);                       // ascending, descending
        DoubleClick(columns, columns.rowCount() - 1, 0);  // removed
        columns.setCurrentCell(0, 0);
        Click(dialog, "b_remove");
        Click(dialog, "b_remove");
        Click(dialog, "b_remove");  // the list is empty now
        DoubleClick(choices, 1, 0);
        DoubleClick(choices, 2, 0);
        for (int page = 0; page < dialog.findChild<QTabWidget*>()->count(); ++page) {
            dialog.findChild<QTabWidget*>()->setCurrentIndex(page);
        }
        Click(dialog, ok ? "b_ok" : "b_cancel");
    }

    GlobalFixture f;
    ShippedProject p;
    TEntita& customer;
    TEntita& order;
};

TEST_F(AlternateKeyPath, AddOnTheAlternateKeysPageAndEveryControlOfItsDialog) {
    Tf_entita_view dialog(*f.global, p.model, customer);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    TypeTwice(dialog, "e_entita", "Customer");
    QTabWidget& pages = *dialog.Pages();
    for (int page = 0; page < pages.count(); ++page) {
        if (pages.tabText(page) == "Alternate &Keys") {
            pages.setCurrentIndex(page);
        }
    }
    ASSERT_EQ(pages.tabText(pages.currentIndex()), "Alternate &Keys");
    QTableWidget& keys = Table(dialog, "g_altkeys");
    const auto listed = [&dialog] { return dialog.Logic().AlterKeys().size(); };

    // Cancelled, then accepted; edited again and cancelled; a second one; one deleted.
    OnNextModal([](QWidget& editor) { UseEveryControl(editor, false); });
    Click(dialog, "b_keyadd");
    EXPECT_EQ(listed(), 0u);
    OnNextModal([](QWidget& editor) { UseEveryControl(editor, true); });
    Click(dialog, "b_keyadd");
    ASSERT_EQ(listed(), 1u);
    EXPECT_EQ(keys.item(0, 1)->text(), "ak_customerak_customer");
    EXPECT_EQ(keys.item(0, 2)->text(), "name,email");
    OnNextModal([](QWidget& editor) { UseEveryControl(editor, false); });
    Click(dialog, "b_keyedit");
    OnNextModal([](QWidget& editor) { UseEveryControl(editor, true); });
    DoubleClick(keys, 0, 1);
    OnNextModal([](QWidget& editor) { UseEveryControl(editor, true); });
    Click(dialog, "b_keyadd");
    ASSERT_EQ(listed(), 2u);
    keys.setCurrentCell(0, 1);
    Click(dialog, "b_keydelete");
    ASSERT_EQ(listed(), 1u);

    Click(dialog, "b_ok");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(customer.NAME, "CustomerCustomer");
    int keysOfCustomer = 0;
    for (const TAlterKey* key : p.model.AlterKeys.Items()) {
        keysOfCustomer += key->ENTITYID == customer.ID ? 1 : 0;
    }
    EXPECT_EQ(keysOfCustomer, 1);
}

}  // namespace
}  // namespace zentaro::testing
