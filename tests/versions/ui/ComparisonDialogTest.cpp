/*
 * Drives the version comparison dialog as a user would and checks its tree, coloured grid,
 * comparison modes, detail window and buttons. The fixture opens a sample model in a main window
 * and keeps a second file to compare with; ChangeModel makes the known differences, Open feeds the
 * file through the dialog's button, and SelectAttribute picks the node whose rows fill the grid.
 * Modal dialogs are driven from zero timers queued before the call that opens them. Slots for
 * reports and editors are shared state, so the fixture clears them after each test.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "diagram/qt/QtConversions.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "shell/widgets/TImpGrid.h"
#include "support/project/ModelBuilder.h"
#include "versions/comparison/ComparisonSession.h"
#include "versions/list/TListVerze.h"
#include "versions/list/TVerze.h"
#include "versions/ui/ComparisonEntries.h"
#include "versions/ui/Tf_ProjCompareDetail.h"
#include "versions/ui/Tf_proj_compare.h"
#include "versions/ui/Tf_verze.h"
#include "versions/ui/VersionManagerEntries.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Yellow marks what exists on the new side alone, such as an added table or a default that was
// empty. Lime marks a value that differs on both sides.
const QColor kYellow(255, 255, 0);
const QColor kAqua(0, 255, 255);
const QColor kLime(0, 255, 0);

// The sample model in a diagram window, changed against its file: its first attribute gets a
// default and another column name, and a new entity "Audit" joins.
class ComparisonDialog : public MainWindowFixture {
protected:
    ComparisonDialog() {
        InstallVersionManager(*global);
        main->show();
        window = main->OpenFile(SampleCopy("model.dm2"));
        old = SampleCopy("old.dm2");
    }
    ~ComparisonDialog() override {
        // The window is missing when the sample could not be opened, and teardown still has to
        // work then.
        if (window != nullptr) {
            window->Project().SetModified(false);
        }
        // The main window goes first, then the widgets waiting for deferred deletion, and last the
        // entries and slots that those might still call.
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RemoveVersionManager();
        ComparisonDialogs() = {};
        DesignDialogs().templatesEditor = {};
    }

    // Must run before SelectAttribute, which needs the attribute pointer set here. The attribute's
    // own name is left alone, so comparing by name still pairs it with its older self: DEFAULT
    // goes from empty to 42 and COLNAME gains a suffix.
    void ChangeModel() {
        TProjekt& model = window->Project();
        attribute = model.Attributes.GetItem(0);
        attribute->DEFAULT = "42";
        attribute->COLNAME += "_x";
        ModelBuilder(model).Entity("Audit");
    }

    // Opens the file through "Open older version".
    void Open(Tf_proj_compare& dialog, const fs::path& file) {
        // The path is captured by value because the dialog keeps this function after Open has
        // returned.
        dialog.chooseFile = [file](QWidget*, const QString&) { return QString::fromStdString(file.string()); };
        dialog.OpenButton()->click();
    }

    // Looks at direct children and needs the exact caption; gives nullptr when none matches. The
    // parent itself must not be null.
    static QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text) {
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0) == text) {
                return parent->child(i);
            }
        }
        return nullptr;
    }
    static QTreeWidgetItem* Root(const Tf_proj_compare& dialog, const QString& text) {
        // The invisible root is the parent of the top-level items, so the same search serves both
        // levels.
        return Child(dialog.Tree()->invisibleRootItem(), text);
    }
    static int GridRowOf(const TImpGrid& grid, const QString& caption) {
        // Rows 0 and 1 are headings, so the search for a caption starts at row 2; -1 means it is
        // not there.
        for (int row = 2; row < grid.RowCount(); ++row) {
            if (grid.Cell(0, row) == caption) {
                return row;
            }
        }
        return -1;
    }
    // The changed attribute's node, selected.
    QTreeWidgetItem* SelectAttribute(Tf_proj_compare& dialog) {
        // Walks Tables, the owning entity, Attributes and then the attribute by its role name or
        // name. A comparison must be open, since the Tables node is searched without a check. If a
        // later step finds nothing, the result is nullptr and the current selection stays.
        const TEntita* entity = window->Project().Entities.FindById(attribute->ENTITYID);
        QTreeWidgetItem* entityItem = Child(Root(dialog, "Tables"), ToQString(entity->NAME));
        QTreeWidgetItem* attributes = entityItem != nullptr ? Child(entityItem, "Attributes") : nullptr;
        QTreeWidgetItem* item =
            attributes != nullptr ? Child(attributes, ToQString(attribute->GetRoleNameOrName())) : nullptr;
        if (item != nullptr) {
            dialog.Tree()->setCurrentItem(item);
        }
        return item;
    }

    std::unique_ptr<Tf_mdimain> main = std::make_unique<Tf_mdimain>(*global, Tf_mdimain::Options{{}, false});
    IDesignWindow* window = nullptr;
    fs::path old;
    TAtribut* attribute = nullptr;
};

TEST_F(ComparisonDialog, OpensModallyFromTheMainWindowsCompareVersions) {
    ASSERT_NE(window, nullptr);
    // Refreshes the commands' enabled state, which the check on the action reads.
    main->UpdateCommands();
    QAction* compare = main->Action(Command::BtnCompareVersions);
    ASSERT_TRUE(compare->isEnabled());
    bool seen = false;
    // Queued before the trigger, because the trigger does not return until the modal dialog
    // closes; the timer fires inside that dialog's loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tf_proj_compare*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // The addresses are compared: the dialog works on the window's live model and not on a
        // copy.
        EXPECT_EQ(&dialog->Session().NewModel(), &window->Project());
        dialog->reject();
    });
    compare->trigger();
    EXPECT_TRUE(seen);
}

TEST_F(ComparisonDialog, ComesBackAtTheSizeItWasClosedWith) {
    const QSize closed(700, 500);
    {
        // The inner scope closes and destroys the first dialog, so the second can learn the size
        // solely from what was stored.
        Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
        dialog.show();
        dialog.resize(closed);
        dialog.close();
    }
    Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.size(), closed);
}

TEST_F(ComparisonDialog, OpenOlderVersionStartsInTheModelsFolder) {
    const fs::path elsewhere = root / "files";
    fs::create_directories(elsewhere);
    // A folder other than the model's, so that the two possible starting places can be told apart.
    global->Settings.files = elsewhere.string();
    Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
    QString folder;
    dialog.chooseFile = [&folder](QWidget*, const QString& start) {
        folder = start;
        // An empty name acts like a cancelled file dialog; the test needs just the starting
        // folder.
        return QString();
    };
    dialog.OpenButton()->click();
    EXPECT_EQ(fs::path(folder.toStdString()), window->Project().FileName.parent_path());

    // A model never saved starts in the files folder.
    window->Project().FileName.clear();
    dialog.OpenButton()->click();
    EXPECT_EQ(fs::path(folder.toStdString()), elsewhere);
}

TEST_F(ComparisonDialog, FileComparedIntoTreeAndColouredGrid) {
    ChangeModel();
    Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Version comparison");
    // Without a version list there is nothing to choose from, so the box stays disabled.
    EXPECT_FALSE(dialog.VersionBox()->isEnabled());
    EXPECT_EQ(dialog.Tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.ModeButton(TProjZmeny::kByName)->isChecked());
    EXPECT_TRUE(dialog.ModeItem(TProjZmeny::kByName)->isChecked());

    Open(dialog, old);
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_GE(dialog.Tree()->topLevelItemCount(), 5);
    EXPECT_EQ(dialog.Tree()->topLevelItem(0)->text(0), "Dictionary");
    QTreeWidgetItem* audit = Child(Root(dialog, "Tables"), "Audit");
    ASSERT_NE(audit, nullptr);
    EXPECT_EQ(audit->background(0).color(), kYellow);
    // A node without children does not count as expanded, hence the second condition.
    EXPECT_TRUE(audit->isExpanded() || audit->childCount() == 0);

    QTreeWidgetItem* item = SelectAttribute(dialog);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->background(0).color(), kLime);
    // The path to a change is opened by itself, so the user sees it without unfolding the tree.
    EXPECT_TRUE(item->parent()->isExpanded());
    // Each node shows its own picture: an added table's differs from a changed column's.
    ASSERT_FALSE(audit->icon(0).isNull());
    ASSERT_FALSE(item->icon(0).isNull());
    EXPECT_NE(audit->icon(0).pixmap(16).toImage(), item->icon(0).pixmap(16).toImage());
    const TImpGrid& grid = *dialog.Grid();
    // Two heading rows and fifteen properties of an attribute. Column 0 holds the caption, column
    // 1 the old value and column 2 the new one.
    EXPECT_EQ(grid.RowCount(), 17);
    const QColor base = dialog.palette().color(QPalette::Base);
    const QColor face = dialog.palette().color(QPalette::Button);
    struct Expected {
        const char* caption;
        QColor name, old, now;
    };
    // Default was empty and is now 42, so the new cell alone is yellow. Column Name had a value
    // before and after, so both cells are lime. Name did not change and keeps the base colour,
    // while captions have the button colour throughout.
    for (const Expected& e : {Expected{"Default", face, base, kYellow}, Expected{"Column Name", face, kLime, kLime},
                              Expected{"Name", face, base, base}}) {
        SCOPED_TRACE(e.caption);
        const int row = GridRowOf(grid, e.caption);
        ASSERT_GT(row, 1);
        EXPECT_EQ(grid.CellColor(0, row), e.name);
        EXPECT_EQ(grid.CellColor(1, row), e.old);
        EXPECT_EQ(grid.CellColor(2, row), e.now);
    }
    EXPECT_EQ(grid.Cell(2, GridRowOf(grid, "Default")), "42");

    // "Tables" lists every entity, changed or not, and no colour of the attribute stays behind.
    dialog.Tree()->setCurrentItem(Root(dialog, "Tables"));
    // The two heading rows are followed by one row per entity.
    EXPECT_EQ(grid.RowCount(), 2 + window->Project().Entities.Count());
    const int auditRow = GridRowOf(grid, "Audit");
    ASSERT_GT(auditRow, 1);
    EXPECT_EQ(grid.Cell(2, auditRow), "Added");
    EXPECT_EQ(grid.CellColor(2, auditRow), kYellow);
    for (int row = 2; row < grid.RowCount(); ++row) {
        // An empty last cell means an unchanged entity, and an invalid QColor means that no colour
        // was set for it.
        if (grid.Cell(2, row).isEmpty()) {
            EXPECT_FALSE(grid.CellColor(2, row).isValid()) << row;
        }
    }

    // A damaged file is said once and leaves the comparison on screen.
    const int roots = dialog.Tree()->topLevelItemCount();
    // The pointer is remembered to show that a failed load does not replace the old model.
    const TProjekt* kept = dialog.Session().OldModel();
    WriteFile(root / "damaged.dm2", "not a model");
    Open(dialog, root / "damaged.dm2");
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(dialog.Session().OldModel(), kept);
    EXPECT_EQ(dialog.Tree()->topLevelItemCount(), roots);
    EXPECT_EQ(dialog.Tree()->currentItem()->text(0), "Tables");
}

TEST_F(ComparisonDialog, ModeControlsFollowTheComparison) {
    ChangeModel();
    Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
    Open(dialog, old);
    // The old file is a copy of the same sample and shares its model GUID, so matching by GUID is
    // on offer.
    EXPECT_TRUE(dialog.ModeButton(TProjZmeny::kByGuid)->isEnabled());
    // The node shown stays shown through a new comparison.
    const QTreeWidgetItem* before = SelectAttribute(dialog);
    ASSERT_NE(before, nullptr);
    // The caption is copied now because the new comparison may rebuild the tree and leave the item
    // pointer dangling.
    const QString caption = before->text(0);
    dialog.ModeButton(TProjZmeny::kByPhysicalName)->click();
    ASSERT_NE(dialog.Tree()->currentItem(), nullptr);
    EXPECT_EQ(dialog.Tree()->currentItem()->text(0), caption);
    EXPECT_EQ(dialog.Grid()->Cell(2, GridRowOf(*dialog.Grid(), "Default")), "42");
    EXPECT_EQ(dialog.Session().Mode(), TProjZmeny::kByPhysicalName);
    EXPECT_TRUE(dialog.ModeItem(TProjZmeny::kByPhysicalName)->isChecked());
    EXPECT_FALSE(dialog.ModeButton(TProjZmeny::kByName)->isChecked());
    // The mode is changed through the menu this time, and the matching button has to follow.
    dialog.ModeItem(TProjZmeny::kByGuid)->trigger();
    EXPECT_TRUE(dialog.ModeButton(TProjZmeny::kByGuid)->isChecked());

    // Another project: "G" and its menu item go, the mode falls back.
    TProjekt other(*global);
    ASSERT_TRUE(LoadModelFile(other, old));
    // Any GUID other than the sample's makes the saved file count as a different project.
    other.ModelGuid = *GuidFromString("{11111111-2222-3333-4444-555555555555}");
    other.BackupOnSave = false;
    ASSERT_TRUE(SaveModelToFile(other, root / "other.dm2"));
    // Gives up this model's hold on the file before the dialog opens it.
    other.SetFileLock(false);
    Open(dialog, root / "other.dm2");
    // Asks for the mode that is not available; the session must end in another one, and the button
    // of that mode must be the checked one.
    dialog.SetMode(TProjZmeny::kByGuid);
    EXPECT_FALSE(dialog.ModeButton(TProjZmeny::kByGuid)->isEnabled());
    EXPECT_FALSE(dialog.ModeItem(TProjZmeny::kByGuid)->isEnabled());
    EXPECT_NE(dialog.Session().Mode(), TProjZmeny::kByGuid);
    EXPECT_TRUE(dialog.ModeButton(dialog.Session().Mode())->isChecked());
}

TEST_F(ComparisonDialog, DetailWindowShowsTheRowAndKeepsItsSplitter) {
    ChangeModel();
    Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
    Open(dialog, old);
    ASSERT_NE(SelectAttribute(dialog), nullptr);
    const int row = GridRowOf(*dialog.Grid(), "Default");
    // Filled inside the timer's lambda. It is still zero afterwards if the detail window did not
    // open.
    int upper = 0;
    QTimer::singleShot(0, [&] {
        auto* detail = qobject_cast<Tf_ProjCompareDetail*>(QApplication::activeModalWidget());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->windowTitle(), "Default");
        EXPECT_EQ(detail->OldView()->toPlainText(), "");
        EXPECT_EQ(detail->NewView()->toPlainText(), "42");
        EXPECT_TRUE(detail->NewView()->isReadOnly());
        EXPECT_EQ(detail->NewView()->lineWrapMode(), QPlainTextEdit::NoWrap);
        const QList<int> sizes = detail->Splitter()->sizes();
        // Halves the upper pane and gives the rest to the lower one: 200 and 200 would become 100
        // and 300, with the total unchanged.
        upper = sizes[0] / 2;
        detail->Splitter()->setSizes({upper, sizes[0] + sizes[1] - upper});
        // Read back because the splitter may adjust the requested sizes, for instance to a pane's
        // minimum.
        upper = detail->Splitter()->sizes()[0];
        detail->OldView()->setFocus();
        // Escape is sent to the read-only text view, not the window, to prove that the view does
        // not swallow it. The modal loop ends only when the key gets through.
        QTest::keyClick(detail->OldView(), Qt::Key_Escape);
    });
    // The signal is sent directly in place of a mouse. The table counts its rows from one below
    // the number Cell uses, hence the subtraction; ShowDetail further down takes the Cell number
    // as it is.
    dialog.Grid()->cellDoubleClicked(row - 1, 2);
    ASSERT_GT(upper, 0);

    int again = 0;
    QTimer::singleShot(0, [&] {
        auto* detail = qobject_cast<Tf_ProjCompareDetail*>(QApplication::activeModalWidget());
        ASSERT_NE(detail, nullptr);
        again = detail->Splitter()->sizes()[0];
        detail->reject();
    });
    dialog.ShowDetail(row);
    // The second window is a new one, so an equal height means the splitter position outlived the
    // first.
    EXPECT_EQ(again, upper);
}

// Without a mouse: Return or Enter on the grid's current row shows that row in full.
TEST_F(ComparisonDialog, ReturnOnTheGridShowsTheCurrentRowsDetail) {
    ChangeModel();
    Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
    Open(dialog, old);
    ASSERT_NE(SelectAttribute(dialog), nullptr);
    const int row = GridRowOf(*dialog.Grid(), "Default");
    ASSERT_GT(row, 0);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        dialog.Grid()->setCurrentCell(row - 1, 2);
        // Stays as it is when no detail window opens, which makes that failure readable in the
        // message.
        QString shown = "(none)";
        QTimer::singleShot(0, [&] {
            // A plain condition instead of an ASSERT, since the timer may also fire with no dialog
            // open when the key did nothing.
            if (auto* detail = qobject_cast<Tf_ProjCompareDetail*>(QApplication::activeModalWidget())) {
                shown = detail->windowTitle() + "|" + detail->NewView()->toPlainText();
                detail->reject();
            }
        });
        QTest::keyClick(dialog.Grid(), key);
        // If the key opened no dialog, the timer is still pending. It must fire before the string
        // it refers to goes out of scope at the end of this pass.
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, "Default|42") << key;
    }
}

// A label wider than the first column (a long table name, "Table t: Role r" of a right) widens it.
TEST_F(ComparisonDialog, LongLabelsWidenTheFirstColumn) {
    ChangeModel();
    const QString name = "Audit_of_every_change_the_clerks_made_by_hand";
    // Renamed before the dialog compares, so the long name already reaches the grid as a label.
    window->Project().Entities.FindByName("Audit")->NAME = name.toStdString();
    Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
    // Wide enough that half of the grid can hold the 45 characters of the name; the two checks at
    // the end need both limits to be possible.
    dialog.resize(1000, 600);
    dialog.show();
    Open(dialog, old);
    QTreeWidgetItem* tables = Root(dialog, "Tables");
    ASSERT_NE(tables, nullptr);
    dialog.Tree()->setCurrentItem(tables);
    ASSERT_GT(GridRowOf(*dialog.Grid(), name), 0);
    // The column has to be at least as wide as the label's text, yet it may not take more than
    // half of the visible grid.
    EXPECT_GE(dialog.Grid()->columnWidth(0), QFontMetrics(dialog.Grid()->font()).horizontalAdvance(name));
    EXPECT_LE(dialog.Grid()->columnWidth(0), dialog.Grid()->viewport()->width() / 2);
}

TEST_F(ComparisonDialog, ReportAndScriptButtonsNeedTheirSlotsAndAnOldModel) {
    {
        Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
        Open(dialog, old);
        // isVisibleTo tells whether the button would show once its dialog does, so the dialog need
        // not be on screen.
        EXPECT_FALSE(dialog.RunButton()->isVisibleTo(&dialog));
        for (QToolButton* button :
             {dialog.HtmlButton(), dialog.RtfButton(), dialog.RunButton(), dialog.TemplatesButton()}) {
            EXPECT_FALSE(button->isEnabled());
        }
    }

    global->Settings.ExpertsOnly = true;
    std::vector<std::string> calls;
    const auto record = [&](const char* name) {
        // The calls list is shared by reference, but name is a parameter of the outer lambda and
        // is gone when the slot runs, so it is copied.
        return [&calls, name](QWidget*, TProjekt& oldModel, TProjekt& newModel, TProjZmeny& changes) {
            EXPECT_EQ(changes.OldModel, &oldModel);
            EXPECT_EQ(changes.NewModel, &newModel);
            calls.push_back(name);
        };
    };
    // The slots are filled before the second dialog is built, which then differs from the first in
    // its slots and the expert setting.
    ComparisonDialogs().htmlReport = record("html");
    ComparisonDialogs().rtfReport = record("rtf");
    ComparisonDialogs().alterScript = record("alter");
    DesignDialogs().templatesEditor = [&](IDesignWindow& opened) {
        EXPECT_EQ(&opened, window);
        calls.push_back("templates");
    };
    Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
    EXPECT_TRUE(dialog.RunButton()->isVisibleTo(&dialog));
    // The slot alone is not enough: with no old model opened yet there is nothing to report on.
    EXPECT_FALSE(dialog.HtmlButton()->isEnabled());
    Open(dialog, old);
    for (QToolButton* button :
         {dialog.HtmlButton(), dialog.RtfButton(), dialog.RunButton(), dialog.TemplatesButton()}) {
        EXPECT_TRUE(button->isEnabled());
        // Clicking in this order fixes the order of names expected in the list below.
        button->click();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"html", "rtf", "alter", "templates"}));
}

// A project 1.0, 1.1, 1.2 of the sample; the window shows 1.1.
TEST_F(ComparisonDialog, VersionManagerModeOffersTheOtherVersions) {
    window->Project().SetModified(false);
    TListVerze list(*global);
    // Starts with 0, the parent of a version that has none. Taking the last ID as the parent makes
    // a chain in which each version follows the one before.
    std::vector<int32_t> ids{0};
    for (int i = 0; i < 3; ++i) {
        TVerze& v = *list.AddNew();
        v.IDPARENT = ids.back();
        // The first version alone opens a new line, at number 1, and the others continue it: 1.0,
        // 1.1, 1.2.
        list.AssignNumber(v, i == 0, 1);
        v.FILENAME = "0000000" + std::to_string(v.ID) + ".DV2";
        fs::copy_file(old, root / v.FILENAME);
        ids.push_back(v.ID);
    }
    list.GetItem(0)->NAME = "Baseline";
    list.SaveToFile(root / "project.dp2");
    main->OpenFile((root / "project.dp2").string());
    Tf_verze* manager = nullptr;
    for (QMdiSubWindow* child : main->Frame().subWindowList()) {
        // Other kinds of child windows cast to nullptr, and the first version manager found is
        // kept.
        manager = manager != nullptr ? manager : qobject_cast<Tf_verze*>(child->widget());
    }
    ASSERT_NE(manager, nullptr);
    TListVerze& versions = manager->Manager().Versions();
    ASSERT_TRUE(manager->Manager().CheckOut(*versions.GetItem(1)));
    // The check-out opened this window last, so it is the one at the back and shows version 1.1.
    IDesignWindow* shown = main->DesignWindows().back();
    ModelBuilder(shown->Project()).Entity("Audit");

    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tf_proj_compare*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Version 1.1");
        // Versions of one project are matched by GUID from the start, unlike two loose files,
        // which begin by name.
        EXPECT_TRUE(dialog->ModeButton(TProjZmeny::kByGuid)->isChecked());
        QComboBox& box = *dialog->VersionBox();
        EXPECT_TRUE(box.isEnabled());
        // Three versions exist, but the one shown is not offered against itself. A version with a
        // name is listed as number and name, one without by its number alone.
        ASSERT_EQ(box.count(), 2);
        EXPECT_EQ(box.itemText(0), "1.0 - Baseline");
        EXPECT_EQ(box.itemText(1), "1.2");
        EXPECT_EQ(box.currentIndex(), -1);

        box.setCurrentIndex(0);
        // Setting the index in code does not raise activated, which Qt sends for a user's choice,
        // so the test sends it.
        emit box.activated(0);
        ASSERT_NE(Root(*dialog, "Tables"), nullptr);
        EXPECT_NE(Child(Root(*dialog, "Tables"), "Audit"), nullptr);
        dialog->Tree()->setCurrentItem(Root(*dialog, "Tables"));
        // The second heading row names the two sides, old in column 1 and new in column 2.
        EXPECT_EQ(dialog->Grid()->Cell(1, 1), "1.0");
        EXPECT_EQ(dialog->Grid()->Cell(2, 1), "1.1");

        // A file opened instead drops the choice and names itself over "Old".
        Open(*dialog, old);
        EXPECT_EQ(box.currentIndex(), -1);
        dialog->Tree()->setCurrentItem(Root(*dialog, "Tables"));
        EXPECT_EQ(dialog->Grid()->Cell(1, 1), "old.dm2");
        dialog->reject();
    });
    shown->Run(DesignAction::ShowVersionCompare);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(prompt.shown.empty());
    // Leaves neither the model nor the versions marked as modified, so teardown has no changes to
    // ask about.
    shown->Project().SetModified(false);
    for (TVerze* version : versions.Items()) {
        version->IsModified = false;
    }
    // Ready for a question that closing the windows in teardown may still put.
    prompt.answers = {PromptAnswer::Yes};
}

TEST_F(ComparisonDialog, Screenshot) {
    const char* target = std::getenv("ZENTARO_SCREENSHOT");
    if (target == nullptr) {
        GTEST_SKIP() << "ZENTARO_SCREENSHOT names no file";
    }
    ChangeModel();
    // Renames one entity other than the attribute's own, so that the attribute's table is still
    // paired by name and its changes show in the picture.
    for (TEntita* entity : window->Project().Entities.Items()) {
        if (entity->ID != attribute->ENTITYID) {
            entity->NAME += "s";  // removed and added by name
            break;
        }
    }
    Tf_proj_compare dialog(*global, *window, nullptr, nullptr);
    Open(dialog, old);
    dialog.resize(980, 620);
    dialog.show();
    // Selecting the node fills the grid, which would otherwise be missing its rows in the picture.
    ASSERT_NE(SelectAttribute(dialog), nullptr);
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    fs::create_directories(fs::path(target).parent_path());
    EXPECT_TRUE(dialog.grab().save(QString::fromUtf8(target)));
}

}  // namespace
}  // namespace zentaro::testing
