/*
 * Tests the attribute dialog in two ways: opened modally from the explorer's attribute grid, and
 * built directly on an entity or an attribute. For a modal run the steps are handed to OnNextModal
 * before the call that opens the dialog, because that call returns only after the dialog has
 * closed. The helpers find controls by object name and act on them, and the checks then compare
 * the model, the state of the controls and the recorded prompts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editors/InstallEditors.h"
#include "editors/attribute/Tf_atribut_edit.h"
#include "editors/logic/attribute/AttributeFixture.h"
#include "shell/ShellFixture.h"
#include "shell/explorer/ExplorerTable.h"
#include "shell/explorer/Tf_tree.h"
#include "support/shell/AltKeys.h"

namespace zentaro::testing {
namespace {

class AttributeDialog : public AttributeFixture {
protected:
    // Make fills f.global, which Program() dereferences, so it has to run before a test body does.
    AttributeDialog() { f.Make(); }
    ~AttributeDialog() override { RemoveEditors(); }

    TGlobal& Program() { return *f.global; }
    template <class T = QLineEdit>
    static T& Control(QWidget& dialog, const char* name) {
        auto* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Types into the edit as a user does (replacing its text).
    static void Type(QWidget& dialog, const char* edit, const QString& text) {
        QLineEdit& found = Control(dialog, edit);
        found.setFocus();
        // With everything selected, the first key replaces the old text. An empty argument sends
        // no key and so leaves the text as it was.
        found.selectAll();
        QTest::keyClicks(&found, text);
    }
    static void Choose(QWidget& dialog, const QString& type) {
        auto& combo = Control<QComboBox>(dialog, "c_typ");
        // findText gives -1 for an unknown type name, which clears the selection instead of
        // reporting an error.
        combo.setCurrentIndex(combo.findText(type));
    }
    static void Click(QWidget& dialog, const char* button) { Control<QAbstractButton>(dialog, button).click(); }
    void SelectAttribute(Tf_tree& explorer, const TAtribut& attribute) {
        ExplorerTable& grid = *explorer.Grid(ExplorerGrid::Attributes);
        for (int r = 1; r < grid.RowCount(); ++r) {
            if (grid.Object(0, r) == &attribute) {
                // The loop counts rows from 1 and setCurrentCell from 0, so a match in row 3 makes
                // cell row 2 current.
                grid.setCurrentCell(r - 1, 1);
            }
        }
    }

    GlobalFixture f;
};

TEST_F(AttributeDialog, TheExplorerEditsAModelAttributeAndMigratesItsKey) {
    InstallEditors(Program());
    Tf_tree explorer(Program(), p.model);
    SelectAttribute(explorer, customerId);
    OnNextModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Attribute");
        Choose(dialog, "Number");
        // isVisibleTo tells whether the field would show once the dialog does, so the check does
        // not depend on the dialog being on screen.
        EXPECT_TRUE(Control(dialog, "e_length").isVisibleTo(&dialog));
        EXPECT_EQ(Control(dialog, "e_length").text(), "10");
        Click(dialog, "b_ok");
    });
    explorer.EditCurrentRow(ExplorerGrid::Attributes);
    EXPECT_EQ(customerId.DATATYPEID, kNumberType);
    // Only customerId was edited. The column migrated from it into the order takes over the new
    // type and the length 10.
    EXPECT_EQ(orderCustomer.DATATYPEID, kNumberType);
    EXPECT_EQ(orderCustomer.LENGTH, 10);
    EXPECT_TRUE(p.model.IsModified());

    // Clears the flag and takes a snapshot, so that the second, cancelled run can be shown to
    // touch neither.
    p.model.SetModified(false);
    const std::string before = ModelXml();
    // The answer is queued before the dialog opens: Cancel after a change asks first, and Yes lets
    // the dialog close without writing anything to the model.
    p.global.prompt.answers = {PromptAnswer::Yes};
    OnNextModal([](QWidget& dialog) {
        Choose(dialog, "String");
        Type(dialog, "e_nazev", "Key");
        Click(dialog, "b_cancel");
    });
    explorer.EditCurrentRow(ExplorerGrid::Attributes);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Discard all the changes ?"});
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(AttributeDialog, ANewAttributeFollowsItsTypeAndIsAddedWithOkAndAdd) {
    AllCapabilities(true);
    // The dictionary type's own default is what the dialog shows, read-only, once Money is chosen.
    // Ticking the explicit box enables the edit and empties it, so the attribute gets its own
    // value "1" instead of "0".
    money.DEFAULT = "0";
    FakeEntityDialog entity(order);
    Tf_atribut_edit dialog(Program(), p.model, entity);
    dialog.show();
    Type(dialog, "e_nazev", "Unit price");
    // The column name follows the typed name, with the space turned into an underscore.
    EXPECT_EQ(Control(dialog, "e_colname").text(), "Unit_price");
    Choose(dialog, "Money");
    EXPECT_FALSE(Control(dialog, "e_length").isVisible());
    EXPECT_EQ(Control<QLabel>(dialog, "Label5").text(), "Number(12,2)");
    QLineEdit& defaultEdit = Control(dialog, "e_default");
    EXPECT_FALSE(defaultEdit.isEnabled());
    EXPECT_EQ(defaultEdit.text(), "0");
    Click(dialog, "ch_DefaultExplicit");
    EXPECT_TRUE(defaultEdit.isEnabled());
    EXPECT_EQ(defaultEdit.text(), "");
    Type(dialog, "e_default", "1");
    Click(dialog, "b_okadd");
    // OK and Add hands the attribute to the entity dialog and stays open with an empty name for
    // the next one. The Cancel further down does not take the added attribute back, so the count
    // stays 1 and Changed() stays true.
    ASSERT_EQ(entity.added.size(), 1u);
    EXPECT_EQ(entity.added[0]->DICTTYPEID, money.ID);
    EXPECT_EQ(entity.added[0]->DEFAULT, "1");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Control(dialog, "e_nazev").text(), "");
    Click(dialog, "b_cancel");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(entity.added.size(), 1u);
    EXPECT_TRUE(dialog.Changed());
}

// Alt+C moved the focus between the column name and Cancel, and never cancelled.
TEST_F(AttributeDialog, EveryPageAnswersEachAltKeyWithOneControl) {
    AllCapabilities(true);
    FakeEntityDialog entity(order);
    Tf_atribut_edit dialog(Program(), p.model, entity);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Each type shows its own fields (length, decimals).
    auto& types = Control<QComboBox>(dialog, "c_typ");
    for (int type = 0; type < types.count(); ++type) {
        types.setCurrentIndex(type);
        // The helper collects Alt keys that more than one control on a page answers to, so an
        // empty map is the passing result. The type name in the message tells which set of fields
        // failed.
        EXPECT_EQ(SharedAltKeysOnEachPage(dialog), (std::map<std::string, std::vector<std::vector<std::string>>>{}))
            << types.itemText(type).toStdString();
    }
}

TEST_F(AttributeDialog, AMigratedColumnMadePrimaryByHandShowsARedKey) {
    AllCapabilities(true);
    // In a non-identifying relation the migrated column is not part of the child's primary key,
    // which leaves the key box free to be ticked by hand.
    places.TYPE = TRelace::kNonIdentifying;
    orderCustomer.SetPK(false);
    Tf_atribut_edit dialog(Program(), p.model, orderCustomer, "Order");
    dialog.show();
    auto& key = Control<QCheckBox>(dialog, "ch_key");
    EXPECT_TRUE(key.isEnabled());
    EXPECT_FALSE(Control(dialog, "e_nazev").isEnabled());
    EXPECT_EQ(Control<QLabel>(dialog, "l_parent").text(), "Parent - Customer");
    // Read before the first click, so that the second click can be checked to bring this colour
    // back.
    const QColor normal = key.palette().color(QPalette::WindowText);
    key.click();
    EXPECT_EQ(key.palette().color(QPalette::WindowText), QColor(Qt::red));
    // A primary key column cannot be null, so ticking the key also ticks the not-null box and
    // locks it.
    EXPECT_TRUE(Control<QCheckBox>(dialog, "ch_notnull").isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "ch_notnull").isEnabled());
    key.click();
    EXPECT_EQ(key.palette().color(QPalette::WindowText), normal);
}

}  // namespace
}  // namespace zentaro::testing
