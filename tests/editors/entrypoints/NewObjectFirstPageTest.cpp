/*
 * Checks which page and which field an editor starts with when the settings remember its second
 * page. The fixture stores that page for the editors before any is built, and each case then
 * constructs one editor, reads its current page and focus widget, and lets it go. Existing objects
 * must come back on page 1, new ones on page 0 with their name field focused.
 */
#include <QLineEdit>
#include <QTabWidget>

#include "editors/attribute/Tf_atribut_edit.h"
#include "editors/dictionary/Tf_slov_edit.h"
#include "editors/entity/Tf_entita_view.h"
#include "editors/logic/attribute/AttributeFixture.h"
#include "editors/logic/dictionary/DictListLogic.h"
#include "editors/modelprops/Tf_razitko.h"
#include "project/settings/GlobalFixture.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro::testing {
namespace {

// Each editor was last closed on its second page: an existing object's editor comes back there,
// a new object's opens on its first page with the name focused, so that typing names the object.
class NewObjectFirstPage : public AttributeFixture {
protected:
    // The settings have to be written before an editor is constructed, since the cases read the
    // page right after construction. Pages count from 0, so 1 is the second.
    NewObjectFirstPage() {
        f.Make();
        for (const char* section : {"editorentity", "editoratr", "editordict", "EditorModelProperties"}) {
            FormPlacement(f.global->UserSettings(), section).WriteInteger("ActivePage", 1);
        }
    }
    // Holds copies, because the editor is destroyed when the case's lambda returns.
    struct Opened {
        int page;
        QString focused;
    };
    static Opened Of(QDialog& editor, QTabWidget& pages) {
        // For a window that is not shown, focusWidget still gives the child that would get the
        // focus on activation, so the editors need not be displayed.
        const QWidget* focus = editor.focusWidget();
        return {pages.currentIndex(), focus != nullptr ? focus->objectName() : QString()};
    }
    TGlobal& Program() { return *f.global; }

    GlobalFixture f;
};

TEST_F(NewObjectFirstPage, EveryEditorOpensANewObjectOnItsFirstPage) {
    struct Case {
        const char* name;
        std::function<Opened()> open;
        int page;
        const char* focused;
    };
    TestProject fresh;
    // Gets nothing but a name here, which makes it the new entity of the cases, while the
    // fixture's order stands for an existing one.
    TEntita& added = p.build.Entity("Added");
    FakeEntityDialog owner(order);
    DictListLogic list(p.model, false, 0);
    const Case cases[] = {
        {"existing entity",
         [&] {
             Tf_entita_view editor(Program(), p.model, order);
             return Of(editor, *editor.Pages());
         },
         1, ""},
        {"new entity",
         [&] {
             Tf_entita_view editor(Program(), p.model, added);
             return Of(editor, *editor.Pages());
         },
         0, "e_entita"},
        {"existing attribute",
         [&] {
             Tf_atribut_edit editor(Program(), p.model, note, "Order");
             return Of(editor, *editor.Pages());
         },
         1, ""},
        {"new attribute",
         [&] {
             // Passing the owning entity dialog in place of an attribute makes this the editor of
             // a new attribute.
             Tf_atribut_edit editor(Program(), p.model, owner);
             return Of(editor, *editor.Pages());
         },
         0, "e_nazev"},
        {"existing dictionary item",
         [&] {
             Tf_slov_edit editor(Program(), p.model, money);
             return Of(editor, *editor.Pages());
         },
         1, ""},
        {"new dictionary item",
         [&] {
             Tf_slov_edit editor(Program(), p.model, list, {});
             return Of(editor, *editor.Pages());
         },
         0, "e_name"},
        {"model with entities",
         [&] {
             Tf_razitko editor(Program(), p.model);
             return Of(editor, *editor.findChild<QTabWidget*>());
         },
         1, ""},
        {"new model",
         [&] {
             Tf_razitko editor(Program(), fresh.model);
             return Of(editor, *editor.findChild<QTabWidget*>());
         },
         0, "e_model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Opened opened = c.open();
        EXPECT_EQ(opened.page, c.page);
        // An empty name means that the case makes no demand on the focus.
        if (*c.focused != '\0') {
            EXPECT_EQ(opened.focused.toStdString(), c.focused);
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
