/*
 * Drives the InterBase dialog through its own widgets, looked up by object name, in the native and
 * the alias form. The tests set fields, click buttons and then read back control states, recorded
 * prompts, stored settings or the design window that a run opens. One main window and one schema
 * host per test receive the result of a run. The login test needs a live server and skips itself
 * without one, while the last test leaves the dialog out, fills the engine's table list by hand
 * and checks where the boxes land.
 */
#include "reveng/ui/InterbaseDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"
#include "reveng/access/firebird/FirebirdLink.h"
#include "reveng/engines/interbase/InterbaseFrontEnd.h"
#include "reveng/engines/interbase/InterbaseRecords.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/ui/MainWindowSchemaHost.h"
#include "shell/design/IDesignWindow.h"
#include "shell/logic/forms/FormStorage.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/ClientProgram.h"

namespace zentaro::testing {
namespace {

using interbase::CatalogReader;

// The lookups are static and take the dialog as an argument, because some tests hold dialogs of
// both forms or open one after another.
class InterbaseDialogTest : public MainWindowFixture {
protected:
    // Gives nullptr when no child has both this type and this name. One test relies on that to
    // show a control is absent; the other callers dereference the result at once, so there the
    // control must exist.
    template <class W>
    static W* Find(QWidget& dialog, const char* name) {
        return dialog.findChild<W*>(name);
    }
    static std::vector<std::string> Items(QComboBox& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.count(); ++i) {
            items.push_back(combo.itemText(i).toStdString());
        }
        return items;
    }
    // Which of the state-bound controls take input.
    static std::map<std::string, bool> Enabled(QWidget& dialog) {
        // A name the form lacks is left out of the map instead of being reported as false. The
        // native form has no ch_aliasname, so twelve names are tried and its expected maps hold
        // eleven entries.
        std::map<std::string, bool> enabled;
        for (const char* name :
             {"e_aliasname", "ch_aliasname", "e_username", "e_password", "b_login", "cb_typInterbase", "b_Run",
              "b_logout", "sb_select", "sb_unselect", "sb_invert", "chl_entity"}) {
            if (QWidget* control = dialog.findChild<QWidget*>(name)) {
                enabled[name] = control->isEnabled();
            }
        }
        return enabled;
    }

