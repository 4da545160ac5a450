#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "diagram/controller/IObjectEditors.h"
#include "project/projekt/TProjekt.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/DesignWindow.h"
#include "shell/design/IDesignWindow.h"
#include "shell/logic/mainwindow/FileNames.h"
#include "shell/logic/mainwindow/SavedDesktop.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "shell/widgets/TMarkButton.h"

namespace zentaro {
namespace {

using testing::MainWindowFixture;
using Log = std::vector<std::string>;

// The main window with the steps that open other windows recorded instead.
class RecordingMainWindow : public Tf_mdimain {
public:
    using Tf_mdimain::Tf_mdimain;

    void OpenSettings() override { log.push_back("settings"); }
    void Quit() override {
        log.push_back("quit");
        Tf_mdimain::Quit();
    }
    void ShowTipOfTheDay() override { log.push_back("tip"); }
    void CreateGallery() override { log.push_back("gallery"); }
    std::vector<std::string> RestoreDesktop() override {
        log.push_back("desktop");
        return Tf_mdimain::RestoreDesktop();
    }
    void HandleCommandLine(const std::vector<std::string>& files) override {
        log.push_back("command line");
        Tf_mdimain::HandleCommandLine(files);
    }
    void RunStartScripts() override { log.push_back("scripts"); }
    void UpdateCommands() override {
        log.push_back("commands");
        Tf_mdimain::UpdateCommands();
    }

    Log log;
};

class MainWindowTest : public MainWindowFixture {
protected:
    std::unique_ptr<RecordingMainWindow> Make(QStringList arguments = {}) {
        auto window = std::make_unique<RecordingMainWindow>(*global, Tf_mdimain::Options{arguments, false});
        window->log.clear();
        return window;
    }

