#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "shell/ShellFixture.h"
#include "shell/config/TLanguages.h"
#include "shell/config/Tf_config.h"
#include "shell/logic/forms/FormStorage.h"

namespace zentaro::testing {
namespace {

class ConfigDialogTest : public ShellFixture {
protected:
    template <class T>
    static T* Control(QWidget& dialog, const char* name) {
        T* control = dialog.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static void Click(QWidget& dialog, const char* button) { Control<QPushButton>(dialog, button)->click(); }

    // The settings as the next start reads them.
    GlobalSettings Stored() {
        GlobalFixture again;
        again.locations = f.locations;
        return again.Reload().Settings;
    }
};

TEST_F(ConfigDialogTest, FillAndStoreRoundTripWithTheIntegrityMapping) {
    GlobalSettings& s = Program().Settings;
    s.parent_update = 1;  // set null
    s.parent_delete = 9;  // no entry shows it
    s.child_insert = 3;
    s.child_update = 2;
    s.zoom = 200;
    s.whatview = 2;
    s.OneInstance = true;
    s.ruletablename = "t_%entname%";
    s.extedit = "/usr/bin/gvim -f";

    Tf_config dialog(Program());
    EXPECT_EQ(Control<QComboBox>(dialog, "parent_update")->currentText(), "Set Null");
    EXPECT_EQ(Control<QComboBox>(dialog, "parent_delete")->currentText(), "None");
    EXPECT_EQ(Control<QComboBox>(dialog, "child_insert")->currentText(), "None");
    EXPECT_EQ(Control<QComboBox>(dialog, "child_update")->currentText(), "Restrict");
    EXPECT_EQ(Control<QSpinBox>(dialog, "zoom")->value(), 140);
    EXPECT_EQ(Control<QComboBox>(dialog, "whatview")->currentText(), "All keys");
    EXPECT_TRUE(Control<QCheckBox>(dialog, "OneInstance")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(dialog, "ruletablename")->text(), "t_%entname%");
    EXPECT_EQ(Control<QLineEdit>(dialog, "extedit")->text(), "/usr/bin/gvim -f");

    Control<QComboBox>(dialog, "parent_update")->setCurrentIndex(2);  // "Cascade"
    Control<QComboBox>(dialog, "child_update")->setCurrentIndex(0);
    Control<QCheckBox>(dialog, "backup")->setChecked(false);
    Control<QLineEdit>(dialog, "rtf")->setText("/home/me/rtf");
    Control<QSpinBox>(dialog, "dScroll")->setValue(7);
    Control<QComboBox>(dialog, "edit")->setCurrentIndex(2);
    Click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    const GlobalSettings stored = Stored();
    EXPECT_EQ(stored.parent_update, 3);
    EXPECT_EQ(stored.parent_delete, 9);
    EXPECT_EQ(stored.child_insert, 3);
    EXPECT_EQ(stored.child_update, 0);
    EXPECT_EQ(stored.zoom, 140);
    EXPECT_EQ(stored.whatview, 2);
    EXPECT_FALSE(stored.backup);
    EXPECT_EQ(stored.rtf, "/home/me/rtf");
    EXPECT_EQ(stored.dScroll, 7);
    EXPECT_EQ(stored.edit, 2);
    EXPECT_TRUE(stored.OneInstance);
    EXPECT_EQ(stored.ruletablename, "t_%entname%");
    EXPECT_EQ(stored.extedit, "/usr/bin/gvim -f");
}

TEST_F(ConfigDialogTest, CancelStoresNothing) {
    Program().Settings.zoom = 200;
    Tf_config dialog(Program());
    Control<QCheckBox>(dialog, "backup")->setChecked(false);
    Click(dialog, "cancel");
    EXPECT_EQ(Program().Settings.zoom, 200);
    EXPECT_TRUE(Program().Settings.backup);
    EXPECT_FALSE(std::filesystem::exists(f.locations.userSettings));
}

TEST_F(ConfigDialogTest, SavingIntoTheCurrentRevisionAlwaysAsks) {
    Program().Settings.VCSSAVETYPE = 1;
    Program().Settings.VCSAskSaveType = false;
    Tf_config dialog(Program());
    QCheckBox* ask = Control<QCheckBox>(dialog, "VCSAskSaveType");
    EXPECT_TRUE(ask->isEnabled());
    EXPECT_FALSE(ask->isChecked());
    Control<QRadioButton>(dialog, "VCSSAVETYPE0")->click();
    EXPECT_FALSE(ask->isEnabled());
    EXPECT_TRUE(ask->isChecked());
    Control<QRadioButton>(dialog, "VCSSAVETYPE1")->click();
    EXPECT_TRUE(ask->isEnabled());
    EXPECT_TRUE(ask->isChecked());
}

TEST_F(ConfigDialogTest, DefaultValuesAndTheLanguageList) {
    Program().Settings.ruletablename = "a";
    Program().Settings.rulepkconstraintname = "pk";
    Program().Settings.defaultlanguage = "enu";
    Tf_config dialog(Program());
    EXPECT_EQ(Control<QComboBox>(dialog, "defaultlanguage")->currentText(), "English (United States)");
    Click(dialog, "defaultValues");
    EXPECT_EQ(Control<QLineEdit>(dialog, "ruletablename")->text(), "%entname%");
    EXPECT_EQ(Control<QLineEdit>(dialog, "rulepkconstraintname")->text(), "pk");
    EXPECT_EQ(Program().Settings.ruletablename, "a");  // nothing before OK

    const TLanguages independent = TLanguages::CreateWithIndependent();
    EXPECT_EQ(independent.Names().front(), "Language independent");
    EXPECT_EQ(independent.Codes().front(), "---");
    EXPECT_EQ(independent.Codes()[independent.List().IndexOfCode("CSY")], "CSY");
}

TEST_F(ConfigDialogTest, ThePageShownLastOpensNextTime) {
    {
        Tf_config dialog(Program());
        EXPECT_EQ(dialog.HelpContext(), 508);
        dialog.Pages().setCurrentIndex(4);
    }
    EXPECT_EQ(FormStorage(Program().UserSettings(), "editorconfig").ReadInteger("PageIndex", 0), 4);
    Tf_config again(Program());
    EXPECT_EQ(again.Pages().currentIndex(), 4);
    EXPECT_EQ(again.Pages().tabText(4), "Integrity");
}

// Every page's caption shows whole, without scroll arrows, at the size the dialog opens with.
TEST_F(ConfigDialogTest, EveryPageCaptionShowsWhole) {
    Tf_config dialog(Program());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QTabBar& bar = *dialog.Pages().tabBar();
    ASSERT_EQ(bar.count(), 9);
    EXPECT_EQ(bar.elideMode(), Qt::ElideNone);
    EXPECT_FALSE(dialog.Pages().usesScrollButtons());
    for (int i = 0; i < bar.count(); ++i) {
        SCOPED_TRACE(bar.tabText(i).toStdString());
        EXPECT_GE(bar.tabRect(i).width(), bar.fontMetrics().horizontalAdvance(bar.tabText(i)));
        EXPECT_LE(bar.tabRect(i).right(), bar.width());
    }
    // Centred at the size it opens with, so that its buttons are on the screen.
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LE(std::abs(dialog.geometry().center().y() - screen.center().y()), 2) << dialog.geometry().y();
}

TEST_F(ConfigDialogTest, ExpertsOnlyIsWrittenAtOnce) {
    Tf_ExportsOnlyConfig dialog(Program());
    Control<QCheckBox>(dialog, "SaveAlterTemplates")->setChecked(true);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(Stored().SaveAlterTemplates);
}

}  // namespace
}  // namespace zentaro::testing
