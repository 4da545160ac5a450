/*
 * Drives the version manager through a real main window: opening a project file, checking versions
 * out and in, creating a project from a model, and closing with unsaved work. Each test builds on
 * one fixture, which owns the main window and can write a project of eight versions to disk. Tests
 * act through buttons, dialogs or the manager object, then check windows, prompts and files.
 * Questions that would block are answered beforehand, by queued prompt answers, replaced callbacks
 * or a zero-delay timer that runs inside a modal dialog. Work that Qt defers must be pumped before
 * its result is checked.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <string>

#include "diagram/qt/window/tf_design.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/THistoryStringList.h"
#include "shell/design/IDesignWindow.h"
#include "shell/logic/mainwindow/FileNames.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "versions/ui/Tf_VerConfirm.h"
#include "versions/ui/Tf_verze.h"
#include "versions/ui/Tf_verzovani_edit.h"
#include "versions/ui/VersionManagerEntries.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Member initialisers run before the constructor body, so the main window already exists when the
// version manager is installed into the shared globals.
class VersionManagerWindow : public MainWindowFixture {
protected:
    VersionManagerWindow() {
        InstallVersionManager(*global);
        // Queues one hundred distinct values, 101, 202 and so on up to 10100, so every test starts
        // from the same sequence.
        for (int32_t i = 1; i <= 100; ++i) {
            rng.values.push_back(i * 101);
        }
    }
    ~VersionManagerWindow() override {
        // The order matters. As a member, the window would otherwise outlive this body and be
        // destroyed after RemoveVersionManager. Resetting it first and then delivering the
        // deferred deletes lets windows that were closed with deleteLater go while the version
        // manager is still installed.
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RemoveVersionManager();
    }

    // The worked example of the numbering as a project: eight versions, each a copy of the sample.
    fs::path WorkedExample() {
        TListVerze list(*global);
        // Slot 0 holds the ID 0 that marks a version without a parent, so the first number in each
        // step is the one-based position of an earlier version. For example {3, true} makes the
        // seventh version a child of the third and starts a new line, and {7, false} continues
        // from that seventh one.
        std::vector<int32_t> ids{0};
        const std::pair<size_t, bool> steps[] = {{0, true},  {1, false}, {2, false}, {2, false},
                                                 {4, false}, {2, false}, {3, true},  {7, false}};
        for (const auto& [parent, newLine] : steps) {
            TVerze& v = *list.AddNew();
            // The parent goes into the record before AssignNumber, which is handed only the
            // record, the new-line flag and a 1.
            v.IDPARENT = ids[parent];
            list.AssignNumber(v, newLine, 1);
            v.FILENAME = "0000000" + std::to_string(v.ID) + ".DV2";
            // Every record gets a real model file beside the project file, so a check-out has
            // something to open.
            fs::copy_file(SampleCopy("sample.dm2"), root / v.FILENAME);
            ids.push_back(v.ID);
        }
        list.SaveToFile(root / "example.dp2");
        return root / "example.dp2";
    }

    // Returns the first manager found among the frame's subwindows, or null when none is open.
    // Tests depend on this lookup because OpenFile returns null for a project even when it opens.
    Tf_verze* ManagerWindow() const {
        for (QMdiSubWindow* child : main->Frame().subWindowList()) {
            if (auto* window = qobject_cast<Tf_verze*>(child->widget())) {
                return window;
            }
        }
        return nullptr;
    }

    // processEvents alone does not deliver deferred deletes posted outside a running event loop,
    // so they are sent explicitly. Several rounds are made because handling one event can post
    // another.
    void RunEvents() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<Tf_mdimain> main = std::make_unique<Tf_mdimain>(*global, Tf_mdimain::Options{{}, false});
};

TEST_F(VersionManagerWindow, OpenedFromTheMainWindowWithOutAndInFollowingTheSelection) {
    const fs::path project = WorkedExample();
    main->show();
    // Null here is no failure: the return value is a design window, and a project opens a manager
    // instead. The damaged project below gives the same null, so only the manager lookup tells the
    // two apart.
    EXPECT_EQ(main->OpenFile(project.string()), nullptr);
    Tf_verze* manager = ManagerWindow();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->windowTitle().toStdString(), project.string());
    EXPECT_EQ(main->RecentFiles().FileName(0), CanonicalFileName(project));
    EXPECT_EQ(manager->Tree().topLevelItemCount(), 8);
    EXPECT_FALSE(manager->OutButton()->isEnabled());

    // ItemOf takes a version's ID, while GetItem on the list takes a zero-based index. ID 2 is the
    // second version, numbered 1.1.
    manager->Tree().setCurrentItem(manager->ItemOf(2));
    EXPECT_TRUE(manager->OutButton()->isEnabled());
    EXPECT_FALSE(manager->InButton()->isEnabled());
    manager->OutButton()->click();
    ASSERT_EQ(main->DesignWindows().size(), 1u);
    IDesignWindow* design = main->DesignWindows()[0];
    EXPECT_TRUE(design->IsVersionModel());
    EXPECT_EQ(design->Widget()->windowTitle().toStdString(), "1.1");
    EXPECT_FALSE(manager->OutButton()->isEnabled());
    EXPECT_TRUE(manager->InButton()->isEnabled());
    // Saving from it asks first; it is no recent file.
    EXPECT_FALSE(design->CanRun(DesignAction::CreateVersionedProject));

    manager->InButton()->click();  // unmodified: nothing asked
    RunEvents();
    EXPECT_TRUE(main->DesignWindows().empty());
    EXPECT_TRUE(manager->OutButton()->isEnabled());
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(VersionManagerWindow, DamagedProjectGivesNoWindowAndNoRecentFile) {
    // Neither element is closed, so the text is not well-formed XML and loading has to fail.
    WriteFile(root / "damaged.dp2", "<VERLIST><VERITEM>");
    main->show();
    EXPECT_EQ(main->OpenFile((root / "damaged.dp2").string()), nullptr);
    EXPECT_EQ(ManagerWindow(), nullptr);
    EXPECT_EQ(main->RecentFiles().Count(), 0);
    // A fatal check, because the next line indexes the first prompt. The failure is reported once,
    // with Cancel as its only button.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Cancel);
}

// A project opened over a model's window comes to the front, and opening it again, by any spelling of
// its name, brings back its one manager: two managers of one project would each write its file.
TEST_F(VersionManagerWindow, OpenedProjectIsActiveAndHasOneManager) {
    const fs::path project = WorkedExample();
    main->show();
    ASSERT_NE(main->OpenFile(SampleCopy("model.dm2")), nullptr);
    const auto managers = [&] {
        int count = 0;
        for (QMdiSubWindow* child : main->Frame().subWindowList()) {
            count += qobject_cast<Tf_verze*>(child->widget()) != nullptr ? 1 : 0;
        }
        return count;
    };
    // Active, and holding the frame's focus: the frame gives its focus back when the Open dialog
    // closes, and the window that has it becomes the active one again.
    const auto activeIsManager = [&] {
        // focusWidget gives the child that last took focus inside the main window, so the check
        // does not need the desktop to have activated that window. With no such child it is null
        // and isAncestorOf returns false.
        QMdiSubWindow* active = main->Frame().activeSubWindow();
        return active != nullptr && active->widget() == ManagerWindow() &&
               ManagerWindow()->isAncestorOf(main->focusWidget());
    };
    main->OpenFile(project.string());
    EXPECT_EQ(managers(), 1);
    EXPECT_TRUE(activeIsManager());

    ASSERT_NE(main->OpenFile(SampleCopy("other.dm2")), nullptr);
    EXPECT_FALSE(activeIsManager());
    // Joining paths does not normalise them, so the second spelling keeps its extra "." component
    // and differs as text while naming the same file.
    for (const fs::path& spelling : {project, project.parent_path() / "." / project.filename()}) {
        main->OpenFile(spelling.string());
        EXPECT_EQ(managers(), 1) << spelling;
        EXPECT_TRUE(activeIsManager()) << spelling;
    }
    EXPECT_TRUE(prompt.shown.empty());
}

// The project file's name can be typed into its labelled field; "..." is one way, not the only one.
TEST_F(VersionManagerWindow, TheNewProjectsFileNameCanBeTyped) {
    // The name typed below has neither folder nor extension. This setting supplies the folder, so
    // "typed project" is expected as "typed project.dp2" under root.
    global->Settings.files = root.Path().string();
    main->show();
    IDesignWindow* source = main->OpenFile(SampleCopy("typed.dm2"));
    ASSERT_NE(source, nullptr);
    // Has to be scheduled before Run, which does not return until the modal dialog closes. The
    // timer fires in the dialog's own event loop, and the locals captured by reference are still
    // alive then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tf_verzovani_edit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QLineEdit* edit = dialog->FileEdit();
        EXPECT_FALSE(edit->isReadOnly());
        bool labelled = false;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            labelled = labelled || (label->buddy() == edit && !label->text().isEmpty());
        }
        EXPECT_TRUE(labelled);
        // Real key events go through the field as a user's would, and Return accepts the dialog,
        // which lets Run return.
        QTest::keyClicks(edit, "typed project");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    source->Run(DesignAction::CreateVersionedProject);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(fs::exists(root / "typed project.dp2"));
    ASSERT_NE(ManagerWindow(), nullptr);
}

TEST_F(VersionManagerWindow, InsertModelIntoVersionManager) {
    main->show();
    IDesignWindow* source = main->OpenFile(SampleCopy("model.dm2"));
    ASSERT_NE(source, nullptr);
    // Marked as modified so that the end of the test can show that creating a project from the
    // model does not clear the flag.
    source->Project().SetModified(true);
    ASSERT_TRUE(source->CanRun(DesignAction::CreateVersionedProject));

    const fs::path project = root / "new.dp2";
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tf_verzovani_edit*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Stands in for the file picker, which would open a second modal dialog. Clicking "..."
        // calls it and puts the returned path into the field.
        dialog->chooseFile = [&](QWidget*) { return QString::fromStdString(project.string()); };
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == "...") {
                button->click();
            }
        }
        EXPECT_EQ(dialog->FileEdit()->text().toStdString(), project.string());
        dialog->StartAtZero()->setChecked(true);
        dialog->accept();
    });
    source->Run(DesignAction::CreateVersionedProject);

    Tf_verze* manager = ManagerWindow();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(fs::exists(project));
    ASSERT_EQ(main->DesignWindows().size(), 2u);
    // Windows are listed in opening order: index 0 is the source model and index 1 the version
    // checked out from the new project. Its title is 0.0 because the dialog was told to start at
    // zero.
    IDesignWindow* version = main->DesignWindows()[1];
    EXPECT_TRUE(version->IsVersionModel());
    EXPECT_EQ(version->Widget()->windowTitle().toStdString(), "0.0");
    auto* design = dynamic_cast<tf_design*>(version->Widget());
    ASSERT_NE(design, nullptr);
    // Pointers are compared, not contents: the document must refer to the manager's own list and
    // record, so that both see the same changes.
    EXPECT_EQ(design->Document().VersionList(), &manager->Manager().Versions());
    EXPECT_EQ(design->Document().VersionRecord(), manager->Manager().Versions().GetItem(0));
    // The source model still needs saving into its own file.
    EXPECT_TRUE(source->Project().IsModified());
    source->Project().SetModified(false);
}

// Counts the questions, since both the version's window and its manager are closed along with the
// main window. The callback also checks that cancelling is not offered at that point.
TEST_F(VersionManagerWindow, ClosingTheMainWindowAsksTheCheckInOnce) {
    const fs::path project = WorkedExample();
    main->show();
    main->OpenFile(project.string());
    Tf_verze* manager = ManagerWindow();
    ASSERT_NE(manager, nullptr);
    int asked = 0;
    manager->askCheckIn = [&](const CheckInQuestion& question) {
        ++asked;
        EXPECT_FALSE(question.cancelEnabled);
        return CheckInChoice::NewRevision;
    };
    TVerze& leaf = *manager->Manager().Versions().GetItem(7);
    ASSERT_TRUE(manager->Manager().CheckOut(leaf));
    // The edit is made on the open document, and the next check shows that it reaches the
    // version's record in the manager.
    main->DesignWindows()[0]->Project().SetModified(true);
    EXPECT_TRUE(leaf.IsModified);

    prompt.answers = {PromptAnswer::Yes};  // "Close version manager ?"
    EXPECT_TRUE(main->close());
    RunEvents();
    EXPECT_EQ(asked, 1);
    // Reads the file into a fresh list, which proves the result was written to disk. The eight
    // versions have become nine, and the new revision is last, at index 8.
    TListVerze saved(*global);
    saved.LoadFromFile(project);
    ASSERT_EQ(saved.Count(), 9);
    EXPECT_EQ(saved.GetItem(8)->VERFULL, "2.2");
}

TEST_F(VersionManagerWindow, TheCheckInQuestionIsWideEnoughForItsCaption) {
    CheckInQuestion question;
    question.caption = "1.0 /home/user/projects/shop/versions/shop-model.dp2";
    question.newRevision = "Save into a new revision ";
    question.currentRevision = "Save into current revision 1.0";
    question.dontSave = "Don't save";
    question.newVersion = "Save into new version 2.0";
    // The dialog is never shown, so its minimum width has to be settled by the constructor.
    Tf_VerConfirm dialog(global->Settings, question, nullptr);
    EXPECT_GT(dialog.minimumWidth(), QFontMetrics(dialog.font()).horizontalAdvance(dialog.windowTitle()));
    // The window manager's title font is not the dialog's: commonly the desktop's, in bold.
    QFont title = QGuiApplication::font();
    title.setBold(true);
    // Besides the bold text, 100 pixels must remain for whatever else the title bar holds.
    EXPECT_GT(dialog.minimumWidth(), QFontMetrics(title).horizontalAdvance(dialog.windowTitle()) + 100);
}

// Runs only when the environment variable names an output file, so ordinary runs skip it.
TEST_F(VersionManagerWindow, Screenshot) {
    const char* target = std::getenv("ZENTARO_SCREENSHOT");
    if (target == nullptr) {
        GTEST_SKIP() << "ZENTARO_SCREENSHOT names no file";
    }
    const fs::path project = WorkedExample();
    main->PlaceOnScreen();
    main->show();
    main->OpenFile(project.string());
    Tf_verze* manager = ManagerWindow();
    ASSERT_NE(manager, nullptr);
    manager->Manager().SetSortMode(VersionSortMode::ByVersion);
    TListVerze& list = manager->Manager().Versions();
    ASSERT_TRUE(manager->Manager().CheckOut(*list.GetItem(4)));
    // Checked out second, so this version's window is at index 1, the one edited next and cleared
    // at the end.
    ASSERT_TRUE(manager->Manager().CheckOut(*list.GetItem(7)));
    main->DesignWindows()[1]->Project().SetModified(true);
    list.GetItem(1)->NAME = "Baseline";
    // The name was changed directly in the record, so the tree is rebuilt to show it. The item to
    // select is looked up only afterwards, in the rebuilt tree.
    manager->Manager().BuildTree();
    manager->Tree().setCurrentItem(manager->ItemOf(list.GetItem(7)->ID));
    // The frame places the manager inside a subwindow, and it is that wrapper which is activated,
    // sized and moved.
    auto* child = qobject_cast<QMdiSubWindow*>(manager->parentWidget());
    ASSERT_NE(child, nullptr);
    main->Frame().setActiveSubWindow(child);
    child->resize(760, 420);
    child->move(20, 20);
    // Lets pending layout and activation finish before the window is grabbed.
    RunEvents();
    fs::create_directories(fs::path(target).parent_path());
    EXPECT_TRUE(main->grab().save(QString::fromUtf8(target)));
    // The edits need no saving at the end of the test.
    main->DesignWindows()[1]->Project().SetModified(false);
    for (TVerze* version : list.Items()) {
        version->IsModified = false;
    }
    // Nothing later in the body asks a question, so this answer stays queued for teardown, when
    // the main window goes with versions still checked out.
    prompt.answers = {PromptAnswer::Yes};
}

}  // namespace
}  // namespace zentaro::testing