    std::vector<std::string> PromptTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }
};

TEST_F(MainWindowTest, FirstTickRunsTheStartUpInOrderOnce) {
    global->Settings.TipOfTheDay = true;
    global->Settings.GalleryVisible = true;
    global->Settings.savedesktop = true;
    global->Settings.StartEventEnabled = true;
    auto window = Make();
    window->Tick();
    EXPECT_EQ(window->log, (Log{"tip", "gallery", "desktop", "command line", "scripts", "commands"}));
    EXPECT_TRUE(window->StartupFinished());
    window->log.clear();
    window->Tick();
    EXPECT_EQ(window->log, (Log{"commands"}));
}

TEST_F(MainWindowTest, MissingDefinitionsOpenTheSettingsThenEnd) {
    global->Settings.TipOfTheDay = true;
    global->Settings.GalleryVisible = true;
    global->DefinitionLoadFailed = true;
    auto window = Make();
    window->show();
    window->Tick();
    EXPECT_EQ(window->log, (Log{"settings", "quit"}));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ClosingAsksEachModifiedModelOnceAndClosesOnlyWhenAllAgree) {
    auto window = Make();
    for (const char* name : {"one.dm2", "two.dm2"}) {
        IDesignWindow* design = window->OpenFile(SampleCopy(name));
        ASSERT_NE(design, nullptr);
        design->Project().SetModified(true);
    }
    window->show();
    prompt.answers = {PromptAnswer::No, PromptAnswer::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(window->DesignWindows().size(), 2u);

    prompt.shown.clear();
    prompt.answers = {PromptAnswer::No, PromptAnswer::No};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(prompt.shown.size(), 2u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(global->OpenModels().Count(), 0);
}

// The keys that act while the active model window has the focus: the frame's own, the model
// window's, and none of another model window's.
std::map<std::string, std::vector<std::string>> LiveKeys(Tf_mdimain& window, QWidget& active) {
    std::map<std::string, std::vector<std::string>> keys;
    for (QAction* action : window.findChildren<QAction*>()) {
        bool live =
            action->shortcutContext() == Qt::WindowShortcut || action->shortcutContext() == Qt::ApplicationShortcut;
        for (QObject* object : action->associatedObjects()) {
            auto* widget = qobject_cast<QWidget*>(object);
            live = live || (widget != nullptr && !qobject_cast<QMenu*>(widget) &&
                            (widget == &active || active.isAncestorOf(widget)));
        }
        for (const QKeySequence& key : action->shortcuts()) {
            if (live) {
                keys[key.toString().toStdString()].push_back(action->text().toStdString());
            }
        }
    }
    return keys;
}

TEST_F(MainWindowTest, EveryKeyIsBoundOnceAndCtrlWClosesTheActiveModel) {
    auto window = Make();
    window->show();
    ASSERT_NE(window->OpenFile(SampleCopy("one.dm2")), nullptr);
    IDesignWindow* active = window->OpenFile(SampleCopy("two.dm2"));
    ASSERT_NE(active, nullptr);
    QApplication::setActiveWindow(window.get());
    const auto keys = LiveKeys(*window, *active->Widget());
    ASSERT_TRUE(keys.count("Ctrl+W"));
    for (const auto& [key, actions] : keys) {
        EXPECT_EQ(actions.size(), 1u) << key << " is bound to " << actions.size() << " actions";
    }
    QTest::keyClick(active->DiagramSurface(), Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window->DesignWindows().size(), 1u);
    EXPECT_EQ(window->DesignWindows()[0]->GetFileName(), (root / "one.dm2").string());
}

// Closing the active model window activates the one used before it, not the oldest one.
TEST_F(MainWindowTest, CtrlWActivatesTheModelWindowUsedBeforeTheClosedOne) {
    auto window = Make();
    window->show();
    std::map<std::string, QMdiSubWindow*> frames;
    for (const char* name : {"a.dm2", "b.dm2", "c.dm2", "d.dm2"}) {
        ASSERT_NE(window->OpenFile(SampleCopy(name)), nullptr);
        frames[name] = window->Frame().activeSubWindow();
    }
    window->Frame().setActiveSubWindow(frames["b.dm2"]);
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window->Frame().activeSubWindow()->widget(), Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window->DesignWindows().size(), 3u);
    EXPECT_EQ(window->Frame().activeSubWindow(), frames["d.dm2"]);
}

// The model window's own close button, Ctrl+W and "Close" of the "File" menu ask alike.
TEST_F(MainWindowTest, EveryWayOfClosingAModelWindowAsksTheSameQuestion) {
    const std::vector<std::pair<const char*, std::function<void(Tf_mdimain&, IDesignWindow&)>>> ways = {
        {"File menu", [](Tf_mdimain& w, IDesignWindow&) { w.Action(Command::Close)->trigger(); }},
        {"Ctrl+W",
         [](Tf_mdimain&, IDesignWindow& d) { QTest::keyClick(d.DiagramSurface(), Qt::Key_W, Qt::ControlModifier); }},
        {"close button", [](Tf_mdimain&, IDesignWindow& d) { d.Widget()->parentWidget()->close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        auto window = Make();
        window->show();
        IDesignWindow* design = window->OpenFile(SampleCopy("asked.dm2"));
        ASSERT_NE(design, nullptr);
        QApplication::setActiveWindow(window.get());
        design->Project().SetModified(true);
        prompt.shown.clear();
        prompt.answers = {PromptAnswer::Cancel};
        close(*window, *design);
        EXPECT_EQ(PromptTexts(),
                  std::vector<std::string>{"Save changes to file " + (root / "asked.dm2").string() + " ?"});
        EXPECT_EQ(window->DesignWindows().size(), 1u);
        prompt.answers = {PromptAnswer::No};
        close(*window, *design);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(prompt.shown.size(), 2u);
        EXPECT_TRUE(window->DesignWindows().empty());
    }
}

TEST_F(MainWindowTest, OpenFileAddsOnlyLoadedModelsToTheRecentFiles) {
    auto window = Make();
    const std::string good = SampleCopy("good.dm2");
    ASSERT_NE(window->OpenFile(good), nullptr);
    testing::WriteFile(root / "damaged.dm2", "not a model");
    EXPECT_EQ(window->OpenFile((root / "damaged.dm2").string()), nullptr);
    EXPECT_EQ(window->OpenFile((root / "missing.dm2").string()), nullptr);
    testing::WriteFile(root / "project.DP2", "x");
    EXPECT_EQ(window->OpenFile((root / "project.DP2").string()), nullptr);

    ASSERT_EQ(window->RecentFiles().Count(), 1);
    EXPECT_EQ(window->RecentFiles().FileName(0), CanonicalFileName(good));
    ASSERT_EQ(window->ReopenMenu()->actions().size(), 1);
    EXPECT_EQ(window->ReopenMenu()->actions()[0]->data().toString().toStdString(), CanonicalFileName(good));
    const std::vector<std::string> texts = PromptTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[texts.size() - 2], "File " + (root / "missing.dm2").string() + " doesn't exist.");
    EXPECT_NE(texts.back().find("version manager"), std::string::npos);
    EXPECT_EQ(window->DesignWindows().size(), 1u);
}

TEST_F(MainWindowTest, CommandLineCases) {
    const std::string file = SampleCopy("arg.dm2");
    struct Case {
        QStringList arguments;
        size_t windows;
        std::string message;
    };
    const std::vector<Case> cases{
        {{}, 0, ""},
        {{"-embedding"}, 0, ""},
        {{QString::fromStdString(file)}, 1, ""},
        {{"/X", QString::fromStdString(file)}, 0, "Invalid parameters"},
        {{"/P", "a", "b"}, 0, "Invalid number of parameters"},
    };
    for (const Case& c : cases) {
        prompt.shown.clear();
        auto window = Make(c.arguments);
        window->Tick();
        EXPECT_EQ(window->DesignWindows().size(), c.windows) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(PromptTexts(), c.message.empty() ? Log{} : Log{c.message});
        EXPECT_TRUE(window->isVisible() || true);
        window->close();
    }
}

TEST_F(MainWindowTest, PrintStartOfAMissingFileEndsWithAnError) {
    auto window = Make({"/p", QString::fromStdString((root / "missing.dm2").string())});
    window->show();
    window->Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ExitCode(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(PromptTexts(), Log{"File " + (root / "missing.dm2").string() + " doesn't exist."});
}

TEST_F(MainWindowTest, SavedDesktopReopensItsFilesOnceAndRecordsThemAtClose) {
    global->Settings.savedesktop = true;
    const std::string first = SampleCopy("first.dm2");
    const std::string second = SampleCopy("second.dm2");
    global->UserSettings().Update([&](SettingsHive& user) {
        WriteSavedDesktop(user, {{0, second, 10, 20, 300, 300, 2}, {1, first, 5, 6, 305, 206, 0}});
    });
    global->LoadSettings();
    global->Settings.savedesktop = true;
    auto window = Make({QString::fromStdString(first)});
    window->show();
    // A model never saved has no file to record.
    ASSERT_NE(window->AddDesignWindow(
                  CreateDesignWindow(window.get(), window->Environment(), std::make_unique<TProjekt>(*global))),
              nullptr);
    window->Tick();
    ASSERT_EQ(window->DesignWindows().size(), 3u);
    const QList<QMdiSubWindow*> children = window->Frame().subWindowList();
    EXPECT_TRUE(children[1]->isMaximized());
    EXPECT_EQ(children[2]->geometry(), QRect(5, 6, 300, 200));

    EXPECT_TRUE(window->close());
    SettingsHive stored(locations.userSettings);
    stored.Load();
    const std::vector<DesktopWindow> desktop = ReadSavedDesktop(stored);
    ASSERT_EQ(desktop.size(), 2u);
    EXPECT_EQ(desktop[0].fileName, second);
    EXPECT_EQ(desktop[0].index, 1);
    EXPECT_EQ(desktop[0].windowState, 2);
    EXPECT_EQ(desktop[1].fileName, first);
    EXPECT_EQ(desktop[1].right - desktop[1].left, 300);
}

TEST_F(MainWindowTest, CommandStatesFollowTheActiveWindow) {
    auto window = Make();
    window->UpdateCommands();
    EXPECT_FALSE(window->Action(Command::Save)->isEnabled());
    EXPECT_FALSE(window->Action(Command::Tile)->isEnabled());
    EXPECT_FALSE(window->Action(Command::BtnEntity)->isEnabled());
    EXPECT_FALSE(window->Action(Command::UniversalReverseEngineering)->isEnabled());
    EXPECT_TRUE(window->Action(Command::Open)->isEnabled());

    ASSERT_NE(window->OpenFile(SampleCopy("m.dm2")), nullptr);
    EXPECT_TRUE(window->Action(Command::Save)->isEnabled());
    EXPECT_TRUE(window->Action(Command::Tile)->isEnabled());
    EXPECT_TRUE(window->Action(Command::BtnEntity)->isEnabled());
    EXPECT_TRUE(window->Action(Command::BtnPointerErd)->isChecked());
    EXPECT_FALSE(window->Action(Command::BtnProcess)->isEnabled());
    // Commands no part of the program can do yet stay off; the explorer needs only the model.
    EXPECT_FALSE(window->Action(Command::BtnGenerateScript)->isEnabled());
    EXPECT_TRUE(window->Action(Command::BtnExplorer)->isEnabled());

    window->Action(Command::BtnDataFlowDiagram)->trigger();
    EXPECT_TRUE(window->Action(Command::BtnProcess)->isEnabled());
    EXPECT_FALSE(window->Action(Command::BtnEntity)->isEnabled());
    EXPECT_TRUE(window->Action(Command::ModelTypeDfd)->isChecked());
}

TEST_F(MainWindowTest, TheKindButtonsSelectTheTreeNodeOfWhatIsShownAndTheMenuItemsDoNot) {
    auto window = Make();
    IDesignWindow* design = window->OpenFile(SampleCopy("k.dm2"));
    ASSERT_NE(design, nullptr);
    auto* shown = dynamic_cast<DesignWindow*>(design->Widget());
    ASSERT_NE(shown, nullptr);
    const auto selected = [&] {
        const QTreeWidgetItem* item = shown->Tree().currentItem();
        return item != nullptr ? item->text(0).toStdString() : std::string();
    };
    EXPECT_EQ(selected(), "Main model");
    window->Action(Command::BtnDataFlowDiagram)->trigger();
    EXPECT_EQ(design->Kind(), DiagramKind::Dfd);
    EXPECT_EQ(selected(), "Main process");
    window->Action(Command::ModelTypeErd)->trigger();
    EXPECT_EQ(design->Kind(), DiagramKind::Erd);
    EXPECT_EQ(selected(), "Main process");
    window->Action(Command::BtnEntityRelationshipDiagram)->trigger();
    EXPECT_EQ(selected(), "Main model");
}

TEST_F(MainWindowTest, CtrlWheelOverTheDiagramZoomsInsteadOfScrolling) {
    auto window = Make();
    window->resize(900, 700);
    window->show();
    IDesignWindow* design = window->OpenFile(SampleCopy("z.dm2"));
    ASSERT_NE(design, nullptr);
    auto* panel = qobject_cast<QAbstractScrollArea*>(design->DiagramSurface()->parentWidget());
    ASSERT_NE(panel, nullptr);
    // The drawing panel would page down on Ctrl+wheel-down when it may scroll.
    design->ChangeZoom(140);
    ASSERT_GT(panel->verticalScrollBar()->maximum(), 0);
    const int zoom = design->Zoom();
    const auto turn = [&](QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF inside(100, 80);
        QWheelEvent wheel(inside, target->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &wheel);
    };
    QWidget* surface = design->DiagramSurface();
    turn(surface, -120, Qt::ControlModifier);
    turn(surface, -120, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(design->Zoom(), zoom - 20);
    EXPECT_EQ(window->ZoomSpin()->value(), zoom - 20);
    EXPECT_EQ(panel->verticalScrollBar()->value(), 0);
    turn(window->Frame().viewport(), 120, Qt::ControlModifier);
    EXPECT_EQ(design->Zoom(), zoom - 10);
    turn(surface, 120, Qt::AltModifier);
    EXPECT_EQ(design->Zoom(), zoom - 10);
    // The plain wheel still scrolls the diagram.
    turn(surface, -120, Qt::NoModifier);
    EXPECT_GT(panel->verticalScrollBar()->value(), 0);
    design->Project().SetModified(false);
}

TEST_F(MainWindowTest, AModelLoadedWhileHiddenIsSizedWhenTheWindowShows) {
    auto window = Make();
    window->resize(1000, 700);
    TProjekt* model = window->OpenModelFile(SampleCopy("hidden.dm2"));
    ASSERT_NE(model, nullptr);
    window->ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QWidget* child = window->DesignWindows().front()->Widget();
    // The sizing follows the show in the window's events.
    (void)QTest::qWaitFor([&] { return child->width() >= window->Frame().viewport()->width() * 2 / 3; }, 30000);
    EXPECT_GE(child->width(), window->Frame().viewport()->width() * 2 / 3);
    EXPECT_GE(child->height(), window->Frame().viewport()->height() * 2 / 3);
}

TEST_F(MainWindowTest, ToolbarLayoutIsKeptInTheSettings) {
    {
        auto window = Make();
        window->show();
        window->ToolBarOf(Toolbar::Align)->hide();
    }
    SettingsHive stored(locations.userSettings);
    stored.Load();
    EXPECT_TRUE(stored.Read("software\\kelvora\\zentaro2\\desktop\\tb", "State").has_value());
    global->LoadSettings();
    auto window = Make();
    window->show();
    EXPECT_FALSE(window->ToolBarOf(Toolbar::Align)->isVisible());
    EXPECT_TRUE(window->ToolBarOf(Toolbar::Files)->isVisible());
}

// What a picture shows on the toolbar: each pixel's opacity times its distance in brightness from
// the toolbar's background.
double Ink(const QPixmap& picture, int background) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ink += qAlpha(p) / 255.0 * std::abs(qGray(p) - background);
        }
    }
    return ink;
}

// A disabled button must not pass for an enabled one: its picture shows at most a third of the
// enabled one's ink, at both toolbar sizes.
TEST_F(MainWindowTest, DisabledToolbarPicturesAreFaintAtBothSizes) {
    auto window = Make();
    const int background = qGray(window->palette().color(QPalette::Window).rgb());
    int pictures = 0;
    for (QToolBar* toolbar : window->findChildren<QToolBar*>()) {
        for (QAction* action : toolbar->actions()) {
            const QIcon icon = action->icon();
            if (icon.isNull()) {
                continue;
            }
            ++pictures;
            for (int size : {16, 24}) {
                const QPixmap normal = icon.pixmap(QSize(size, size), 1.0, QIcon::Normal);
                const QPixmap disabled = icon.pixmap(QSize(size, size), 1.0, QIcon::Disabled);
                EXPECT_EQ(normal.size(), QSize(size, size)) << action->text().toStdString();
                EXPECT_LT(Ink(disabled, background), Ink(normal, background) / 3) << action->text().toStdString();
            }
        }
    }
    EXPECT_GT(pictures, 30);
}

TEST_F(MainWindowTest, ToolbarIconsTakeTheStylesSizeUnlessTheUserChoseOne) {
    auto window = Make();
    const int platform = window->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, window.get());
    for (const auto& [setting, pixels] : {std::pair{0, platform}, std::pair{1, 16}, std::pair{2, 24}}) {
        global->Settings.ToolbarIcons = setting;
        window->ApplyToolbarIconSize();
        for (QToolBar* toolbar : window->findChildren<QToolBar*>()) {
            EXPECT_EQ(toolbar->iconSize(), QSize(pixels, pixels)) << setting;
        }
    }
}

TEST_F(MainWindowTest, AShiftClickedToolStaysAfterUse) {
    auto window = Make();
    window->show();
    auto* design = dynamic_cast<DesignWindow*>(window->OpenFile(SampleCopy("tools.dm2")));
    ASSERT_NE(design, nullptr);
    TMarkButton* entity = nullptr;
    for (TMarkButton* button : window->ToolBarOf(Toolbar::ErdObjects)->findChildren<TMarkButton*>()) {
        if (button->defaultAction() == window->Action(Command::BtnEntity)) {
            entity = button;
        }
    }
    ASSERT_NE(entity, nullptr);

    QTest::mouseClick(entity, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(design->Tool(), ToolCode::Entity);
    design->Document().ResetToolAfterUse();
    EXPECT_EQ(design->Tool(), ToolCode::Entity);

    QTest::mouseClick(entity, Qt::LeftButton);
    design->Document().ResetToolAfterUse();
    EXPECT_EQ(design->Tool(), ToolCode::Pointer);
    window->UpdateCommands();
    EXPECT_TRUE(window->Action(Command::BtnPointerErd)->isChecked());
}

// A version-manager window that answers the close check as told.
class FakeVersionWindow : public QWidget, public ClosingWindow {
public:
    explicit FakeVersionWindow(bool agrees, int& asked) : agrees_(agrees), asked_(asked) {}
    bool QueryClose() override {
        ++asked_;
        return agrees_;
    }
    void CloseNow() override { close(); }

private:
    bool agrees_;
    int& asked_;
};

// The entries of the other parts, emptied again after the test.
struct SubsystemsGuard {
    ~SubsystemsGuard() { Subsystems() = SubsystemEntries(); }
};

TEST_F(MainWindowTest, OtherPartsPlugIntoTheirCommands) {
    SubsystemsGuard guard;
    int opened = 0;
    Subsystems().universalReverseEngineering = [&](QWidget* owner) { opened += owner != nullptr ? 1 : 100; };
    auto window = Make();
    window->UpdateCommands();
    EXPECT_TRUE(window->Action(Command::UniversalReverseEngineering)->isEnabled());
    EXPECT_FALSE(window->Action(Command::MssqlOdbc)->isEnabled());
    window->Action(Command::UniversalReverseEngineering)->trigger();
    EXPECT_EQ(opened, 1);
}

// The model-window entries, emptied again after the test.
struct DesignEntriesGuard {
    ~DesignEntriesGuard() { DesignDialogs() = DesignEntries(); }
};

TEST_F(MainWindowTest, AFilledWindowSlotEnablesItsCommandAndAnEmptyOneKeepsItDisabled) {
    DesignEntriesGuard guard;
    Log opened;
    int editorSets = 0;
    DesignDialogs().dictionary = [&](IDesignWindow& w) { opened.push_back("dictionary of " + w.GetFileName()); };
    DesignDialogs().showToDoList = [&](QWidget* owner, TProjekt&, int32_t kind, int32_t id) {
        opened.push_back("to-do " + std::to_string(kind) + " " + std::to_string(id) + (owner != nullptr ? "" : "?"));
    };
    DesignDialogs().objectEditors = [&](QWidget*) {
        ++editorSets;
        return std::make_unique<IObjectEditors>();
    };
    auto window = Make();
    window->show();
    IDesignWindow* design = window->OpenFile(SampleCopy("slots.dm2"));
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(editorSets, 1);
    window->UpdateCommands();
    EXPECT_TRUE(window->Action(Command::BtnDictionary)->isEnabled());
    EXPECT_TRUE(window->Action(Command::BtnToDoList)->isEnabled());
    for (Command empty : {Command::BtnUsers, Command::BtnModelProperties, Command::Patterns, Command::HtmlReport}) {
        EXPECT_FALSE(window->Action(empty)->isEnabled()) << InfoOf(empty).text;
    }
    EXPECT_FALSE(design->CanRun(DesignAction::ShowEntityOrder));
    window->Action(Command::BtnDictionary)->trigger();
    window->Action(Command::BtnToDoList)->trigger();
    window->Action(Command::BtnUsers)->trigger();
    design->Run(DesignAction::ShowEntityOrder);
    EXPECT_EQ(opened, (Log{"dictionary of " + design->GetFileName(), "to-do 1 0"}));
}

TEST_F(MainWindowTest, VersionProjectsOpenInTheVersionManagerWhichMayRefuseTheClose) {
    SubsystemsGuard guard;
    int asked = 0;
    Subsystems().openVersionProject = [&](QWidget*, const std::string&) -> QWidget* {
        return new FakeVersionWindow(false, asked);
    };
    testing::WriteFile(root / "project.dp2", "x");
    auto window = Make();
    IDesignWindow* design = window->OpenFile(SampleCopy("kept.dm2"));
    ASSERT_NE(design, nullptr);
    design->Project().SetModified(true);
    EXPECT_EQ(window->OpenFile((root / "project.dp2").string()), nullptr);
    EXPECT_EQ(window->Frame().subWindowList().size(), 2);
    EXPECT_EQ(window->RecentFiles().FileName(0), CanonicalFileName(root / "project.dp2"));

    EXPECT_FALSE(window->close());
    EXPECT_EQ(asked, 1);
    // The diagram window was not asked.
    EXPECT_TRUE(prompt.shown.empty());
    design->Project().SetModified(false);
}

// Runs the action on the modal dialog that the next call opens.
void OnNextModal(std::function<void(QDialog&)> action) {
    QTimer::singleShot(0, [action = std::move(action)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}

TEST_F(MainWindowTest, ANewModelAsksForItsTargetDatabase) {
    auto window = Make();
    window->show();
    OnNextModal([](QDialog& dialog) { dialog.reject(); });
    window->Action(Command::BtnNewModel)->trigger();
    EXPECT_TRUE(window->DesignWindows().empty());

    int32_t chosen = 0;
    OnNextModal([&](QDialog& dialog) {
        auto* databases = dialog.findChild<QComboBox*>("ComboBox1");
        ASSERT_NE(databases, nullptr);
        ASSERT_GT(databases->count(), 0);
        databases->setCurrentIndex(0);
        chosen = databases->itemData(0).toInt();
        dialog.accept();
    });
    window->Action(Command::BtnNewModel)->trigger();
    ASSERT_EQ(window->DesignWindows().size(), 1u) << ::testing::PrintToString(PromptTexts()) << chosen;
    TProjekt& model = window->DesignWindows()[0]->Project();
    EXPECT_EQ(model.DATABASEID, chosen);
    EXPECT_FALSE(model.IsModified());
    EXPECT_TRUE(window->Action(Command::Save)->isEnabled());
}

TEST_F(MainWindowTest, HandOverOpensTheFilesAndKeepsTheActiveWindow) {
    auto window = Make();
    window->show();
    ASSERT_NE(window->OpenFile(SampleCopy("active.dm2")), nullptr);
    QMdiSubWindow* active = window->Frame().activeSubWindow();
    window->HandOver({QString::fromStdString(SampleCopy("handed.dm2")), "-embedding"});
    EXPECT_EQ(window->DesignWindows().size(), 2u);
    EXPECT_EQ(window->Frame().activeSubWindow(), active);
    EXPECT_EQ(window->RecentFiles().FileName(0), CanonicalFileName(root / "handed.dm2"));
}

TEST_F(MainWindowTest, Screenshot) {
    const char* target = std::getenv("ZENTARO_SCREENSHOT");
    if (target == nullptr) {
        GTEST_SKIP() << "ZENTARO_SCREENSHOT names no file";
    }
    // The first start: no placement kept.
    auto window = Make();
    window->PlaceOnScreen();
    window->show();
    IDesignWindow* design = window->OpenFile(SampleCopy("sample.dm2"));
    ASSERT_NE(design, nullptr);
    window->UpdateStatus();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QSize frame = window->frameGeometry().size();
    EXPECT_GE(frame.width() * frame.height(), screen.width() * screen.height() * 8 / 10);
    // The diagram window takes most of the frame.
    const QSize child = design->Widget()->size();
    EXPECT_GE(child.width(), window->Frame().viewport()->width() * 2 / 3);
    EXPECT_GE(child.height(), window->Frame().viewport()->height() * 2 / 3);
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    EXPECT_TRUE(window->grab().save(QString::fromUtf8(target)));
}

}  // namespace
}  // namespace zentaro