    // The host is built from the main window, so main must stay declared before it: members are
    // constructed in declaration order and destroyed in reverse.
    Tf_mdimain main{*global, Tf_mdimain::Options{{}, false}};
    MainWindowSchemaHost host{main};
};

TEST_F(InterbaseDialogTest, EachFormOpensWithItsCaptionItemsAndTheLoginControlsOnly) {
    RefusingLoader loader;
    InterbaseDialog native(CatalogReader::Native, *global, loader, host);
    EXPECT_EQ(native.windowTitle(), "Interbase reverse engineering via native link (ver. 4,5,6)");
    EXPECT_EQ(native.HelpContext(), 1110);
    // The order counts as well as the texts, since other tests choose a version by index: 2 is
    // "InterBase 6 dialect 1" and 3 is "InterBase 6 dialect 3".
    EXPECT_EQ(
        Items(*Find<QComboBox>(native, "cb_typInterbase")),
        (std::vector<std::string>{"InterBase 4", "InterBase 5", "InterBase 6 dialect 1", "InterBase 6 dialect 3"}));
    EXPECT_EQ(Find<QComboBox>(native, "cb_typInterbase")->currentIndex(), 0);
    EXPECT_EQ(Find<QLineEdit>(native, "e_password")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(Find<QCheckBox>(native, "ch_uzavrit")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(native, "ch_triggry")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(native, "ch_permiss")->isChecked());
    EXPECT_EQ(Enabled(native), (std::map<std::string, bool>{{"e_aliasname", true},
                                                            {"e_username", true},
                                                            {"e_password", true},
                                                            {"b_login", true},
                                                            {"cb_typInterbase", true},
                                                            {"b_Run", false},
                                                            {"b_logout", false},
                                                            {"sb_select", false},
                                                            {"sb_unselect", false},
                                                            {"sb_invert", false},
                                                            {"chl_entity", false}}));

    InterbaseDialog alias(CatalogReader::Alias, *global, loader, host);
    EXPECT_EQ(alias.windowTitle(), "Interbase 4,5 or 6 reverse engineering via BDE");
    EXPECT_EQ(alias.HelpContext(), 600);
    EXPECT_EQ(Items(*Find<QComboBox>(alias, "cb_typInterbase"))[1], "InterBase 5");
    EXPECT_TRUE(Find<QComboBox>(alias, "ch_aliasname")->isEditable());
    // This default is the opposite of the native form's, where the same box starts unchecked.
    EXPECT_TRUE(Find<QCheckBox>(alias, "ch_uzavrit")->isChecked());
    // The alias form takes its database from the editable combo box ch_aliasname, so the native
    // form's line edit must not exist at all.
    EXPECT_EQ(Find<QLineEdit>(alias, "e_aliasname"), nullptr);
}

TEST_F(InterbaseDialogTest, ARefusedLoginShowsItsMessageAndStaysLoggedOut) {
    // Naming the client library here makes the login end at loading it, so the outcome does not
    // depend on the address typed below or on a running server.
    RefusingLoader loader({access::kFirebirdLibrary});
    InterbaseDialog dialog(CatalogReader::Native, *global, loader, host);
    Find<QLineEdit>(dialog, "e_aliasname")->setText("localhost:/nowhere.fdb");
    Find<QPushButton>(dialog, "b_login")->click();
    // Stops the test unless exactly one message was shown, which keeps the indexing below within
    // range.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Error loading library 'libfbclient.so.2'!");
    EXPECT_EQ(prompt.shown[0].helpContext, 1280);
    EXPECT_TRUE(Find<QPushButton>(dialog, "b_login")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dialog, "b_Run")->isEnabled());
}

TEST_F(InterbaseDialogTest, TheStoredPropertiesComeBackWithoutThePassword) {
    RefusingLoader loader;
    for (const CatalogReader reader : {CatalogReader::Native, CatalogReader::Alias}) {
        {
            // The inner scope destroys this dialog before the next one is built, so the values
            // seen later can only have come through the stored settings.
            InterbaseDialog dialog(reader, *global, loader, host);
            if (reader == CatalogReader::Native) {
                Find<QLineEdit>(dialog, "e_aliasname")->setText("db.example/3051:/data/shop.fdb");
            } else {
                Find<QComboBox>(dialog, "ch_aliasname")->setCurrentText("shop");
            }
            Find<QLineEdit>(dialog, "e_username")->setText("ANN");
            Find<QLineEdit>(dialog, "e_password")->setText("secret-word");
            Find<QCheckBox>(dialog, "ch_permiss")->setChecked(true);
            Find<QCheckBox>(dialog, "ch_triggry")->setChecked(false);
            // Set against each form's default: checked for native, which starts unchecked, and
            // unchecked for alias, which starts checked. A dialog that restored nothing would
            // therefore fail the comparison below.
            Find<QCheckBox>(dialog, "ch_uzavrit")->setChecked(reader == CatalogReader::Native);
            Find<QComboBox>(dialog, "cb_typInterbase")->setCurrentIndex(2);
            dialog.reject();
        }
        InterbaseDialog again(reader, *global, loader, host);
        if (reader == CatalogReader::Native) {
            EXPECT_EQ(Find<QLineEdit>(again, "e_aliasname")->text(), "db.example/3051:/data/shop.fdb");
        } else {
            EXPECT_EQ(Find<QComboBox>(again, "ch_aliasname")->currentText(), "shop");
        }
        EXPECT_EQ(Find<QLineEdit>(again, "e_username")->text(), "ANN");
        EXPECT_TRUE(Find<QLineEdit>(again, "e_password")->text().isEmpty());
        EXPECT_TRUE(Find<QCheckBox>(again, "ch_permiss")->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(again, "ch_triggry")->isChecked());
        EXPECT_EQ(Find<QCheckBox>(again, "ch_uzavrit")->isChecked(), reader == CatalogReader::Native);
        EXPECT_EQ(Find<QComboBox>(again, "cb_typInterbase")->currentText().toStdString(), "InterBase 6 dialect 1");
        // An empty password field alone would not prove that nothing was saved, so the storage is
        // read directly. Finding Panel3.Height first shows that the section was really written,
        // which gives the missing password entries their meaning.
        const FormStorage stored(global->UserSettings(), again.Section());
        EXPECT_TRUE(stored.Read("Panel3.Height").has_value());
        for (const char* name : {"e_password.Text", "Password"}) {
            EXPECT_FALSE(stored.Read(name).has_value()) << name;
        }
    }
    // Each form has its own section, so the settings of one do not overwrite those of the other.
    EXPECT_EQ(std::string(InterbaseDialog(CatalogReader::Native, *global, loader, host).Section()), "RevEngNatInterb");
    EXPECT_EQ(std::string(InterbaseDialog(CatalogReader::Alias, *global, loader, host).Section()), "RevEngBDEInterb");
}

// On the Firebird test server: the logged-in controls, and Run into a window of the main window.
TEST_F(InterbaseDialogTest, LoggedInTheSessionControlsWorkAndRunOpensTheModelsWindow) {
    const auto facts = FactsFromEnvironment("ZENTARO_TEST_FIREBIRD");
    if (facts.empty()) {
        GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
    }
    RefusingLoader loader;
    InterbaseDialog dialog(CatalogReader::Native, *global, loader, host);
    // Joins the facts as host/port:database, the same shape as "db.example/3051:/data/shop.fdb" in
    // the test above.
    Find<QLineEdit>(dialog, "e_aliasname")
        ->setText(QString::fromStdString(facts.at("host") + "/" + facts.at("port") + ":" + facts.at("database")));
    Find<QLineEdit>(dialog, "e_username")->setText(QString::fromStdString(facts.at("user")));
    Find<QLineEdit>(dialog, "e_password")->setText(QString::fromStdString(facts.at("password")));
    Find<QComboBox>(dialog, "cb_typInterbase")->setCurrentIndex(3);
    Find<QPushButton>(dialog, "b_login")->click();
    // The streamed prompt.shown[0] is evaluated only when the assertion fails, that is, when there
    // is at least one message to index.
    ASSERT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    // Every entry is the reverse of the logged-out map: the five login controls are locked and the
    // six session controls open.
    EXPECT_EQ(Enabled(dialog), (std::map<std::string, bool>{{"e_aliasname", false},
                                                            {"e_username", false},
                                                            {"e_password", false},
                                                            {"b_login", false},
                                                            {"cb_typInterbase", false},
                                                            {"b_Run", true},
                                                            {"b_logout", true},
                                                            {"sb_select", true},
                                                            {"sb_unselect", true},
                                                            {"sb_invert", true},
                                                            {"chl_entity", true}}));
    auto* list = Find<QListWidget>(dialog, "chl_entity");
    // Clearing first gives a known state whatever was ticked after login; the invert that follows
    // then ticks every table, which is why the entity count can be compared with the whole list.
    Find<QToolButton>(dialog, "sb_unselect")->click();
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
    }
    Find<QToolButton>(dialog, "sb_invert")->click();
    Find<QPushButton>(dialog, "b_Run")->click();
    ASSERT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    ASSERT_EQ(main.DesignWindows().size(), 1u);
    EXPECT_EQ(main.ActiveDesign()->Project().Entities.Count(), list->count());
    // Logging out empties the list, so the comparison with list->count() has to come before this
    // click.
    Find<QPushButton>(dialog, "b_logout")->click();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(Find<QPushButton>(dialog, "b_login")->isEnabled());
}

