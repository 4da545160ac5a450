/*
 * Runs the alter-script dialog against a real comparison and checks the script's output file and
 * log. The fixture opens a sample model, adds two entities in memory and installs a script
 * template; a test then compares the model with the older file, which fills the session's changes,
 * and hands these to the dialog. Ticks in the dialog's tree reach the script as the Selected flag
 * of a change. One test goes through the comparison's button and a modal loop, the others build
 * the dialog directly.
 */
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/common/Text.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "scripting/host/ScriptLimits.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/ui/QtScriptUi.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/project/ModelBuilder.h"
#include "versions/comparison/ComparisonSession.h"
#include "versions/ui/ComparisonEntries.h"
#include "versions/ui/Tf_proj_compare.h"
#include "versions/ui/Tf_proj_compare_script.h"
#include "versions/ui/VersionManagerEntries.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// The sample in a diagram window with two new entities, compared with its file; the user's system
// templates hold an "AlterScript" that writes the ticked entities into a file.
class AlterScriptDialog : public MainWindowFixture {
protected:
    AlterScriptDialog() {
        InstallVersionManager(*global);
        InstallAlterScriptDialog(*global, context);
        // The context is built with references alone; these pointers have to be set before a
        // script runs, since the script works through them.
        context.definitions = &global->Definitions();
        context.ui = &ui;
        context.dates = &dates;
        global->Settings.ExpertsOnly = true;
        main->show();
        window = main->OpenFile(SampleCopy("model.dm2"));
        old = SampleCopy("old.dm2");
        // Both entities go into the open model and not into old.dm2, so the comparison finds them
        // as additions.
        ModelBuilder(window->Project()).Entity("Audit");
        ModelBuilder(window->Project()).Entity("Journal");
        TTemplate& t = *global->Definitions().CustomTypeSets.SystemTemplates.AddNew();
        // Kept so that a test can swap the script text before its dialog runs it.
        alterTemplate = &t;
        t.NAME = "AlterScript";
        t.LEVEL = TTemplate::kUserSystem;
        t.LANGUAGE = TTemplate::kJScript;
        t.LANGUAGEWIN = "---";
        // The script visits the changed entities, writes a line for those that are ticked, saves
        // the text under the test's folder and logs one word. File and log can thus be checked
        // separately.
        t.VALUE = SplitLines(
            "function Main() {\n"
            "  for (var i = 0; i < Changes.CountChangedEntities; i++) {\n"
            "    var item = Changes.ChangedEntities(i);\n"
            "    if (item.Selected) TextStream.Writeln('-- ' + item.Name);\n"
            "  }\n"
            "  TextStream.SaveToFile('" +
            (root.Path() / "alter.sql").string() +
            "');\n"
            "  Log.Writeln('Written.');\n"
            "}");
    }
    ~AlterScriptDialog() override {
        // With the flag cleared, closing the main window has no unsaved change to ask about. The
        // window pointer must be used before main is reset.
        window->Project().SetModified(false);
        main.reset();
        // Widgets released with deleteLater wait for an event loop that a test does not run.
        // Sending the deferred deletes here destroys them before the entries they may use are
        // removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RemoveVersionManager();
        RemoveAlterScriptDialog();
    }

    // Searches the direct children of the first root, which holds the entities, and gives nullptr
    // when the name is absent.
    static QTreeWidgetItem* Entity(Tf_proj_compare_script& dialog, const QString& name) {
        QTreeWidgetItem* root = dialog.Tree()->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->text(0) == name) {
                return root->child(i);
            }
        }
        return nullptr;
    }

    SteadyScriptClock scriptClock;
    QtScriptUi ui;
    // Members are built in the order declared, so the clock has to stand above the context that
    // refers to it.
    ScriptingContext context{prompt, global->ScriptLanguages, scriptClock, global->Settings, [] {}};
    std::unique_ptr<Tf_mdimain> main = std::make_unique<Tf_mdimain>(*global, Tf_mdimain::Options{{}, false});
    IDesignWindow* window = nullptr;
    fs::path old;
    TTemplate* alterTemplate = nullptr;
};

