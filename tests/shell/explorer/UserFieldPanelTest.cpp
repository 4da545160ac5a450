/*
 * Covers the panel that turns a model's user-defined fields of one level into widgets and moves
 * their values to and from a variable list. The usual path is to define fields, call BuildControls
 * to create and fill the widgets, change a widget, then call StoreValues or EditAsText and read
 * the variables; LoadValues goes the other way. A field defined after a build is shown by calling
 * BuildControls again. Model, scroll box, panel and variables are shared through the fixture.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <string>
#include <vector>

#include "model/vars/TListVars.h"
#include "shell/ShellFixture.h"
#include "shell/texteditor/Tf_texteditor.h"
#include "shell/userfields/TUVEdit.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

class UserFieldPanel : public ShellFixture {
protected:
    // Returns the new definition so that a test can set LENGTH or ITEMS in the same statement.
    // That has to happen before BuildControls, which makes the widgets from these values.
    TUserEdit& Field(const std::string& name, UserEditLevel level, uint8_t type, int32_t order,
                     const std::string& defaultValue = "") {
        TUserEdit& field = p.build.UserEditor(name, level, type, defaultValue);
        field.Ordinal = order;
        return field;
    }

    Texts Names() const {
        Texts names;
        for (const TUVEdit::Control& control : panel.Controls()) {
            names.push_back(control.field.name);
        }
        return names;
    }

    // Gives null both for an unknown name and for a control of another widget type, since
    // qobject_cast fails then. The name compared is the panel's own name for the field, which can
    // differ from the one in the definition.
    template <class T>
    T* Control(const std::string& name) const {
        for (const TUVEdit::Control& control : panel.Controls()) {
            if (control.field.name == name) {
                return qobject_cast<T*>(control.widget);
            }
        }
        return nullptr;
    }

    // The order of these members matters: panel is built from box and p.model, so both must be
    // declared before it. Members are destroyed in reverse, so the panel also goes before the two
    // it refers to.
    TestProject p;
    QScrollArea box;
    TUVEdit panel{box, static_cast<uint8_t>(UserEditLevel::Attribute), p.model};
    TListVars vars;
};

TEST_F(UserFieldPanel, OnlyTheKindsFieldsAppearInTheirOrderWithLabels) {
    // The fields are defined with the ordinals 9, 1 and 5, so definition order and display order
    // differ and only sorting gives Early, Middle, Late. EntityOnly has the lowest ordinal and
    // must still be dropped for its level.
    Field("Late", UserEditLevel::Attribute, TUserEdit::kText, 9);
    Field("EntityOnly", UserEditLevel::Entity, TUserEdit::kText, 0);
    Field("Early", UserEditLevel::Attribute, TUserEdit::kLogical, 1);
    Field("Middle", UserEditLevel::Attribute, TUserEdit::kEnumeration, 5).LENGTH = 200;
    panel.BuildControls(vars);

    EXPECT_EQ(Names(), (Texts{"Early", "Middle", "Late"}));
    QWidget* content = box.widget();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->findChildren<QLabel*>().size(), 2);  // the check box has its own caption
    EXPECT_EQ(Control<QComboBox>("Middle")->width(), 200);
    EXPECT_EQ(Control<QCheckBox>("Early")->geometry().top(), 3);
    EXPECT_LT(Control<QComboBox>("Middle")->geometry().bottom(), Control<QLineEdit>("Late")->geometry().top());

    // Built again, nothing of the first build is left.
    panel.BuildControls(vars);
    // Three controls and two labels make 5; anything left from the first build would raise the
    // number.
    EXPECT_EQ(content->findChildren<QWidget*>().size(), 5u);
    panel.ClearControls();
    EXPECT_TRUE(content->findChildren<QWidget*>().empty());
    EXPECT_TRUE(panel.Controls().empty());
}

TEST_F(UserFieldPanel, AKindWithoutFieldsSaysWhereTheyAreDefinedUntilItHasOne) {
    Field("EntityOnly", UserEditLevel::Entity, TUserEdit::kText, 0);
    panel.BuildControls(vars);
    EXPECT_TRUE(panel.Controls().empty());
    const QList<QLabel*> labels = box.widget()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_NE(labels[0]->text().indexOf("level \"Attribute\""), -1) << labels[0]->text().toStdString();
    EXPECT_NE(labels[0]->text().indexOf("Editor of variables"), -1);

    Field("Late", UserEditLevel::Attribute, TUserEdit::kText, 9);
    panel.BuildControls(vars);
    EXPECT_EQ(Names(), Texts{"Late"});
    // The hint is looked up by its object name and has to vanish as soon as the level has a field
    // of its own.
    EXPECT_EQ(box.widget()->findChild<QLabel*>("NoUserFields"), nullptr);
}

TEST_F(UserFieldPanel, ControlsStartFromVariablesElseFromDefaults) {
    // A logical default is read without its surrounding blanks, so a padded 1 checks the box,
    // while 0 and a text of blanks leave it clear.
    Field("Padded", UserEditLevel::Attribute, TUserEdit::kLogical, 0, " 1 ");
    Field("Zero", UserEditLevel::Attribute, TUserEdit::kLogical, 1, "0");
    Field("Blank", UserEditLevel::Attribute, TUserEdit::kLogical, 2, "  ");
    Field("Colour", UserEditLevel::Attribute, TUserEdit::kEnumeration, 3, "green").ITEMS = "red, green,  light blue";
    Field("Note", UserEditLevel::Attribute, TUserEdit::kText, 4, "none");
    // A variable wins over the default, so purple is tried rather than green. It is not among the
    // three items, and the list falls back to entry 0, red.
    vars.SetString("Colour", "purple");
    panel.BuildControls(vars);

    EXPECT_TRUE(Control<QCheckBox>("Padded")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("Zero")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("Blank")->isChecked());
    QComboBox* colour = Control<QComboBox>("Colour");
    ASSERT_EQ(colour->count(), 3);
    EXPECT_EQ(colour->itemText(2), "light blue");
    EXPECT_EQ(colour->currentIndex(), 0);
    EXPECT_EQ(Control<QLineEdit>("Note")->text(), "none");
}

TEST_F(UserFieldPanel, StoreValuesWritesEveryControlAndLeavesAnEmptyListAlone) {
    Field("Flag", UserEditLevel::Attribute, TUserEdit::kLogical, 0);
    Field("Colour", UserEditLevel::Attribute, TUserEdit::kEnumeration, 1).ITEMS = "red,green";
    Field("Empty", UserEditLevel::Attribute, TUserEdit::kEnumeration, 2);
    Field("Note", UserEditLevel::Attribute, TUserEdit::kText, 3);
    // A list without items has nothing to choose from, so StoreValues must not replace this value
    // with an empty text.
    vars.SetString("Empty", "kept");
    panel.BuildControls(vars);

    Control<QCheckBox>("Flag")->setChecked(true);
    Control<QComboBox>("Colour")->setCurrentIndex(1);
    Control<QLineEdit>("Note")->setText("written");
    panel.StoreValues(vars);
    EXPECT_TRUE(vars.GetBoolean("Flag"));
    EXPECT_EQ(vars.GetString("Colour"), "green");
    EXPECT_EQ(vars.GetString("Note"), "written");
    EXPECT_EQ(vars.GetString("Empty"), "kept");

    // The variables are changed without touching the widgets, so only LoadValues can bring in the
    // new text and clear the check mark.
    vars.SetString("Note", "again");
    vars.SetBoolean("Flag", false);
    vars.SetString("Colour", "red");
    panel.LoadValues(vars);
    EXPECT_EQ(Control<QLineEdit>("Note")->text(), "again");
    EXPECT_FALSE(Control<QCheckBox>("Flag")->isChecked());
    EXPECT_EQ(Control<QComboBox>("Colour")->currentIndex(), 1);  // lists keep their choice
}

TEST_F(UserFieldPanel, ADefinitionsFieldWithABlankInItsNameIsShownStoredAndReadBack) {
    // The field goes straight into the definition's list with a blank in its name. The panel calls
    // it Review_status, because in a variable line a blank parts the name from the value.
    TUserEdit& field = *p.definition.UserEdits.AddNew();
    field.NAME = "Review status";
    field.CAPTION = "Review status";
    field.LEVEL = static_cast<uint8_t>(UserEditLevel::Attribute);
    // The edit box has a single line, so the line break has to arrive there as a blank.
    field.DEFAULT = "open\nfor now";
    panel.BuildControls(vars);
    QLineEdit* edit = Control<QLineEdit>("Review_status");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "open for now");

    edit->setText("done");
    panel.StoreValues(vars);
    vars.StoreToLines();
    EXPECT_EQ(vars.Lines(), (StringList{"Review_status done"}));
    // Cleared so that the text can only come back from the variables.
    edit->clear();
    panel.LoadValues(vars);
    EXPECT_EQ(edit->text(), "done");
}

TEST_F(UserFieldPanel, EditAsTextTakesTheEditedLinesOnlyOnOk) {
    Field("Note", UserEditLevel::Attribute, TUserEdit::kText, 0);
    panel.BuildControls(vars);
    Control<QLineEdit>("Note")->setText("typed");

    OnNextModal([](QWidget& modal) {
        auto& editor = dynamic_cast<Tf_texteditor&>(modal);
        // The typed text is already here, so EditAsText stores the widgets to the variables before
        // it opens the editor. That is why Note reads "typed" after Cancel although the test never
        // calls StoreValues.
        EXPECT_TRUE(editor.Text().contains("Note typed"));
        editor.SetText("Note replaced");
        modal.findChild<QPushButton*>("cancelButton")->click();
    });
    EXPECT_FALSE(panel.EditAsText(Program(), nullptr, vars));
    EXPECT_EQ(vars.GetString("Note"), "typed");
    EXPECT_EQ(Control<QLineEdit>("Note")->text(), "typed");

    OnNextModal([](QWidget& modal) {
        // Each line is a name, a blank and the value. Extra has no control in the panel and still
        // has to reach the variables.
        dynamic_cast<Tf_texteditor&>(modal).SetText("Note replaced\nExtra 1");
        modal.findChild<QPushButton*>("okButton")->click();
    });
    EXPECT_TRUE(panel.EditAsText(Program(), nullptr, vars));
    EXPECT_EQ(vars.GetString("Note"), "replaced");
    EXPECT_EQ(vars.GetString("Extra"), "1");
    // After OK the widgets are loaded again, so the edit box shows the new value and not the typed
    // one.
    EXPECT_EQ(Control<QLineEdit>("Note")->text(), "replaced");
}

}  // namespace
}  // namespace zentaro::testing
