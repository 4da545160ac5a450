/*
 * Opens real dialogs over the sample model and checks how they relate to each other. One test
 * walks a table whose entries each build an opening dialog and name the button to press on it; the
 * dialog that comes up must have the opener as its parent widget. The handler passed to
 * OnNextModal inspects and closes the nested dialog, so it has to be registered before the click.
 * The other test builds the attribute and dictionary type editors side by side and compares the
 * captions and hints of their size fields.
 */
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "editors/SampleDesignTest.h"
#include "editors/attribute/Tf_atribut_edit.h"
#include "editors/dictionary/Tf_dict.h"
#include "editors/dictionary/Tf_slov_edit.h"
#include "editors/entity/Tf_entita_view.h"
#include "editors/relationship/Tf_relace_edit.h"
#include "editors/submodels/Tf_submodely.h"
#include "editors/todo/Tf_ToDo.h"
#include "editors/users/AccessListDialog.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TRelace.h"
#include "shell/ShellFixture.h"

// A dialog opened from a dialog belongs to it: it stays above it, and a click on the window
// behind never puts that window between the two.
namespace zentaro::testing {
namespace {

class NestedDialogs : public SampleDesignTest {};

struct NestedCase {
    const char* opener;
    // A factory and not a dialog, because the table is initialized before a test has a global
    // object or a model to pass in.
    std::function<std::unique_ptr<QDialog>(TGlobal&, TProjekt&)> make;
    // Object name of the button on the opener, not its visible text.
    const char* button;
};

// The lookups are dereferenced unchecked, so the sample model has to hold an entity named "Order"
// and at least one attribute and one relationship.
const NestedCase kNestedCases[] = {
    {"entity: attribute",
     [](TGlobal& g, TProjekt& m) { return std::make_unique<Tf_entita_view>(g, m, *m.Entities.FindByName("Order")); },
     "b_atradd"},
    {"entity: index",
     [](TGlobal& g, TProjekt& m) { return std::make_unique<Tf_entita_view>(g, m, *m.Entities.FindByName("Order")); },
     "b_indexadd"},
    {"entity: alternate key",
     [](TGlobal& g, TProjekt& m) { return std::make_unique<Tf_entita_view>(g, m, *m.Entities.FindByName("Order")); },
     "b_keyadd"},
    {"entity: to-do list",
     [](TGlobal& g, TProjekt& m) { return std::make_unique<Tf_entita_view>(g, m, *m.Entities.FindByName("Order")); },
     "b_todo"},
    {"attribute: dictionary",
     [](TGlobal& g, TProjekt& m) {
         TAtribut& attribute = *m.Attributes.GetItem(0);
         return std::make_unique<Tf_atribut_edit>(g, m, attribute, m.GetEntityName(attribute.ENTITYID));
     },
     "sb_dict"},
    {"dictionary: item", [](TGlobal& g, TProjekt& m) { return std::make_unique<Tf_dict>(g, m, false, 0); }, "b_add"},
    {"relationship: to-do list",
     [](TGlobal& g, TProjekt& m) { return std::make_unique<Tf_relace_edit>(g, m, *m.Relations.GetItem(0)); }, "b_todo"},
    {"users: user", [](TGlobal& g, TProjekt& m) { return std::make_unique<AccessListDialog>(g, m, 1); }, "b_add"},
    {"roles: role", [](TGlobal& g, TProjekt& m) { return std::make_unique<AccessListDialog>(g, m, 0); }, "b_add"},
    {"to-do list: item", [](TGlobal& g, TProjekt& m) { return std::make_unique<Tf_ToDo>(g, m, ToDoBinding{}); },
     "sb_add"},
    {"submodels: submodel", [](TGlobal& g, TProjekt& m) { return std::make_unique<Tf_submodely>(g, m); }, "b_add"},
};

TEST_F(NestedDialogs, EveryDialogOpenedFromADialogIsItsChild) {
    OpenSample();
    for (const NestedCase& c : kNestedCases) {
        SCOPED_TRACE(c.opener);
        std::unique_ptr<QDialog> opener = c.make(*global, Model());
        opener->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opener.get()));
        QWidget* parent = nullptr;
        bool opened = false;
        // The handler writes to locals of this iteration, so it has to run before the iteration
        // ends. The parent is read here, while the nested dialog surely still exists.
        OnNextModal([&](QWidget& nested) {
            // Stays false when the modal widget that came up is the opener itself.
            opened = &nested != opener.get();
            parent = nested.parentWidget();
            if (auto* dialog = qobject_cast<QDialog*>(&nested)) {
                dialog->reject();
            }
        });
        Click(*opener, c.button);
        EXPECT_TRUE(opened);
        EXPECT_EQ(parent, opener.get());
        opener->reject();
    }
    Model().SetModified(false);
}

// An attribute's and a dictionary type's sizes are the same two numbers: one caption and one hint
// for each in both dialogs, and the page "2" says what it holds.
TEST_F(NestedDialogs, TheSizeFieldsOfAttributesAndDictionaryTypesHaveOneWording) {
    OpenSample();
    TAtribut& attribute = *Model().Attributes.GetItem(0);
    Tf_atribut_edit attributeDialog(*global, Model(), attribute, Model().GetEntityName(attribute.ENTITYID));
    TDict_item type(&Model());
    Tf_slov_edit typeDialog(*global, Model(), type);
    // A missing field is reported and gives an empty string, so the test goes on without touching
    // a null pointer.
    const auto hint = [](QWidget& dialog, const char* name) {
        auto* edit = dialog.findChild<QLineEdit*>(name);
        EXPECT_NE(edit, nullptr) << name;
        return edit != nullptr ? edit->toolTip().toStdString() : std::string();
    };
    // Finds the label through the form layout that holds the field. A field outside a QFormLayout,
    // or without a label there, fails the check. The mnemonic mark is dropped, so "&Length"
    // compares as "Length".
    const auto caption = [](QWidget& dialog, const char* name) {
        auto* edit = dialog.findChild<QLineEdit*>(name);
        auto* form = edit != nullptr ? qobject_cast<QFormLayout*>(edit->parentWidget()->layout()) : nullptr;
        auto* label = form != nullptr ? qobject_cast<QLabel*>(form->labelForField(edit)) : nullptr;
        EXPECT_NE(label, nullptr) << name;
        return label != nullptr ? label->text().remove('&').toStdString() : std::string();
    };
    for (const auto& [name, words] : {std::pair{"e_length", "Length"}, std::pair{"e_decim", "Decimal"}}) {
        EXPECT_EQ(caption(typeDialog, name), words);
        EXPECT_EQ(caption(attributeDialog, name), words);
        EXPECT_EQ(hint(typeDialog, name), hint(attributeDialog, name));
        // Two empty hints would also be equal, so the comparison above is not enough alone.
        EXPECT_FALSE(hint(typeDialog, name).empty());
    }
    for (QWidget* dialog : {static_cast<QWidget*>(&attributeDialog), static_cast<QWidget*>(&typeDialog)}) {
        EXPECT_FALSE(hint(*dialog, "e_def").empty());
        EXPECT_FALSE(hint(*dialog, "e_def2").empty());
    }
    auto* pages = attributeDialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    // Tab indexes count from 0, so 1 is the second page; tabText keeps the mnemonic mark.
    EXPECT_EQ(pages->tabText(1), "&2");
    EXPECT_FALSE(pages->tabToolTip(1).isEmpty());
}

}  // namespace
}  // namespace zentaro::testing
