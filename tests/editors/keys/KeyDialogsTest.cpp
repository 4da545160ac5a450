/*
 * Drives the index and alternate key dialogs as a user would, through double-clicks, key presses
 * and buttons, and checks both the grids and the items written back. Widgets are found by object
 * name, so renaming one in a form breaks these tests. A dialog is handed the fixture's item list
 * and edits it through its own grid; the tests read that list after b_ok or b_cancel to see what
 * was stored. Helpers cover the clicking and reading, and each dialog is shown before cells are
 * clicked by position.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "editors/alterkey/Tf_AlterKey_Edit.h"
#include "editors/index/Tf_index_edit.h"
#include "editors/logic/keys/KeyFixture.h"
#include "model/objects/TAlterKey.h"
#include "shell/ShellFixture.h"

namespace zentaro::testing {
namespace {

class KeyDialogs : public KeyFixture {
protected:
    // The global has to be made before a test body calls Program(), which dereferences it. The
    // flags are set on the model here, before any dialog is built from it; the tests below switch
    // columns from Asc to Desc.
    KeyDialogs() {
        f.Make();
        for (const char* name : {"lIndexStandSupp", "lIndexItDescendSupp", "lAlterKeyItDescendSupp"}) {
            Capability(name, true);
        }
    }

    TGlobal& Program() { return *f.global; }
    // EXPECT rather than ASSERT, because an ASSERT needs a function that returns void. The name is
    // added to the message to tell which grid was not found.
    static QTableWidget& Table(QWidget& dialog, const char* name) {
        auto* found = dialog.findChild<QTableWidget*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // visualRect gives viewport coordinates, so the events go to the viewport and not to the table
    // itself. The plain click comes first, as it would from a real mouse.
    static void DoubleClick(QTableWidget& table, int row, int column) {
        const QRect cell = table.visualRect(table.model()->index(row, column));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void Select(QTableWidget& table, int row) { table.setCurrentCell(row, 0); }
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    static void Click(QWidget& dialog, const char* button) {
        auto* found = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    static std::vector<std::string> Column(QTableWidget& table, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < table.rowCount(); ++row) {
            texts.push_back(table.item(row, column)->text().toStdString());
        }
        return texts;
    }
    static QString Text(QWidget& dialog, const char* edit) { return dialog.findChild<QLineEdit*>(edit)->text(); }

    GlobalFixture f;
};

// The columns go from Date, Id to Date, Id, Note, then to Note, Date, Id after two moves up, and
// to Note, Date once Id is removed.
TEST_F(KeyDialogs, TheIndexDialogEditsItsColumnsAndWritesThemOnOk) {
    Tf_index_edit dialog(Program(), p.model, *indexes[0], attributes, indexItems);
    dialog.show();
    QTableWidget& choices = Table(dialog, "grid1");
    QTableWidget& columns = Table(dialog, "grid2");
    EXPECT_EQ(Column(choices, 0), (std::vector<std::string>{"K", "", "", ""}));
    EXPECT_EQ(Column(columns, 0), (std::vector<std::string>{"Date", "Id"}));
    DoubleClick(choices, Row("Note"), 1);
    DoubleClick(choices, Row("Note"), 1);  // once only
    EXPECT_EQ(Text(dialog, "e_vyraz"), "Date,Id,Note");
    Select(columns, 2);
    // The selection has to travel with the moved row: Note is selected once at row 2, and two
    // clicks bring it to row 0.
    Click(dialog, "b_up");
    Click(dialog, "b_up");
    EXPECT_EQ(Column(columns, 0), (std::vector<std::string>{"Note", "Date", "Id"}));
    DoubleClick(columns, 0, 1);
    EXPECT_EQ(Column(columns, 1), (std::vector<std::string>{"Desc", "Asc", "Asc"}));
    Select(columns, 2);
    Click(dialog, "b_remove");
    Select(columns, 1);
    Click(dialog, "b_down");  // the last one stays
    EXPECT_EQ(Column(columns, 0), (std::vector<std::string>{"Note", "Date"}));
    Click(dialog, "b_ok");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Accepted());
    // The two columns of this index stand at positions 1 and 2 of the working list. ORDINAL counts
    // from 0 within the index, so Date, its second column, gets 1.
    ASSERT_EQ(indexItems.size(), 3u);
    EXPECT_EQ(indexItems[1]->NAME, "Note");
    EXPECT_TRUE(indexItems[1]->DESCENDING);
    EXPECT_EQ(indexItems[2]->NAME, "Date");
    EXPECT_EQ(indexItems[2]->ORDINAL, 1);
}

TEST_F(KeyDialogs, CancelLeavesTheIndexAndTheWorkingItems) {
    // Addresses are kept instead of values, so that replacing an item by an equal copy would also
    // fail the test.
    const std::vector<const TIndex_item*> before = {indexItems[0].get(), indexItems[1].get(), indexItems[2].get()};
    Tf_index_edit dialog(Program(), p.model, *indexes[0], attributes, indexItems);
    dialog.show();
    dialog.findChild<QLineEdit*>("e_nazev")->setText("renamed");
    Select(Table(dialog, "grid2"), 0);
    Click(dialog, "b_remove");
    Click(dialog, "b_cancel");
    EXPECT_FALSE(dialog.Accepted());
    EXPECT_EQ(indexes[0]->NAME, "ix_date");
    EXPECT_EQ((std::vector<const TIndex_item*>{indexItems[0].get(), indexItems[1].get(), indexItems[2].get()}), before);
}

TEST_F(KeyDialogs, ARefusedIndexStaysOpenWithTheInput) {
    Tf_index_edit dialog(Program(), p.model, *indexes[0], attributes, indexItems);
    dialog.show();
    dialog.findChild<QLineEdit*>("e_nazev")->setText("my index");
    Click(dialog, "b_ok");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid index name \"my index\""});
    EXPECT_EQ(Text(dialog, "e_nazev"), "my index");
    dialog.reject();
}

TEST_F(KeyDialogs, TheAlternateKeyDialogFollowsTheNameAndWritesItsColumns) {
    std::unique_ptr<TAlterKey> key = NewAlterKey(p.model, order.ID);
    Tf_AlterKey_Edit dialog(Program(), p.model, *key, attributes, keyItems);
    dialog.show();
    const QString id = QString::number(key->ID);
    EXPECT_EQ(Text(dialog, "e_name"), "Alter Key" + id);
    EXPECT_EQ(Text(dialog, "e_NamePh"), "Alter_Key" + id);
    auto* name = dialog.findChild<QLineEdit*>("e_name");
    // Without the selection the typed text would be added to the default name instead of replacing
    // it. Key clicks also raise textEdited, which setText does not.
    name->selectAll();
    QTest::keyClicks(name, "Order no");
    EXPECT_EQ(Text(dialog, "e_NamePh"), "Order_no");
    QTableWidget& choices = Table(dialog, "g1");
    DoubleClick(choices, Row("Total"), 0);
    DoubleClick(choices, Row("Id"), 0);
    EXPECT_EQ(Text(dialog, "e_vyraz"), "Total,Id");
    // Row 1 is Id, the second column chosen, so the descending flag and ordinal 1 are expected on
    // the last item below.
    DoubleClick(Table(dialog, "g2"), 1, 1);
    Click(dialog, "b_ok");
    EXPECT_TRUE(dialog.Accepted());
    EXPECT_EQ(key->NAME, "Order no");
    EXPECT_EQ(key->ALTERKEYNAME, "Order_no");
    ASSERT_EQ(keyItems.size(), 4u);  // the other key's two and the new key's two
    EXPECT_EQ(keyItems[3]->ALTERKEYID, key->ID);
    EXPECT_TRUE(keyItems[3]->DESCENDING);
    EXPECT_EQ(keyItems[3]->ORDINAL, 1);
}

}  // namespace
}  // namespace zentaro::testing
