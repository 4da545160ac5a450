/*
 * Runs the database conversion from an open sample model, and the setup of the conversion maps
 * from the main window. Both commands open modal dialogs, so each test first queues with
 * OnNextModal what to do in the dialog, then starts the command, and afterwards checks the values
 * that the handler stored in local variables. The conversion test queues a second handler before
 * it presses Convert, for the report viewer that follows. Source and result are then compared as
 * two open design windows.
 */
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "editors/SampleDesignTest.h"
#include "project/definitions/DefinitionStore.h"
#include "shell/texteditor/Tf_texteditor.h"

namespace zentaro::testing {
namespace {

class ConversionDialogs : public SampleDesignTest {
protected:
    // Chooses the first target that is not the model's own definition.
    static void ChooseOtherTarget(QWidget& dialog, int32_t own) {
        auto* target = dialog.findChild<QComboBox*>("cb_sady");
        ASSERT_NE(target, nullptr);
        ASSERT_GT(target->count(), 0);
        // The list has to leave out the model's own definition. Once that is checked for every
        // entry, the entry at index 0 will do as the target.
        for (int i = 0; i < target->count(); ++i) {
            EXPECT_NE(target->itemData(i).toInt(), own);
        }
        target->setCurrentIndex(0);
    }
};

TEST_F(ConversionDialogs, ConvertOpensASecondWindowAndTheReportShowsTheLog) {
    DesignWindow& source = OpenSample();
    Model().SetModified(false);
    const std::string before = ModelXml();
    const int32_t own = Model().DATABASEID;
    QString report;
    QString reportTitle;
    QString targetName;
    // The start values are ones that the checks below reject: -1 is not the expected wrap mode and
    // the bar counts as present. A viewer that did not open therefore fails the test.
    int wrapMode = -1;
    bool sidewaysBar = true;
    OnNextModal([own, &report, &reportTitle, &targetName, &wrapMode, &sidewaysBar](QWidget& dialog) {
        ChooseOtherTarget(dialog, own);
        // Kept as a copy while the dialog is open, because the report's caption is checked only
        // after it has closed.
        targetName = dialog.findChild<QComboBox*>("cb_sady")->currentText();
        dialog.findChild<QCheckBox*>("cb_report")->setChecked(true);
        // Has to be queued before the click on Convert, since the viewer opens in the course of
        // the conversion.
        OnNextModal([&report, &reportTitle, &wrapMode, &sidewaysBar](QWidget& viewer) {
            report = static_cast<Tf_texteditor&>(viewer).Text();
            reportTitle = viewer.windowTitle();
            const QsciScintilla& memo = static_cast<Tf_texteditor&>(viewer).Memo();
            wrapMode = memo.wrapMode();
            // Reads the bar's policy and not its visibility, so the result does not depend on how
            // long the log lines happen to be.
            sidewaysBar = memo.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            // The viewer is modal: until it is closed, the command that opened it does not return.
            static_cast<QDialog&>(viewer).reject();
        });
        Click(dialog, "b_convert");
    });
    source.Run(DesignAction::ConvertDatabase);

    const std::vector<IDesignWindow*> windows = window->DesignWindows();
    ASSERT_EQ(windows.size(), 2u);
    // The order of the windows is not assumed; whichever one is not the source is the result of
    // the conversion.
    IDesignWindow* converted = windows[0] == &source ? windows[1] : windows[0];
    EXPECT_NE(converted->Project().DATABASEID, own);
    // The result has not been saved and so counts as modified, while the source keeps its text and
    // its cleared flag, as checked further down.
    EXPECT_TRUE(converted->Project().IsModified());
    EXPECT_EQ(converted->Project().Entities.Count(), Model().Entities.Count());
    EXPECT_TRUE(report.contains("Converting entities")) << report.toStdString();
    // The report has its own caption, and its long lines wrap (no horizontal scroll bar).
    EXPECT_TRUE(reportTitle.startsWith("Conversion report: ")) << reportTitle.toStdString();
    EXPECT_TRUE(reportTitle.endsWith(" to " + targetName)) << reportTitle.toStdString();
    EXPECT_EQ(wrapMode, QsciScintilla::WrapWord);
    EXPECT_FALSE(sidewaysBar);
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(Model().IsModified());

    // The new model's diagram has the keys at once: Ctrl+T opens its text objects.
    ASSERT_NE(converted->DiagramSurface(), nullptr);
    // QApplication::focusWidget() is null while none of the application's windows is active, so
    // activation is awaited before the focus is looked at.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus must already lie inside the new design, without a click, or Ctrl+T would go to
    // another widget.
    EXPECT_TRUE(converted->Widget()->isAncestorOf(QApplication::focusWidget()));
    QString opened;
    OnNextModal([&opened](QWidget& dialog) {
        opened = dialog.windowTitle();
        static_cast<QDialog&>(dialog).reject();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(opened, "Text objects");
}

TEST_F(ConversionDialogs, WithASingleEnabledDefinitionConvertIsDisabledAndCancelKeepsUnsavedChangesMarked) {
    OpenSample();
    Model().SetModified(true);
    DefinitionStore& definitions = global->Definitions();
    for (int i = 0; i < definitions.TypeSets.Count(); ++i) {
        const int32_t id = definitions.TypeSets.GetItem(i)->ID;
        // Offers the model's own definition and no other. As the target list leaves that one out,
        // nothing remains to choose: the count is 0 and Convert is disabled.
        definitions.RecordOffered(id, id == Model().DATABASEID);
    }
    bool enabled = true;
    int targets = -1;
    OnNextModal([&enabled, &targets](QWidget& dialog) {
        enabled = dialog.findChild<QPushButton*>("b_convert")->isEnabled();
        targets = dialog.findChild<QComboBox*>("cb_sady")->count();
        Click(dialog, "b_cancel");
    });
    design->Run(DesignAction::ConvertDatabase);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(targets, 0);
    EXPECT_EQ(window->DesignWindows().size(), 1u);
    // The window sets itself up again afterwards; the model's unsaved changes stay marked.
    EXPECT_TRUE(Model().IsModified());
}

TEST_F(ConversionDialogs, TheSetupOpensFromTheMainWindowAndTickingALineOpensItsTargetList) {
    OpenSample();
    QAction* command = window->Action(Command::ConversionBetweenDatabases);
    ASSERT_TRUE(command->isEnabled());
    QString title;
    bool editorOpened = false;
    bool otherLineEditable = true;
    OnNextModal([&](QWidget& dialog) {
        title = dialog.windowTitle();
        auto* from = dialog.findChild<QComboBox*>("cb_from");
        auto* to = dialog.findChild<QComboBox*>("cb_to");
        from->setCurrentIndex(from->findText("PostgreSQL 15"));
        to->setCurrentIndex(to->findText("SQLite 3"));
        auto* tree = dialog.findChild<QTreeWidget*>("tree");
        ASSERT_GT(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* line = tree->topLevelItem(0);
        line->setCheckState(0, Qt::Checked);
        // Gives an editor that opens through the event loop time to appear before it is looked
        // for.
        QCoreApplication::processEvents();
        editorOpened = dialog.findChild<QComboBox*>("ed_to") != nullptr;
        // An untouched line refuses its editor.
        tree->editItem(tree->topLevelItem(1), 2);
        // The ticked line already has its ed_to editor, so only a second one would show that the
        // untouched line accepted editing.
        otherLineEditable = tree->findChildren<QComboBox*>("ed_to").size() > 1;
        Click(dialog, "b_cancel");
    });
    command->trigger();
    EXPECT_EQ(title, "Database Conversion Setup");
    EXPECT_TRUE(editorOpened);
    EXPECT_FALSE(otherLineEditable);
    // A line was ticked, but the dialog was cancelled, so no map has been stored for this pair.
    EXPECT_EQ(global->Definitions().CustomTypeSets.ConversionMaps.FindMap(500, 4000), nullptr);
}

}  // namespace
}  // namespace zentaro::testing