// The engine's grid steps 70 units across and 5 down, less than a box: the window moves the
// boxes apart, in the order of the tables, and a second row starts below the first.
TEST_F(InterbaseDialogTest, TheTablesOfARunDoNotOverlapOnTheDiagram) {
    RefusingLoader loader;
    interbase::InterbaseFrontEnd front(CatalogReader::Native, *global, loader, host);
    for (const char* name : {"CUSTOMER", "ORDERS", "ORDER_LINE", "PRODUCT"}) {
        // No login takes place: the tables are put straight into the engine and marked as
        // selected, so the layout can be tested without a server.
        auto& table = front.Engine().Relations.Add(std::make_unique<interbase::Relation>(), name);
        table.relationName = name;
        table.selected = true;
    }
    ASSERT_FALSE(front.Run({}, 3).has_value());
    ASSERT_EQ(main.DesignWindows().size(), 1u);
    IDesignWindow& window = *main.ActiveDesign();
    // Sizes are keyed by entity ID, not by position in the list, hence the lookups through ID
    // below.
    const auto sizes = window.EntityBoxSizes();
    std::vector<const TEntita*> entities;
    for (const TEntita* entity : window.Project().Entities.Items()) {
        entities.push_back(entity);
    }
    ASSERT_EQ(entities.size(), 4u);
    for (size_t i = 0; i < entities.size(); ++i) {
        const Point a = entities[i]->POSITION;
        const TAutoLayout::BoxSize boxA = sizes.at(entities[i]->ID);
        // With zero widths the two horizontal tests below could never both hold, and the overlap
        // check would pass without proving anything.
        ASSERT_GT(boxA.width, 0);
        // Starting at i + 1 compares each pair once, six pairs for four boxes, and never a box
        // with itself.
        for (size_t j = i + 1; j < entities.size(); ++j) {
            const Point b = entities[j]->POSITION;
            const TAutoLayout::BoxSize boxB = sizes.at(entities[j]->ID);
            // Two boxes overlap only if their ranges cross on both axes. Take boxes 100 wide in
            // one row: at x 70 and 140 they overlap, since 140 < 170, but at 70 and 170 they
            // merely touch, which the strict comparison allows.
            EXPECT_FALSE(a.x < b.x + boxB.width && b.x < a.x + boxA.width && a.y < b.y + boxB.height &&
                         b.y < a.y + boxA.height)
                << entities[i]->NAME << " and " << entities[j]->NAME;
        }
    }
    EXPECT_EQ(entities[0]->POSITION, (Point{70, 70}));
    EXPECT_EQ(entities[1]->POSITION.y, 70);
    // The third box is back at the first one's x, so a row holds two boxes here. Sharing that x,
    // the two can pass the overlap check only by being apart vertically.
    EXPECT_EQ(entities[2]->POSITION.x, 70);
}

}  // namespace
}  // namespace zentaro::testing