TEST_F(AlterScriptDialog, TheComparisonsButtonOpensItAndARunWritesTheTickedEntities) {
    Tf_proj_compare comparison(*global, *window, nullptr, nullptr);
    // Answers in place of the file dialog, which would otherwise wait for a user.
    comparison.chooseFile = [this](QWidget*, const QString&) { return QString::fromStdString(old.string()); };
    comparison.OpenButton()->click();
    ASSERT_TRUE(comparison.RunButton()->isEnabled());
    bool seen = false;
    // The click further down blocks inside the modal dialog. A zero timer queued beforehand fires
    // in that dialog's own event loop, and from there the test can drive it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tf_proj_compare_script*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // A failed ASSERT leaves just this lambda, so the flag tells the outer test that the
        // dialog was really reached.
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Altering scripts");
        QStringList roots;
        for (int i = 0; i < dialog->Tree()->topLevelItemCount(); ++i) {
            roots << dialog->Tree()->topLevelItem(i)->text(0);
        }
        EXPECT_EQ(roots, (QStringList{"Entity", "Triggers", "Procedures", "Views"}));
        QTreeWidgetItem* audit = Entity(*dialog, "Audit");
        ASSERT_NE(audit, nullptr);
        ASSERT_NE(Entity(*dialog, "Journal"), nullptr);
        EXPECT_EQ(audit->checkState(0), Qt::Unchecked);
        // Journal stays unticked, which is why the file checked at the end must hold Audit alone.
        audit->setCheckState(0, Qt::Checked);
        EXPECT_FALSE(dialog->TemplatesButton()->isEnabled()) << "no templates editor in this program";
        dialog->RunButton()->click();
        EXPECT_EQ(dialog->Pages()->currentWidget(), dialog->LogView());
        EXPECT_EQ(dialog->LogView()->toPlainText(), "Written.");
        // Ends the modal loop; without it the click on the comparison's button would not return.
        dialog->reject();
    });
    comparison.RunButton()->click();
    EXPECT_TRUE(seen);
    std::ifstream file(root.Path() / "alter.sql");
    std::stringstream text;
    text << file.rdbuf();
    // One ticked entity gives one line, and the script's Writeln ends it with a carriage return
    // and a line feed.
    EXPECT_EQ(text.str(), "-- Audit\r\n");
}

TEST_F(AlterScriptDialog, ALongLogLineWrapsWithinTheWindow) {
    const std::string warning =
        "Warning: the column Customer.full_name is dropped with its data; the rows keep every other "
        "column, and the foreign keys of Orders are made again after the table.";
    // The warning is placed inside a single-quoted script string, so its text must not contain an
    // apostrophe.
    alterTemplate->VALUE = SplitLines("function Main() {\n  Log.Writeln('" + warning + "');\n}");
    Tf_proj_compare comparison(*global, *window, nullptr, nullptr);
    comparison.chooseFile = [this](QWidget*, const QString&) { return QString::fromStdString(old.string()); };
    comparison.OpenButton()->click();
    // OldModel is dereferenced here, so the older file must have been opened first. Declared after
    // the comparison, the dialog is also destroyed before the session it was given.
    Tf_proj_compare_script dialog(*global, context, comparison.Session().Changes(), *comparison.Session().OldModel(),
                                  comparison.Session().NewModel(), {});
    // Narrow on purpose: the warning's 161 characters cannot fit on one line at this width.
    dialog.resize(420, 320);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.RunButton()->click();
    QCoreApplication::processEvents();
    QPlainTextEdit& log = *dialog.LogView();
    // Wrapping adds no line breaks to the plain text, so the logged line still equals the warning
    // exactly.
    ASSERT_EQ(log.toPlainText().toStdString(), warning);
    // A maximum of zero means there is nothing to scroll to sideways; the line count below then
    // shows that the text was wrapped and not cut.
    EXPECT_EQ(log.horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(log.document()->firstBlock().layout()->lineCount(), 1);
}

TEST_F(AlterScriptDialog, Screenshot) {
    const char* target = std::getenv("ZENTARO_SCREENSHOT");
    if (target == nullptr) {
        GTEST_SKIP() << "ZENTARO_SCREENSHOT names no file";
    }
    Tf_proj_compare comparison(*global, *window, nullptr, nullptr);
    comparison.chooseFile = [this](QWidget*, const QString&) { return QString::fromStdString(old.string()); };
    comparison.OpenButton()->click();
    Tf_proj_compare_script dialog(*global, context, comparison.Session().Changes(), *comparison.Session().OldModel(),
                                  comparison.Session().NewModel(), {});
    Entity(dialog, "Audit")->setCheckState(0, Qt::Checked);
    dialog.show();
    // Handling one event can post others, such as layout and paint requests, so several passes run
    // before the picture is taken.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    fs::create_directories(fs::path(target).parent_path());
    EXPECT_TRUE(dialog.grab().save(QString::fromUtf8(target)));
    dialog.RunButton()->click();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    // The log page is saved beside the first picture: shot.png gives shot-log.png.
    const QString logShot = QString::fromUtf8(target).replace(".png", "-log.png");
    EXPECT_TRUE(dialog.grab().save(logShot));
}

}  // namespace
}  // namespace zentaro::testing
