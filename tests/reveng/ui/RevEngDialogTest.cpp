/*
 * Drives the reverse engineering wizard through its real widgets, with a JScript stub template in
 * place of a real database script. The fixture registers that template, gives the scripting
 * context its own clock and event hook, and the tests find controls by object name, click them and
 * read back what is enabled, listed and logged. The event hook runs test code while a script is
 * still executing, which is how the busy state and a close during a run are observed. Connecting
 * has to come before running or logging out, because the buttons follow the state of the session.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "model/objects/TTemplate.h"
#include "project/settings/SettingsHive.h"
#include "reveng/support/KeepingRunHost.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/ui/Tf_RevEng.h"
#include "reveng/wizard/SecretStore.h"
#include "reveng/wizard/TemplateChoice.h"
#include "reveng/wizard/WizardScriptHost.h"
#include "scripting/host/HostFixture.h"
#include "shell/mainwindow/MainWindowFixture.h"

namespace zentaro::testing {
namespace {

using reveng::Tf_RevEng;

// Connect logs before and after Clear and adds three tables, two of them in catalog c1, so the
// catalog filter has something to leave out. Main loops without end: a run finishes only when it
// is stopped from outside.
const char* const kStubScript = R"(
function DefineVariables() { Schema.DatabaseId = 110; }
function Connect() {
  Log.Clear();
  Log.Writeln('one'); Log.Write('two'); Log.Writeln('three');
  Database.Connect();
  var rows = [['c2', 's', 'a'], ['c1', 't', 'b'], ['c1', 's', 'c']];
  for (var i = 0; i < rows.length; i++) {
    var t = Schema.AddTable();
    t.TableCatalog = rows[i][0]; t.TableSchema = rows[i][1]; t.TableName = rows[i][2]; t.Selected = true;
  }
}
function Main() { var n = 0; while (true) { Log.Writeln('row ' + n++); } }
function Disconnect() { Database.Disconnect(); }
)";

class RevEngDialogTest : public MainWindowFixture {
protected:
    RevEngDialogTest() {
        scripting.context.dates = &dates;
        scripting.context.wallClock = &clock;
        // The hook looks at pump on each call, so a test can set it long after construction. The
        // check is needed because calling an empty std::function throws.
        scripting.context.processPendingEvents = [this] {
            if (pump) {
                pump();
            }
        };
        TTemplate* t = global->Definitions().CustomTypeSets.SystemTemplates.AddNew();
        // Name and caption are equal, so Open finds the template in the combo box whichever of the
        // two is displayed.
        t->NAME = "Wizard stub";
        t->CAPTION = "Wizard stub";
        t->CATEGORY = reveng::kReverseEngineeringCategory;
        t->MAINSCRIPT = true;
        t->ENABLED = true;
        t->LANGUAGE = TTemplate::kJScript;
        t->VALUE = SplitLines(kStubScript);
    }

    // Opens the wizard on the stub template.
    Tf_RevEng& Open() {
        wizard = std::make_unique<Tf_RevEng>(*global, scripting.context, runHost, loader, secrets);
        auto* templates = Find<QComboBox>("CbTemplates");
        // findText gives -1 for a missing entry, which would leave the combo box without a
        // selection instead of on the stub.
        templates->setCurrentIndex(templates->findText("Wizard stub"));
        wizard->show();
        return *wizard;
    }

    // A wrong name is recorded as a failure with that name, and null is returned, since EXPECT_NE
    // does not stop the caller.
    template <class W = QWidget>
    W* Find(const char* name) const {
        W* found = wizard->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The usable ones of the state-bound controls.
    std::string Usable() const {
        // Names are joined in the order of the list below, so the expected strings in the tests
        // must keep that order. A control inside a disabled parent counts as unusable too, because
        // isEnabled takes the ancestors into account.
        std::string usable;
        for (const char* name : {"CbAlias", "CbTemplates", "CbConType", "SbSetup", "SbLogin", "SbRun", "SbLogout",
                                 "SbHelp", "ClTables", "CbCatalog"}) {
            if (Find(name)->isEnabled()) {
                usable += std::string(usable.empty() ? "" : " ") + name;
            }
        }
        return usable;
    }

    std::string Memo() const { return Find<QPlainTextEdit>("MeLog")->toPlainText().toStdString(); }

    HostFixture scripting;
    KeepingRunHost runHost;
    RefusingLoader loader;
    reveng::NoSecretStore secrets;
    std::function<void()> pump;
    // Declared last so that it is destroyed first: the wizard was handed the context, host, loader
    // and secret store above, and they must outlive it.
    std::unique_ptr<Tf_RevEng> wizard;
};

TEST_F(RevEngDialogTest, ControlsFollowIdleBusyAndConnectedAndTheMemoTakesTheLog) {
    Tf_RevEng& w = Open();
    EXPECT_EQ(Find<QComboBox>("CbConType")->currentText().toStdString(), "other connection type");
    EXPECT_EQ(Usable(), "CbAlias CbTemplates CbConType SbLogin SbHelp");

    std::string duringConnect;
    // Runs inside the click below, while Connect is executing. Each call overwrites the string, so
    // the last state seen during the script is what gets compared; an empty string means that none
    // of the listed controls was enabled.
    pump = [&] { duringConnect = Usable(); };
    Find<QPushButton>("SbLogin")->click();
    EXPECT_EQ(duringConnect, "");
    EXPECT_EQ(Usable(), "SbRun SbLogout SbHelp ClTables CbCatalog");
    // Clear took the lines before; Write went on with the line Writeln had begun.
    EXPECT_EQ(Memo(), "onetwo\nthree\nConnected to database (" + dates.LongTime(clock.Now()) + ")");
    EXPECT_EQ(Find<QTabWidget>("Pages")->currentIndex(), 1);

    auto* tables = Find<QListWidget>("ClTables");
    ASSERT_EQ(tables->count(), 3);
    EXPECT_EQ(tables->item(1)->text().toStdString(), "c1.t.b");
    auto* catalogs = Find<QComboBox>("CbCatalog");
    catalogs->setCurrentIndex(catalogs->findText("c1"));
    // Of the three tables only c1.t.b and c1.s.c are in the chosen catalog.
    ASSERT_EQ(tables->count(), 2);
    tables->item(0)->setCheckState(Qt::Unchecked);
    // Unticking the item must reach the session's own table lines, not just the widget.
    EXPECT_FALSE(w.Session().TableLines()[0].checked);
    // Item 0 was just unticked and item 1 was still ticked, so inverting swaps the two.
    Find<QAbstractButton>("SbInvert")->click();
    EXPECT_EQ(tables->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(tables->item(1)->checkState(), Qt::Unchecked);

    Find<QPushButton>("SbLogout")->click();
    EXPECT_EQ(Usable(), "CbAlias CbTemplates CbConType SbLogin SbHelp");
    EXPECT_EQ(tables->count(), 0);
    EXPECT_EQ(Find<QTabWidget>("Pages")->currentIndex(), 0);
}

// The wizard opens on the connection last made, "Save alias" pressed or not; an alias the user
// saved keeps its own choices.
TEST_F(RevEngDialogTest, TheWizardOpensOnTheLastConnection) {
    Open();
    const std::string example = Find<QComboBox>("CbAlias")->currentText().toStdString();
    auto* user = Find<QLineEdit>("EdUser");
    // The field may already hold the example's user; selecting it all makes the typed text replace
    // it.
    user->selectAll();
    QTest::keyClicks(user, "ann");
    Find<QPushButton>("SbLogin")->click();
    Find<QPushButton>("SbLogout")->click();
    wizard->close();

    // The new wizard is constructed before the assignment destroys the closed one, so the
    // connection must have been stored by close() and not by the destructor.
    wizard = std::make_unique<Tf_RevEng>(*global, scripting.context, runHost, loader, secrets);
    wizard->show();
    EXPECT_EQ(Find<QComboBox>("CbAlias")->currentText().toStdString(), reveng::kLastConnectionAlias);
    EXPECT_EQ(Find<QComboBox>("CbTemplates")->currentText().toStdString(), "Wizard stub");
    EXPECT_EQ(Find<QLineEdit>("EdUser")->text().toStdString(), "ann");
    EXPECT_GE(Find<QComboBox>("CbAlias")->findText(QString::fromStdString(example)), 0);
}

TEST_F(RevEngDialogTest, ClosingDuringARunAsksAndClosesOnlyOnceTheRunHasEnded) {
    Tf_RevEng& w = Open();
    Find<QPushButton>("SbLogin")->click();
    ASSERT_TRUE(w.Session().Connected());
    // Answers are used up in order: the first reject() gets No, the second Yes.
    scripting.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
    int lines = 0;
    bool visibleAfterYes = false;
    // Counts event pumps, not log lines. At the 5th pump the close is refused, at the 10th it is
    // confirmed; the flag ends up with the value from the 10th, when the window must still be open
    // because the script has not returned yet.
    pump = [&] {
        ++lines;
        if (lines == 5 || lines == 10) {
            w.reject();
            visibleAfterYes = w.isVisible();
        }
    };
    Find<QPushButton>("SbRun")->click();
    // No kept the wizard; Yes stopped the script, which ended before the window closed.
    EXPECT_EQ(std::count_if(scripting.prompt.shown.begin(), scripting.prompt.shown.end(),
                            [](const auto& box) { return box.text == reveng::kCancelWhileBusyQuestion; }),
              2);
    EXPECT_TRUE(visibleAfterYes);
    // The stop has to take effect within a few pumps of the 10th; without it the endless Main
    // would never let the click return.
    EXPECT_LT(lines, 20);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Session().Connected()) << "closing disconnects";
    // The aliases went to the settings on closing.
    SettingsHive stored(global->UserSettings().File());
    ASSERT_TRUE(stored.Load());
    EXPECT_TRUE(stored.Read(std::string(reveng::kAliasesKey) + "\\0", "Name").has_value());
}

}  // namespace
}  // namespace zentaro::testing
